// Plays the game through its console as a script would: starts the game binary with the given
// arguments (which should include --console), speaks to it over pipes (one command a line, one
// JSON answer a line) and wins LEVELS levels by taps on the tubes. Each board is read with
// `board`, solved here, and its moves are played as `tap` commands on the tubes; frames pass
// only through `advance`, so every frame the game steps is also presented. The level-won
// screen's Continue is tapped; a skin offer is closed, the coin bonus is claimed, the special
// level offered is skipped, as a player in a hurry does.
//
// Every 10 levels it prints the game process's resident memory and its peak so far (VmRSS and
// VmHWM from /proc/PID/status); at level 50 and at the end it also prints the memory's split
// from /proc/PID/smaps_rollup. Exits 1 when a level is not won or the game stops answering.
//
// Usage: console_player LEVELS GAME_BINARY GAME_ARGS...

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "content/solver/BallSortSolver.h"
#include "content/solver/SortBoard.h"

namespace {

using Json = nlohmann::json;
using SteadyClock = std::chrono::steady_clock;

// Tubes stand in one row (AreaCenter) or two (AreaTop, AreaBottom) under this node.
const std::string kBoard = "GamePanel/Center/";

// The game as a child process with its standard input and output on pipes.
class Game final {
 public:
  explicit Game(const std::vector<std::string>& argv) {
    int toChild[2], fromChild[2];
    if (pipe(toChild) != 0 || pipe(fromChild) != 0) Die("no pipes");
    pid_ = fork();
    if (pid_ < 0) Die("no fork");
    if (pid_ == 0) {
      dup2(toChild[0], STDIN_FILENO);
      dup2(fromChild[1], STDOUT_FILENO);
      close(toChild[1]);
      close(fromChild[0]);
      std::vector<char*> args;
      for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
      args.push_back(nullptr);
      execv(args[0], args.data());
      std::perror("console_player: exec");
      _exit(127);
    }
    close(toChild[0]);
    close(fromChild[1]);
    in_ = toChild[1];
    out_ = fromChild[0];
    signal(SIGPIPE, SIG_IGN);
  }

  ~Game() {
    if (in_ >= 0) {
      Send("quit");
      close(in_);
    }
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
    if (out_ >= 0) close(out_);
  }
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  int Pid() const { return pid_; }

  // Sends one command; the answer, or an exit with the command named when it is not "ok".
  Json Send(const std::string& line) {
    Json j = Try(line);
    if (j.value("ok", false) != true) Die("'" + line + "' answered " + j.dump());
    return j;
  }

  // Sends one command; the answer, "ok" or not.
  Json Try(const std::string& line) {
    const std::string text = line + "\n";
    if (write(in_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) Die("the game's input closed at: " + line);
    const std::string answer = ReadLine();
    if (answer.empty()) Die("no answer to: " + line);
    Json j = Json::parse(answer, nullptr, false);
    if (j.is_discarded() || !j.is_object()) Die("'" + line + "' answered " + answer);
    return j;
  }

  [[noreturn]] static void Die(const std::string& why) {
    std::fprintf(stderr, "console_player: %s\n", why.c_str());
    std::exit(1);
  }

 private:
  std::string ReadLine() {
    const auto deadline = SteadyClock::now() + std::chrono::seconds(120);
    for (;;) {
      const size_t nl = buffer_.find('\n');
      if (nl != std::string::npos) {
        std::string line = buffer_.substr(0, nl);
        buffer_.erase(0, nl + 1);
        return line;
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now()).count();
      pollfd p{out_, POLLIN, 0};
      if (left <= 0 || poll(&p, 1, static_cast<int>(left)) <= 0) return "";
      char chunk[65536];
      const ssize_t n = read(out_, chunk, sizeof chunk);
      if (n <= 0) return "";
      buffer_.append(chunk, static_cast<size_t>(n));
    }
  }

  pid_t pid_ = -1;
  int in_ = -1;
  int out_ = -1;
  std::string buffer_;
};

// "Name:   1234 kB" lines of a /proc file, in kB.
std::map<std::string, long> ProcKb(int pid, const char* file) {
  std::map<std::string, long> out;
  std::ifstream in("/proc/" + std::to_string(pid) + "/" + file);
  std::string line;
  while (std::getline(in, line)) {
    const size_t colon = line.find(':');
    if (colon == std::string::npos || line.find(" kB") == std::string::npos) continue;
    out[line.substr(0, colon)] = std::atol(line.c_str() + colon + 1);
  }
  return out;
}

double Mb(long kb) { return static_cast<double>(kb) / 1024.0; }

class Player final {
 public:
  explicit Player(Game& game) : game_(game) {}

