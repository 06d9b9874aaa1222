/*
 * Cuts fields off the front until maxFields minus one are taken, then keeps the rest whole:
 * "a,b,c" with maxFields 2 gives "a" and "b,c"; maxFields 0 or 1 gives one field.
 */
#include "platform/rtl/SplitText.h"

std::vector<std::string> SplitText(const std::string& text, const std::string& delimiter,
                                   std::size_t maxFields) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  while (!delimiter.empty() && fields.size() + 1 < maxFields) {
    const std::size_t end = text.find(delimiter, start);
    if (end == std::string::npos) break;
    fields.push_back(text.substr(start, end - start));
    start = end + delimiter.size();
  }
  fields.push_back(text.substr(start));
  return fields;
}
