// fork and exec of one program with a time limit; nothing between fork and exec but calls that
// are safe in a child of a threaded process.
#include "ProgramRun.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <thread>

namespace zuviver {

namespace {

bool runnable(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
         ::access(path.c_str(), X_OK) == 0;
}

// No file a run writes may grow beyond this: a text that ships pages in a loop fills no disk.
constexpr rlim_t MaxFileBytes = rlim_t(512) << 20;

std::vector<char*> pointers(const std::vector<std::string>& strings) {
  std::vector<char*> out;
  out.reserve(strings.size() + 1);
  for (const std::string& s : strings) out.push_back(const_cast<char*>(s.c_str()));
  out.push_back(nullptr);
  return out;
}

[[noreturn]] void childFails(int reportFd) {
  const int error = errno;
  [[maybe_unused]] const ssize_t written = ::write(reportFd, &error, sizeof error);
  ::_exit(127);
}

void runChild(const char* program, char* const* argv, char* const* envp, const char* folder, int in,
              int out, int reportFd) {
  ::setpgid(0, 0);
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  for (int sig : {SIGPIPE, SIGINT, SIGTERM, SIGQUIT, SIGHUP, SIGXFSZ}) ::signal(sig, SIG_DFL);
  if (::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 || ::dup2(out, 2) < 0) childFails(reportFd);
  if (::chdir(folder) != 0) childFails(reportFd);
  const rlimit size{MaxFileBytes, MaxFileBytes};
  ::setrlimit(RLIMIT_FSIZE, &size);
  const rlimit noCore{0, 0};
  ::setrlimit(RLIMIT_CORE, &noCore);
  // Only the three standard streams and the report pipe (closed by exec) go on.
  if (reportFd > 3) ::dup2(reportFd, 3);
  ::close_range(4, ~0U, 0);
  ::fcntl(3, F_SETFD, FD_CLOEXEC);
  ::execve(program, argv, envp);
  childFails(3);
}

// Kills the group and everything left in it once the leader has ended or must end.
void killGroup(pid_t pid) {
  ::kill(-pid, SIGKILL);
}

}  // namespace

RunResult runProgram(const ProgramRun& run) {
  RunResult result;
  std::vector<std::string> argvStrings{run.program};
  argvStrings.insert(argvStrings.end(), run.args.begin(), run.args.end());
  const std::vector<char*> argv = pointers(argvStrings);
  const std::vector<char*> envp = pointers(run.env);
  const std::string outputPath = run.folder + "/" + run.output;

  const int in = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  const int out = ::open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  int report[2] = {-1, -1};
  if (in < 0 || out < 0 || ::pipe2(report, O_CLOEXEC) != 0) {
    result.error = errno;
    for (int fd : {in, out}) {
      if (fd >= 0) ::close(fd);
    }
    return result;
  }
  const pid_t pid = ::fork();
  if (pid == 0) {
    runChild(argv[0], argv.data(), envp.data(), run.folder.c_str(), in, out, report[1]);
  }
  const int forkError = errno;
  ::close(in);
  ::close(out);
  ::close(report[1]);
  if (pid < 0) {
    ::close(report[0]);
    result.error = forkError;
    return result;
  }
  ::setpgid(pid, pid);  // the child does so too; whichever comes first

  int childError = 0;
  ssize_t got;
  do {
    got = ::read(report[0], &childError, sizeof childError);
  } while (got < 0 && errno == EINTR);
  ::close(report[0]);
  if (got == sizeof childError) {
    ::waitpid(pid, nullptr, 0);
    result.error = childError;
    return result;
  }

  // The leader is waited for without reaping it, so that its group cannot be taken by another
  // process before the group is killed.
  for (;;) {
    siginfo_t info{};
    if (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
        info.si_pid == pid) {
      killGroup(pid);
      int status = 0;
      ::waitpid(pid, &status, 0);
      if (WIFEXITED(status)) {
        result.end = RunEnd::Exited;
        result.status = WEXITSTATUS(status);
      } else {
        result.end = RunEnd::Signalled;
        result.status = WTERMSIG(status);
      }
      return result;
    }
    const bool cancelled = run.cancel && run.cancel->load();
    if (cancelled || std::chrono::steady_clock::now() >= run.deadline) {
      killGroup(pid);
      ::waitpid(pid, nullptr, 0);
      result.end = cancelled ? RunEnd::Cancelled : RunEnd::TimedOut;
      return result;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(4));
  }
}

std::optional<std::string> findProgram(const std::string& name) {
  if (name.empty()) return std::nullopt;
  if (name.find('/') != std::string::npos) {
    if (runnable(name)) return name;
    return std::nullopt;
  }
  const char* path = std::getenv("PATH");
  const std::string folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
  for (size_t start = 0; start <= folders.size();) {
    size_t end = folders.find(':', start);
    if (end == std::string::npos) end = folders.size();
    const std::string folder = end > start ? folders.substr(start, end - start) : ".";
    const std::string candidate = folder + "/" + name;
    if (runnable(candidate)) return candidate;
    start = end + 1;
  }
  return std::nullopt;
}

}  // namespace zuviver