  void WinLevel(int level) {
    level_ = level;
    Settle();
    FollowGuide();
    if (Won()) return;
    const Json board = game_.Send("board")["board"];
    const Vesmora::SortBoard sort = ReadBoard(board);
    if (std::string problem = sort.Problem(); !problem.empty()) Fail("board refused: " + problem);
    const Vesmora::SolveResult result = solver_.Solve(sort);
    if (result.status != Vesmora::SolveStatus::Solvable) Fail("no solution found");
    std::vector<std::string> paths;
    for (const Json& t : board["tubes"]) paths.push_back(TubePath(t["name"].get<std::string>()));
    for (const Vesmora::SortMove& m : result.moves) {
      Tap(paths.at(static_cast<size_t>(m.from)));
      Tap(paths.at(static_cast<size_t>(m.to)));
      Settle();
    }
    moves_ += static_cast<long>(result.moves.size());
    if (!Won()) Fail("every move played, but the board is not sorted");
  }

  // From the won board to the next level's board, through the level-won screen.
  void GoOn() {
    for (int i = 0; i < 40 && !Open("WinPanel"); ++i) game_.Send("advance 0.25");
    if (!Open("WinPanel")) Fail("the level-won screen did not open");
    const std::string cont = "WinPanel/Bottom/Continue";
    for (int i = 0; i < 80 && !Visible(cont); ++i) {
      TapIfShown("CollectionGetPanel", "CloseBtn");  // a skin won by level is offered
      TapIfShown("RewardDialog", "Receive");         // every few wins, a coin bonus
      game_.Send("advance 0.25");
    }
    if (!Visible(cont)) Fail("Continue never showed on the level-won screen");
    Tap(cont);
    game_.Send("advance 0.3");
    if (Open("WinPanel")) Fail("Continue did not close the level-won screen");
    if (Open("SPLevelStartPanel")) {
      TapIfShown("SPLevelStartPanel", "SkipBtn");
      game_.Send("advance 0.3");
    }
  }

  long Moves() const { return moves_; }

 private:
  [[noreturn]] void Fail(const std::string& why) {
    std::string open;
    const Json panels = game_.Try("panels");
    if (panels.contains("panels"))
      for (const Json& p : panels["panels"]) {
        open += ' ';
        open += p["name"].get<std::string>();
      }
    Game::Die("level " + std::to_string(level_) + ": " + why + " (open:" + open + ")");
  }

  bool Open(const std::string& panel) {
    const Json answer = game_.Send("panels");
    for (const Json& p : answer["panels"])
      if (p["name"] == panel) return true;
    return false;
  }

  bool Visible(const std::string& path) {
    const Json j = game_.Try("node " + path);
    return j.value("ok", false) == true && j["node"]["visible"] == true;
  }

  void Tap(const std::string& path) {
    const Json answer = game_.Try("tap " + path);
    if (answer.value("ok", false) != true) Fail("tap " + path + ": " + answer.dump());
    const Json hit = answer["hit"];
    if (!hit.is_string() || hit.get<std::string>().rfind(path, 0) != 0)
      Fail("the tap at " + path + " hit " + hit.dump());
  }

  void TapTube(const std::string& name) { Tap(TubePath(name)); }

  // The path of the tube named `name`, in whichever row it stands.
  std::string TubePath(const std::string& name) {
    const Json found = game_.Send("find " + name);
    for (const Json& path : found["paths"]) {
      const std::string p = path.get<std::string>();
      const size_t slash = p.find('/', kBoard.size());
      if (p.rfind(kBoard + "Area", 0) == 0 && slash != std::string::npos && p.substr(slash + 1) == name) return p;
    }
    Fail("no tube named " + name);
  }

  // The first level's guide darkens the board but for one tube and takes every other tap: the
  // player taps the tube it shows, step by step, until it closes.
  void FollowGuide() {
    // A new player's guide comes a moment after the first board.
    if (game_.Send("player")["player"].value("GuideId", -1) == 0)
      for (int i = 0; i < 12 && !Open("GuideUIPanel"); ++i) game_.Send("advance 0.25");
    for (int step = 0; step < 40 && Open("GuideUIPanel"); ++step) {
      const Json board = game_.Send("board");
      bool passed = false;
      for (const Json& t : board["board"]["tubes"]) {
        const std::string path = TubePath(t["name"].get<std::string>());
        const Json hit = game_.Send("tap " + path)["hit"];
        if (hit.is_string() && hit.get<std::string>().rfind(path, 0) == 0) {
          passed = true;
          break;
        }
      }
      if (!passed) Fail("the guide let no tube through");
      game_.Send("advance 0.5");
      Settle();
    }
  }

