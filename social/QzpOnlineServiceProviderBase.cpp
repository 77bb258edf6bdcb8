/*
 * Sorts a captured failure by rethrowing it and catching by type, which gives RunWithRetry its
 * retry decision and BuildError its error code.
 */
#include "social/QzpOnlineServiceProviderBase.h"

namespace Corvane::Net::Brennic {

bool QzpOnlineServiceProviderBase::IsRetriable(const std::exception_ptr& e) {
  try {
    if (e) std::rethrow_exception(e);
  } catch (const ::Brennic::Platform::Sdk::Exceptions::PlatformException& p) {
    return p.Retriable;
  } catch (...) {
  }
  // A null pointer and an exception outside the PlatformException family both end here, so neither
  // is retried.
  return false;
}

SocialSdkError QzpOnlineServiceProviderBase::ErrorOf(const std::exception_ptr& e) {
  SocialSdkError error;
  error.Fault = e;
  try {
    if (e) std::rethrow_exception(e);
  } catch (const InvalidChannelSubscriptionException&) {
    error.ErrorCode = SocialSdkErrorCode::NOT_SUBSCRIBED;
  } catch (...) {
  }
  return error;
}

}  // namespace Corvane::Net::Brennic
