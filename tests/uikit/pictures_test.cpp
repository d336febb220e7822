// The screen store and the picture, palette and icon files.
#include <gtest/gtest.h>

#include "support/graphics_fixture.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "bgi/graph.h"
#include "machine/platform.h"
#include "uikit/pictures.h"

namespace {

using namespace machine;
using namespace bgi;
using namespace uikit;
namespace fs = std::filesystem;

// A file of this test's own in the test output directory.
std::string TestFile(const std::string& suffix) {
  // GoogleTest gives a test info only while a test runs, so this may be called from a test body
  // but not from a static initializer.
  const auto* info = testing::UnitTest::GetInstance()->current_test_info();
  // The suite is not part of the name. Two tests with the same name in different suites would
  // share files, so keep test names here unique across suites.
  return (fs::path(TRAZAS_TEST_OUT_DIR) / (std::string("pictures_") + info->name() + "_" + suffix)).string();
}

// A file that cannot be opened gives an empty vector, not an error, so callers that need the
// content should check its size.
std::vector<std::uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Runs `body` with the graphics started on a headless machine; returns the
// exit status.
int WithGraphics(const std::function<void()>& body) { return trazas::test::RunWithGraphics("", body); }

// Returns a copy, so a picture taken before drawing stays as it was while the screen changes.
std::vector<std::uint8_t> Pixels() {
  const auto& p = Video().pixels;
  return {p.begin(), p.end()};
}

// Every pixel gets a colour of its own pattern (all 16 colours, no runs).
void DrawPattern(int seed) {
  // Unsigned, so the multiplication below wraps at 32 bits by definition.
  std::uint32_t s = static_cast<std::uint32_t>(seed);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      s = s * 134775813u + 1;
      // The top four bits give a colour from 0 to 15. With seed 3 the first value is 404327440,
      // and its top bits make pixel (0, 0) colour 1.
      PutPixel(x, y, static_cast<int>(s >> 28));
    }
}

// Gives the four planes a known value, so a test can tell whether a load wrote to them or left
// them alone.
void FillStore(std::uint8_t value) {
  for (int p = 0; p < 4; ++p) std::fill_n(PlaneBuffer(p), PlaneBytes, value);
}

// Goes row by row, so pixel (i, j) of the region is element j * w + i, and regions of equal size
// can be compared wherever they lay on the screen.
std::vector<std::uint8_t> Region(int x, int y, int w, int h) {
  std::vector<std::uint8_t> out;
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) out.push_back(static_cast<std::uint8_t>(GetPixel(x + i, y + j)));
  return out;
}

TEST(ScreenStore, SaveDrawRestoreReturnsEveryPixel) {
  EXPECT_EQ(WithGraphics([] {
              DrawPattern(1);
              const auto before = Pixels();
              SaveScreen();
              ClearDevice();
              SetFillStyle(SolidFill, Yellow);
              Bar(100, 100, 500, 400);
              // Covers the whole screen with other colours, so that pixels left over from the
              // first pattern cannot hide an incomplete restore.
              DrawPattern(2);
              RestoreScreen();
              EXPECT_TRUE(Pixels() == before);
            }),
            0);
}

// Each plane holds one bit of the colour: 5 is binary 101 and sets planes 0 and 2, 8 sets plane 3
// alone. Eight pixels share a byte with the leftmost in the top bit, so x = 639 falls on bit 0.
TEST(ScreenStore, PlaneBuffersHoldTheBitPlanes) {
  EXPECT_EQ(WithGraphics([] {
              ClearDevice();
              PutPixel(0, 0, 5);      // planes 0 and 2, leftmost bit of byte 0
              PutPixel(639, 479, 8);  // plane 3, last bit of the last byte
              SaveScreen();
              EXPECT_EQ(PlaneBuffer(0)[0], 0x80);
              EXPECT_EQ(PlaneBuffer(1)[0], 0x00);
              EXPECT_EQ(PlaneBuffer(2)[0], 0x80);
              EXPECT_EQ(PlaneBuffer(3)[PlaneBytes - 1], 0x01);
              EXPECT_EQ(PlaneBuffer(0)[PlaneBytes - 1], 0x00);
            }),
            0);
}

