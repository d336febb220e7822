// The catalogues of the other languages (po/LL.po): every program starts in
// each of them with its texts translated, and no translation is drawn much
// wider than the Spanish text it stands for.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "bgi/graph.h"
#include "inversion/inversion.h"
#include "launcher/launcher.h"
#include "lineplane/lineplane.h"
#include "machine/cp437.h"
#include "machine/datafiles.h"
#include "machine/i18n.h"
#include "machine/machine.h"
#include "planecut/planecut.h"
#include "pointline/pointline.h"
#include "support/graphics_fixture.h"
#include "support/language.h"
#include "support/session.h"
#include "support/views_directory.h"
#include "tangency/tangency.h"
#include "views/views.h"

extern "C" int _nl_msg_cat_cntr;  // glibc: bumped so a new LANGUAGE is looked up afresh

namespace {

namespace fs = std::filesystem;

const char* const kLanguages[] = {"ca", "gl", "eu", "en"};

struct Entry {
  std::string msgid, msgstr;
  bool english = false;   // a diagnostic, kept in English in every catalogue
  bool onScreen = false;  // drawn by a program (not only a desktop entry's, the metainfo's, a page's)
  bool web = false;       // a web page's text (web/texts.js), laid out by the browser
  bool fuzzy = false;     // a guess of msgmerge's, not yet checked by a translator
  std::vector<std::string> places;  // the files that use it
};

std::string Unquote(const std::string& line) {
  const auto first = line.find('"'), last = line.rfind('"');
  std::string out;
  for (auto i = first + 1; i < last; ++i) {
    if (line[i] == '\\' && i + 1 < last) {
      const char c = line[++i];
      out += c == 'n' ? '\n' : c == 't' ? '\t' : c;
    } else {
      out += line[i];
    }
  }
  return out;
}

// The entries of a catalogue, header left out.
std::vector<Entry> ReadCatalogue(const std::string& lang) {
  std::ifstream in(fs::path(TRAZAS_SOURCE_DIR) / "po" / (lang + ".po"));
  EXPECT_TRUE(in) << "po/" << lang << ".po is missing";
  std::vector<Entry> entries;
  Entry cur;
  std::string* field = nullptr;
  auto flush = [&] {
    if (!cur.msgid.empty()) entries.push_back(cur);
    cur = Entry{};
    field = nullptr;
  };
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("#", 0) == 0 && field == &cur.msgstr) flush();
    if (line.rfind("#.", 0) == 0) {
      if (line.find("English:") != std::string::npos) cur.english = true;
      if (line.find("Web page:") != std::string::npos) cur.web = true;
    } else if (line.rfind("#:", 0) == 0) {
      std::istringstream places(line.substr(2));
      for (std::string place; places >> place;) {
        cur.places.push_back(place);
        if (!place.ends_with(".desktop.in") && !place.ends_with(".metainfo.xml.in") &&
            place != "web/texts.js")
          cur.onScreen = true;
      }
    } else if (line.rfind("#,", 0) == 0) {
      if (line.find("fuzzy") != std::string::npos) cur.fuzzy = true;
    } else if (line.rfind("#~", 0) == 0) {
      cur.fuzzy = false;  // an obsolete entry, kept for later but never shown
    } else if (line.rfind("msgid ", 0) == 0) {
      if (field == &cur.msgstr) flush();
      cur.msgid = Unquote(line);
      field = &cur.msgid;
    } else if (line.rfind("msgstr ", 0) == 0) {
      cur.msgstr = Unquote(line);
      field = &cur.msgstr;
    } else if (!line.empty() && line[0] == '"' && field != nullptr) {
      *field += Unquote(line);
    }
  }
  flush();
  return entries;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  if (lines.empty()) lines.emplace_back();
  return lines;
}

int WidestLine(const std::string& text) {
  int widest = 0;
  for (const auto& line : Lines(text)) widest = std::max(widest, bgi::TextWidth(machine::Cp(line)));
  return widest;
}

class CatalogueFit : public trazas::test::GraphicsTest {};

