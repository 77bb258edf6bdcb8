/*
 * Formats failed checks and sends them to the application log, and does nothing when a check
 * holds. The two specialised assertions test their own condition, build their message only on
 * failure and end in Assert, which adds the call site through Construct.
 */
#include "Scripts/Auth/Fsm/AuthLog.h"

#include "common/Format.h"
#include "common/Log.h"

namespace Corvane::Auth::Fsm {

void AuthLog::Assert(bool that, std::string_view msg, CallSite where) {
  if (!that) Tolvar::Log::Assert(false, Construct(msg, where));
}

void AuthLog::AssertFull(std::string_view subject, std::string_view msg, CallSite where) {
  // The call site must be handed on, because the default argument would be evaluated here and name
  // this function.
  if (subject.empty()) Assert(false, "String null or empty! msg:" + std::string(msg), where);
}

void AuthLog::AssertAreEqual(std::string_view received, std::string_view expected, std::string_view msg,
                             CallSite where) {
  if (received != expected) {
    Assert(false, Corvane::Format("received:{0}, expected:{1} msg:{2}", received, expected, msg), where);
  }
}

std::string AuthLog::Construct(std::string_view msg, const CallSite& where) {
  return Corvane::Format("AUTH:{0}: {1} ({2}#{3})", where.function_name(), msg, where.file_name(),
                         static_cast<int32_t>(where.line()));
}

}  // namespace Corvane::Auth::Fsm
