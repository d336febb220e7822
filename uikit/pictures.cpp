/*
 * Moves 16-colour screens, palettes and icons between data files, memory and the VGA. Four lazily
 * made plane buffers are the shared store: SaveScreen or LoadVgaPicture fills them, and
 * RestoreScreen puts them on the screen. Palettes pass the same way through PaletteTable, which
 * reaches the hardware only when ApplyPalette runs. Picture and palette readers take a file into a
 * temporary block, check its length and values, and only then copy it to its destination. The
 * writers produce the same layouts and report success only after the file has closed without
 * error.
 */
#include "uikit/pictures.h"

#include <cerrno>
#include <cstring>
#include <memory>

#include "bgi/crt.h"
#include "bgi/dos.h"
#include "bgi/graph.h"
#include "machine/codepage.h"
#include "machine/datafiles.h"
#include "machine/i18n.h"
#include "machine/platform.h"

namespace uikit {

// Components are 6-bit DAC values: 21 is one third and 42 two thirds of the full 63. Entry 6
// halves its green to 21, which gives brown instead of dark yellow.
const PaletteTableType StandardPaletteTable = {{
    {0, 0, 0},
    {0, 0, 42},
    {0, 42, 0},
    {0, 42, 42},
    {42, 0, 0},
    {42, 0, 42},
    {42, 21, 0},
    {42, 42, 42},
    {21, 21, 21},
    {21, 21, 63},
    {21, 63, 21},
    {21, 63, 63},
    {63, 21, 21},
    {63, 21, 63},
    {63, 63, 21},
    {63, 63, 63},
}};

// Must stay below StandardPaletteTable: objects of one source file are initialised in the order of
// their definitions.
PaletteTableType PaletteTable = StandardPaletteTable;

namespace {

// VGA registers of the plane access.
constexpr std::uint16_t SequencerIndex = 0x3C4, SequencerData = 0x3C5;
// Both register groups work as a pair of ports: the index port picks a register, and the data port
// then reads or writes it.
constexpr std::uint16_t GraphicsIndex = 0x3CE, GraphicsData = 0x3CF;
constexpr std::uint8_t MapMask = 2, ReadMapSelect = 4;

using Plane = std::array<std::uint8_t, bgi::PlaneBytes>;
// Null until AllocateScreenStore runs, so each function that dereferences these calls it first.
std::unique_ptr<Plane> planes[4];

// The result of fclose is dropped here, which suits files opened for reading; WriteAll closes its
// file by hand to see it.
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// The system's reason for an error, as messages write it ("permission denied").
std::string Reason(int code) {
  std::string why = std::strerror(code);
  // Lowers an ASCII capital unless a second capital follows: "Permission denied" becomes
  // "permission denied", while a word that starts as an acronym keeps its case.
  if (!why.empty() && why[0] >= 'A' && why[0] <= 'Z' && !(why.size() > 1 && why[1] >= 'A' && why[1] <= 'Z'))
    why[0] = static_cast<char>(why[0] - 'A' + 'a');
  return why;
}

// Opens a data file for reading; `error` receives 0 or the I/O error code,
// and `report` Missing or, for a file that is there but cannot be opened,
// Unreadable with the reason.
File OpenData(std::string_view fileName, int& error, ReadReport& report) {
  // On success neither `error` nor `report` is written, so callers start `error` at 0.
  const std::string path = machine::FindDataFile(fileName);
  if (path.empty()) {
    error = IoFileNotFound;
    report.result = ReadResult::Missing;
    return nullptr;
  }
  File f(std::fopen(path.c_str(), "rb"));
  if (!f) {
    // errno is copied at once, because later library calls may overwrite it.
    const int code = errno;
    // EACCES gives code 5 and Unreadable, ENOENT gives 2 and Missing, and other reasons give 100
    // and Unreadable.
    error = code == EACCES ? IoAccessDenied : code == ENOENT ? IoFileNotFound : IoReadError;
    report.result = code == ENOENT ? ReadResult::Missing : ReadResult::Unreadable;
    report.why = Reason(code);
  }
  return f;
}

// Bytes from the current position to the end of the file.
std::size_t BytesLeft(std::FILE* f) {
  // Measures by seeking to the end and then returns to the old position, so reading can go on from
  // there. A stream that cannot tell or seek counts as 0 bytes.
  const long here = std::ftell(f);
  if (here < 0 || std::fseek(f, 0, SEEK_END) != 0) return 0;
  const long end = std::ftell(f);
  std::fseek(f, here, SEEK_SET);
  return end > here ? static_cast<std::size_t>(end - here) : 0;
}

// Reads up to `want` bytes of the open file into `out` (resized to what was
// read) and reports the file as whole or short against `want`.
ReadReport ReadUpTo(std::FILE* f, std::size_t want, std::vector<std::uint8_t>& out) {
  out.resize(want);
  const std::size_t got = std::fread(out.data(), 1, want, f);
  // The error flag and errno are taken before the resize and the later calls can disturb errno.
  const bool failed = std::ferror(f) != 0;
  const int code = errno;
  out.resize(got);
  ReadReport r;
  r.expected = want;
  if (failed) {  // a directory under the name, an I/O error
    r.result = ReadResult::Unreadable;
    r.why = Reason(code);
    return r;
  }
  // A file longer than `want` is still Whole, and `bytes` then counts the surplus too. With 20000
  // of 153616 bytes read, the result is Short and `bytes` is 20000.
  r.bytes = got < want ? got : got + BytesLeft(f);
  r.result = got == want ? ReadResult::Whole : ReadResult::Short;
  return r;
}

// Reads the screen's plane `p` into `dst` through the read map select.
void ReadPlane(int p, std::uint8_t* dst) {
  // The index must be written before the data. This register takes a plane number 0..3, unlike the
  // map mask, which takes one bit for each plane.
  bgi::OutPortB(GraphicsIndex, ReadMapSelect);
  bgi::OutPortB(GraphicsData, static_cast<std::uint8_t>(p));
  bgi::ReadVideoMemory(0, dst, bgi::PlaneBytes);
}

// Called after a run of ReadPlane, which would otherwise leave plane 3 selected for whatever reads
// video memory next.
void SelectReadPlaneZero() {
  bgi::OutPortB(GraphicsIndex, ReadMapSelect);
  bgi::OutPortB(GraphicsData, 0);
}

// Writes the parts back to back in the order given. Opening with "wb" empties an existing file
// before the first part goes out.
bool WriteAll(const std::string& path, std::span<const std::span<const std::uint8_t>> parts) {
  File f(std::fopen(path.c_str(), "wb"));
  if (!f) return false;
  for (const auto& part : parts)
    if (std::fwrite(part.data(), 1, part.size(), f.get()) != part.size()) return false;
  // Buffered bytes may reach the disk only at the close, so its result counts as part of the
  // write. release() hands the file over first, or the deleter would close it a second time.
  return std::fclose(f.release()) == 0;
}

const char* IoErrorText(int code) {
  switch (code) {
    case IoFileNotFound: return D_("file not found");
    case IoAccessDenied: return D_("file access denied");
    case IoReadError: return D_("disk read error");
    default: return D_("I/O error");
  }
}

}  // namespace

// ---- the screen store ---------------------------------------------------------

void AllocateScreenStore() {
  // Buffers that exist are kept with their contents, so this can be called before each use.
  for (auto& p : planes)
    if (!p) p = std::make_unique<Plane>();  // value-initialised: zero
}

std::uint8_t* PlaneBuffer(int plane) {
  AllocateScreenStore();
  // The mask keeps the index within the four buffers: 5 selects plane 1.
  return planes[plane & 3]->data();
}

void SaveScreen() {
  AllocateScreenStore();
  for (int p = 0; p < 4; ++p) ReadPlane(p, planes[p]->data());
  SelectReadPlaneZero();
}

void RestoreScreen() {
  AllocateScreenStore();
  // The map mask is selected once; each pass then only rewrites the data port.
  bgi::OutPortB(SequencerIndex, MapMask);
  for (int p = 0; p < 4; ++p) {
    // One bit for each plane, so the masks run 1, 2, 4, 8 and each buffer lands in its own plane
    // alone.
    bgi::OutPortB(SequencerData, static_cast<std::uint8_t>(1 << p));
    bgi::WriteVideoMemory(0, planes[p]->data(), bgi::PlaneBytes);
  }
  // Enables all four planes again; with the mask left at 8, later writes would change plane 3
  // only.
  bgi::OutPortB(SequencerData, 15);
}

std::string ReadReport::Describe() const {
  switch (result) {
    case ReadResult::Whole: return D_("whole");
    case ReadResult::Missing: return D_("missing");
    case ReadResult::Damaged: return D_("damaged");
    case ReadResult::Short:
      return D_("short (") + std::to_string(bytes) + D_(" of ") + std::to_string(expected) + D_(" bytes)");
    case ReadResult::Unreadable:
      // `why` may be empty, and the general text then keeps the brackets from standing empty.
      return D_("cannot be read (") + (why.empty() ? std::string(D_("I/O error")) : why) + ")";
  }
  return D_("unreadable");
}

std::string DataFileTrouble(std::string_view fileName, const ReadReport& report) {
  // The search is repeated here because the report does not carry the path. If nothing is found
  // now, the name is quoted as the caller gave it.
  const std::string found = machine::FindDataFile(fileName);
  const std::string name = machine::QuotedName(found.empty() ? fileName : std::string_view(found));
  switch (report.result) {
    case ReadResult::Missing:
      return machine::QuotedName(fileName) + D_(" not found (looked in ") + machine::DataSearchList() + ")";
    case ReadResult::Unreadable: return name + " " + report.Describe();
    case ReadResult::Short: return name + D_(" is ") + report.Describe();
    case ReadResult::Damaged:
      return name + D_(" is damaged") + (report.why.empty() ? std::string() : " (" + report.why + ")");
    case ReadResult::Whole: break;
  }
  return name + D_(" is whole");
}

bool PlausiblePictureHeader(const std::uint8_t palette[16]) {
  bool allSame = true;
  for (int i = 0; i < 16; ++i) {
    // A single value above 63 refuses the header at once; otherwise one value that differs from
    // the first is enough to pass.
    if (palette[i] > 63) return false;
    allSame = allSame && palette[i] == palette[0];
  }
  return !allSame;
}

ReadReport LoadVgaPicture(std::string_view fileName, std::uint8_t palette[16]) {
  AllocateScreenStore();
  int error = 0;
  ReadReport report;
  report.expected = PictureFileSize;
  File f = OpenData(fileName, error, report);
  if (!f) return report;
  // Read whole into a block of its own first, so that a file that proves
  // short or damaged leaves the buffers as they were.
  std::vector<std::uint8_t> bytes;
  // Replaces the report that OpenData was given, including `expected`, which ReadUpTo sets again
  // from `want`.
  report = ReadUpTo(f.get(), PictureFileSize, bytes);
  f.reset();
  if (report.result != ReadResult::Whole) return report;
  if (!PlausiblePictureHeader(bytes.data())) {
    report.result = ReadResult::Damaged;
    report.why = D_("its palette header is implausible");
    return report;
  }
  // Plane p starts at 16 + p * 38400, so plane 1 begins at byte 38416. The length check above
  // guarantees that all four copies stay inside the block.
  for (int p = 0; p < 4; ++p)
    std::memcpy(planes[p]->data(), bytes.data() + 16 + p * bgi::PlaneBytes, bgi::PlaneBytes);
  // The palette is only handed back; the caller has to program it.
  std::memcpy(palette, bytes.data(), 16);
  return report;
}

void SetEgaPalette(const std::uint8_t registers[17]) {
  std::array<std::uint8_t, 17> copy;
  std::memcpy(copy.data(), registers, copy.size());
  bgi::Registers r;
  // Function 10h, subfunction 02h of the video BIOS: ES:DX points to sixteen palette registers
  // followed by the border colour.
  r.ax = 0x1002;
  r.esdx = copy.data();
  bgi::Intr(0x10, r);
}

// ---- the palette table ----------------------------------------------------------

bool PlausiblePalette(const std::uint8_t* bytes) {
  bool allSame = true;
  for (std::size_t i = 0; i < PaletteFileSize; ++i) {
    if (bytes[i] > 63) return false;
    // Compares each component with the same component of entry 0: byte 7, the green of entry 2, is
    // held against byte 1. A table of sixteen equal entries therefore fails even when its red,
    // green and blue differ.
    allSame = allSame && bytes[i] == bytes[i % 3];
  }
  return !allSame;
}

ReadReport LoadPalette(std::string_view fileName) {
  int error = 0;
  ReadReport report;
  report.expected = PaletteFileSize;
  File f = OpenData(fileName, error, report);
  if (!f) return report;
  std::vector<std::uint8_t> bytes;
  report = ReadUpTo(f.get(), PaletteFileSize, bytes);
  if (report.result != ReadResult::Whole) return report;
  // Checked as a picture's header is: each value a 6-bit colour component,
  // and sixteen colours that are not all one.
  if (!PlausiblePalette(bytes.data())) {
    report.result = ReadResult::Damaged;
    report.why = D_("its colours are implausible");
    return report;
  }
  // Three bytes make an entry: byte 7 goes to entry 2, component 1. The screen keeps its colours
  // until ApplyPalette is called.
  for (std::size_t i = 0; i < PaletteFileSize; ++i) PaletteTable[i / 3][i % 3] = bytes[i];
  return report;
}

void ApplyPalette() {
  // The usual 16-colour start-up mapping is not one to one (colour 6 selects DAC entry 20), so
  // without this step some of the entries set below would not be shown.
  for (int i = 0; i < 16; ++i) bgi::SetPalette(i, i);
  // The DAC keeps six bits a component.
  for (int i = 0; i < 16; ++i)
    bgi::SetRGBPalette(i, PaletteTable[i][0] & 63, PaletteTable[i][1] & 63, PaletteTable[i][2] & 63);
}

// ---- icons ------------------------------------------------------------------------

std::uint32_t IconRecordSize() { return bgi::ImageSize(41, 41, 79, 79); }

IconFile::~IconFile() { Close(); }

int IconFile::Open(std::string_view fileName) {
  // Lets one object open several files in turn without leaking the earlier handle.
  Close();
  name_ = std::string(fileName);
  int error = 0;
  report_ = {};
  report_.expected = static_cast<std::size_t>(IconCount) * IconRecordSize();
  // Ownership passes from the smart pointer to the raw `file_`, which Close must then release.
  file_ = OpenData(fileName, error, report_).release();
  if (file_) {
    // Taken at position 0, so this is the size of the whole file, and the position is back at
    // record 1 for ReadNext.
    report_.bytes = BytesLeft(file_);
    report_.result = report_.bytes >= report_.expected ? ReadResult::Whole : ReadResult::Short;
  }
  // A short file still returns 0 and stays open; callers have to look at Report() as well.
  return error;
}

int IconFile::ReadNext(std::vector<std::uint8_t>& block) {
  block.resize(IconRecordSize());
  if (!file_) return IoReadError;
  // Records are read in sequence with no seeking, so the n-th call after Open gives record n.
  return std::fread(block.data(), 1, block.size(), file_) == block.size() ? 0 : IoReadError;
}

// Can be repeated, since the pointer is cleared. The report goes back to Missing, but the name
// stays.
void IconFile::Close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  report_ = {};
}

