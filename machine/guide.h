// The programs' guides as web pages, opened in the desktop's browser.
#pragma once

#include <string>

#include "machine/program_info.h"

namespace machine {

// The page of the guide of `p` (html/NAME/index.html; the launcher's is
// html/launcher/index.html) in the documents' tree beside the executable,
// ../share/doc/trazas: installed (/usr/bin/../share/doc/trazas) and in the
// build tree (build/planecut/../share/doc/trazas) alike. Empty when the page
// is not there.
std::string GuidePage(const ProgramInfo& p);

// Opens `page` with xdg-open, the desktop's way to show a file in its
// browser, without waiting for the browser (which may stay open long after
// the program ends). False, with the reason in `error`, when there is no
// page or xdg-open cannot be started.
bool OpenInBrowser(const std::string& page, std::string& error);

// The guide of `p` in the browser: GuidePage and OpenInBrowser.
bool OpenGuide(const ProgramInfo& p, std::string& error);

}  // namespace machine
