// Running one program of the typesetting chain: fork and exec with an argument vector, in its own
// process group, killed with all its children at a deadline or when the caller gives up.
#pragma once

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace zuviver {

struct ProgramRun {
  std::string program;            // a path to the executable
  std::vector<std::string> args;  // after the program's name
  std::vector<std::string> env;   // the whole environment, NAME=value
  std::string folder;             // the working folder
  std::string output;             // standard output and error go to this file
  std::chrono::steady_clock::time_point deadline;
  const std::atomic<bool>* cancel = nullptr;  // set from another thread or a signal handler
};

enum class RunEnd { Exited, Signalled, TimedOut, Cancelled, StartFailed };

struct RunResult {
  RunEnd end = RunEnd::StartFailed;
  int status = 0;  // the exit status, or the signal
  int error = 0;   // errno when it could not start
};

RunResult runProgram(const ProgramRun& run);

// The executable a name stands for: itself when it holds a slash, else the first of that name
// on PATH. Empty when there is none that can be run.
std::optional<std::string> findProgram(const std::string& name);

}  // namespace zuviver
