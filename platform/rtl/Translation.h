#pragma once
// The player's language. Texts the player reads are marked with _() where they are used, or with N_()
// where they are only named and translated later; both are the marks xgettext collects into the
// catalogue template. The translations come from the program's message catalogues (glibc's gettext),
// in the language the environment asks for (LANGUAGE, LC_ALL, LC_MESSAGES, LANG); a language without a
// catalogue, and the C locale, keep the texts as they are written.

#include <initializer_list>
#include <libintl.h>
#include <string>

#define _(text) gettext(text)
#define N_(text) (text)

// Takes the messages' language from the environment and reads the catalogues of the domain from
// localeFolder (<folder>/<language>/LC_MESSAGES/<domain>.mo), or from the system's folder when it is
// empty. Only the messages follow the player's
// locale: numbers, character classes and everything that reads files keep the C locale's rules.
void UseTranslations(const std::string& domain, const std::string& localeFolder);

// The translation of a text named by N_() or given at run time; the text itself without a catalogue.
std::string Translated(const std::string& text);

// format with every "%s" replaced by the next argument, in order; a translation may not reorder them.
std::string FormatText(const std::string& format, std::initializer_list<std::string> arguments);