// Does not return, so ShowIcon closes its file before calling it.
void StopOnIoError(int code, std::string_view fileName) {
  std::string line = D_("I/O error ") + std::to_string(code) + " (" + IoErrorText(code) + D_(") on ") +
                     machine::QuotedName(machine::Utf8(fileName));
  machine::WriteError(line);
  machine::Halt(code);
}

void ShowIcon(int x, int y, int n, std::string_view fileName) {
  IconFile file;
  if (const int error = file.Open(fileName)) StopOnIoError(error, fileName);
  // Checked before `n` is looked at: a short file stops the program even if the wanted record is
  // present.
  if (file.Report().result != ReadResult::Whole) {
    file.Close();
    StopOnIoError(IoReadError, fileName);
  }
  if (n > IconCount) n = IconCount;
  // Comes after the open, so a missing file stops the program even when n is 0.
  if (n < 1) return;
  std::vector<std::uint8_t> block;
  // Each record overwrites the one before, so after n reads the block holds icon n.
  for (int i = 1; i <= n; ++i)
    if (const int error = file.ReadNext(block)) {
      file.Close();
      StopOnIoError(error, fileName);
    }
  file.Close();
  bgi::PutImage(x, y, block, bgi::NormalPut);
}

// ---- writers ------------------------------------------------------------------------