TEST(Pictures, RoundTrip) {
  const std::string path = TestFile("pic.vga");
  const std::uint8_t palette[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
  EXPECT_EQ(WithGraphics([&] {
              DrawPattern(3);
              const auto shown = Pixels();
              ASSERT_TRUE(WriteVgaPicture(path, palette));
              ClearDevice();
              // The screen is cleared and the store overwritten, so the picture compared below can
              // only have come from the file.
              FillStore(0xAA);
              std::uint8_t got[16] = {};
              EXPECT_TRUE(LoadVgaPicture(path, got));
              EXPECT_TRUE(std::equal(got, got + 16, palette));
              // The pattern has colour 1 here and the 0xAA store would give 15, so a 0 shows that
              // the cleared screen was not touched.
              EXPECT_EQ(Pixels()[0], 0);  // loading does not draw
              // Loading only fills the plane buffers; this call is what puts them on the screen.
              RestoreScreen();
              EXPECT_TRUE(Pixels() == shown);
            }),
            0);
  // 16 palette bytes and four planes of 38400 bytes make 153616.
  EXPECT_EQ(fs::file_size(path), PictureFileSize);
}

// Only a whole picture with a plausible header is used: whatever else the
// file holds, the buffers and the palette keep their contents, and the
// report says what was found.
TEST(Pictures, MissingShortDamagedAndOverlongFiles) {
  const std::string full = TestFile("full.vga");
  const std::uint8_t palette[16] = {9, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
  EXPECT_EQ(WithGraphics([&] {
              DrawPattern(5);
              ASSERT_TRUE(WriteVgaPicture(full, palette));
            }),
            0);
  const auto bytes = ReadBytes(full);
  // The rows below cut from these bytes and index up to their end, so a file of another size has
  // to stop the test here.
  ASSERT_EQ(bytes.size(), PictureFileSize);

  // Each row makes a file from the whole picture by cutting it, lengthening it or overwriting its
  // header.
  struct Row {
    const char* name;
    std::size_t length;  // bytes of the file kept; SIZE_MAX: no file
    int headerFill;      // -1: the picture's own header, else every header byte
    ReadResult result;
    std::size_t reportedBytes;
  } rows[] = {
      {"missing", SIZE_MAX, -1, ReadResult::Missing, 0},
      {"empty", 0, -1, ReadResult::Short, 0},
      {"in the palette", 10, -1, ReadResult::Short, 10},
      {"palette only", 16, -1, ReadResult::Short, 16},
      {"inside plane 1", 16 + PlaneBytes + 100, -1, ReadResult::Short, 16 + PlaneBytes + 100},
      {"one byte short", PictureFileSize - 1, -1, ReadResult::Short, PictureFileSize - 1},
      {"header of zeros", PictureFileSize, 0x00, ReadResult::Damaged, PictureFileSize},
      {"header of 0xFF", PictureFileSize, 0xFF, ReadResult::Damaged, PictureFileSize},
      {"header out of range", PictureFileSize, 64, ReadResult::Damaged, PictureFileSize},
      {"whole", PictureFileSize, -1, ReadResult::Whole, PictureFileSize},
      {"overlong", PictureFileSize + 5000, -1, ReadResult::Whole, PictureFileSize + 5000},
  };
  for (const Row& row : rows) {
    const std::string path = TestFile("cut.vga");
    // All rows use the same path, so the file of the row before has to go, or the row without a
    // file would find it.
    fs::remove(path);
    if (row.length != SIZE_MAX) {
      // The minimum keeps the end of the copied range inside the picture when the row asks for
      // more bytes than it has.
      std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + std::min(row.length, bytes.size()));
      // Changes only the overlong row, which gets 5000 bytes of 0x33 at its end; the shorter
      // copies already have their length.
      cut.resize(row.length, 0x33);
      // Only the 16 header bytes change and the length stays whole, so these rows are damaged, not
      // short. Zeros are in range but all alike, and 64 is one above the highest six-bit value.
      if (row.headerFill >= 0) std::fill_n(cut.begin(), 16, static_cast<std::uint8_t>(row.headerFill));
      WriteBytes(path, cut);
    }
    // 0x55 in the store and 0x77 in the palette mark what a refused file must leave untouched.
    FillStore(0x55);
    std::uint8_t got[16];
    std::fill_n(got, 16, 0x77);
    const ReadReport report = LoadVgaPicture(path, got);
    EXPECT_EQ(report.result, row.result) << row.name;
    // The count is that of the whole file, so the overlong row reports 5000 more than the expected
    // size and still counts as whole.
    EXPECT_EQ(report.bytes, row.reportedBytes) << row.name;
    EXPECT_EQ(report.expected, PictureFileSize) << row.name;
    // A report converts to true for a whole file only, which is why other tests can check a load
    // with a plain EXPECT_TRUE.
    EXPECT_EQ(static_cast<bool>(report), row.result == ReadResult::Whole) << row.name;
    const bool used = row.result == ReadResult::Whole;
    for (std::size_t i = 0; i < 16; ++i)
      EXPECT_EQ(got[i], used ? palette[i] : 0x77) << row.name << " palette " << i;
    // The planes follow each other in the file after the 16 palette bytes. At i = 38400 this looks
    // at byte 0 of plane 1, which is byte 38416 of the file.
    for (std::size_t i = 0; i < 4 * PlaneBytes; ++i) {
      const std::uint8_t want = used ? bytes[16 + i] : 0x55;
      if (PlaneBuffer(static_cast<int>(i / PlaneBytes))[i % PlaneBytes] != want) {
        ADD_FAILURE() << row.name << ": plane byte " << i;
        // One wrong byte is enough to report; without the stop a bad load could add a failure for
        // each of the 153600 bytes.
        break;
      }
    }
  }
}

TEST(Pictures, ReportsDescribeWhatWasFound) {
  ReadReport r;
  // A report that has not been filled in reads as missing.
  EXPECT_EQ(r.Describe(), "missing");
  r = {ReadResult::Short, 20000, PictureFileSize};
  EXPECT_EQ(r.Describe(), "short (20000 of 153616 bytes)");
  r.result = ReadResult::Damaged;
  EXPECT_EQ(r.Describe(), "damaged");
  const std::uint8_t standard[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
  EXPECT_TRUE(PlausiblePictureHeader(standard));
  std::uint8_t one[16];
  std::fill_n(one, 16, 7);
  // 7 is a valid value, but sixteen equal entries are refused.
  EXPECT_FALSE(PlausiblePictureHeader(one));
}

TEST(Pictures, EgaPaletteSetsRegistersAndBorder) {
  EXPECT_EQ(WithGraphics([] {
              std::uint8_t regs[17];
              // The values run from 63 down to 47 without a repeat, so a register written to the
              // wrong place shows. The seventeenth value is the border's.
              for (int i = 0; i < 17; ++i) regs[i] = static_cast<std::uint8_t>(63 - i);
              SetEgaPalette(regs);
              for (int i = 0; i < 16; ++i) EXPECT_EQ(Video().attribute[i], 63 - i);
              EXPECT_EQ(Video().border, 63 - 16);
            }),
            0);
}

TEST(Palettes, RoundTripShortMissingAndApply) {
  const std::string path = TestFile("pal.pal");
  PaletteTableType written;
  for (int i = 0; i < 16; ++i)
    written[i] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(2 * i),
                  static_cast<std::uint8_t>(63 - i)};
  ASSERT_TRUE(WritePalette(path, written));
  EXPECT_EQ(fs::file_size(path), PaletteFileSize);

  PaletteTableType blank;
  for (auto& e : blank) e = {1, 1, 1};
  // LoadPalette writes to this global table, so it is reset before each load to show what that
  // load changed.
  PaletteTable = blank;
  EXPECT_TRUE(LoadPalette(path));
  EXPECT_EQ(PaletteTable, written);

  // Short: nothing of it is used, not even the entries it holds.
  auto bytes = ReadBytes(path);
  // Twenty bytes hold six whole entries and two bytes of a seventh.
  bytes.resize(20);
  WriteBytes(path, bytes);
  PaletteTable = blank;
  const ReadReport cut = LoadPalette(path);
  EXPECT_EQ(cut.result, ReadResult::Short);
  EXPECT_EQ(cut.bytes, 20u);
  EXPECT_EQ(PaletteTable, blank);

  PaletteTable = blank;
  EXPECT_EQ(LoadPalette(TestFile("absent.pal")).result, ReadResult::Missing);
  EXPECT_EQ(PaletteTable, blank);

  EXPECT_EQ(WithGraphics([&] {
              PaletteTable = written;
              PaletteTable[3] = {200, 64, 63};  // damaged: out of the 0..63 range
              // Reverses the attribute registers first, so ApplyPalette has to set them back to 0
              // to 15 as well as load the colours.
              for (int i = 0; i < 16; ++i) SetPalette(i, 15 - i);
              ApplyPalette();
              for (int i = 0; i < 16; ++i) {
                EXPECT_EQ(Video().attribute[i], i);
                // Only the low six bits reach the colour registers: 200 becomes 8, 64 becomes 0
                // and 63 stays.
                const std::array<std::uint8_t, 3> want = i == 3 ? std::array<std::uint8_t, 3>{200 & 63, 0, 63}
                                                                : written[i];
                EXPECT_EQ(Video().dac[i], want) << i;
              }
            }),
            0);
}

// Palettes are checked as picture headers are: values of six bits, and not
// sixteen colours all alike; an implausible one changes nothing.
TEST(Palettes, AnImplausiblePaletteIsDamagedAndChangesNothing) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    ReadResult result;
  };
  std::vector<std::uint8_t> varied(PaletteFileSize);
  // The remainder keeps the values within 0 to 63, and the entries differ from one another, so
  // this palette passes both checks.
  for (std::size_t i = 0; i < varied.size(); ++i) varied[i] = static_cast<std::uint8_t>((i * 7) % 64);
  std::vector<std::uint8_t> oneAbove = varied;
  // Byte 29 is the third value of entry 9, since 9 * 3 + 2 = 29. One value out of range is enough
  // to refuse the palette.
  oneAbove[29] = 64;
  std::vector<std::uint8_t> grey;
  // The three values of an entry differ here, yet the sixteen colours are the same: the check
  // compares whole colours, not single bytes.
  for (int i = 0; i < 16; ++i) grey.insert(grey.end(), {30, 31, 32});
  const Case cases[] = {
      {"all 0xFF", std::vector<std::uint8_t>(PaletteFileSize, 0xFF), ReadResult::Damaged},
      {"all zero", std::vector<std::uint8_t>(PaletteFileSize, 0), ReadResult::Damaged},
      {"sixteen alike", grey, ReadResult::Damaged},
      {"one value above 63", oneAbove, ReadResult::Damaged},
      {"varied", varied, ReadResult::Whole},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = TestFile("p.pal");
    WriteBytes(path, c.bytes);
    // Set again for each case, so that a palette loaded by an earlier one cannot pass for an
    // unchanged table.
    PaletteTable = StandardPaletteTable;
    const ReadReport r = LoadPalette(path);
    EXPECT_EQ(r.result, c.result);
    if (c.result == ReadResult::Whole) {
      EXPECT_EQ(PaletteTable[9][2], c.bytes[29]);
    } else {
      EXPECT_EQ(PaletteTable, StandardPaletteTable);
      EXPECT_NE(DataFileTrouble(path, r).find("is damaged (its colours are implausible)"), std::string::npos)
          << DataFileTrouble(path, r);
    }
  }
}

