// Runs a command a number of times and prints the median wall time and the median CPU time (user
// and system, from the kernel's own accounting) in milliseconds: "WALL CPU". The command's standard
// output goes to /dev/null, or with --stdout to FILE, made anew for each run.
// Usage: run_timed RUNS [--stdout FILE] COMMAND [ARGUMENT...]
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

double milliseconds(const timeval& t) {
  return t.tv_sec * 1e3 + t.tv_usec / 1e3;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// One run; false when the command could not be run or did not succeed.
bool runOnce(char** command, const char* output, double& wall, double& cpu) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    const int fd = open(output, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || dup2(fd, STDOUT_FILENO) < 0) _exit(127);
    close(fd);
    execvp(command[0], command);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child) return false;
  wall =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  cpu = milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  int first = 2;
  const char* output = "/dev/null";
  if (argc > 3 && std::strcmp(argv[2], "--stdout") == 0) {
    output = argv[3];
    first = 4;
  }
  const int runs = argc > 1 ? std::atoi(argv[1]) : 0;
  if (runs < 1 || first >= argc) {
    std::fprintf(stderr, "usage: run_timed RUNS [--stdout FILE] COMMAND [ARGUMENT...]\n");
    return 2;
  }
  std::vector<double> walls, cpus;
  for (int i = 0; i < runs; ++i) {
    double wall = 0, cpu = 0;
    if (!runOnce(argv + first, output, wall, cpu)) {
      std::fprintf(stderr, "run_timed: %s failed\n", argv[first]);
      return 1;
    }
    walls.push_back(wall);
    cpus.push_back(cpu);
  }
  std::printf("%.2f %.2f\n", median(walls), median(cpus));
  return 0;
}
