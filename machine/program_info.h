// The programs of the suite: their names and descriptions, which of them
// this build has, the suite's version, and the command line every program
// answers (--help, --version).
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace machine {

struct ProgramInfo {
  const char* name;       // "planecut"; the launcher is "trazas"
  const char* title;      // Spanish name: "Intersección de planos"
  const char* titleEn;    // English name: "Intersection of planes"
  const char* about;      // one Spanish line on what it teaches
  const char* aboutEn;    // the same in English
  const char* arguments;  // what the command line takes besides options ("" or "[FILE.SIS]")
  bool built;             // this build has it
};

// The six teaching programs, in the launcher's order.
std::span<const ProgramInfo> SuitePrograms();
// The launcher's own entry.
const ProgramInfo& LauncherInfo();
// A program by its name or by its installed name ("planecut",
// "trazas-planecut", "trazas"); null for any other.
const ProgramInfo* FindProgram(std::string_view name);
// The suite's version ("0.1.0"), one for every program: --version and the
// title and closing screens show it.
std::string_view SuiteVersion();
// The version line of title and closing screens (UTF-8): "Versión 0.1.0".
std::string VersionLine();

// The name a program is installed under: "trazas-planecut" ("trazas" for the launcher).
std::string InstalledName(const ProgramInfo& p);

// What `name --help` prints.
std::string HelpText(std::string_view exeName);

// Looks at the command line before the program runs. Returns -1 when the
// program should run (with the arguments as they are), else the exit status
// at once: 0 after --help or --version, 0 after --guide has opened the
// program's guide in the browser (1 when it could not), 2 after an unknown
// option or an argument the program does not take. `out` and `err` receive what goes to
// standard output and standard error.
int CheckCommandLine(int argc, char** argv, std::string_view exeName, std::string& out, std::string& err);

}  // namespace machine
