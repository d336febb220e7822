// Internal: the files a session writes (shots, GIFs, the session recording).
//
// A file is written beside its target under a temporary name and renamed over
// the target only once it is complete, so a failed write (a full disk, an
// error of the encoder) leaves whatever was there whole and no partial file
// under the name asked for. A target that is a symbolic link, a directory or
// anything but a regular file is refused, as is one of the files the session
// itself reads or records into (the script being played, the recordings).
#pragma once

#include <cstdio>
#include <memory>
#include <string>

namespace machine::detail {

class OutputFile {
 public:
  // Creates the temporary file for `path` (a relative path is taken from the
  // directory the program started in); null, with the reason in `why`, when
  // the target is refused or the temporary file cannot be made.
  static std::unique_ptr<OutputFile> Create(const std::string& path, std::string* why);
  // Without a Commit the temporary file is removed.
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // The temporary file, for writing (both stay open until Commit).
  int Fd() const { return fd_; }
  std::FILE* Stream();
  // Flushes and closes the temporary file and renames it over the target;
  // false, with the reason in `why`, when anything failed (the temporary file
  // is then removed and the target left as it was).
  bool Commit(std::string* why);
  // Removes the temporary file; the target stays as it was.
  void Discard();
  // The target, as an absolute path.
  const std::string& Path() const { return path_; }

 private:
  OutputFile(std::string path, std::string temp, int fd)
      : path_(std::move(path)), temp_(std::move(temp)), fd_(fd) {}
  std::string path_, temp_;
  int fd_ = -1;
  std::FILE* stream_ = nullptr;
};

// `path` as an absolute path: a relative one is taken from the directory the
// program started in (see StartDirectory).
std::string AbsoluteOutputPath(const std::string& path);

// The directory the program started in, noted when the session starts, so
// that a program that changes its directory later does not move where a
// relative name lands.
const std::string& StartDirectory();
void NoteStartDirectory();

// True when `path` names the same file as `other` (the same file on disk, or
// the same place once the directories are resolved, for files not yet made).
bool SameFile(const std::string& path, const std::string& other);

// True when `path` ends in `extension` (".png"), in any case.
bool HasExtension(const std::string& path, const char* extension);

}  // namespace machine::detail
