#pragma once

#include <cstdint>

#include <boost/describe/enum.hpp>
#include "platform/json/JsonExtern.h"

namespace Corvane::Account {

// The kind of account a token or a conflict record belongs to.
enum class PersonaType : int32_t {
  Unknown = 0,
  Anonymous = 1,  // the anonymous account of this install
  External = 2,   // made from a platform social sign-in
  Account = 3,    // the publisher account (e-mail and password)
};
BOOST_DESCRIBE_ENUM(PersonaType, Unknown, Anonymous, External, Account)

// Which side of a conflict the player kept; not read by the machine.
enum class ConflictResolutionChoice : int32_t { Unknown = 0, Cloud = 1, Device = 2 };
BOOST_DESCRIBE_ENUM(ConflictResolutionChoice, Unknown, Cloud, Device)

}  // namespace Corvane::Account

namespace Corvane::Net {

enum class SocialAccountType : int32_t { Steam = 0, Google = 1, iOS = 2, Invalid = 3 };
BOOST_DESCRIBE_ENUM(SocialAccountType, Steam, Google, iOS, Invalid)

}  // namespace Corvane::Net

PLATFORM_JSON_EXTERN(Corvane::Account::PersonaType);
PLATFORM_JSON_EXTERN(Corvane::Net::SocialAccountType);
