#pragma once
// Makes the solver's plans away from the window's thread, so the window keeps painting and answering
// while a large puzzle's tables are built or a long plan is searched. It builds the tables of a puzzle
// when it is opened, keeps them for when it is opened again while they fit its cap, and answers
// requests one at a time: the player's before those the game makes for itself (par), in order within
// each. A player's request stops a plan of the game's that runs, which then runs again after it, unless
// that plan answers it too. The window's thread asks, and later collects the answer; nothing here
// touches a window. Between requests its thread sleeps, and memory freed is given back.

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

  // Who waits for a plan: the player (a hint, Shift+H) or nobody yet (par, worked out ahead).
  enum class TAsker { Player, Game };

  // Asks for a plan from the colours of positions 1..N (quick: soon enough for a hint), never longer
  // than taking back history, the turns that led to them from solved when known. The answer comes
  // under the number returned.
  int Ask(const std::array<uint8_t, 256>& colors, bool quick, const TPlan& history = {},
          TAsker asker = TAsker::Player);
  // Forgets one request, stopping it if it runs.
  void Forget(int ticket);
  // The answer to a request once it is there (taken only once), else nothing.
  std::optional<TSolveResult> Answer(int ticket);

private:
  struct TJob {
    // The requests it answers: one, or more when the same plan was asked again. A build has one.
    std::vector<int> Tickets;
    bool Build = false; // the tables for Puzzle, rather than a plan
    TPuzzleTurns Puzzle;
    std::array<uint8_t, 256> Colors{};
    TPlan History;
    bool Quick = false;
    TAsker Asker = TAsker::Player;
  };

  void Run();
  // With the lock held: a job that answers this request as well as its own, queued or running (a full
  // plan answers a quick request too, though not soon enough while it has still to run).
  TJob* SameAnswerLocked(const TJob& asked);
  // With the lock held: queues a player's request after the others', before the game's.
  void QueueLocked(TJob job);
  void Work(TJob& job);
  // The puzzle's solver from the cache, or built (and kept) now; nothing when stopped or refused.
  std::shared_ptr<const TSolver> SolverFor(const TPuzzleTurns& puzzle);
  // With the lock held: drops every queued job and stops the running one.
  void StopAllLocked();

  std::mutex FLock;
  std::condition_variable FWake;
  std::deque<TJob> FJobs;
  std::map<int, TSolveResult> FAnswers;
  // The job that runs while FBusy; its tickets change under the lock, the rest only between jobs.
  TJob FRunning;
  bool FBusy = false;
  bool FPreempted = false; // the running plan was stopped for a player's request: it runs again
  int FNextTicket = 1;
  bool FQuit = false;
  std::atomic<bool> FCancel{false};
  // The worker's own, touched by its thread only.
  TSolverCache FCache;
  std::shared_ptr<const TSolver> FSolver;
  std::thread FThread;
};
