/*
 * Set records each variable's earlier value, or its absence, before changing it. The destructor
 * replays those records newest first, so a variable set twice ends with the value it had before
 * the first Set.
 */
#pragma once
// Environment variables set for one test and restored when it ends.

#include <cstdlib>
#include <string>
#include <vector>

class TEnvironment {
public:
  void Set(const char* name, const char* value) {
    if (const char* old = std::getenv(name))
      FSaved.push_back({name, std::string(old), true});
    else
      FSaved.push_back({name, {}, false});
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~TEnvironment() {
    for (auto it = FSaved.rbegin(); it != FSaved.rend(); ++it)
      it->Had ? setenv(it->Name.c_str(), it->Value.c_str(), 1) : unsetenv(it->Name.c_str());
  }

private:
  struct TSaved {
    std::string Name, Value;
    bool Had;
  };
  std::vector<TSaved> FSaved;
};
