#pragma once

#include <string>

namespace Corvane::Account {

// One sign-in kind of the account and whether it is linked.
struct AccountOption {
  std::string AccountName;  // "zhet" or "googletoken"
  bool AccountLinked = false;
};

}  // namespace Corvane::Account