bool WriteVgaPicture(const std::string& path, const std::uint8_t palette[16]) {
  // Reads into a block of its own rather than the store, so a screen kept by SaveScreen survives.
  std::vector<std::uint8_t> screen(4 * bgi::PlaneBytes);
  for (int p = 0; p < 4; ++p) ReadPlane(p, screen.data() + p * bgi::PlaneBytes);
  SelectReadPlaneZero();
  const std::span<const std::uint8_t> parts[] = {{palette, 16}, screen};
  return WriteAll(path, parts);
}

bool WritePalette(const std::string& path, const PaletteTableType& table) {
  std::uint8_t bytes[PaletteFileSize];
  for (std::size_t i = 0; i < PaletteFileSize; ++i) bytes[i] = table[i / 3][i % 3];
  const std::span<const std::uint8_t> parts[] = {bytes};
  return WriteAll(path, parts);
}

std::vector<std::uint8_t> CaptureIcon(int x, int y) {
  std::vector<std::uint8_t> block(IconRecordSize());
  // GetImage takes inclusive corners: with x = 40 the right edge is 78, which makes 39 pixels.
  bgi::GetImage(x, y, x + IconSide - 1, y + IconSide - 1, block);
  return block;
}

bool WriteIconFile(const std::string& path, std::span<const std::vector<std::uint8_t>> records) {
  const std::size_t size = IconRecordSize();
  if (records.size() > static_cast<std::size_t>(IconCount)) return false;
  std::vector<std::uint8_t> all;
  all.reserve(size * IconCount);
  for (const auto& r : records) {
    // Sizes are checked while the data is gathered, so a refused record leaves the file at `path`
    // untouched.
    if (r.size() != size) return false;
    all.insert(all.end(), r.begin(), r.end());
  }
  // A blank icon: the block header (width - 1, height - 1) and no pixels set.
  std::vector<std::uint8_t> blank(size, 0);
  // Bytes 0 and 2 are the low halves of two little-endian 16-bit words, each 38; the high halves
  // stay 0.
  blank[0] = IconSide - 1;
  blank[2] = IconSide - 1;
  // Fills up to 192 records: 190 given icons are followed by two blank ones.
  for (std::size_t i = records.size(); i < static_cast<std::size_t>(IconCount); ++i)
    all.insert(all.end(), blank.begin(), blank.end());
  const std::span<const std::uint8_t> parts[] = {all};
  return WriteAll(path, parts);
}

}  // namespace uikit
