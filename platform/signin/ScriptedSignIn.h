#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>

namespace platform::signin {

// How one platform sign-in ends.
enum class Outcome { Success, Cancel, Failure };

struct SignInResult {
  Outcome outcome = Outcome::Cancel;
  // The identity handed back on success: an id token, a player id or a
  // ticket, as the service gives. A secret where it is a token or ticket.
  std::string value;
  // Why it failed (no secret).
  std::string error;
  // Frames the sign-in takes before it answers (at least one).
  int32_t frames = 1;
};

// A stand-in for a platform sign-in service that is not on this machine
// (the mobile account sign-in, the iOS game service, the desktop store's
// tickets). Tests script its answers: each request takes the front result,
// and the last one stays and answers every later request. Unscripted, it
// answers Cancel. Thread-safe.
class ScriptedSignIn {
 public:
  // Replaces every result by this one.
  void Script(SignInResult result);
  // Queues one more result.
  void Then(SignInResult result);
  SignInResult Next();
  int32_t Requests() const;
  void Reset();

  // The three services of this build.
  static ScriptedSignIn& MobileAccount();
  static ScriptedSignIn& GameService();
  static ScriptedSignIn& DesktopStoreTickets();

 private:
  mutable std::mutex mu_;
  std::deque<SignInResult> results_;
  int32_t requests_ = 0;
};

}  // namespace platform::signin
