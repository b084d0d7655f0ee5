#pragma once
// Runs the game binary (or any command) the way the end-to-end tests need: its exit status and
// what it printed.

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace VoidriftTest {

struct CommandRun {
  int Status = -1;  // the exit status, or -1 when the command did not exit normally
  std::string Output;
};

// Standard output only; append " 2>&1" to the command to read standard error too.
inline CommandRun RunCommand(const std::string& command) {
  CommandRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 512> buffer{};
  while (fgets(buffer.data(), buffer.size(), pipe)) run.Output += buffer.data();
  const int raw = pclose(pipe);
  run.Status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return run;
}

inline CommandRun RunGame(const std::string& arguments) {
  return RunCommand(std::string(VOIDRIFT_BINARY) + " " + arguments);
}

}  // namespace VoidriftTest
