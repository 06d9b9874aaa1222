#pragma once
// Writes the C++ source of the ky_resources library: every built-in picture as bytes, and the
// lookups declared in content/Resources.h.

#include <string>

std::string ResourceSourceText();
