// The results file, as a spreadsheet in a Spanish locale opens it directly:
// UTF-8 with a byte-order mark, fields separated by semicolons, marks with a
// decimal comma, fields quoted as RFC 4180 says (a field holding ; " or a
// line break is put in double quotes, a double quote doubled), lines ended
// by CR LF, and a header line first:
//
//   fecha;usuario;programa;actividad;aciertos;fallos;nota;superado;tiempo
//   2026-12-26 09:41:07;ana;Intersección de planos;Test de intersección;6;3;6,7;;0:04:12
//
// "superado" is "sí" or "no", empty for an activity without a pass rule;
// "tiempo" is hours:minutes:seconds.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "uikit/results.h"

namespace uikit {

// The bytes that open a new results file: the byte-order mark and the header.
std::string ResultsFileStart();
// One result as one line of the file (CR LF included).
std::string ResultsCsvLine(const ActivityResult& result);
// One field, quoted when it must be.
std::string CsvField(std::string_view text);

// Appends one result to `path`: when the file does not exist it is created
// with its header (and its directory with it), in the same single write as
// the line; otherwise the line is appended in one write to the file opened
// for appending, so two programs ending at once keep both lines and earlier
// lines are never touched. False with `error` set (English) when it cannot.
bool AppendResult(const std::string& path, const ActivityResult& result, std::string& error);

// The records of a results text (the byte-order mark and the header line
// left out), each as its fields; quoted fields may hold ; and line breaks.
std::vector<std::vector<std::string>> ParseResultsCsv(std::string_view text);

// The results of the file at `path`, newest last as written; empty when it
// cannot be read (with `error` set) or holds none.
std::vector<std::vector<std::string>> ReadResultsFile(const std::string& path, std::string& error);

}  // namespace uikit
