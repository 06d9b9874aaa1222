#pragma once
// Splitting text at a delimiter, the one way every list in text is taken apart here.

#include <cstddef>
#include <limits>
#include <string>
#include <vector>

// The fields of text between occurrences of delimiter, empty ones included: "a,,b," gives "a", "", "b", "";
// text without the delimiter (the empty text too) is one field. At most maxFields fields: the last one keeps
// the rest of the text, delimiters and all. An empty delimiter does not split.
std::vector<std::string> SplitText(const std::string& text, const std::string& delimiter,
                                   std::size_t maxFields = std::numeric_limits<std::size_t>::max());
