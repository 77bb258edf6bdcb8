#pragma once

// The account machine's sign-in, settling, dialog and logout handlers; the
// linking handlers are in Scripts/User/AccountLinking.

#include "Scripts/Account/AccountSignals.h"
#include "Scripts/Account/AccountStates.h"
#include "Scripts/Auth/Fsm/AuthFsm.h"

namespace Corvane::Account {

template <class TState, class TSignal>
using AccountHandler = ::Corvane::Auth::Fsm::AuthFsm::TypedHandler<TState, TSignal>;

#define CORVANE_ACCOUNT_HANDLER(StateT, SignalT)                            \
  class StateT##_##SignalT final : public AccountHandler<StateT, SignalT> { \
   public:                                                                  \
    engine::Routine Handle(std::shared_ptr<SignalT> signal) override;       \
    using AccountHandler<StateT, SignalT>::Handle;                          \
  };

CORVANE_ACCOUNT_HANDLER(Startup, AuthSocial)
CORVANE_ACCOUNT_HANDLER(Startup, AuthFromSaved)
CORVANE_ACCOUNT_HANDLER(Startup, AuthZhet)
CORVANE_ACCOUNT_HANDLER(Startup, AuthAnon)
CORVANE_ACCOUNT_HANDLER(Authed, UpdateAccount)
CORVANE_ACCOUNT_HANDLER(Authed, ShowLinkDialog)
CORVANE_ACCOUNT_HANDLER(Authed, ShowAccountInfoDialog)
CORVANE_ACCOUNT_HANDLER(Authed, GetAccountOptions)
CORVANE_ACCOUNT_HANDLER(Base, LogoutRequested)
CORVANE_ACCOUNT_HANDLER(Anonymous, LogoutRequested)

}  // namespace Corvane::Account