// A file that is there but cannot be read is said to be so, not missing.
// (Run as an unprivileged user, since root reads any file.)
TEST(Pictures, AFileThatCannotBeReadIsNotReportedMissing) {
  const std::string path = TestFile("locked.pal");
  // Sixteen equal colours would be reported as damaged if they could be read, so the permission
  // message shows that the content was not reached.
  WriteBytes(path, std::vector<std::uint8_t>(PaletteFileSize, 1));
  ASSERT_EQ(chmod(path.c_str(), 0), 0);
  // The child sends its findings as text for the parent to compare, because a failed expectation
  // inside the child would not reach the parent's test result.
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    // The group has to change first: once the user is no longer root, the process may not change
    // its group. Status 3 tells the parent that this step failed.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
    const ReadReport palette = LoadPalette(path);
    IconFile icons;
    const int error = icons.Open(path);
    // The four answers go into one string with bars between them. Open gives a number, 5 for a
    // file it may not read, and the others give text.
    const std::string text = DataFileTrouble(path, palette) + "|" + std::to_string(error) + "|" +
                             icons.Report().Describe() + "|" +
                             LoadVgaPicture(path, std::array<std::uint8_t, 16>{}.data()).Describe();
    if (write(pipeFds[1], text.data(), text.size()) < 0) _exit(4);
    // Leaves without running exit handlers or flushing stdio buffers inherited from the parent,
    // which would otherwise act twice.
    _exit(0);
  }
  // The parent's copy of the write end must be closed, or the read loop below would wait forever
  // for an end of file.
  close(pipeFds[1]);
  std::string got;
  char buffer[512];
  // The text may arrive in pieces. read returns 0 once the child has ended and its write end is
  // closed.
  for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
    got.append(buffer, static_cast<std::size_t>(n));
  close(pipeFds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  // Gives the permissions back before the assertion, which may leave the test, so that a later run
  // can write the file again.
  chmod(path.c_str(), 0644);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(got, "\"" + path + "\" cannot be read (permission denied)|5|cannot be read (permission denied)|" +
                     "cannot be read (permission denied)");
}

