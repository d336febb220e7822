// The files a session writes: beside the target under a temporary name, then
// renamed over it.

#include "machine/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "machine/gif_recorder.h"
#include "machine/i18n.h"
#include "machine/machine_state.h"
#include "machine/session_recorder.h"

namespace machine::detail {

namespace {

// Built on first use, so it is ready whatever order static objects start in. Empty means no
// directory has been noted yet.
std::string& StartDir() {
  static std::string dir;
  return dir;
}

std::string CurrentDirectory() {
  char buffer[PATH_MAX];
  if (getcwd(buffer, sizeof buffer)) return buffer;
  return ".";
}

// The directory part and the last component of an absolute path.
void Split(const std::string& path, std::string& dir, std::string& name) {
  const std::size_t slash = path.find_last_of('/');
  dir = slash == 0 ? "/" : path.substr(0, slash);
  name = path.substr(slash + 1);
}

// `path` with its directory resolved (symbolic links, "..") and its last
// component as written; the path itself when the directory does not exist.
std::string Canonical(const std::string& path) {
  // realpath needs a path that exists, and the file may not be made yet, so only the directory
  // part goes through it.
  std::string dir, name;
  Split(AbsoluteOutputPath(path), dir, name);
  char buffer[PATH_MAX];
  if (!realpath(dir.c_str(), buffer)) return AbsoluteOutputPath(path);
  std::string out = buffer;
  if (out != "/") out += '/';
  return out + name;
}

// What the session reads or records into that `path` would overwrite; empty
// when it is none of them.
std::string Clash(const std::string& path) {
  const MachineState& m = Machine();
  if (!m.options.scriptFile.empty() && SameFile(path, m.options.scriptFile))
    return D_("the script being played");
  if (m.recorder && SameFile(path, m.recorder->Path())) return D_("the session recording");
  if (m.gif && SameFile(path, m.gif->Path())) return D_("the GIF being recorded");
  return {};
}

}  // namespace

const std::string& StartDirectory() {
  // Fills the directory in only when NoteStartDirectory has not run before; later calls return the
  // same string.
  if (StartDir().empty()) StartDir() = CurrentDirectory();
  return StartDir();
}

void NoteStartDirectory() { StartDir() = CurrentDirectory(); }

std::string AbsoluteOutputPath(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  const std::string& dir = StartDirectory();
  return dir == "/" ? "/" + path : dir + "/" + path;
}

bool SameFile(const std::string& path, const std::string& other) {
  struct stat a {
  }, b{};
  // When both exist, device and inode decide, so a hard link or a symbolic link to the same file
  // counts as equal. Otherwise the resolved names are compared.
  if (stat(path.c_str(), &a) == 0 && stat(other.c_str(), &b) == 0)
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
  return Canonical(path) == Canonical(other);
}

bool HasExtension(const std::string& path, const char* extension) {
  const std::size_t n = std::strlen(extension);
  const std::size_t slash = path.find_last_of('/');
  const std::size_t nameLength = path.size() - (slash == std::string::npos ? 0 : slash + 1);
  // The name must be longer than the extension: "a.PNG" (5 > 4) matches ".png", but a file called
  // just ".png" does not.
  return nameLength > n && strcasecmp(path.c_str() + path.size() - n, extension) == 0;
}

std::unique_ptr<OutputFile> OutputFile::Create(const std::string& path, std::string* why) {
  auto fail = [&](const std::string& reason) -> std::unique_ptr<OutputFile> {
    if (why) *why = reason;
    return nullptr;
  };
  if (path.empty() || path.back() == '/') return fail(D_("is not a file name"));
  const std::string target = AbsoluteOutputPath(path);
  struct stat st {};
  // lstat looks at the link itself, where stat would report the file behind it. ENOENT is the one
  // error let through: the target is simply new.
  if (lstat(target.c_str(), &st) == 0) {
    if (S_ISLNK(st.st_mode)) return fail(D_("is a symbolic link (not followed)"));
    if (S_ISDIR(st.st_mode)) return fail(D_("is a directory"));
    if (!S_ISREG(st.st_mode)) return fail(D_("is not a regular file"));
  } else if (errno != ENOENT) {
    return fail(std::strerror(errno));
  }
  if (const std::string what = Clash(target); !what.empty()) return fail(D_("is ") + what);
  std::string dir, name;
  Split(target, dir, name);
  // "/tmp/a.png" gives "/tmp/.a.png.XXXXXX"; the same directory keeps the later rename within one
  // file system. mkostemp writes the real name over the X's in `temp`.
  std::string temp = (dir == "/" ? "" : dir) + "/." + name + ".XXXXXX";
  const int fd = mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return fail(std::strerror(errno));
  // The permissions a file made the usual way would get.
  const mode_t mask = umask(0);
  // The mask can only be read by setting it, so it is put back at once. mkostemp creates the file
  // as 0600; a mask of 022 makes it 0644.
  umask(mask);
  fchmod(fd, 0666 & ~mask);
  return std::unique_ptr<OutputFile>(new OutputFile(target, temp, fd));
}

OutputFile::~OutputFile() { Discard(); }

std::FILE* OutputFile::Stream() {
  // From here the stream owns the descriptor, so closing the stream closes both; Discard and
  // Commit therefore close one or the other, never both.
  if (!stream_ && fd_ >= 0) stream_ = fdopen(fd_, "wb");
  return stream_;
}

void OutputFile::Discard() {
  if (stream_) std::fclose(stream_);
  else if (fd_ >= 0) close(fd_);
  // A descriptor of -1 means already committed or discarded, which makes a second call, or the
  // destructor after Commit, do nothing.
  if (fd_ >= 0) unlink(temp_.c_str());
  stream_ = nullptr;
  fd_ = -1;
}

bool OutputFile::Commit(std::string* why) {
  if (fd_ < 0) {
    if (why) *why = D_("already closed");
    return false;
  }
  int error = 0;
  if (stream_) {
    // The stream's error flag may come from an earlier write with errno since cleared; EIO keeps
    // `error` nonzero, so the rename is still skipped.
    if (std::fflush(stream_) != 0 || std::ferror(stream_)) error = errno ? errno : EIO;
    // Closes even after a failed flush, to release the descriptor, and keeps the first error.
    if (std::fclose(stream_) != 0 && !error) error = errno;
  } else if (close(fd_) != 0) {
    error = errno;
  }
  stream_ = nullptr;
  fd_ = -1;
  if (!error && rename(temp_.c_str(), path_.c_str()) != 0) error = errno;
  if (error) {
    unlink(temp_.c_str());
    if (why) *why = std::strerror(error);
    return false;
  }
  return true;
}

}  // namespace machine::detail
