#pragma once
// When a search must give up: past its deadline, or when the game has moved on and asked it to stop
// (a flag another thread sets; the solver runs off the window's thread for large puzzles).

#include "platform/rtl/Exceptions.h"

#include <atomic>
#include <chrono>

class TStop {
public:
  using TClock = std::chrono::steady_clock;

  TStop() = default;
  TStop(TClock::time_point deadline, const std::atomic<bool>* cancel)
      : FDeadline(deadline), FCancel(cancel) {}

  bool Cancelled() const { return FCancel && FCancel->load(std::memory_order_relaxed); }
  bool Reached() const { return Cancelled() || TClock::now() > FDeadline; }

private:
  TClock::time_point FDeadline = TClock::time_point::max();
  const std::atomic<bool>* FCancel = nullptr;
};

// A table's search stopped because the game asked it to.
class ESolverCancelled : public Exception {
public:
  ESolverCancelled() : Exception("The search was stopped.") {}
};
