// The launcher's settings file: key=value lines in
// $XDG_CONFIG_HOME/trazas/trazas.conf (~/.config/trazas/ without it), read
// leniently and written whole under a temporary name, then renamed over the
// old one, so that an interrupted write never leaves half a file.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "launcher/launcher.h"
#include "machine/environment.h"
#include "machine/i18n.h"
#include "machine/platform.h"

namespace launcher {

namespace fs = std::filesystem;

namespace {

// More than a settings file ever holds: the rest of a larger file is not read.
constexpr std::size_t kMaxSettingsBytes = 64 * 1024;

std::string Trim(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// The lines of the file as they are (at most kMaxSettingsBytes of it).
std::vector<std::string> ReadLines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path, std::ios::binary);
  if (!in) return lines;
  std::string text(kMaxSettingsBytes, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  std::size_t start = 0;
  while (start < text.size()) {
    const auto end = text.find('\n', start);
    lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

// The key of a "key=value" line; empty for a comment, a blank line or any
// line that is not a setting.
std::string KeyOf(const std::string& line) {
  const std::string t = Trim(line);
  if (t.empty() || t[0] == '#') return {};
  const auto eq = t.find('=');
  if (eq == std::string::npos) return {};
  return Trim(t.substr(0, eq));
}

bool WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

std::string ChooseSettingsFile(const std::string& xdgConfigHome, const std::string& home, bool headless) {
  // The XDG rules: a relative path is to be ignored. A headless run (a
  // script replayed, a random session) keeps to an XDG_CONFIG_HOME it was
  // given, never the person's own ~/.config.
  if (!xdgConfigHome.empty() && xdgConfigHome[0] == '/')
    return (fs::path(xdgConfigHome) / "trazas" / "trazas.conf").string();
  if (headless || home.empty()) return {};
  return (fs::path(home) / ".config" / "trazas" / "trazas.conf").string();
}

std::string SettingsFilePath() {
  return ChooseSettingsFile(machine::EnvValue("XDG_CONFIG_HOME"), machine::HomeDirectory(),
                            machine::RunningHeadless());
}

std::string ReadSetting(const std::string& path, const std::string& key) {
  std::string value;
  if (path.empty()) return value;
  for (const std::string& line : ReadLines(path)) {
    if (KeyOf(line) != key) continue;
    value = Trim(line.substr(line.find('=') + 1));  // the last one counts
  }
  return value;
}

bool WriteSetting(const std::string& path, const std::string& key, const std::string& value,
                  std::string& why) {
  if (path.empty()) {
    why = D_("no home directory");
    return false;
  }
  // The other settings and comments stay as they were.
  std::string text;
  bool written = false;
  for (const std::string& line : ReadLines(path)) {
    if (KeyOf(line) == key) {
      if (written) continue;
      text += key + "=" + value + "\n";
      written = true;
    } else if (line.find('\0') == std::string::npos) {
      text += line + "\n";
    }
  }
  if (!written) text += key + "=" + value + "\n";

  std::error_code ec;
  // A settings file kept elsewhere behind a symbolic link is written there.
  fs::path target = path;
  if (fs::is_symlink(target, ec)) {
    const fs::path resolved = fs::weakly_canonical(target, ec);
    if (!ec) target = resolved;
  }
  fs::create_directories(target.parent_path(), ec);
  if (ec) {
    why = D_("cannot make ") + target.parent_path().string() + ": " + ec.message();
    return false;
  }
  std::string temp = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
  const int fd = mkstemp(temp.data());
  if (fd < 0) {
    why = std::strerror(errno);
    return false;
  }
  bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
  int error = ok ? 0 : errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok && std::rename(temp.c_str(), target.c_str()) != 0) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    why = std::strerror(error != 0 ? error : EIO);
  }
  return ok;
}

}  // namespace launcher
