/*
 * Sets up gettext for one domain and wraps its lookups; FormatText then puts arguments into a
 * translated format.
 */
#include "platform/rtl/Translation.h"

#include <clocale>

void UseTranslations(const std::string& domain, const std::string& localeFolder) {
  std::setlocale(LC_MESSAGES, "");
  if (!localeFolder.empty()) bindtextdomain(domain.c_str(), localeFolder.c_str());
  // The catalogues hold UTF-8, which is what the game's text drawing reads, whatever LC_CTYPE says.
  bind_textdomain_codeset(domain.c_str(), "UTF-8");
  textdomain(domain.c_str());
}

std::string Translated(const std::string& text) {
  // gettext of the empty string returns the catalogue's header entry, so the empty text is
  // returned unchanged.
  return text.empty() ? text : gettext(text.c_str());
}

std::string FormatText(const std::string& format, std::initializer_list<std::string> arguments) {
  std::string out;
  auto next = arguments.begin();
  for (std::size_t i = 0; i < format.size(); ++i) {
    // A "%s" with no argument left stays in the text as written.
    if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == 's' && next != arguments.end()) {
      out += *next++;
      ++i;
    } else {
      out += format[i];
    }
  }
  return out;
}
