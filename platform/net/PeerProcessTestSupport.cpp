/*
 * Starts a Python script as a child process and ties its life to a PeerProcess object through two
 * pipes. The constructor spawns it, then reads the child's standard output until a line such as
 * "PORT 40123" gives the port that Url builds on. Stop ends the child by closing its input,
 * waiting, and killing its process group. A constructor that throws runs no destructor, so each
 * failure from the spawn onwards calls Stop before it throws.
 */
#include "platform/net/PeerProcessTestSupport.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

namespace platform::net::test {
namespace {

using Clock = std::chrono::steady_clock;

// Debian's interpreter, which has python3-websockets (scripts/setup installs
// both); another Python on the PATH may lack it.
constexpr const char* kPython = "/usr/bin/python3";

std::string ScriptPath() {
  const char* source = std::getenv("CORVANE_SOURCE_DIR");
  if (source == nullptr || *source == '\0') {
    throw std::runtime_error(
        "CORVANE_SOURCE_DIR is not set: it names the source folder, where "
        "platform/net/independent_peer.py is");
  }
  return std::string(source) + "/platform/net/independent_peer.py";
}

// The test's environment without the variables that would point Debian's
// Python at another installation's modules.
std::vector<std::string> PeerEnvironment() {
  std::vector<std::string> out;
  for (char** e = environ; e != nullptr && *e != nullptr; ++e) {
    if (std::string_view(*e).starts_with("PYTHON")) continue;
    out.emplace_back(*e);
  }
  return out;
}

std::string ErrnoText(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

}  // namespace

PeerProcess::PeerProcess(const std::string& mode, std::chrono::milliseconds ready) {
  const std::string script = ScriptPath();
  if (access(kPython, X_OK) != 0) {
    throw std::runtime_error(std::string(kPython) + " is missing: run scripts/setup");
  }
  int in[2];
  int out[2];
  // Close-on-exec keeps the raw pipe ends out of the child; the dup2 actions below make copies
  // without that flag. Were the child to inherit the write end of its own input, that input would
  // never end.
  if (pipe2(in, O_CLOEXEC) != 0) throw std::runtime_error(ErrnoText("pipe2"));
  if (pipe2(out, O_CLOEXEC) != 0) {
    close(in[0]);
    close(in[1]);
    throw std::runtime_error(ErrnoText("pipe2"));
  }

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  // A group of its own, so that what the peer starts (nginx) ends with it.
  posix_spawnattr_setpgroup(&attr, 0);
  // Blocked and ignored signals are inherited across exec, so the mask is emptied and the three
  // signals below get their default action, whatever the test process has set.
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attr, &none);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  sigaddset(&defaults, SIGTERM);
  sigaddset(&defaults, SIGINT);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  std::vector<std::string> args = {kPython, script, mode};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> env = PeerEnvironment();
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  const int spawned = posix_spawn(&pid_, kPython, &actions, &attr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  // The child's ends must be closed here: with out[1] still open in this process, read would not
  // see the end of output when the child exits.
  close(in[0]);
  close(out[1]);
  input_ = in[1];
  output_ = out[0];
  // posix_spawn returns the error number, hence strerror(spawned) rather than errno. The pipe ends
  // are already in the members, so Stop closes them; pid_ is -1, so it kills nothing.
  if (spawned != 0) {
    pid_ = -1;
    Stop();
    throw std::runtime_error(std::string("cannot start the peer: ") + std::strerror(spawned));
  }

  // "PORT <n>\n", within `ready`.
  std::string line;
  const auto deadline = Clock::now() + ready;
  std::string problem;
  // The line may arrive in pieces, so it is collected until the newline. Each round recomputes the
  // time left, which keeps interrupted or partial reads from extending the deadline.
  while (problem.empty() && line.find('\n') == std::string::npos) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) {
      problem = "did not listen within " + std::to_string(ready.count()) + " ms";
      break;
    }
    pollfd p{output_, POLLIN, 0};
    const int polled = poll(&p, 1, static_cast<int>(left.count()));
    if (polled < 0 && errno == EINTR) continue;
    if (polled < 0) {
      problem = ErrnoText("poll");
      break;
    }
    if (polled == 0) continue;
    char buffer[256];
    const ssize_t n = read(output_, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      problem = "exited before it listened (its error output is above)";
      break;
    }
    line.append(buffer, static_cast<std::size_t>(n));
    if (line.size() > 1024) problem = "wrote no port line";
  }
  if (problem.empty()) {
    const std::string_view first = std::string_view(line).substr(0, line.find('\n'));
    constexpr std::string_view kPrefix = "PORT ";
    // strtol stops at the newline and gives 0 when no digits follow, which the range check rejects
    // together with numbers above 65535.
    const long port =
        first.starts_with(kPrefix) ? std::strtol(first.data() + kPrefix.size(), nullptr, 10) : 0;
    if (port > 0 && port <= 65535) {
      port_ = static_cast<uint16_t>(port);
    } else {
      problem = "wrote \"" + std::string(first) + "\" instead of its port";
    }
  }
  if (!problem.empty()) {
    Stop();
    throw std::runtime_error("peer \"" + mode + "\" " + problem);
  }
}

PeerProcess::~PeerProcess() { Stop(); }

std::string PeerProcess::Url(const std::string& scheme, const std::string& path) const {
  return scheme + "://127.0.0.1:" + std::to_string(port_) + path;
}

// Can be called again: each descriptor and the pid become -1 once dealt with.
void PeerProcess::Stop() {
  if (input_ >= 0) close(std::exchange(input_, -1));
  if (pid_ > 0) {
    // Waits without reaping, so that the group's id stays the peer's until
    // the group is killed below.
    const auto deadline = Clock::now() + std::chrono::seconds(2);
    siginfo_t info{};
    while (Clock::now() < deadline) {
      // With WNOHANG, waitid also succeeds while the child still runs and then leaves si_pid at 0,
      // so this field tells the two cases apart.
      info.si_pid = 0;
      if (waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) != 0 && errno != EINTR) {
        break;
      }
      if (info.si_pid == pid_) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The negative number addresses the whole group. The signal is sent even when the peer has
    // exited, for children it left behind.
    kill(-pid_, SIGKILL);
    while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
  }
  if (output_ >= 0) close(std::exchange(output_, -1));
}

}  // namespace platform::net::test