TEST(Pictures, TroubleMessagesQuoteTheNameEscaped) {
  ReadReport missing;
  const std::string text = DataFileTrouble("\x1b]0;x\x07.PAL", missing);
  // Searching backwards from position 0 matches only at the start, so this checks the beginning of
  // the message and leaves the list of places searched open.
  EXPECT_EQ(text.rfind("\"\\x1B]0;x\\x07.PAL\" not found (looked in .", 0), 0u) << text;
  // The escape byte must not appear in raw form, since a terminal would act on it when the message
  // is printed.
  EXPECT_EQ(text.find('\x1b'), std::string::npos);
}

// Three icons drawn in their own colours, captured and written as a file.
std::vector<std::vector<std::uint8_t>> MakeIcons(const std::string& path) {
  // Draws on the screen and captures from it, so it must be called with the graphics started. It
  // leaves the screen cleared.
  std::vector<std::vector<std::uint8_t>> icons;
  for (int k = 0; k < 3; ++k) {
    ClearDevice();
    SetFillStyle(SolidFill, k + 1);
    Bar(0, 0, 38, 38);
    SetColor(14 - k);
    // The line ends at row 38, 28 or 18 and the corner pixel is set on one side only, so a
    // shifted, mirrored or swapped icon does not match.
    Line(0, 0, 38, 38 - 10 * k);
    PutPixel(38, 0, 15);
    icons.push_back(CaptureIcon(0, 0));
  }
  ClearDevice();
  // An ASSERT macro cannot be used here because it returns without a value, and this function
  // returns the icons.
  EXPECT_TRUE(WriteIconFile(path, icons));
  return icons;
}

