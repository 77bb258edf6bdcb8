#pragma once

#include <string>

#include "platform/json/JsonSpec.h"

namespace Brennic::Platform::Sdk::Model {

// One failed item of a multi-account reply.
struct FailureMessage {
  std::string AccountID;
  std::string ErrorMessage;
};
BOOST_DESCRIBE_STRUCT(FailureMessage, (), (AccountID, ErrorMessage))

// A reply whose body is not used.
struct Ack {};
BOOST_DESCRIBE_STRUCT(Ack, (), ())

}  // namespace Brennic::Platform::Sdk::Model

PLATFORM_JSON_EXTERN(Brennic::Platform::Sdk::Model::Ack);