  void TapIfShown(const std::string& panel, const std::string& button) {
    if (!Open(panel)) return;
    const Json found = game_.Send("find " + button);
    for (const Json& path : found["paths"]) {
      const std::string p = path.get<std::string>();
      if (p.rfind(panel + "/", 0) == 0 && game_.Send("node " + p)["node"]["visible"] == true) {
        Tap(p);
        return;
      }
    }
  }

  // Frames pass until no ball is in flight.
  void Settle() {
    for (int i = 0; i < 40; ++i) {
      bool moving = false;
      const Json answer = game_.Send("board");
      for (const Json& t : answer["board"]["tubes"]) moving = moving || t["moving"] == true;
      if (!moving) return;
      game_.Send("advance 0.25");
    }
    Fail("the balls never came to rest");
  }

  bool Won() {
    const Json answer = game_.Send("board");
    for (const Json& t : answer["board"]["tubes"])
      if (t["done"] != true && !t["balls"].empty()) return false;
    return true;
  }

  // The tubes as the solver sees them: colours bottom first, capacity, and the run of covered
  // balls at the bottom of each tube.
  Vesmora::SortBoard ReadBoard(const Json& board) const {
    Vesmora::SortBoard sort;
    sort.height = 0;
    bool anyCover = false;
    for (const Json& t : board["tubes"]) {
      Vesmora::SortTube tube;
      tube.capacity = t["capacity"].get<int>();
      sort.height = std::max(sort.height, tube.capacity);
      bool coveredRun = true;
      for (const Json& b : t["balls"]) {
        tube.balls.push_back(b["color"].get<int>());
        const bool cover = b["cover"] == true;
        anyCover = anyCover || cover;
        coveredRun = coveredRun && cover;
        if (coveredRun) ++tube.covered;
      }
      sort.tubes.push_back(std::move(tube));
    }
    sort.mode = anyCover ? Vesmora::CoverMode::Hidden : Vesmora::CoverMode::Plain;
    return sort;
  }

  Game& game_;
  Vesmora::BallSortSolver solver_;
  int level_ = 0;
  long moves_ = 0;
};

void PrintSplit(int pid, const char* when) {
  std::map<std::string, long> r = ProcKb(pid, "smaps_rollup");
  std::printf("%s: Rss %.1f MB = anonymous %.1f + file-backed %.1f (shared %.1f, private %.1f)\n", when,
              Mb(r["Rss"]), Mb(r["Anonymous"]), Mb(r["Rss"] - r["Anonymous"]),
              Mb(r["Shared_Clean"] + r["Shared_Dirty"]), Mb(r["Private_Clean"] + r["Private_Dirty"]));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: console_player LEVELS GAME_BINARY GAME_ARGS...\n");
    return 2;
  }
  const int levels = std::atoi(argv[1]);
  if (levels <= 0 || levels > 10000) {
    std::fprintf(stderr, "console_player: LEVELS must be from 1 to 10000\n");
    return 2;
  }
  const auto start = SteadyClock::now();
  Game game(std::vector<std::string>(argv + 2, argv + argc));
  game.Send("advance 0.1");  // started and answering
  std::map<std::string, long> s = ProcKb(game.Pid(), "status");
  std::printf("after start-up: resident %.1f MB, peak %.1f MB\n", Mb(s["VmRSS"]), Mb(s["VmHWM"]));
  Player player(game);
  for (int won = 1; won <= levels; ++won) {
    player.WinLevel(won);
    if (won % 10 == 0 || won == levels) {
      s = ProcKb(game.Pid(), "status");
      std::printf("after %d levels: resident %.1f MB, peak %.1f MB\n", won, Mb(s["VmRSS"]), Mb(s["VmHWM"]));
      if (won == 50 || won == levels) PrintSplit(game.Pid(), ("split after " + std::to_string(won) + " levels").c_str());
      std::fflush(stdout);
    }
    if (won < levels) player.GoOn();
  }
  const double seconds = std::chrono::duration<double>(SteadyClock::now() - start).count();
  std::printf("levels won: %d (%ld moves) in %.0f s\n", levels, player.Moves(), seconds);
  return 0;
}
