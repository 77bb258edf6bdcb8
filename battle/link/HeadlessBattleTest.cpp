#include "battle/link/HeadlessBattle.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/Application.h"

namespace Corvane {
namespace {

// A listener on 127.0.0.1 at a port of the system's choosing that never
// accepts: the kernel completes each connection and takes what the client
// sends, and nothing ever answers.
class SilentListener {
 public:
  SilentListener() {
    _fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    if (_fd < 0 || ::bind(_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(_fd, 8) != 0)
      return;
    socklen_t length = sizeof address;
    if (::getsockname(_fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
      _port = ntohs(address.sin_port);
  }
  ~SilentListener() {
    if (_fd >= 0) ::close(_fd);
  }
  SilentListener(const SilentListener&) = delete;
  SilentListener& operator=(const SilentListener&) = delete;

  int port() const { return _port; }

 private:
  int _fd = -1;
  int _port = 0;
};

// The answer deadline as the command line's variable sets it, in a
// development build (plain ws), for one test.
class AnswerDeadline {
 public:
  explicit AnswerDeadline(const char* seconds) {
    ::setenv("CORVANE_BATTLE_ANSWER_DEADLINE", seconds, 1);
    engine::Application::SetDevelopmentBuild(true);
  }
  ~AnswerDeadline() {
    engine::Application::SetDevelopmentBuild(false);
    ::unsetenv("CORVANE_BATTLE_ANSWER_DEADLINE");
  }
  AnswerDeadline(const AnswerDeadline&) = delete;
  AnswerDeadline& operator=(const AnswerDeadline&) = delete;
};

TEST(HeadlessBattleRunTest, AServerThatTakesTheConnectionAndNeverAnswersEndsTheRunAtTheAnswerDeadline) {
  SilentListener silent;
  ASSERT_NE(silent.port(), 0);
  const AnswerDeadline deadline("2");
  const std::string url = "ws://127.0.0.1:" + std::to_string(silent.port()) + "/battle";
  std::ostringstream out, err;
  const auto started = std::chrono::steady_clock::now();
  const int status = RunHeadlessBattle(url, out, err, {}, "", {});
  const auto took = std::chrono::steady_clock::now() - started;
  EXPECT_EQ(status, 1);
  EXPECT_EQ(out.str(), "") << "no summary";
  const std::string line = "battle: the battle server at " + url +
                           " sent nothing within 2 s of joining: it refuses the connection or takes it "
                           "without answering (is it a battle server?)\n";
  EXPECT_EQ(err.str().substr(0, line.size()), line) << err.str();
  EXPECT_LT(took, std::chrono::seconds(20)) << "not the run's whole deadline (60 s)";
}

// A deadline that is not whole seconds above 0 is refused before the run
// connects, naming the variable: not read as 0 s (a run that fails at once),
// as 1 s, or past 32 bits.
TEST(HeadlessBattleRunTest, ADeadlineThatIsNotWholeSecondsIsRefusedWithItsVariable) {
  SilentListener silent;
  ASSERT_NE(silent.port(), 0);
  const std::string url = "ws://127.0.0.1:" + std::to_string(silent.port()) + "/battle";
  for (const char* variable : {"CORVANE_BATTLE_ANSWER_DEADLINE", "CORVANE_BATTLE_DEADLINE"}) {
    for (const char* value : {"-5", "0", "abc", "1e308", "2s", " 2", "99999999999"}) {
      SCOPED_TRACE(std::string(variable) + "=" + value);
      ::setenv(variable, value, 1);
      std::ostringstream out, err;
      const auto started = std::chrono::steady_clock::now();
      const int status = RunHeadlessBattle(url, out, err, {}, "", {});
      ::unsetenv(variable);
      EXPECT_EQ(status, 2);
      EXPECT_EQ(out.str(), "");
      EXPECT_EQ(err.str(), "battle: " + std::string(variable) + " is '" + value +
                               "': expected whole seconds from 1 to 2147483647\n");
      EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1)) << "refused, not run";
    }
  }
}

}  // namespace
}  // namespace Corvane