TEST(Icons, RoundTripAndShowIcon) {
  const std::string path = TestFile("icons.ico");
  EXPECT_EQ(WithGraphics([&] {
              const auto icons = MakeIcons(path);
              // Only three icons were given, but the file has its full number of records: the
              // writer fills up the rest.
              EXPECT_EQ(fs::file_size(path), IconCount * IconRecordSize());
              std::vector<std::vector<std::uint8_t>> faces;
              for (int k = 0; k < 3; ++k) {
                ClearDevice();
                // Draws the captured block directly, without the file, to get the picture that
                // ShowIcon has to match.
                PutImage(0, 0, icons[k], NormalPut);
                faces.push_back(Region(0, 0, 39, 39));
              }
              struct Row {
                int n;
                int face;  // -1: a blank icon
              } rows[] = {{1, 0}, {2, 1}, {3, 2}, {4, -1}, {192, -1}, {500, -1}};
              for (const Row& row : rows) {
                ClearDevice();
                SetFillStyle(SolidFill, White);
                // On white, a blank icon shows up as a square of colour 0, and drawing outside the
                // icon can be seen.
                Bar(0, 0, 639, 479);
                ShowIcon(200, 100, row.n, path);
                const auto shown = Region(200, 100, 39, 39);
                const auto want = row.face >= 0 ? faces[row.face] : std::vector<std::uint8_t>(39 * 39, 0);
                EXPECT_EQ(shown, want) << row.n;
                // The icon covers columns 200 to 238 and rows 100 to 138, so this pixel and the
                // next one checked lie just outside it.
                EXPECT_EQ(GetPixel(199, 100), White) << row.n;
                EXPECT_EQ(GetPixel(239, 139), White) << row.n;
              }
              // n below 1 shows nothing.
              const auto before = Pixels();
              ShowIcon(200, 100, 0, path);
              EXPECT_TRUE(Pixels() == before);
            }),
            0);
}

