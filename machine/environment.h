// What the process's environment says: a variable's value, the user's home.
#pragma once

#include <string>

namespace machine {

// The value of an environment variable; empty when it is unset.
std::string EnvValue(const char* name);

// The user's home directory: $HOME, else the password database's entry;
// empty when neither says.
std::string HomeDirectory();

}  // namespace machine
