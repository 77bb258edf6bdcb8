#pragma once

#include <string>

namespace Corvane::Scripts::User {

// The player an account dialog is about, as the menus know them.
struct AccountInfo {
  std::string UniquePlayerName;
  std::string PlayerId;
};

}  // namespace Corvane::Scripts::User