TEST(Icons, ReaderRecordByRecord) {
  const std::string path = TestFile("icons.ico");
  EXPECT_EQ(WithGraphics([&] {
              const auto icons = MakeIcons(path);
              IconFile f;
              // A failed Open leaves the reader closed but usable: the same object opens the real
              // file below.
              EXPECT_EQ(f.Open(TestFile("absent.ico")), IoFileNotFound);
              EXPECT_FALSE(f.IsOpen());
              EXPECT_EQ(f.Report().result, ReadResult::Missing);
              ASSERT_EQ(f.Open(path), 0);
              EXPECT_EQ(f.Report().result, ReadResult::Whole);
              EXPECT_EQ(f.Report().bytes, IconCount * IconRecordSize());
              std::vector<std::uint8_t> block;
              for (int n = 1; n <= IconCount; ++n) {
                ASSERT_EQ(f.ReadNext(block), 0) << n;
                if (n <= 3) {
                  EXPECT_EQ(block, icons[n - 1]);
                }
              }
              // Reading past the last record is an error, and the block still has the size of one
              // record afterwards.
              EXPECT_EQ(f.ReadNext(block), IoReadError);
              EXPECT_EQ(block.size(), IconRecordSize());
            }),
            0);
}

TEST(Icons, WriterRefusesBadRecords) {
  EXPECT_EQ(WithGraphics([&] {
              // One record of ten bytes has the wrong size; the list below has records of the
              // right size but one too many.
              std::vector<std::vector<std::uint8_t>> wrong{std::vector<std::uint8_t>(10)};
              EXPECT_FALSE(WriteIconFile(TestFile("wrong.ico"), wrong));
              std::vector<std::vector<std::uint8_t>> many(193, CaptureIcon(0, 0));
              EXPECT_FALSE(WriteIconFile(TestFile("many.ico"), many));
            }),
            0);
}

TEST(Icons, CorruptRecordDrawsNothing) {
  const std::string path = TestFile("corrupt.ico");
  EXPECT_EQ(WithGraphics([&] {
              MakeIcons(path);
              auto bytes = ReadBytes(path);
              bytes[0] = 0xFF;  // width 65536: the block cannot hold it
              bytes[1] = 0xFF;
              // The length does not change, so the file still counts as whole and the fault is
              // found only in the record. The run goes on and ends with 0, unlike the one with a
              // short file.
              WriteBytes(path, bytes);
              const auto before = Pixels();
              ShowIcon(10, 10, 1, path);
              EXPECT_TRUE(Pixels() == before);
            }),
            0);
}

TEST(Icons, FileErrorsStopTheProgram) {
  const std::string good = TestFile("good.ico");
  const std::string shortFile = TestFile("short.ico");
  EXPECT_EQ(WithGraphics([&] {
              MakeIcons(good);
              auto bytes = ReadBytes(good);
              // Two whole records and seven bytes of the third.
              bytes.resize(2 * IconRecordSize() + 7);
              WriteBytes(shortFile, bytes);
            }),
            0);
  struct Row {
    std::string file;
    int n;
    int status;
  } rows[] = {{TestFile("absent.ico"), 1, IoFileNotFound},
              {shortFile, 3, IoReadError},
              // A short file is damaged as a whole: not even the records it
              // holds are shown.
              {shortFile, 2, IoReadError},
              {shortFile, 1, IoReadError},
              {good, 2, 0}};
  for (const Row& row : rows) {
    // Stays false when ShowIcon ends the run, because the assignment after the call is then not
    // reached.
    bool after = false;
    const int status = WithGraphics([&] {
      ShowIcon(0, 0, row.n, row.file);
      after = true;
    });
    // The exit status of the run is the number of the file error itself.
    EXPECT_EQ(status, row.status) << row.file;
    EXPECT_EQ(after, row.status == 0);
    // Holds the output of the run just made, so it has to be checked before the next row starts
    // another.
    const std::string& err = LastSession().stderrText;
    if (row.status != 0) {
      // The message must contain the file's name and the error number, and be a single line.
      EXPECT_NE(err.find(fs::path(row.file).filename().string()), std::string::npos) << err;
      EXPECT_NE(err.find(std::to_string(row.status)), std::string::npos) << err;
      EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    } else {
      EXPECT_EQ(err, "");
    }
  }
}

}  // namespace
