// Switches the messages of the running test to another language, as a
// program started with LANGUAGE set would have them.
#pragma once

#include <cstdlib>
#include <string>

#include "machine/i18n.h"

extern "C" int _nl_msg_cat_cntr;  // glibc: bumped so a new LANGUAGE is looked up afresh

namespace trazas::test {

// "es" (the source language) or empty: no catalogue; else the catalogue of
// `lang` (ca, gl, eu, en), under a locale every machine has.
inline void UseLanguage(const std::string& lang) {
  if (lang.empty() || lang == "es") unsetenv("LANGUAGE");
  else setenv("LANGUAGE", lang.c_str(), 1);
  setenv("LC_ALL", "C.UTF-8", 1);
  ++_nl_msg_cat_cntr;
  machine::InitTranslations();
}

}  // namespace trazas::test
