// The name of the running program, as its executable file is called.
#pragma once

#include <string>

namespace machine {

// The file name of the running executable ("planecut", "trazas-planecut"),
// "trazas" when it cannot be told.
std::string ProgramName();

}  // namespace machine
