// vesmora-solve as a designer runs it: --help is the usage on standard output and exit 0; board
// lines get the answers the README lists.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace {

struct SolveRun {
  std::string out;
  int code = -1;
};

SolveRun Solve(const std::string& args, const std::string& input) {
  const std::string command = "printf '" + input + "' | " + std::string(VESMORA_BINARY_DIR) +
                              "/vesmora-solve " + args + " 2>/dev/null";
  SolveRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) run.out += buffer;
  const int status = pclose(pipe);
  run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

TEST(SolveTool, HelpIsTheUsageAndExitsZero) {
  const SolveRun help = Solve("--help", "");
  EXPECT_EQ(help.code, 0);
  EXPECT_EQ(help.out.rfind("usage: vesmora-solve", 0), 0u) << help.out;
  EXPECT_EQ(Solve("--no-such", "").code, 2);
}

TEST(SolveTool, EveryAnswerOfTheReadme) {
  // Two tubes of 4, reds and blues crossed, and an empty one; the same without room; a broken line.
  const SolveRun run = Solve("", "4 3 0,1;1,0;0,1;1,0\\n4 2 0,1;1,0;0,1;1,0\\n4 3 0,x\\n");
  EXPECT_EQ(run.code, 1) << "an invalid line makes the exit code 1";
  EXPECT_EQ(run.out.rfind("solvable ", 0), 0u) << run.out;
  EXPECT_NE(run.out.find("\nunsolvable\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\ninvalid\n"), std::string::npos) << run.out;
  EXPECT_EQ(Solve("--budget 1", "4 5 0,1,2;1,2,0;2,0,1;0,1,2\\n").out, "unknown\n");
}

}  // namespace
