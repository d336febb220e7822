// Writing and reading the results file.
#include "uikit/results_csv.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "machine/i18n.h"
#include "machine/program_info.h"

namespace uikit {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr std::string_view kHeader = "fecha;usuario;programa;actividad;aciertos;fallos;nota;superado;tiempo";

// 6.7 as "6,7"; whole marks without a decimal part ("10", "0").
std::string DecimalComma(double mark) {
  const long tenths = std::lround(mark * 10);
  std::string text = std::to_string(tenths / 10);
  if (tenths % 10 != 0) text += "," + std::to_string(tenths % 10);
  return text;
}

std::string Duration(std::int64_t seconds) {
  if (seconds < 0) seconds = 0;
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
  return text;
}

std::string ProgramTitle(const std::string& name) {
  const machine::ProgramInfo* p = machine::FindProgram(name);
  return p != nullptr ? p->title : name;
}

// Writes all of `bytes` with one write call; a short write is an error.
bool WriteOnce(int fd, const std::string& bytes, std::string& error) {
  ssize_t n;
  do n = ::write(fd, bytes.data(), bytes.size());
  while (n < 0 && errno == EINTR);
  if (n < 0) {
    error = std::strerror(errno);
    return false;
  }
  if (static_cast<std::size_t>(n) != bytes.size()) {
    error = D_("only part of the line was written (is the disk full?)");
    return false;
  }
  return true;
}

// Makes the results file at `path`, when there is none, holding its header
// only: written whole under a temporary name and linked to its name, which
// only one of two programs making it at once succeeds in, so that no line
// can come before the header. False when the file system has no links (the
// caller then makes the file itself).
bool MakeWithHeader(const std::string& path) {
  if (::access(path.c_str(), F_OK) == 0) return true;
  std::string temp = path + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return false;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  std::string error;
  bool made = ::fchmod(fd, 0644 & ~mask) == 0 && WriteOnce(fd, ResultsFileStart(), error);
  made = ::close(fd) == 0 && made;
  made = made && (::link(temp.c_str(), path.c_str()) == 0 || errno == EEXIST);
  ::unlink(temp.c_str());
  return made;
}

}  // namespace

std::string CsvField(std::string_view text) {
  if (text.find_first_of(";\"\r\n") == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

std::string ResultsFileStart() { return std::string(kBom) + std::string(kHeader) + "\r\n"; }

std::string ResultsCsvLine(const ActivityResult& r) {
  const char* verdict = r.verdict == Verdict::Passed ? "sí" : r.verdict == Verdict::Failed ? "no" : "";
  const std::string fields[] = {r.date,
                                r.user,
                                ProgramTitle(r.program),
                                r.activity,
                                std::to_string(r.right),
                                std::to_string(r.wrong),
                                DecimalComma(r.mark),
                                verdict,
                                Duration(r.seconds)};
  std::string line;
  for (std::size_t i = 0; i < std::size(fields); ++i) {
    if (i > 0) line += ';';
    line += CsvField(fields[i]);
  }
  return line + "\r\n";
}

bool AppendResult(const std::string& path, const ActivityResult& result, std::string& error) {
  const std::string line = ResultsCsvLine(result);
  std::error_code ec;
  const std::filesystem::path dir = std::filesystem::path(path).parent_path();
  if (!dir.empty()) std::filesystem::create_directories(dir, ec);  // a failure shows at open

  // A new file gets its header before its first line. Where the file system
  // has no links it is written in the same write as the first line, by the
  // one of two programs creating the file at once that succeeds in it.
  MakeWithHeader(path);
  int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  std::string bytes = ResultsFileStart() + line;
  if (fd < 0 && errno == EEXIST) {
    fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    bytes = line;
  }
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  const bool ok = WriteOnce(fd, bytes, error);
  if (::close(fd) != 0 && ok) {
    error = std::strerror(errno);
    return false;
  }
  return ok;
}

std::vector<std::vector<std::string>> ParseResultsCsv(std::string_view text) {
  if (text.substr(0, kBom.size()) == kBom) text.remove_prefix(kBom.size());
  std::vector<std::vector<std::string>> records;
  std::vector<std::string> fields;
  std::string field;
  bool quoted = false, any = false;
  auto endRecord = [&] {
    if (any || !field.empty() || !fields.empty()) {
      fields.push_back(field);
      records.push_back(fields);
    }
    fields.clear();
    field.clear();
    any = false;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == '"') {
      quoted = true;
      any = true;
    } else if (c == ';') {
      fields.push_back(field);
      field.clear();
      any = true;
    } else if (c == '\n') {
      endRecord();
    } else if (c != '\r') {
      field += c;
    }
  }
  endRecord();
  if (!records.empty() && records.front().size() > 0 && records.front()[0] == "fecha")
    records.erase(records.begin());
  return records;
}

std::vector<std::vector<std::string>> ReadResultsFile(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = std::strerror(errno);
    return {};
  }
  std::ostringstream text;
  text << in.rdbuf();
  return ParseResultsCsv(text.str());
}

}  // namespace uikit
