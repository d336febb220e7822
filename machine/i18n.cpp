#include "machine/i18n.h"

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <unordered_map>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <libintl.h>
#include <clocale>
#include <cstdlib>
#include <cstring>

extern "C" int _nl_msg_cat_cntr;  // glibc: bumped so that a new LANGUAGE is looked up afresh
#endif

#ifdef __EMSCRIPTEN__
// clang-format off
// The page chose the language and read its catalogue (web/trazas-lang.js):
// the length in UTF-8 of msgid's translation, -1 for none; then the
// translation itself copied into `out` (size bytes, its end included).
EM_JS(int, trazas_translation_size, (const char* msgid), {
  if (typeof TrazasLang === "undefined") return -1;
  const t = TrazasLang.translation(UTF8ToString(msgid));
  return t === null ? -1 : lengthBytesUTF8(t);
});
EM_JS(void, trazas_translation_copy, (const char* msgid, char* out, int size), {
  stringToUTF8(TrazasLang.translation(UTF8ToString(msgid)) || "", out, size);
});
// clang-format on
#endif

namespace machine {
namespace fs = std::filesystem;

namespace {

#ifndef __EMSCRIPTEN__
// The locale/ directory of the build tree the executable belongs to (its top
// holds CMakeCache.txt, at most three levels up), else ../share/locale.
fs::path CataloguesNextToExecutable() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  const fs::path exeDir = exe.parent_path();
  fs::path dir = exeDir;
  for (int up = 0; up < 3 && !dir.empty(); ++up) {
    dir = dir.parent_path();
    if (fs::is_regular_file(dir / "CMakeCache.txt", ec)) return dir / "locale";
    if (dir == dir.root_path()) break;
  }
  return (exeDir / ".." / "share" / "locale").lexically_normal();
}

bool bound = false;
#endif

}  // namespace

const char* Translate(const char* msgid) {
  // gettext answers the empty text with the catalogue's header.
  if (msgid == nullptr || *msgid == '\0') return msgid;
#ifdef __EMSCRIPTEN__
  // Each text is asked of the page once; its answer is kept for the rest of
  // the program (the map's nodes never move, so a translation's address
  // holds), as gettext keeps its catalogue.
  static std::unordered_map<std::string, std::optional<std::string>> answers;
  const auto [it, fresh] = answers.try_emplace(msgid);
  if (fresh) {
    const int size = trazas_translation_size(msgid);
    if (size >= 0) {
      std::string text(static_cast<std::size_t>(size) + 1, '\0');
      trazas_translation_copy(msgid, text.data(), size + 1);
      text.resize(static_cast<std::size_t>(size));
      it->second = std::move(text);
    }
  }
  return it->second ? it->second->c_str() : msgid;
#else
  if (!bound) return msgid;
  return dgettext(TextDomain, msgid);
#endif
}

std::string Translate(const std::string& msgid) { return Translate(msgid.c_str()); }

std::string CatalogueDir() {
#ifdef __EMSCRIPTEN__
  return {};
#else
  return CataloguesNextToExecutable().string();
#endif
}

void InitTranslations() {
#ifndef __EMSCRIPTEN__
  // gettext ignores LANGUAGE under the "C" locale, and a LANG or LC_ALL
  // naming a locale this system has not generated leaves it in "C": the
  // reader's language is then passed on through LANGUAGE, under C.UTF-8.
  const char* chosen = std::setlocale(LC_MESSAGES, "");
  if (chosen == nullptr || std::strcmp(chosen, "C") == 0 || std::strcmp(chosen, "POSIX") == 0) {
    const char* language = std::getenv("LANGUAGE");
    if (language == nullptr || *language == '\0') {
      for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value == nullptr || *value == '\0') continue;
        std::string lang(value);
        lang = lang.substr(0, lang.find_first_of(".@"));
        if (lang != "C" && lang != "POSIX") setenv("LANGUAGE", lang.c_str(), 1);
        break;
      }
    }
    std::setlocale(LC_MESSAGES, "C.UTF-8");
  }
  const std::string dir = CatalogueDir();
  if (!dir.empty()) bindtextdomain(TextDomain, dir.c_str());
  bind_textdomain_codeset(TextDomain, "UTF-8");
  bound = true;
#endif
}

std::string CurrentLanguage() {
#ifndef __EMSCRIPTEN__
  if (!bound) return "es";
  // The catalogue's header, the translation of the empty text, names its
  // language; without a catalogue gettext gives the empty text back.
  const std::string header = dgettext(TextDomain, "");
  const std::string field = "Language: ";
  const auto at = header.find(field);
  if (at != std::string::npos) {
    const auto start = at + field.size();
    const std::string code = header.substr(start, header.find_first_of("_@.\n", start) - start);
    if (!code.empty()) return code;
  }
#endif
  return "es";
}

void SetLanguage(const std::string& code) {
#ifndef __EMSCRIPTEN__
  setenv("LANGUAGE", code.c_str(), 1);
  ++_nl_msg_cat_cntr;
#else
  (void)code;
#endif
}

}  // namespace machine
