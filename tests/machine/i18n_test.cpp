// The markers of texts for translation: a text without a catalogue stays as
// written, and a catalogue next to the program is found and used.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "machine/i18n.h"

namespace {

namespace fs = std::filesystem;

TEST(I18n, WithoutACatalogueEveryTextStaysAsWritten) {
  const char* text = "¿Cuál es la recta intersección";
  EXPECT_EQ(machine::Translate(text), text);
  EXPECT_STREQ(_("Aciertos:"), "Aciertos:");
  EXPECT_STREQ(D_("cannot open a display"), "cannot open a display");
  EXPECT_EQ(machine::Translate(std::string("Fallos:")), "Fallos:");
  static const char* const table[] = {N_("Oblicua"), DN_("file not found")};
  EXPECT_STREQ(machine::Translate(table[0]), "Oblicua");
  EXPECT_STREQ(machine::Translate(table[1]), "file not found");
}

// A catalogue for the made-up language "xx" in the build tree's locale/
// directory, where InitTranslations looks; removed again at the end.
class I18nCatalogue : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v msgfmt >/dev/null 2>&1") != 0) GTEST_SKIP() << "msgfmt (gettext) is missing";
    dir_ = fs::path(machine::CatalogueDir()) / "xx" / "LC_MESSAGES";
    ASSERT_FALSE(machine::CatalogueDir().empty());
    fs::create_directories(dir_);
    const fs::path po = dir_ / "trazas.po";
    std::ofstream(po) << "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
                         "msgid \"Aciertos:\"\nmsgstr \"Encerts:\"\n\n"
                         "msgid \"Línea de tierra\"\nmsgstr \"Línia de terra\"\n";
    const std::string cmd = "msgfmt -o '" + (dir_ / "trazas.mo").string() + "' '" + po.string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    fs::remove(po);
    setenv("LANGUAGE", "xx", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
  }
  void TearDown() override {
    unsetenv("LANGUAGE");
    unsetenv("LC_ALL");
    if (!dir_.empty()) fs::remove_all(dir_.parent_path());
  }
  fs::path dir_;
};

TEST_F(I18nCatalogue, TheProgramsCatalogueTranslatesWhatItHoldsAndNothingElse) {
  machine::InitTranslations();
  EXPECT_STREQ(_("Aciertos:"), "Encerts:");
  EXPECT_STREQ(_("Línea de tierra"), "Línia de terra");
  EXPECT_STREQ(_("Fallos:"), "Fallos:");
  // The empty text is not the catalogue's header.
  EXPECT_STREQ(_(""), "");
}

}  // namespace
