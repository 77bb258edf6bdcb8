#pragma once

#include <cstdint>
#include <string>

#include "platform/json/JsonSpec.h"

namespace Brennic::Platform::Sdk::Model {

// The platform's error body.
struct HttpError {
  int32_t code = 0;
  int32_t grpcCode = 0;
  std::string error;

  static constexpr const char* SENDER_AND_RECEIVER_MUST_BE_DIFFERENT = "SENDER AND RECEIVER MUST BE DIFFERENT";
  static constexpr const char* FRIEND_LIMIT_REACHED = "FRIEND LIMIT REACHED";
  static constexpr const char* FRIENDSHIP_ALREADY_EXISTS = "FRIENDSHIP ALREADY EXISTS";

  friend bool operator==(const HttpError&, const HttpError&) = default;
};
BOOST_DESCRIBE_STRUCT(HttpError, (), (code, grpcCode, error))

}  // namespace Brennic::Platform::Sdk::Model
