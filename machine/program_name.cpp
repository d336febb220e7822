/*
 * Takes the program's name from the target of Linux's /proc/self/exe link.
 */
#include "machine/program_name.h"

#include <filesystem>
#include <system_error>

namespace machine {

std::string ProgramName() {
  std::error_code ec;
  // With ec passed, a failed read sets it instead of throwing.
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  const std::string name = ec ? std::string() : exe.filename().string();
  return name.empty() ? std::string("trazas") : name;
}

}  // namespace machine