// Measured in the 8x8 text font the boxes and buttons are laid out for: a
// translated text has no more lines than the Spanish, and none of its lines
// is wider than the Spanish's widest by more than 20 % (two letters for the
// shortest texts). Diagnostics stay in English, word for word.
TEST_F(CatalogueFit, EveryTranslationFitsWhereItsSpanishTextIsDrawn) {
  bgi::SetTextStyle(bgi::DefaultFont, bgi::HorizDir, 1);
  for (const char* lang : kLanguages) {
    const auto entries = ReadCatalogue(lang);
    EXPECT_GT(entries.size(), 400u) << lang;
    for (const auto& e : entries) {
      if (e.english) {
        EXPECT_EQ(e.msgstr, e.msgid) << lang << ": a diagnostic stays in English";
        continue;
      }
      ASSERT_FALSE(e.msgstr.empty()) << lang << ": untranslated \"" << e.msgid << '"';
      if (!e.onScreen) continue;  // a menu's, a software centre's or a browser's text, its room theirs
      const int spanish = WidestLine(e.msgid), allowed = std::max(spanish * 6 / 5, spanish + 16);
      EXPECT_LE(WidestLine(e.msgstr), allowed) << lang << ": \"" << e.msgstr << "\" for \"" << e.msgid << '"';
      EXPECT_LE(Lines(e.msgstr).size(), Lines(e.msgid).size()) << lang << ": \"" << e.msgstr << '"';
    }
  }
}

// Every text of tangency's constructions is a prompt or an outcome on its
// status line, which holds StatusChars letters of the 8x8 font with a margin
// on both sides: none is longer, in Spanish or in a translation.
TEST(CatalogueStatusLine, TangencysConstructionTextsFitIt) {
  auto constructions = [](const Entry& e) {
    return !e.places.empty() && std::all_of(e.places.begin(), e.places.end(), [](const std::string& p) {
      return p == "tangency/circles.cpp" || p == "tangency/conics.cpp" || p == "tangency/primitives.cpp";
    });
  };
  int checked = 0;
  for (const char* lang : kLanguages)
    for (const auto& e : ReadCatalogue(lang)) {
      if (!constructions(e)) continue;
      ++checked;
      EXPECT_LE(machine::Cp(e.msgid).size(), tangency::StatusChars) << '"' << e.msgid << '"';
      EXPECT_LE(machine::Cp(e.msgstr).size(), tangency::StatusChars) << lang << ": \"" << e.msgstr << '"';
    }
  EXPECT_GT(checked, 4 * 20);
}

// msgfmt leaves a fuzzy entry out of the compiled catalogue, so its text
// would show in Spanish: every entry is translated and checked.
TEST(CatalogueEntries, NoneIsFuzzy) {
  for (const char* lang : kLanguages)
    for (const auto& e : ReadCatalogue(lang))
      EXPECT_FALSE(e.fuzzy) << lang << ": fuzzy \"" << e.msgid << "\" (translate it and drop the flag)";
}

// The HTML tags (<b>, </code>) and the {names} the page fills in, sorted.
std::vector<std::string> TagsAndNames(const std::string& text) {
  std::vector<std::string> found;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '<') {
      const std::size_t end = text.find('>', i);
      if (end == std::string::npos) break;
      found.push_back(text.substr(i, end - i + 1));
      i = end;
    } else if (text[i] == '{') {
      std::size_t end = i + 1;
      while (end < text.size() && text[end] >= 'a' && text[end] <= 'z') ++end;
      if (end > i + 1 && end < text.size() && text[end] == '}') {
        found.push_back(text.substr(i, end - i + 1));
        i = end;
      }
    }
  }
  std::sort(found.begin(), found.end());
  return found;
}

// A web page's text keeps its markup and the values put into it: a lost
// </b> would make the rest of the page bold, a lost {program} a guide
// link without the program's name.
TEST(CatalogueWebTexts, KeepTheirTagsAndNames) {
  for (const char* lang : kLanguages) {
    int web = 0;
    for (const auto& e : ReadCatalogue(lang)) {
      if (!e.web) continue;
      ++web;
      EXPECT_EQ(TagsAndNames(e.msgstr), TagsAndNames(e.msgid)) << lang << ": \"" << e.msgstr << '"';
    }
    EXPECT_GT(web, 30) << lang << ": the web pages' texts are missing";
  }
}

// The same choice gettext makes: LANGUAGE first, else LC_ALL, LC_MESSAGES,
// LANG, even naming a locale the system lacks; Spanish without a catalogue.
TEST(CatalogueChoice, TheEnvironmentChoosesTheLanguage) {
  struct Case {
    const char *language, *lcAll, *lang, *expected;
  } const cases[] = {
      {"gl", nullptr, nullptr, "Liña de terra"},
      {"eu:ca", nullptr, nullptr, "Lur-marra"},
      {nullptr, "ca_ES.UTF-8", nullptr, "Línia de terra"},
      {nullptr, nullptr, "en_GB.UTF-8", "Ground line"},
      {nullptr, nullptr, "es_ES.UTF-8", "Línea de tierra"},
      {nullptr, nullptr, "C", "Línea de tierra"},
  };
  for (const auto& c : cases) {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) unsetenv(name);
    if (c.language) setenv("LANGUAGE", c.language, 1);
    if (c.lcAll) setenv("LC_ALL", c.lcAll, 1);
    if (c.lang) setenv("LANG", c.lang, 1);
    ++_nl_msg_cat_cntr;
    machine::InitTranslations();
    EXPECT_STREQ(_("Línea de tierra"), c.expected)
        << (c.language ? c.language : "") << " " << (c.lcAll ? c.lcAll : "") << " " << (c.lang ? c.lang : "");
  }
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) unsetenv(name);
}

