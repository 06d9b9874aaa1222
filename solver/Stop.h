#pragma once
// When a search must give up: past its deadline, or when the game has moved on and asked it to stop
// (a flag another thread sets; the solver runs off the window's thread for large puzzles).

#include "platform/rtl/Exceptions.h"

#include <atomic>
#include <chrono>
#include <ctime>

// The CPU time of the calling thread: a search on a busy machine gets as much work done before its
// deadline as on an idle one, so the plan for a state does not depend on what else runs. A stop is
// made and asked on the thread that searches.
struct TThreadClock {
  using duration = std::chrono::nanoseconds;
  using rep = duration::rep;
  using period = duration::period;
  using time_point = std::chrono::time_point<TThreadClock>;
  static constexpr bool is_steady = true;
  static time_point now() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return time_point(std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec));
  }
};

class TStop {
public:
  using TClock = TThreadClock;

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
