#pragma once
// Looks for the next move of a shortest solution from the board as it stands, away from the
// frame loop: on a worker thread in a window, or inside the next poll when the game runs
// headless, so scripted and tested runs see the same answer at the same frame every time.
// Starting a new search or cancelling drops the old one; its answer is never reported.

#include <atomic>
#include <cstddef>
#include <memory>
#include <thread>

#include "content/solver/SortBoard.h"
#include "content/solver/SortMove.h"

namespace Vesmora {

class HintSearch final {
 public:
  enum class Answer { None, Thinking, Move, Dead, Unknown };

  // `background`: search on a worker thread; otherwise the search runs in Poll.
  explicit HintSearch(bool background, std::size_t budget = 1'000'000);
  ~HintSearch();
  HintSearch(const HintSearch&) = delete;
  HintSearch& operator=(const HintSearch&) = delete;

  void Start(const SortBoard& board);
  void Cancel();
  // Call once a frame. True on the frame the answer arrives; Answer() then tells which.
  bool Poll();
  Answer GetAnswer() const { return answer_; }
  // The move, when the answer is Move.
  SortMove GetMove() const { return move_; }
  // Moves of the shortest solution, when the answer is Move and the search proved it the
  // shortest (0 for a board already won); -1 otherwise.
  int ShortestLength() const { return shortest_; }

 private:
  struct Job;
  void Finish(const Job& job);

  bool background_;
  std::size_t budget_;
  std::shared_ptr<Job> job_;
  std::thread worker_;
  Answer answer_ = Answer::None;
  SortMove move_;
  int shortest_ = -1;
};

}  // namespace Vesmora
