#include "shell/PlanWorker.h"

TPlanWorker::TPlanWorker() : FThread([this] { Run(); }) {}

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
  if (FRunning) FCancel = true;
}

void TPlanWorker::SetPuzzle(const TPuzzleTurns& puzzle) {
  {
    std::lock_guard lock(FLock);
    StopAllLocked();
    TJob job;
    job.Ticket = FNextTicket++;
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
    job.Ticket = FNextTicket++;
    job.Build = true; // with no circles: no solver
    FJobs.push_back(std::move(job));
  }
  FWake.notify_all();
}

int TPlanWorker::Ask(const std::array<uint8_t, 256>& colors, bool quick, const TPlan& history) {
  int ticket;
  {
    std::lock_guard lock(FLock);
    ticket = FNextTicket++;
    TJob job;
    job.Ticket = ticket;
    job.Colors = colors;
    job.Quick = quick;
    job.History = history;
    FJobs.push_back(std::move(job));
  }
  FWake.notify_all();
  return ticket;
}

void TPlanWorker::Forget(int ticket) {
  std::lock_guard lock(FLock);
  std::erase_if(FJobs, [ticket](const TJob& job) { return job.Ticket == ticket && !job.Build; });
  FAnswers.erase(ticket);
  if (FRunning == ticket) FCancel = true;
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
    TJob job;
    {
      std::unique_lock lock(FLock);
      FWake.wait(lock, [this] { return FQuit || !FJobs.empty(); });
      if (FQuit) return;
      job = std::move(FJobs.front());
      FJobs.pop_front();
      FRunning = job.Ticket;
      FCancel = false;
    }
    Work(job);
  }
}

void TPlanWorker::Work(TJob& job) {
  if (job.Build) {
    FSolver.reset();
    std::unique_ptr<TSolver> solver;
    if (job.Puzzle.CircleCount() > 0) {
      TSolverLimits limits;
      limits.Cancel = &FCancel;
      try {
        solver = std::make_unique<TSolver>(job.Puzzle, limits);
      } catch (const Exception&) {
        // Stopped, or turn tables no plan can use: the puzzle gets no plans.
      }
    }
    std::lock_guard lock(FLock);
    FSolver = std::move(solver);
    FRunning = 0;
    return;
  }
  TSolveResult result;
  result.Reason = NoPlanText;
  if (FSolver)
    result =
        job.Quick ? FSolver->QuickSolve(job.Colors, job.History) : FSolver->Solve(job.Colors, job.History);
  std::lock_guard lock(FLock);
  // A request forgotten while it ran leaves no answer.
  if (!FCancel) FAnswers[job.Ticket] = std::move(result);
  FRunning = 0;
}
