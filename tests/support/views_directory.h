// A directory holding copies of the views program's own files, current
// while it lives, so that the program's file dialog starts there. For tests
// that link the views program.
#pragma once

#include <filesystem>
#include <string>

#include <unistd.h>

#include "machine/datafiles.h"
#include "views/views.h"

namespace trazas::test {

class ViewsDirectory {
 public:
  // `name` tells the directory apart from others a test makes. Without
  // `perProcess` it is /tmp/NAME, the same everywhere (for a golden that
  // shows it); else it is NAME-PID in the temporary directory, so build
  // trees' runs side by side do not share it.
  explicit ViewsDirectory(const std::string& name, bool perProcess = true)
      : dir_(perProcess ? std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))
                        : std::filesystem::path("/tmp") / name) {
    namespace fs = std::filesystem;
    saved_ = fs::current_path();
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    for (const char* file : views::OwnViewsFiles) {
      const views::ViewsFileNames names = views::NamesFor(machine::FindDataFile(file));
      fs::copy_file(names.views, dir_ / file);
      fs::copy_file(names.palette, dir_ / fs::path(file).replace_extension(".PAL"));
    }
    fs::current_path(dir_);
  }
  ~ViewsDirectory() {
    std::filesystem::current_path(saved_);
    std::filesystem::remove_all(dir_);
  }
  ViewsDirectory(const ViewsDirectory&) = delete;
  ViewsDirectory& operator=(const ViewsDirectory&) = delete;

  const std::filesystem::path& Path() const { return dir_; }

 private:
  std::filesystem::path dir_, saved_;
};

}  // namespace trazas::test
