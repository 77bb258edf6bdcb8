/*
 * Answers sign-in requests from a queue filled by Script and Then; one mutex guards both the queue
 * and the request counter.
 */
#include "platform/signin/ScriptedSignIn.h"

namespace platform::signin {

void ScriptedSignIn::Script(SignInResult result) {
  std::lock_guard lock(mu_);
  results_.clear();
  results_.push_back(std::move(result));
}

void ScriptedSignIn::Then(SignInResult result) {
  std::lock_guard lock(mu_);
  results_.push_back(std::move(result));
}

SignInResult ScriptedSignIn::Next() {
  std::lock_guard lock(mu_);
  ++requests_;
  // An unscripted request still counts, though it leaves the queue untouched.
  if (results_.empty()) return SignInResult{};
  SignInResult front = results_.front();
  // With results A and B queued, three requests get A, B, B.
  if (results_.size() > 1) results_.pop_front();
  // Raises the copy only; the queued result keeps its scripted value.
  if (front.frames < 1) front.frames = 1;
  return front;
}

int32_t ScriptedSignIn::Requests() const {
  std::lock_guard lock(mu_);
  return requests_;
}

void ScriptedSignIn::Reset() {
  std::lock_guard lock(mu_);
  results_.clear();
  requests_ = 0;
}

ScriptedSignIn& ScriptedSignIn::MobileAccount() {
  static ScriptedSignIn service;
  return service;
}

ScriptedSignIn& ScriptedSignIn::GameService() {
  static ScriptedSignIn service;
  return service;
}

ScriptedSignIn& ScriptedSignIn::DesktopStoreTickets() {
  static ScriptedSignIn service;
  return service;
}

}  // namespace platform::signin
