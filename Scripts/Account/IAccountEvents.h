#pragma once

#include <functional>
#include <vector>

#include "Scripts/Account/AccountInfo.h"
#include "Scripts/Account/AccountOption.h"
#include "engine/Event.h"

namespace Corvane::Account {

// What menus reach of the account machine (CorvaneApp::Auth).
class IAuthAuthority {
 public:
  virtual ~IAuthAuthority() = default;
  virtual void LogOut() = 0;
  virtual void ShowAccount(bool showAccountLinking, const Scripts::User::AccountInfo& accountInfo) = 0;
};

// The machine's account notifications, as its states see them.
class IAccountEvents {
 public:
  using Listener = std::function<void()>;
  virtual ~IAccountEvents() = default;
  // Safe from any thread.
  virtual void AddAccountUpdated(const void* owner, Listener listener) = 0;
  virtual void RemoveAccountUpdated(const void* owner) = 0;
  virtual void OnAccountUpdated() = 0;
  virtual void GetAccountOptions(std::function<void(const std::vector<AccountOption>&)> callback) = 0;
};

}  // namespace Corvane::Account
