// The pictures that hold words (planecut's background with its title and
// plane labels, pointline's perspective scene with its labels) are made once
// per language at build time, in data/LL/; each program shows the one of its
// reader's language, or the Spanish one when its language has none.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "bgi/graph.h"
#include "machine/codepage.h"
#include "machine/datafiles.h"
#include "machine/i18n.h"
#include "machine/machine.h"
#include "planecut/background.h"
#include "planecut/planecut.h"
#include "pointline/pointline.h"
#include "support/language.h"
#include "support/session.h"
#include "uikit/pictures.h"

namespace {

namespace fs = std::filesystem;

const char* const kLanguages[] = {"ca", "gl", "eu", "en"};

std::vector<char> Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::uint8_t> Screen() {
  const auto& p = machine::Video().pixels;
  return {std::begin(p), std::end(p)};
}

// The texts drawn while the observer is set, with the rows of each.
struct Text {
  std::string text;
  int y1, y2;
  bool operator==(const std::string& t) const { return text == t; }
};
std::vector<Text>* drawn = nullptr;
void Record(const bgi::TextDrawn& t) { drawn->push_back({machine::Utf8(t.text), t.y1, t.y2}); }

// The screen planecut's background picture `name` shows, and the screen of
// the background drawn by the program's own code, in the current language,
// with the texts that drawing wrote.
struct Backgrounds {
  std::vector<std::uint8_t> file, drawing;
  std::vector<Text> texts;
};

Backgrounds Planecut(const std::string& name) {
  Backgrounds b;
  const auto r = trazas::test::RunScript("", [&] {
    if (!planecut::StartGraphics()) return 1;
    if (!uikit::LoadVgaPicture(name, planecut::PictureHeader.data())) return 2;
    uikit::RestoreScreen();
    b.file = Screen();
    bgi::ClearDevice();
    drawn = &b.texts;
    const bgi::TextObserver before = bgi::SetTextObserver(Record);
    planecut::DrawBackground();
    bgi::SetTextObserver(before);
    drawn = nullptr;
    b.drawing = Screen();
    return 0;
  });
  EXPECT_EQ(r.status, 0) << name;
  return b;
}

// Each language's background is the program's own drawing in that language:
// the title translated by the catalogue, pixel for pixel.
TEST(LanguagePictures, EachLanguagesBackgroundCarriesItsOwnTitle) {
  trazas::test::UseLanguage("es");
  const Backgrounds spanish = Planecut(planecut::BackgroundPicture);
  for (const char* lang : kLanguages) {
    trazas::test::UseLanguage(lang);
    const std::string name = machine::LocalizedDataName(planecut::BackgroundPicture);
    EXPECT_EQ(name, std::string(lang) + "/" + planecut::BackgroundPicture);
    const Backgrounds own = Planecut(name);
    const std::string title = _("INTERSECCIÓN DE PLANOS");
    EXPECT_EQ(own.file, own.drawing) << lang;
    ASSERT_FALSE(own.texts.empty());
    EXPECT_NE(std::find(own.texts.begin(), own.texts.end(), title), own.texts.end()) << lang << ": " << title;
    // A title of other words is other pixels.
    if (title != "INTERSECCIÓN DE PLANOS") {
      EXPECT_NE(own.file, spanish.file) << lang;
    }
  }
  trazas::test::UseLanguage("es");
  EXPECT_EQ(spanish.file, spanish.drawing);
}

// pointline's scene file in each language differs from the Spanish one
// exactly when one of its labels does.
TEST(LanguagePictures, PointlinesSceneHasTheLabelsOfItsLanguage) {
  const fs::path data = TRAZAS_DATA_DIR;
  const auto spanish = Bytes(data / pointline::ScenePicture);
  ASSERT_FALSE(spanish.empty());
  for (const char* lang : kLanguages) {
    trazas::test::UseLanguage(lang);
    EXPECT_EQ(machine::LocalizedDataName(pointline::ScenePicture),
              std::string(lang) + "/" + pointline::ScenePicture);
    const auto own = Bytes(data / lang / pointline::ScenePicture);
    ASSERT_EQ(own.size(), spanish.size()) << lang;
    const bool sameLabels = std::string(_("P.V.")) == "P.V." && std::string(_("P.H.")) == "P.H." &&
                            std::string(_("L.T.")) == "L.T.";
    EXPECT_EQ(own == spanish, sameLabels) << lang;
  }
  trazas::test::UseLanguage("es");
}

// A picture the reader's language has no version of is the Spanish one,
// and so is every picture in Spanish; a path is taken as it stands.
TEST(LanguagePictures, APictureWithoutALanguagesVersionFallsBackToSpanish) {
  const fs::path dir = fs::temp_directory_path() / ("trazas-language-pictures-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path saved = fs::current_path();
  fs::current_path(dir);
  fs::copy_file(machine::FindDataFile(planecut::BackgroundPicture), dir / "FONDO.vga");

  trazas::test::UseLanguage("eu");
  EXPECT_EQ(machine::LocalizedDataName("FONDO.vga"), "FONDO.vga");
  EXPECT_EQ(machine::LocalizedDataName((dir / "FONDO.vga").string()), (dir / "FONDO.vga").string());
  // planecut in Basque with only the Spanish picture shows it, and says nothing.
  const std::string before = planecut::BackgroundPicture;
  planecut::BackgroundPicture = "FONDO.vga";
  std::vector<std::uint8_t> shown;
  trazas::test::Session s;
  // The case browser, over the background.
  s.Step("wait 300\nclick 236 190\nwait 50\nwait 300").Call([&] { shown = Screen(); });
  s.Step("key ESC\nclick 312 335\nwait 50\nclick 5 5");
  EXPECT_EQ(s.Run([] { return planecut::ProgramBody(); }), 0);
  EXPECT_EQ(s.Stderr(), "");
  planecut::BackgroundPicture = before;
  trazas::test::UseLanguage("es");
  const Backgrounds spanish = Planecut("FONDO.vga");
  // The title rows of the screen shown are the Spanish picture's.
  ASSERT_EQ(shown.size(), spanish.file.size());
  const auto title =
      std::find(spanish.texts.begin(), spanish.texts.end(), std::string("INTERSECCIÓN DE PLANOS"));
  ASSERT_NE(title, spanish.texts.end());
  EXPECT_GT(title->y2 - title->y1, 5);
  for (int y = std::max(0, title->y1); y <= std::min(479, title->y2); ++y) {
    const std::size_t row = static_cast<std::size_t>(y) * 640;
    EXPECT_TRUE(std::equal(shown.begin() + row, shown.begin() + row + 640, spanish.file.begin() + row))
        << "row " << y;
  }

  fs::create_directories(dir / "eu");
  fs::copy_file(machine::FindDataFile("eu/" + planecut::BackgroundPicture), dir / "eu" / "FONDO.vga");
  trazas::test::UseLanguage("eu");
  EXPECT_EQ(machine::LocalizedDataName("FONDO.vga"), "eu/FONDO.vga");
  trazas::test::UseLanguage("es");
  EXPECT_EQ(machine::LocalizedDataName("FONDO.vga"), "FONDO.vga");
  fs::current_path(saved);
  fs::remove_all(dir);
}

}  // namespace
