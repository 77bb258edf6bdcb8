/*
 * Gives each kind of realtime failure its own type, so a handler can pick one out while a handler
 * for PlatformException still receives them all. The constructors fix both the message and the
 * retry flag. A missing channel or user, a malformed message and a fatal status are final;
 * timeout, unauthorized, unavailable and unready may be tried again.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform_sdk/Exceptions/PlatformException.h"

namespace Brennic::Platform::Sdk::Exceptions {

// Errors of the realtime service.
class PubsubChannelNotFoundException : public PlatformException {
 public:
  explicit PubsubChannelNotFoundException(const std::string& channel)
      : PlatformException(false, "PUBSUB CHANNEL NOT FOUND: " + channel) {}
};

class PubsubFatalException : public PlatformException {
 public:
  // Without an error text the message simply ends at the colon: status 7 gives "PUBSUB FATAL
  // EXCEPTION 7:".
  PubsubFatalException(int32_t status, const std::optional<std::string>& error)
      : PlatformException(false, "PUBSUB FATAL EXCEPTION " + std::to_string(status) + ":" + error.value_or("")),
        Status(status) {}
  // Kept beside the message so that handlers need not parse the number out of it.
  int32_t Status;
};

class PubsubMalformedMessageException : public PlatformException {
 public:
  explicit PubsubMalformedMessageException(const std::string& message)
      : PlatformException(false, "PUBSUB MESSAGE MALFORMED: " + message) {}
};

class PubsubTimeoutException : public PlatformException {
 public:
  PubsubTimeoutException() : PlatformException(true, "PUBSUB TIMEOUT") {}
};

class PubsubUnauthorizedException : public PlatformException {
 public:
  PubsubUnauthorizedException() : PlatformException(true, "PUBSUB UNAUTHORIZED") {}
};

class PubsubUnavailableException : public PlatformException {
 public:
  PubsubUnavailableException() : PlatformException(true, "PUBSUB UNAVAILABLE") {}
};

class PubsubUnreadyException : public PlatformException {
 public:
  PubsubUnreadyException() : PlatformException(true, "PUBSUB NOT YET INITIALIZED") {}
};

class PubsubUserNotFoundException : public PlatformException {
 public:
  explicit PubsubUserNotFoundException(const std::string& accountID)
      : PlatformException(false, "PUBSUB USER NOT FOUND: ACCOUNT ID " + accountID) {}
};

}  // namespace Brennic::Platform::Sdk::Exceptions
