#include "machine/guide.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#include "machine/i18n.h"

extern char** environ;

namespace machine {

namespace fs = std::filesystem;

namespace {

// The guide's folder of a program: its own name, the launcher's "launcher".
std::string GuideFolder(const ProgramInfo& p) { return &p == &LauncherInfo() ? "launcher" : p.name; }

// `name` found along PATH, as execvp would; empty when nowhere.
std::string FindOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string_view dirs = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
  while (true) {
    const std::size_t colon = dirs.find(':');
    const std::string dir(dirs.substr(0, colon));
    const std::string candidate = (dir.empty() ? "." : dir) + "/" + name;
    std::error_code ec;
    if (fs::is_regular_file(candidate, ec) && access(candidate.c_str(), X_OK) == 0) return candidate;
    if (colon == std::string_view::npos) return {};
    dirs.remove_prefix(colon + 1);
  }
}

}  // namespace

std::string GuidePage(const ProgramInfo& p) {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  const fs::path page = exe.parent_path() / ".." / "share" / "doc" / "trazas" / "html" / GuideFolder(p) /
                        "index.html";
  if (!fs::is_regular_file(page, ec)) return {};
  const fs::path canonical = fs::canonical(page, ec);
  return ec ? page.lexically_normal().string() : canonical.string();
}

bool OpenInBrowser(const std::string& page, std::string& error) {
  const std::string opener = FindOnPath("xdg-open");
  if (opener.empty()) {
    error = D_("xdg-open is not installed (Debian package xdg-utils)");
    return false;
  }
  // Everything the child needs is made before fork: between fork and exec
  // only calls that are safe there.
  std::vector<std::string> argv{opener, page};
  std::vector<char*> args;
  for (std::string& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  int report[2];  // the grandchild's errno when exec fails; closed by a successful exec
  if (pipe2(report, O_CLOEXEC) != 0) {
    error = std::strerror(errno);
    return false;
  }
  // Child and grandchild: the child ends at once, so the browser is nobody's
  // child here and never waited for.
  const pid_t child = fork();
  if (child < 0) {
    error = std::strerror(errno);
    close(report[0]);
    close(report[1]);
    return false;
  }
  if (child == 0) {
    close(report[0]);
    const pid_t grandchild = fork();
    if (grandchild == 0) {
      setsid();
      const int null = open("/dev/null", O_RDONLY);
      if (null >= 0) dup2(null, STDIN_FILENO);
      execve(args[0], args.data(), environ);
      const int e = errno;
      [[maybe_unused]] const ssize_t n = write(report[1], &e, sizeof e);
      _exit(127);
    }
    _exit(grandchild < 0 ? 1 : 0);
  }
  close(report[1]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  int e = 0;
  ssize_t n;
  do n = read(report[0], &e, sizeof e);
  while (n < 0 && errno == EINTR);
  close(report[0]);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    error = D_("cannot start xdg-open");
    return false;
  }
  if (n == static_cast<ssize_t>(sizeof e)) {
    error = opener + ": " + std::strerror(e);
    return false;
  }
  return true;
}

bool OpenGuide(const ProgramInfo& p, std::string& error) {
  const std::string page = GuidePage(p);
  if (page.empty()) {
    error = D_("its guide is not installed (no share/doc/trazas/html/") + GuideFolder(p) +
            D_("/index.html beside the program)");
    return false;
  }
  return OpenInBrowser(page, error);
}

}  // namespace machine
