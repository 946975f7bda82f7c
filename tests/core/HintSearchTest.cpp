// The hint's search on a worker thread (as in a window) against the same search run inside
// the poll (as headless runs do): the same answer, and a dropped search never answers.

#include "core/HintSearch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace Vesmora {
namespace {

using namespace std::chrono_literals;

SortBoard Board(std::vector<std::vector<int>> tubes) {
  SortBoard b;
  for (auto& t : tubes) b.tubes.push_back(SortTube{std::move(t), 4, 0});
  return b;
}

// Polls as the frame loop does until the answer arrives (or ten seconds pass).
bool PollUntilAnswered(HintSearch& search) {
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (std::chrono::steady_clock::now() < deadline) {
    if (search.Poll()) return true;
    std::this_thread::sleep_for(1ms);
  }
  return false;
}

// Ten colours shuffled into ten tubes, two empty: a search of some thousands of positions.
SortBoard Crowded() {
  return Board({{0, 6, 3, 5}, {7, 3, 9, 8}, {0, 5, 1, 1}, {2, 3, 3, 9}, {5, 9, 5, 4}, {2, 8, 0, 8},
                {2, 1, 9, 1}, {7, 4, 2, 7}, {4, 6, 7, 8}, {4, 0, 6, 6}, {}, {}});
}

TEST(HintSearch, AWorkerThreadAnswersAsTheSearchInsideThePollDoes) {
  using A = HintSearch::Answer;
  const std::vector<std::pair<SortBoard, A>> boards = {
      {Board({{0, 1, 0, 1}, {1, 0, 1, 0}, {}, {}}), A::Move},
      {Board({{0, 1, 2, 3}, {1, 2, 3, 0}, {2, 3, 0, 1}, {3, 0, 1, 2}}), A::Dead},  // no move at all
      {Board({{0, 0, 0, 0}, {1, 1, 1, 1}, {}}), A::Unknown},                       // already won
      {Crowded(), A::Move},
  };
  for (size_t i = 0; i < boards.size(); ++i) {
    HintSearch inline_(false), worker(true);
    inline_.Start(boards[i].first);
    worker.Start(boards[i].first);
    ASSERT_TRUE(inline_.Poll()) << "board " << i;
    EXPECT_EQ(inline_.GetAnswer(), boards[i].second) << "board " << i;
    ASSERT_TRUE(PollUntilAnswered(worker)) << "board " << i;
    EXPECT_EQ(worker.GetAnswer(), inline_.GetAnswer()) << "board " << i;
    if (inline_.GetAnswer() == HintSearch::Answer::Move) {
      EXPECT_EQ(worker.GetMove(), inline_.GetMove()) << "board " << i;
    }
  }
}

TEST(HintSearch, ASearchStartedAgainOrCancelledNeverAnswersForTheOldBoard) {
  const SortBoard small = Board({{0, 1, 0, 1}, {1, 0, 1, 0}, {}, {}});
  HintSearch expected(false);
  expected.Start(small);
  ASSERT_TRUE(expected.Poll());

  HintSearch search(true);
  search.Start(Crowded());
  search.Start(small);  // drops the crowded board's search, maybe in flight
  ASSERT_TRUE(PollUntilAnswered(search));
  EXPECT_EQ(search.GetAnswer(), HintSearch::Answer::Move);
  EXPECT_EQ(search.GetMove(), expected.GetMove());

  search.Start(Crowded());
  search.Cancel();
  EXPECT_EQ(search.GetAnswer(), HintSearch::Answer::None);
  EXPECT_FALSE(search.Poll());
  search.Start(Crowded());  // left running: the destructor stops it
}

}  // namespace
}  // namespace Vesmora
