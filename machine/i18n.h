// Texts marked for translation.
//
// Every text a person reads is written in the source inside a marker, which
// `xgettext` extracts into po/trazas.pot (the build's `pot` target):
//
//   _("Aciertos")      a text shown on screen, in Spanish (the source language)
//   N_("Elipse")       the same inside a static table: only marked; the code
//                      that shows the entry passes it through Translate()
//   D_("cannot open")  a diagnostic on standard error, in English as Linux
//                      tools write them (the catalogue says so in a comment)
//   DN_("...")         an English text inside a static table
//
// Until a catalogue of the reader's language exists the markers give back
// their argument unchanged, so a marked text works as the literal it holds.
// Screen texts still pass through machine::Cp() on their way to the screen.
#pragma once

#include <string>

namespace machine {

// The message domain of the whole suite (trazas.mo, one per language).
inline constexpr const char* TextDomain = "trazas";

// The translation of `msgid` into the reader's language, or `msgid` itself
// when there is none (always for the empty text). The result lives as long
// as the program (or as `msgid`, when it is `msgid`).
const char* Translate(const char* msgid);
// The same for a text held in a string (a table entry read at run time).
std::string Translate(const std::string& msgid);

// Chooses the reader's language from the environment (LANGUAGE, LC_ALL,
// LC_MESSAGES, LANG) for messages only, so numbers keep being written with a
// full stop, and binds the domain to the catalogues next to the program:
// locale/ in its build tree, ../share/locale when installed. ProgramMain
// calls it; calling it again does no harm. In the browser the page has
// chosen the language and read its catalogue before the program starts
// (web/trazas-lang.js), and Translate asks the page.
void InitTranslations();

// The directory InitTranslations binds the domain to (empty in the browser).
std::string CatalogueDir();

// The language the texts are shown in: the code of the catalogue they come
// from ("ca"), or "es" when they stay as written (no catalogue of the
// reader's language, or none bound).
std::string CurrentLanguage();

// Makes `code` ("ca"; "es" for the texts as written) the reader's language
// from now on, ahead of whatever the environment said: the texts this
// program looks up next, and the programs it starts, which inherit LANGUAGE.
// InitTranslations must have run. In the browser it does nothing yet.
void SetLanguage(const std::string& code);

}  // namespace machine

#define _(text) ::machine::Translate(text)
#define N_(text) text
#define D_(text) ::machine::Translate(text)
#define DN_(text) text
