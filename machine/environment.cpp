/*
 * Answers with an empty string where the C library gives null, so a HOME set to nothing falls back
 * like an unset one.
 */
#include "machine/environment.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace machine {

std::string EnvValue(const char* name) {
  const char* v = std::getenv(name);
  return v != nullptr ? v : "";
}

std::string HomeDirectory() {
  std::string home = EnvValue("HOME");
  if (home.empty()) {
    if (const passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_dir != nullptr) home = pw->pw_dir;
  }
  return home;
}

}  // namespace machine
