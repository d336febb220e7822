// The language the launcher speaks and starts the programs in: the one the
// student chose with its language button, remembered in the settings file,
// else the environment's.
#include <array>
#include <span>
#include <string>

#include "launcher/launcher.h"
#include "machine/i18n.h"
#include "machine/platform.h"
#include "machine/program_name.h"

namespace launcher {

namespace {

// Each name as its own speakers write it.
constexpr std::array<Language, 5> kLanguages{{
    {"es", "Español"},
    {"ca", "Català"},
    {"gl", "Galego"},
    {"eu", "Euskara"},
    {"en", "English"},
}};

std::string chosen;

const Language* Find(const std::string& code) {
  for (const Language& l : kLanguages)
    if (code == l.code) return &l;
  return nullptr;
}

}  // namespace

std::span<const Language> Languages() { return kLanguages; }

int CurrentLanguageIndex() {
  const std::string code = machine::CurrentLanguage();
  for (std::size_t i = 0; i < kLanguages.size(); ++i)
    if (code == kLanguages[i].code) return static_cast<int>(i);
  return 0;
}

const std::string& ChosenLanguage() { return chosen; }

void LoadChosenLanguage() {
  chosen.clear();
  // A value that names none of the languages (a damaged or hand-edited
  // file) is passed over: the environment decides, as with no file.
  const std::string saved = ReadSetting(SettingsFilePath(), kLanguageKey);
  if (Find(saved) == nullptr) return;
  chosen = saved;
  machine::SetLanguage(chosen);
}

void ChooseLanguage(const std::string& code) {
  if (Find(code) == nullptr) return;
  chosen = code;
  machine::SetLanguage(chosen);
  std::string why;
  const std::string path = SettingsFilePath();
  // Headless without XDG_CONFIG_HOME there is no file to keep it in: the
  // choice holds for this run only.
  if (path.empty() && machine::RunningHeadless()) return;
  if (!WriteSetting(path, kLanguageKey, code, why))
    machine::WriteError(machine::ProgramName() + ": cannot save the language in " +
                        (path.empty() ? std::string("the settings file") : path) + ": " + why);
}

}  // namespace launcher
