// Full-screen pictures, colour palettes and icon files, and the screen store
// that keeps a copy of the four bit planes of the screen.
//
// File formats (all without headers of their own):
//   picture ".VGA"  16 palette register values (colours 0..15), then planes
//                   0, 1, 2 and 3 of the screen, 38400 bytes each (80 bytes a
//                   row, 480 rows, the leftmost pixel in the high bit)
//   palette ".PAL"  16 entries of red, green, blue, each 0..63
//   icons   ".ICO"  192 records (12 rows of 16 on the sheet they were cut
//                   from), each the GetImage block of a 39x39 rectangle;
//                   icons are numbered 1..192 in file order
//
// Readers find their files with FindDataFile and report what they read. A
// file is used whole or not at all: one that is missing, short or damaged
// changes nothing (no part of it reaches the buffers, the table or the
// screen), and the caller is told which it was, so that it can treat a
// short file as the missing one it is. I/O error codes are those of the run
// time: 2 file not found, 5 access denied, 100 disk read (the file ended
// early).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bgi/vga.h"

namespace uikit {

constexpr std::size_t PictureFileSize = 16 + 4 * bgi::PlaneBytes;
constexpr std::size_t PaletteFileSize = 48;
constexpr int IconCount = 192;
constexpr int IconSide = 39;  // pixels; icons are laid out 40 apart

constexpr int IoFileNotFound = 2;
constexpr int IoAccessDenied = 5;
constexpr int IoReadError = 100;

// What a reader found.
enum class ReadResult {
  Whole,       // read and used
  Short,       // the file ends before its format does; nothing used
  Missing,     // not found; nothing used
  Damaged,     // whole, but holds values its format does not allow; nothing used
  Unreadable,  // there, but cannot be opened or read (permissions); nothing used
};

struct ReadReport {
  ReadResult result = ReadResult::Missing;
  std::size_t bytes = 0;     // bytes the file holds (0 when missing)
  std::size_t expected = 0;  // bytes its format needs
  std::string why;           // Unreadable: the system's reason; Damaged: what is wrong
  // True when whole, so that a caller that took the readers' former yes or
  // no answer keeps working.
  operator bool() const { return result == ReadResult::Whole; }
  // "short (20000 of 153616 bytes)", "missing", "cannot be read
  // (permission denied)", ... for messages.
  std::string Describe() const;
};

// What was wrong with data file `fileName`, for a message on standard error,
// the name quoted as every message quotes names: "\"VORT1.PAL\" not found
// (looked in ., DIR)", "\"DIR/VORT1.PAL\" cannot be read (permission
// denied)", "\"DIR/VORT1.PAL\" is short (0 of 48 bytes)", "\"DIR/VORT1.PAL\"
// is damaged (...)".
std::string DataFileTrouble(std::string_view fileName, const ReadReport& report);

// ---- the screen store ---------------------------------------------------------

// Takes the four plane buffers (zeroed); later calls keep them. The other
// operations of the store take them on first use when the program has not.
void AllocateScreenStore();
// Buffer of bit plane 0..3 (PlaneBytes bytes).
std::uint8_t* PlaneBuffer(int plane);

// Copies the four planes of the screen into the buffers.
void SaveScreen();
// Copies the buffers back onto the screen.
void RestoreScreen();

// Reads a picture file into the plane buffers and its 16 palette bytes into
// `palette`; nothing is drawn (RestoreScreen shows it). Only a whole picture
// with a plausible palette header is used: a missing or short file, or one
// whose header PlausiblePictureHeader refuses (Damaged), leaves the buffers
// and `palette` as they were.
ReadReport LoadVgaPicture(std::string_view fileName, std::uint8_t palette[16]);
// A picture's 16 palette register values can be real: each is a register
// value (0..63), and they do not all name one colour (a header of zeros
// would turn every colour black).
bool PlausiblePictureHeader(const std::uint8_t palette[16]);

// Programs the 16 palette registers and the border from 17 bytes through the
// video BIOS.
void SetEgaPalette(const std::uint8_t registers[17]);

// ---- the palette table ----------------------------------------------------------

using PaletteEntry = std::array<std::uint8_t, 3>;  // red, green, blue, 0..63
using PaletteTableType = std::array<PaletteEntry, 16>;
// Starts as the standard sixteen colours.
extern PaletteTableType PaletteTable;

// The standard colours PaletteTable starts with.
extern const PaletteTableType StandardPaletteTable;

// Reads 48 bytes into PaletteTable; a missing or short file, or one whose
// values are not plausible colours (a value above 63, all sixteen entries
// alike: Damaged), leaves the whole
// table as it was.
ReadReport LoadPalette(std::string_view fileName);
// Register i selects DAC entry i, and DAC entries 0..15 get the table.
void ApplyPalette();

// ---- icons ------------------------------------------------------------------------

// Bytes of one icon record: ImageSize of a 39x39 rectangle.
std::uint32_t IconRecordSize();

// Reading an icon file record by record.
class IconFile {
 public:
  IconFile() = default;
  IconFile(const IconFile&) = delete;
  IconFile& operator=(const IconFile&) = delete;
  ~IconFile();

  // Opens `fileName` (found by FindDataFile). Returns 0, or the I/O error code.
  int Open(std::string_view fileName);
  // What the open file holds: Whole when it has all 192 records, Short when
  // it ends before (Missing when it is not open).
  ReadReport Report() const { return report_; }
  // Reads the next record into `block`, which is made IconRecordSize() bytes
  // long. Returns 0, or IoReadError when the file ended first (the block then
  // holds the bytes that were read over its previous contents).
  int ReadNext(std::vector<std::uint8_t>& block);
  void Close();
  bool IsOpen() const { return file_ != nullptr; }
  const std::string& Name() const { return name_; }

 private:
  std::FILE* file_ = nullptr;
  std::string name_;
  ReadReport report_;
};

// Writes one line on standard error naming the file and the I/O error, then
// stops the program with `code` as its exit status.
[[noreturn]] void StopOnIoError(int code, std::string_view fileName);

// Reads records 1..n (at most 192) of an icon file and puts the last one read
// with its top-left corner at (x, y). Stops the program on an I/O error; a
// short file is one (IoReadError), whichever record is asked for, so that
// no icon of a damaged file reaches the screen. n below 1 reads and shows
// nothing.
void ShowIcon(int x, int y, int n, std::string_view fileName);

// ---- writers (used to make the data files) --------------------------------------

// Writes the screen as a picture file with the given 16 palette bytes.
bool WriteVgaPicture(const std::string& path, const std::uint8_t palette[16]);
bool WritePalette(const std::string& path, const PaletteTableType& table);
// A 39x39 icon record of the screen at top-left (x, y).
std::vector<std::uint8_t> CaptureIcon(int x, int y);
// Writes an icon file of 192 records: `records` first (each IconRecordSize()
// bytes), then blank icons. False for more than 192 records, a record of
// another size, or a write error.
bool WriteIconFile(const std::string& path, std::span<const std::vector<std::uint8_t>> records);

}  // namespace uikit
