/*
 * Formats the message as "source line N: reason", dropping the line part when the line is 0 or
 * less.
 */
#include "content/Design.h"

EDesign::EDesign(const std::string& source, int line, const std::string& reason)
    : std::runtime_error(source + (line > 0 ? " line " + std::to_string(line) : std::string()) + ": " +
                         reason) {}
