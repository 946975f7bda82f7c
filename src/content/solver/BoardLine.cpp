/*
 * Reads a board from one line of text and writes a solver result as another. Parse takes the two
 * leading numbers word by word, gives the rest to ParseRows, and has SortBoard build and check the
 * board; whichever step fails leaves its reason in error.
 */
#include "content/solver/BoardLine.h"

#include <charconv>
#include <limits>

namespace Vesmora {

namespace {

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

bool ParseInt(std::string_view text, int& value) {
  text = Trim(text);
  // std::from_chars takes a minus sign but no plus, so "+5" needs its sign removed first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  long long parsed = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  // The end check refuses a number with something after it: "3x" parses as 3 but stops before the
  // x.
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  if (parsed < std::numeric_limits<int>::min() || parsed > std::numeric_limits<int>::max()) return false;
  value = static_cast<int>(parsed);
  return true;
}

// Splits off the next white-space separated word.
std::string_view NextWord(std::string_view& text) {
  text = Trim(text);
  const auto end = text.find_first_of(" \t");
  const std::string_view word = text.substr(0, end);
  // At the end of the line the text becomes empty, so a further call returns an empty word, which
  // ParseInt refuses.
  text = end == std::string_view::npos ? std::string_view{} : text.substr(end);
  return word;
}

}  // namespace

bool BoardLine::ParseRows(std::string_view text, std::vector<std::vector<int>>& rows, std::string& error) {
  rows.clear();
  for (;;) {
    const auto semicolon = text.find(';');
    std::string_view piece = text.substr(0, semicolon);
    // The row is added before its piece is read, so "1,2;;3" gives three rows with the middle one
    // empty, and an empty text gives one empty row.
    std::vector<int>& row = rows.emplace_back();
    for (;;) {
      const auto comma = piece.find(',');
      const std::string_view item = piece.substr(0, comma);
      // A skipped item leaves no gap: "1,,2" gives two entries, not three.
      if (!Trim(item).empty()) {
        int value = 0;
        if (!ParseInt(item, value)) {
          error.assign(1, '"').append(Trim(item)).append("\" is not an integer");
          return false;
        }
        row.push_back(value);
      }
      if (comma == std::string_view::npos) break;
      piece.remove_prefix(comma + 1);
    }
    if (semicolon == std::string_view::npos) break;
    text.remove_prefix(semicolon + 1);
  }
  return true;
}

bool BoardLine::Parse(std::string_view line, CoverMode mode, SortBoard& board, std::string& error) {
  int height = 0;
  int tubes = 0;
  const std::string_view heightWord = NextWord(line);
  const std::string_view tubesWord = NextWord(line);
  if (!ParseInt(heightWord, height) || !ParseInt(tubesWord, tubes)) {
    error = "expected HEIGHT TUBES ROWS";
    return false;
  }
  if (tubes < 1 || tubes > SortBoard::kMaxTubes) {
    error = std::to_string(tubes) + " tubes is outside 1 to " + std::to_string(SortBoard::kMaxTubes);
    return false;
  }
  std::vector<std::vector<int>> rows;
  if (!ParseRows(Trim(line), rows, error)) return false;
  // Cleared because an empty error is the sign of success from here on; text left from an earlier
  // call would look like a failure.
  error.clear();
  // The caller's board is overwritten even when Problem() then refuses it, so its contents count
  // only if Parse returns true.
  board = SortBoard::FromRows(height, tubes, rows, mode, &error);
  if (error.empty()) error = board.Problem();
  return error.empty();
}

std::string BoardLine::Answer(const SolveResult& result) {
  switch (result.status) {
    case SolveStatus::Unsolvable: return "unsolvable";
    case SolveStatus::Unknown: return "unknown";
    case SolveStatus::Solvable: break;
  }
  // Two moves, tube 0 to 3 and then 1 to 0, give "solvable 2 0>3 1>0"; tubes count from 0, and a
  // board already won gives "solvable 0".
  std::string line = "solvable ";
  line += std::to_string(result.moves.size());
  for (const SortMove& move : result.moves) {
    line += ' ';
    line += std::to_string(move.from);
    line += '>';
    line += std::to_string(move.to);
  }
  return line;
}

}  // namespace Vesmora
