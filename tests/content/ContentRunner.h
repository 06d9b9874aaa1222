#pragma once
// Runs kytool from the tests, with an argument vector, and gives its exit status and output.

#include <string>
#include <vector>

struct TRunResult {
  int Status = -1;
  std::string Output;
};

TRunResult RunKytool(const std::vector<std::string>& arguments);
