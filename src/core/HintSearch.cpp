/*
 * Runs one solver search at a time and turns its result into an answer for the caller. Start
 * stores a fresh job with its own copy of the board, and the solver works on it on a worker thread
 * or inside Poll. Poll returns true once for a finished search, after Finish has filled in the
 * answer, the move and the length, and then drops the job.
 */
#include "core/HintSearch.h"

#include "content/solver/BallSortSolver.h"

namespace Vesmora {

struct HintSearch::Job {
  SortBoard board;
  std::atomic<bool> cancel{false};
  std::atomic<bool> done{false};
  SolveResult result;  // written by the worker before `done`, read after it
};

namespace {

void RunJob(SortBoard board, SolveResult& out, const std::atomic<bool>* cancel, std::size_t budget) {
  out = BallSortSolver(HintSolveOptions(budget, cancel)).Solve(board);
}

}  // namespace

HintSearch::HintSearch(bool background, std::size_t budget) : background_(background), budget_(budget) {}

HintSearch::~HintSearch() { Cancel(); }

void HintSearch::Start(const SortBoard& board) {
  // Cancel has to come first: it joins the old worker, and assigning to a std::thread that is
  // still joinable ends the program.
  Cancel();
  job_ = std::make_shared<Job>();
  job_->board = board;
  answer_ = Answer::Thinking;
  if (!background_) return;
  worker_ = std::thread([job = job_, budget = budget_] {
    RunJob(job->board, job->result, &job->cancel, budget);
    // The release store pairs with the acquire load in Poll, so a poll that sees `done` also sees
    // the whole result.
    job->done.store(true, std::memory_order_release);
  });
}

void HintSearch::Cancel() {
  if (job_) job_->cancel.store(true);
  if (worker_.joinable()) worker_.join();  // the solver looks at the flag every 1024 positions
  job_.reset();
  answer_ = Answer::None;
  shortest_ = -1;
}

bool HintSearch::Poll() {
  if (!job_) return false;
  if (!background_) {
    RunJob(job_->board, job_->result, &job_->cancel, budget_);
  } else if (!job_->done.load(std::memory_order_acquire)) {
    return false;
  }
  if (worker_.joinable()) worker_.join();
  Finish(*job_);
  job_.reset();
  return true;
}

void HintSearch::Finish(const Job& job) {
  const SolveResult& r = job.result;
  shortest_ = r.status == SolveStatus::Solvable && r.optimal ? static_cast<int>(r.moves.size()) : -1;
  switch (r.status) {
    case SolveStatus::Solvable:
      if (r.moves.empty()) {
        answer_ = Answer::Unknown;  // already won: nothing to hint
      } else {
        answer_ = Answer::Move;
        move_ = r.moves.front();
      }
      break;
    case SolveStatus::Unsolvable: answer_ = Answer::Dead; break;
    case SolveStatus::Unknown: answer_ = Answer::Unknown; break;
  }
}

}  // namespace Vesmora
