#pragma once
// Makes the solver's plans away from the window's thread, so the window keeps painting and answering
// while a large puzzle's tables are built or a long plan is searched. It builds the tables of a puzzle
// when it is opened, keeps them for when it is opened again while they fit its cap, and answers
// requests one at a time, in order. The window's thread asks, and later collects the answer; nothing
// here touches a window. Between requests its thread sleeps, and memory freed is given back.

#include "model/kyPuzzleTurns.h"
#include "solver/Solver.h"
#include "solver/SolverCache.h"

#include <array>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

class TPlanWorker {
public:
  // The bytes of tables kept, those of the open puzzle included: with a bundled puzzle open and the
  // others' tables kept, the game stays a small program (it holds some 30 MB of its own).
  static constexpr std::size_t CacheBytes = 16u << 20;

  explicit TPlanWorker(std::size_t cacheBytes = CacheBytes);
  // Stops what runs and waits for the thread.
  ~TPlanWorker();
  TPlanWorker(const TPlanWorker&) = delete;
  TPlanWorker& operator=(const TPlanWorker&) = delete;

  // Forgets every request and starts on the tables of this puzzle.
  void SetPuzzle(const TPuzzleTurns& puzzle);
  // Forgets every request and the puzzle.
  void Clear();

  // Asks for a plan from the colours of positions 1..N (quick: soon enough for a hint), never longer
  // than taking back history, the turns that led to them from solved when known. The answer comes
  // under the number returned.
  int Ask(const std::array<uint8_t, 256>& colors, bool quick, const TPlan& history = {});
  // Forgets one request, stopping it if it runs.
  void Forget(int ticket);
  // The answer to a request once it is there (taken only once), else nothing.
  std::optional<TSolveResult> Answer(int ticket);

private:
  struct TJob {
    int Ticket = 0;
    bool Build = false; // the tables for Puzzle, rather than a plan
    TPuzzleTurns Puzzle;
    std::array<uint8_t, 256> Colors{};
    TPlan History;
    bool Quick = false;
  };

  void Run();
  void Work(TJob& job);
  // The puzzle's solver from the cache, or built (and kept) now; nothing when stopped or refused.
  std::shared_ptr<const TSolver> SolverFor(const TPuzzleTurns& puzzle);
  // With the lock held: drops every queued job and stops the running one.
  void StopAllLocked();

  std::mutex FLock;
  std::condition_variable FWake;
  std::deque<TJob> FJobs;
  std::map<int, TSolveResult> FAnswers;
  int FRunning = 0; // the ticket of the job that runs, 0 for none
  int FNextTicket = 1;
  bool FQuit = false;
  std::atomic<bool> FCancel{false};
  // The worker's own, touched by its thread only.
  TSolverCache FCache;
  std::shared_ptr<const TSolver> FSolver;
  std::thread FThread;
};
