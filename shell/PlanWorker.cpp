#include "shell/PlanWorker.h"

#include <algorithm>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// Tables take megabytes. Allocated on their own pages, they go back to the system the moment they
// are freed; left to the allocator's own choice, the first large free raises the size from which it
// does so, and the next tables stay in its heap after they are freed.
void MapLargeBlocks() {
#ifdef __GLIBC__
  static const bool once = [] { return mallopt(M_MMAP_THRESHOLD, 1 << 20) != 0; }();
  (void)once;
#endif
}

// What the allocator keeps after tables and a search's scraps are freed goes back to the system.
void GiveBackMemory() {
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

} // namespace

TPlanWorker::TPlanWorker(std::size_t cacheBytes) : FCache(cacheBytes), FThread([this] { Run(); }) {
  MapLargeBlocks();
}

TPlanWorker::~TPlanWorker() {
  {
    std::lock_guard lock(FLock);
    FQuit = true;
    StopAllLocked();
  }
  FWake.notify_all();
  FThread.join();
}

void TPlanWorker::StopAllLocked() {
  FJobs.clear();
  FAnswers.clear();
  if (FBusy) {
    FRunning.Tickets.clear();
    FCancel = true;
  }
}

void TPlanWorker::SetPuzzle(const TPuzzleTurns& puzzle) {
  {
    std::lock_guard lock(FLock);
    StopAllLocked();
    TJob job;
    job.Tickets = {FNextTicket++};
    job.Build = true;
    job.Puzzle = puzzle;
    FJobs.push_back(std::move(job));
  }
  FWake.notify_all();
}

void TPlanWorker::Clear() {
  {
    std::lock_guard lock(FLock);
    StopAllLocked();
    TJob job;
    job.Tickets = {FNextTicket++};
    job.Build = true; // with no circles: no solver
    FJobs.push_back(std::move(job));
  }
  FWake.notify_all();
}

TPlanWorker::TJob* TPlanWorker::SameAnswerLocked(const TJob& asked) {
  const auto same = [&](const TJob& job) {
    return !job.Build && !job.Tickets.empty() && job.Quick == asked.Quick && job.Colors == asked.Colors &&
           job.History == asked.History;
  };
  if (FBusy && !FPreempted && same(FRunning)) return &FRunning;
  const auto queued = std::find_if(FJobs.begin(), FJobs.end(), same);
  return queued == FJobs.end() ? nullptr : &*queued;
}

void TPlanWorker::QueueLocked(TJob job) {
  const auto first = job.Asker == TAsker::Player
                         ? std::find_if(FJobs.begin(), FJobs.end(),
                                        [](const TJob& j) { return !j.Build && j.Asker == TAsker::Game; })
                         : FJobs.end();
  FJobs.insert(first, std::move(job));
}

int TPlanWorker::Ask(const std::array<uint8_t, 256>& colors, bool quick, const TPlan& history, TAsker asker) {
  int ticket;
  {
    std::lock_guard lock(FLock);
    ticket = FNextTicket++;
    TJob job;
    job.Tickets = {ticket};
    job.Colors = colors;
    job.Quick = quick;
    job.History = history;
    job.Asker = asker;
    if (TJob* same = SameAnswerLocked(job)) {
      same->Tickets.push_back(ticket);
      if (same != &FRunning && asker == TAsker::Player && same->Asker == TAsker::Game) {
        // Moved up among the player's requests.
        const auto at =
            std::find_if(FJobs.begin(), FJobs.end(), [same](const TJob& j) { return &j == same; });
        TJob moved = std::move(*at);
        FJobs.erase(at);
        moved.Asker = TAsker::Player;
        QueueLocked(std::move(moved));
      }
      return ticket;
    }
    if (asker == TAsker::Player && FBusy && !FRunning.Build && FRunning.Asker == TAsker::Game) {
      FPreempted = true;
      FCancel = true;
    }
    QueueLocked(std::move(job));
  }
  FWake.notify_all();
  return ticket;
}

void TPlanWorker::Forget(int ticket) {
  std::lock_guard lock(FLock);
  const auto drop = [ticket](TJob& job) {
    if (!job.Build) std::erase(job.Tickets, ticket);
  };
  std::for_each(FJobs.begin(), FJobs.end(), drop);
  std::erase_if(FJobs, [](const TJob& job) { return !job.Build && job.Tickets.empty(); });
  FAnswers.erase(ticket);
  if (FBusy && !FRunning.Build) {
    drop(FRunning);
    if (FRunning.Tickets.empty()) FCancel = true;
  }
}

std::optional<TSolveResult> TPlanWorker::Answer(int ticket) {
  std::lock_guard lock(FLock);
  const auto found = FAnswers.find(ticket);
  if (found == FAnswers.end()) return std::nullopt;
  TSolveResult result = std::move(found->second);
  FAnswers.erase(found);
  return result;
}

void TPlanWorker::Run() {
  for (;;) {
    {
      std::unique_lock lock(FLock);
      FWake.wait(lock, [this] { return FQuit || !FJobs.empty(); });
      if (FQuit) return;
      FRunning = std::move(FJobs.front());
      FJobs.pop_front();
      FBusy = true;
      FPreempted = false;
      FCancel = false;
    }
    Work(FRunning);
  }
}

std::shared_ptr<const TSolver> TPlanWorker::SolverFor(const TPuzzleTurns& puzzle) {
  if (std::shared_ptr<const TSolver> kept = FCache.Find(puzzle)) return kept;
  TSolverLimits limits;
  limits.Cancel = &FCancel;
  try {
    // Room first, so that the new tables and the ones they replace are never held together: for the
    // tables planned, and for what is not. A small puzzle's exact table needs a little more while it is
    // built; a large puzzle's commutators are not planned and take up to 18 MB on the bundled puzzles,
    // more than the whole cap, so every other solver goes before they are built.
    const bool exact = TColorClasses(puzzle).Arrangements() <= limits.MaxExactStates;
    const std::size_t unplanned = exact ? FCache.Cap() / 4 : FCache.Cap();
    if (FCache.MakeRoom(TSolver::PlannedBytes(puzzle, limits) + unplanned)) GiveBackMemory();
    auto solver = std::make_shared<const TSolver>(puzzle, limits);
    if (FCache.Keep(puzzle, solver)) GiveBackMemory();
    return solver;
  } catch (const Exception&) {
    // Stopped, or turn tables no plan can use: the puzzle gets no plans.
    GiveBackMemory();
    return nullptr;
  }
}

void TPlanWorker::Work(TJob& job) {
  if (job.Build) {
    // The last puzzle's tables, unless kept for later.
    const bool freed = FSolver.use_count() == 1;
    FSolver.reset();
    if (freed) GiveBackMemory();
    std::shared_ptr<const TSolver> solver;
    if (job.Puzzle.CircleCount() > 0) solver = SolverFor(job.Puzzle);
    std::lock_guard lock(FLock);
    FSolver = std::move(solver);
    FBusy = false;
    return;
  }
  TSolveResult result;
  result.Reason = NoPlanText;
  if (FSolver)
    result =
        job.Quick ? FSolver->QuickSolve(job.Colors, job.History) : FSolver->Solve(job.Colors, job.History);
  GiveBackMemory(); // the search's scraps
  std::lock_guard lock(FLock);
  FBusy = false;
  // A request forgotten while it ran leaves no answer; one stopped for the player's runs again.
  if (job.Tickets.empty()) return;
  if (FPreempted) {
    QueueLocked(std::move(job));
    return;
  }
  if (FCancel) return;
  for (int ticket : job.Tickets)
    FAnswers[ticket] = result;
}
