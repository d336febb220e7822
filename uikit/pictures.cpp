#include "uikit/pictures.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <set>

#include "bgi/crt.h"
#include "bgi/dos.h"
#include "bgi/graph.h"
#include "machine/cp437.h"
#include "machine/datafiles.h"
#include "machine/machine.h"
#include "machine/platform.h"
#include "machine/program_name.h"

namespace uikit {

PaletteTableType PaletteTable = {{
    {0, 0, 0}, {0, 0, 42}, {0, 42, 0}, {0, 42, 42},
    {42, 0, 0}, {42, 0, 42}, {42, 21, 0}, {42, 42, 42},
    {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
    {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63},
}};

namespace {

// VGA registers of the plane access.
constexpr std::uint16_t SequencerIndex = 0x3C4, SequencerData = 0x3C5;
constexpr std::uint16_t GraphicsIndex = 0x3CE, GraphicsData = 0x3CF;
constexpr std::uint8_t MapMask = 2, ReadMapSelect = 4;

using Plane = std::array<std::uint8_t, PlaneBytes>;
std::unique_ptr<Plane> planes[4];

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Opens a data file for reading; `error` receives 0 or the I/O error code,
// `path` where the file was found.
File OpenData(std::string_view fileName, int& error, std::string* path = nullptr) {
  const std::string found = FindDataFile(fileName);
  if (path) *path = found;
  if (found.empty()) {
    error = IoFileNotFound;
    return nullptr;
  }
  File f(std::fopen(found.c_str(), "rb"));
  error = f ? 0 : errno == EACCES ? IoAccessDenied : IoFileNotFound;
  return f;
}

// A data file the program goes on without, said on standard error.
// The files already reported in this session: a program that reads its
// background at every screen says it once.
std::set<std::string>& Reported() {
  static std::set<std::string> files;
  return files;
}
void ForgetReported() { Reported().clear(); }
const bool reportHooked = (detail::AddResetHook(&ForgetReported), true);

void ReportOnce(const std::string& key, const std::string& message) {
  if (Reported().insert(key).second) WriteError(ProgramName() + ": " + message);
}

void ReportUnreadable(std::string_view fileName, int error, const std::string& path) {
  ReportOnce(std::string(fileName), error == IoFileNotFound && path.empty()
                                        ? MissingDataFileMessage(Utf8(fileName))
                                        : "cannot read the data file " + path);
}

void ReportShort(const std::string& path, std::size_t got, std::size_t want) {
  ReportOnce(path, "the data file " + path + " is short: " + std::to_string(got) + " of " +
                       std::to_string(want) + " bytes");
}

// Reads the screen's plane `p` into `dst` through the read map select.
void ReadPlane(int p, std::uint8_t* dst) {
  OutPortB(GraphicsIndex, ReadMapSelect);
  OutPortB(GraphicsData, static_cast<std::uint8_t>(p));
  ReadVideoMemory(0, dst, PlaneBytes);
}

void SelectReadPlaneZero() {
  OutPortB(GraphicsIndex, ReadMapSelect);
  OutPortB(GraphicsData, 0);
}

bool WriteAll(const std::string& path, std::span<const std::span<const std::uint8_t>> parts) {
  File f(std::fopen(path.c_str(), "wb"));
  if (!f) return false;
  for (const auto& part : parts)
    if (std::fwrite(part.data(), 1, part.size(), f.get()) != part.size()) return false;
  return std::fclose(f.release()) == 0;
}

const char* IoErrorText(int code) {
  switch (code) {
    case IoFileNotFound: return "file not found";
    case IoAccessDenied: return "file access denied";
    case IoReadError: return "disk read error";
    default: return "I/O error";
  }
}

}  // namespace

// ---- the screen store ---------------------------------------------------------

void AllocateScreenStore() {
  for (auto& p : planes)
    if (!p) p = std::make_unique<Plane>();  // value-initialised: zero
}

std::uint8_t* PlaneBuffer(int plane) {
  AllocateScreenStore();
  return planes[plane & 3]->data();
}

void SaveScreen() {
  AllocateScreenStore();
  for (int p = 0; p < 4; ++p) ReadPlane(p, planes[p]->data());
  SelectReadPlaneZero();
}

void RestoreScreen() {
  AllocateScreenStore();
  OutPortB(SequencerIndex, MapMask);
  for (int p = 0; p < 4; ++p) {
    OutPortB(SequencerData, static_cast<std::uint8_t>(1 << p));
    WriteVideoMemory(0, planes[p]->data(), PlaneBytes);
  }
  OutPortB(SequencerData, 15);
}

bool LoadVgaPicture(std::string_view fileName, std::uint8_t palette[16]) {
  AllocateScreenStore();
  int error = 0;
  std::string path;
  File f = OpenData(fileName, error, &path);
  if (!f) {
    ReportUnreadable(fileName, error, path);
    return false;
  }
  std::uint8_t header[16];
  const std::size_t got = std::fread(header, 1, sizeof header, f.get());
  bool whole = got == sizeof header;
  // The planes are read straight into the buffers, so a short file leaves
  // the unread part of them as it was.
  for (int p = 0; p < 4 && whole; ++p)
    whole = std::fread(planes[p]->data(), 1, PlaneBytes, f.get()) == PlaneBytes;
  std::size_t size = got;
  if (!whole) {
    std::fseek(f.get(), 0, SEEK_END);
    size = static_cast<std::size_t>(std::max(0L, std::ftell(f.get())));
    ReportShort(path, size, PictureFileSize);
  }
  f.reset();
  std::memcpy(palette, header, got);
  return whole;
}

void SetEgaPalette(const std::uint8_t registers[17]) {
  std::array<std::uint8_t, 17> copy;
  std::memcpy(copy.data(), registers, copy.size());
  Registers r;
  r.ax = 0x1002;
  r.esdx = copy.data();
  Intr(0x10, r);
}

// ---- the palette table ----------------------------------------------------------

bool LoadPalette(std::string_view fileName) {
  int error = 0;
  std::string path;
  File f = OpenData(fileName, error, &path);
  if (!f) {
    ReportUnreadable(fileName, error, path);
    return false;
  }
  std::uint8_t bytes[PaletteFileSize];
  const std::size_t got = std::fread(bytes, 1, sizeof bytes, f.get());
  for (std::size_t i = 0; i < got; ++i) PaletteTable[i / 3][i % 3] = bytes[i];
  if (got != sizeof bytes) ReportShort(path, got, sizeof bytes);
  return got == sizeof bytes;
}

void ApplyPalette() {
  for (int i = 0; i < 16; ++i) SetPalette(i, i);
  // The DAC keeps six bits a component.
  for (int i = 0; i < 16; ++i)
    SetRGBPalette(i, PaletteTable[i][0] & 63, PaletteTable[i][1] & 63, PaletteTable[i][2] & 63);
}

// ---- icons ------------------------------------------------------------------------

std::uint32_t IconRecordSize() { return ImageSize(41, 41, 79, 79); }

IconFile::~IconFile() { Close(); }

int IconFile::Open(std::string_view fileName) {
  Close();
  name_ = std::string(fileName);
  int error = 0;
  file_ = OpenData(fileName, error).release();
  return error;
}

int IconFile::ReadNext(std::vector<std::uint8_t>& block) {
  block.resize(IconRecordSize());
  if (!file_) return IoReadError;
  return std::fread(block.data(), 1, block.size(), file_) == block.size() ? 0 : IoReadError;
}

void IconFile::Close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

void StopOnIoError(int code, std::string_view fileName) {
  std::string line = "I/O error " + std::to_string(code) + " (" + IoErrorText(code) + ") on " +
                     Utf8(fileName);
  if (code == IoFileNotFound) line += ": " + MissingDataFileMessage(Utf8(fileName));
  WriteError(line);
  Halt(code);
}

void ShowIcon(int x, int y, int n, std::string_view fileName) {
  IconFile file;
  if (const int error = file.Open(fileName)) StopOnIoError(error, fileName);
  if (n > IconCount) n = IconCount;
  if (n < 1) return;
  std::vector<std::uint8_t> block;
  for (int i = 1; i <= n; ++i)
    if (const int error = file.ReadNext(block)) {
      file.Close();
      StopOnIoError(error, fileName);
    }
  file.Close();
  PutImage(x, y, block, NormalPut);
}

// ---- writers ------------------------------------------------------------------------

bool WriteVgaPicture(const std::string& path, const std::uint8_t palette[16]) {
  std::vector<std::uint8_t> screen(4 * PlaneBytes);
  for (int p = 0; p < 4; ++p) ReadPlane(p, screen.data() + p * PlaneBytes);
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
  GetImage(x, y, x + IconSide - 1, y + IconSide - 1, block);
  return block;
}

bool WriteIconFile(const std::string& path, std::span<const std::vector<std::uint8_t>> records) {
  const std::size_t size = IconRecordSize();
  if (records.size() > static_cast<std::size_t>(IconCount)) return false;
  std::vector<std::uint8_t> all;
  all.reserve(size * IconCount);
  for (const auto& r : records) {
    if (r.size() != size) return false;
    all.insert(all.end(), r.begin(), r.end());
  }
  // A blank icon: the block header (width - 1, height - 1) and no pixels set.
  std::vector<std::uint8_t> blank(size, 0);
  blank[0] = IconSide - 1;
  blank[2] = IconSide - 1;
  for (std::size_t i = records.size(); i < static_cast<std::size_t>(IconCount); ++i)
    all.insert(all.end(), blank.begin(), blank.end());
  const std::span<const std::uint8_t> parts[] = {all};
  return WriteAll(path, parts);
}

}  // namespace uikit
