/*
 * Looks up the suite's programs in one table, builds their help and version texts, and checks a
 * command line before a program starts. The table's last entry is the launcher, and the lookups
 * here depend on that position. CheckCommandLine finds its entry by executable name, then either
 * settles the run itself, with text in `out` or `err` and an exit status, or returns -1 to let the
 * program go on. An executable that is not in the table still gets help and version, but no guide
 * and no limit on its arguments.
 */
#include "machine/program_info.h"

#include "machine/platform.h"

#include "machine/datafiles.h"
#include "machine/i18n.h"
#ifndef __EMSCRIPTEN__
#include "machine/guide.h"
#endif
#include "trazas_suite.h"

namespace machine {

namespace {

// FindProgram strips this prefix and InstalledName adds it, so the two must agree on it.
constexpr std::string_view kInstalledPrefix = "trazas-";

// The settings every program reads, for --help.
constexpr const char* kSettings =
    DN_("  TRAZAS_SCALE=N        start the window at N times 640x480 (default: the largest that fits)\n"
        "  TRAZAS_FULLSCREEN=1   start in full screen (Alt+Enter or F11 toggle it)\n"
        "  TRAZAS_SCRIPT=FILE    run headless on an input script; the exit status tells how it ended\n"
        "  TRAZAS_BACKEND=window with TRAZAS_SCRIPT: play the script in a window in real time\n"
        "  TRAZAS_RECORD=FILE    record the session's input as a script with its real timings\n"
        "  TRAZAS_GIF=FILE       record what the screen shows as an animated GIF\n"
        "  TRAZAS_NOMOUSE=1      behave as a machine without a mouse driver\n"
        "  TRAZAS_NODISPLAY=1    behave as a machine without a display\n"
        "  TRAZAS_TIMING=1       write the time to the first frame on standard error\n"
        "  TRAZAS_SEED=N         the seed of made-up exercises, as --seed N\n"
        "  TRAZAS_RESULTS=FILE   append scored activities' results to FILE (default:\n"
        "                        $XDG_DATA_HOME/trazas/resultados.csv; headless: only when set)\n"
        "  TRAZAS_PRESENT=renderer  show the picture through an SDL renderer (OpenGL where there\n"
        "                        is one) instead of the window's own surface, the default\n"
        "  TRAZAS_MONKEY=1       with TRAZAS_SCRIPT: drop the steps the program does not take up\n"
        "An empty value counts as unset.\n");

// `p` may be null for an executable outside the table; the guide and the arguments are then left
// out. `arguments` itself must be a string, empty when the program takes none.
std::string Usage(std::string_view exeName, const ProgramInfo* p) {
  std::string u = D_("Usage: ") + std::string(exeName) + " [--help] [--version]";
  if (p) u += " [--guide]";
  if (p && *p->arguments) u += std::string(" ") + p->arguments;
  return u + "\n";
}

}  // namespace

std::span<const ProgramInfo> SuitePrograms() {
  // Leaves out the last entry, the launcher, so a new program must be added to the table before
  // it.
  return std::span<const ProgramInfo>(detail::kSuiteTable, std::size(detail::kSuiteTable) - 1);
}

const ProgramInfo& LauncherInfo() { return detail::kSuiteTable[std::size(detail::kSuiteTable) - 1]; }

const ProgramInfo* FindProgram(std::string_view name) {
  // "trazas-planecut" is looked up as "planecut"; a name without the prefix is searched as it
  // stands. Unlike SuitePrograms, the search covers the launcher too.
  if (name.rfind(kInstalledPrefix, 0) == 0) name.remove_prefix(kInstalledPrefix.size());
  for (const ProgramInfo& p : detail::kSuiteTable)
    if (name == p.name) return &p;
  return nullptr;
}

std::string_view SuiteVersion() { return detail::kSuiteVersion; }

std::string VersionLine() { return _("Versión ") + std::string(SuiteVersion()); }

std::string InstalledName(const ProgramInfo& p) {
  const std::string name = p.name;
  // Compares addresses, not names: `p` must refer to the table's own entry, since a copy of the
  // launcher's entry would get the prefix.
  return &p == &LauncherInfo() ? name : std::string(kInstalledPrefix) + name;
}

std::string HelpText(std::string_view exeName) {
  const ProgramInfo* p = FindProgram(exeName);
  // The usage first, as every command's help begins; then what the program is.
  std::string h = Usage(exeName, p);
  if (p) {
    h += p->aboutEn + std::string(".\n") + Translate(p->title);
    // Compares the text as string views, not the pointers, and uses the untranslated title, so the
    // English title is added whatever language the help is shown in.
    if (std::string_view(p->title) != p->titleEn) h += std::string(" (") + p->titleEn + ")";
    h += D_(", part of Trazas ") + std::string(SuiteVersion()) + ".\n\n";
  } else {
    h += D_("A tool of Trazas ") + std::string(SuiteVersion()) + ".\n\n";
  }
  h +=
      D_("  --help     show this help and end\n"
         "  --version  show the version and end\n");
  if (p) h += D_("  --guide    open the program's guide (in Spanish) in the desktop's browser and end\n");
  h += D_("  --seed N   deal the same made-up exercises (planecut, views) on every run with seed N\n");
  // Matches the table's argument text exactly; a different wording there drops this line from the
  // help.
  if (p && std::string_view(p->arguments) == "[FILE.SIS]")
    h += D_("  FILE.SIS   the views file to start with (the file browser offers the others)\n");
  if (p == &LauncherInfo())
    h +=
        D_("\nThe launcher starts the programs of the suite (keys 1 to 6 or a click) and comes back\n"
           "when the program ends; Esc or \"Salir\" leave. A program it starts gets its settings,\n"
           "except the recordings, and TRAZAS_SCRIPT_<NAME> (TRAZAS_SCRIPT_PLANECUT, ...) as its script.\n");
  h +=
      D_("\nThe program runs in a window of 640x480 pixels or a multiple; the mouse and the keyboard\n"
         "drive it. Settings (environment variables):\n");
  // kSettings is a compile-time constant, so it is translated here, when the help is built.
  h += Translate(kSettings);
  h += D_("\nData files are looked for, names matched without regard to case, in:\n");
  for (const std::string& dir : DataSearchDirs())
    h += "  " + dir + (dir == "." ? D_(" (the current directory)\n") : "\n");
  h += D_("\nSee trazas(1).\n");
  return h;
}

int CheckCommandLine(int argc, char** argv, std::string_view exeName, std::string& out, std::string& err) {
  const ProgramInfo* p = FindProgram(exeName);
  int positional = 0;
  // Programs the suite does not list (tools, tests) take any arguments.
  const int allowed = !p ? argc : *p->arguments ? 1 : 0;
  bool options = true;
  // Arguments are taken left to right and the first that settles the run wins: "--help --bad"
  // shows the help and returns 0, while "--bad --help" returns 2.
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    // After the first "--" everything is positional, even "--help" or another "--".
    if (options && a == "--") {
      options = false;
      continue;
    }
    if (options && (a == "--help" || a == "-h")) {
      out = HelpText(exeName);
      return 0;
    }
    if (options && a == "--version") {
      out = std::string(exeName) + " (Trazas) " + std::string(SuiteVersion()) + "\n";
      return 0;
    }
    // For an unlisted executable this is skipped, and "--guide" ends up below as an unknown
    // option.
    if (options && p && a == "--guide") {
#ifdef __EMSCRIPTEN__
      err = std::string(exeName) + D_(": cannot open the guide: the page links it\n");
      return 1;
#else
      std::string why;
      if (OpenGuide(*p, why)) return 0;
      err = std::string(exeName) + D_(": cannot open the guide: ") + why + "\n";
      return 1;
#endif
    }
    if (options && (a == "--seed" || a.starts_with("--seed="))) {
      const bool joined = a.starts_with("--seed=");
      // Takes both "--seed=5" (the 7 characters of "--seed=" cut off) and "--seed 5". With nothing
      // after "--seed" the value is empty. It is only checked here, not handed back to the caller.
      const std::string_view value = joined ? a.substr(7) : i + 1 < argc ? std::string_view(argv[i + 1]) : "";
      if (!ParseSeed(value)) {
        err = std::string(exeName) + D_(": --seed takes a whole number from 0 to 4294967295\n") +
              Usage(exeName, p) + D_("Try '") + std::string(exeName) + D_(" --help' for more.\n");
        return 2;
      }
      // Steps over the separate value, which would otherwise count as a positional argument.
      if (!joined) ++i;
      continue;
    }
    // A lone "-" is not an option and counts as positional. Unlisted tools are refused unknown
    // options too, unless these follow "--".
    if (options && a.size() > 1 && a[0] == '-') {
      err = std::string(exeName) + D_(": unknown option '") + std::string(a) + "'\n" + Usage(exeName, p) +
            D_("Try '") + std::string(exeName) + D_(" --help' for more.\n");
      return 2;
    }
    if (++positional > allowed) {
      err = std::string(exeName) + D_(": unexpected argument '") + std::string(a) + "'\n" +
            Usage(exeName, p) + D_("Try '") + std::string(exeName) + D_(" --help' for more.\n");
      return 2;
    }
  }
  // Nothing settled the run, so the caller goes on; -1 cannot be confused with the statuses 0, 1
  // and 2 returned above.
  return -1;
}

}  // namespace machine