// A program run to its first screen and out again, as its own tests do.
struct Program {
  const char* name;
  const char* title;  // a text its first screen shows
  const char* start;
  const char* leave;
  std::function<int()> body;
};

const Program kPrograms[] = {
    {"pointline", "OPCIONES MENÚ PRINCIPAL", "wait 600\nclick 5 5\nwait 300\nwait 600",
     "wait 600\nkey TAB\nkey TAB\nkey TAB\nkey ENT\nwait 600\nclick 5 5",
     [] { return pointline::ProgramBody(); }},
    {"lineplane", "ACEPTAR", "wait 300\nwait 300", "click 372 430\nwait 50\nwait 300\nclick 250 170\nwait 50",
     [] { return lineplane::ProgramBody(); }},
    {"planecut", "INTERSECCIÓN DE PLANOS", "wait 300\nwait 300", "click 312 335\nwait 50\nclick 5 5",
     [] { return planecut::ProgramBody(); }},
    {"tangency", "TANGENCIAS Y CÓNICAS", "wait 300", "key ESC", [] { return tangency::ProgramBody(); }},
    {"inversion", "SALIR", "wait 600\nwait 300", "click 95 460\nwait 600",
     [] { return inversion::ProgramBody(); }},
    {"launcher", "DIBUJO TÉCNICO", "wait 300", "key ESC", [] { return launcher::ProgramBody(); }},
    // Its file dialog, started in a directory of copies of its own files.
    {"views", "Directorio: ", "wait 1500",
     "click 250 328 right\nwait 50\nclick 400 255\nwait 50\nclick 300 300\nwait 50\nclick 300 300\nwait 50",
     [] { return views::ProgramBody(); }},
};

std::vector<std::uint8_t> FirstScreen(const Program& p) {
  std::vector<std::uint8_t> screen;
  trazas::test::Session s;
  s.Step(p.start).Call([&] {
    const auto& pixels = machine::Video().pixels;
    screen.assign(std::begin(pixels), std::end(pixels));
  });
  s.Step(p.leave);
  EXPECT_EQ(s.Run(p.body), 0) << p.name << ": " << s.Stderr();
  return screen;
}

class ProgramInLanguage : public ::testing::TestWithParam<std::tuple<int, const char*>> {};

TEST_P(ProgramInLanguage, ReachesItsFirstScreenTranslated) {
  const Program& p = kPrograms[std::get<0>(GetParam())];
  const char* lang = std::get<1>(GetParam());
  std::string expected;
  for (const auto& e : ReadCatalogue(lang))
    if (e.msgid == p.title) expected = e.msgstr;
  ASSERT_FALSE(expected.empty()) << p.title << " is not in po/" << lang << ".po";

  std::optional<trazas::test::ViewsDirectory> views;
  if (std::string(p.name) == "views") views.emplace(std::string("trazas-views-languages-") + lang);
  trazas::test::UseLanguage("es");
  ASSERT_STREQ(_(p.title), p.title);
  const auto spanish = FirstScreen(p);
  trazas::test::UseLanguage(lang);
  EXPECT_EQ(machine::Translate(std::string(p.title)), expected);
  const auto translated = FirstScreen(p);
  trazas::test::UseLanguage("es");
  ASSERT_EQ(spanish.size(), translated.size());
  std::size_t differing = 0;
  for (std::size_t i = 0; i < spanish.size(); ++i) differing += spanish[i] != translated[i];
  // A title of a different word, at least, is drawn.
  EXPECT_GT(differing, 20u) << p.name << " in " << lang << " looks the same as in Spanish";
}

INSTANTIATE_TEST_SUITE_P(All, ProgramInLanguage,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(std::size(kPrograms))),
                                            ::testing::ValuesIn(kLanguages)),
                         [](const auto& info) {
                           return std::string(kPrograms[std::get<0>(info.param)].name) + "_" +
                                  std::get<1>(info.param);
                         });

}  // namespace
