/*
 * Renders a social error as one line, its code by name and its exception by message.
 */
#include "social/SocialSdkResponse.h"

#include "common/Format.h"

namespace Corvane::Net {

std::string SocialSdkError::ToString() const {
  std::string what = "null";
  // Rethrowing a null exception_ptr is undefined behaviour, so an absent fault keeps the text
  // "null".
  if (Fault) {
    try {
      std::rethrow_exception(Fault);
    } catch (const std::exception& e) {
      what = e.what();
    } catch (...) {
      what = "unknown exception";
    }
  }
  return Format("ErrorCode: {0}; Exception: {1}",
                ErrorCode == SocialSdkErrorCode::NOT_SUBSCRIBED ? "NOT_SUBSCRIBED" : "UNKNOWN_ERROR", what);
}

}  // namespace Corvane::Net
