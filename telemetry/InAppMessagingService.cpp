/*
 * Drives the push and marketing clients from three triggers: an account login, a received push
 * token and the gateway entering maintenance. All three lead to EnableAndChangeUser, where
 * _marketingEnabled and _currentUserId keep repeated triggers from repeating client calls. Start
 * launches two independent routines, one that watches the gateway and one that waits for the
 * dependency check; push handlers are added only after the latter succeeds.
 */
#include "telemetry/InAppMessagingService.h"

#include "Scripts/User/AuthAndLogin.h"
#include "engine/PlayerPrefs.h"
#include "engine/TypeRegistration.h"
#include "engine/routine/Waits.h"
#include "platform/analytics/HostedAnalytics.h"
#include "platform/push/PushMessaging.h"
#include "ui/MessagePopUp.h"

ENGINE_TYPE(Corvane::InAppMessagingService, Tolvar::DialogStack::Dialog);

namespace Corvane {

using platform::analytics::HostedAnalytics;
using platform::push::DependencyStatus;
using platform::push::PushMessaging;

std::string InAppMessagingService::StoredExternalId() {
  // An empty result means that no player id is stored; both enabling paths test for it.
  return engine::PlayerPrefs::GetString("external_player_id", "");
}

bool InAppMessagingService::IsSubscribed() const {
  return engine::PlayerPrefs::GetInt(SubscriptionPreferenceKey, 0) != 0;
}

void InAppMessagingService::SetIsSubscribed(bool value) {
  engine::PlayerPrefs::SetInt(SubscriptionPreferenceKey, value ? 1 : 0);
}

void InAppMessagingService::Start() {
  AuthAndLogin::AccountLoginEvent.Add(this, &InAppMessagingService::HandleAccountLogin);
  StartCoroutine(MaintenanceCheck());
  StartCoroutine(PushSetup());
}

// Drops every handler bound to this object, since the push service and the login event are shared
// and outlive the dialog.
void InAppMessagingService::OnDialogDestroy() {
  PushMessaging::Instance().TokenReceived.RemoveAll(this);
  PushMessaging::Instance().MessageReceived.RemoveAll(this);
  AuthAndLogin::AccountLoginEvent.RemoveAll(this);
}

engine::Routine InAppMessagingService::MaintenanceCheck() {
  for (;;) {
    // Calling an empty std::function throws, so a cleared GatewayState falls back to the
    // application's state.
    const GatewayConfiguration::State state =
        GatewayState ? GatewayState() : GatewayConfiguration::AppState();
    if (state == GatewayConfiguration::State::Normal) co_return;
    if (state == GatewayConfiguration::State::Maintenance) {
      EnableAndChangeUser();
      co_return;
    }
    // Any other state is undecided: look again next frame. Normal and Maintenance both end the
    // routine for good.
    co_await engine::NextFrame{};
  }
}

engine::Routine InAppMessagingService::PushSetup() {
  // Held jointly by this routine and the callback, so the record remains valid for a late answer
  // even if the routine has been destroyed.
  auto answer = std::make_shared<CheckAnswer>();
  // The answer may come on the service's thread: it writes only the shared record.
  PushMessaging::Instance().CheckAndFixDependenciesAsync([answer](DependencyStatus status) {
    // Stored before done: the loop reads available only once it has seen done, so it cannot
    // mistake the initial false for an answer.
    answer->available.store(status == DependencyStatus::Available);
    answer->done.store(true);
  });
  while (!answer->done.load()) co_await engine::NextFrame{};
  if (answer->available.load()) InitializePushMessaging();
  // Runs whatever the answer was, and only when the key is absent, so a stored opt-in of 1
  // survives a restart.
  if (!engine::PlayerPrefs::HasKey(SubscriptionPreferenceKey)) SetIsSubscribed(false);
}

void InAppMessagingService::InitializePushMessaging() {
  PushMessaging& push = PushMessaging::Instance();
  push.TokenReceived.Add(this, &InAppMessagingService::OnTokenReceived);
  push.MessageReceived.Add(this, &InAppMessagingService::OnMessageReceived);
  _pushRegistered = true;
}

void InAppMessagingService::EnableAndChangeUser() {
  if (!_marketingEnabled) {
    HostedAnalytics::Instance().EnableMarketing();
    _marketingEnabled = true;
  }
  const std::string id = StoredExternalId();
  // Marketing stays enabled without a user when no id is stored. With p1 current, another login as
  // p1 stops here, while p2 goes on to switch.
  if (id.empty() || id == _currentUserId) return;
  _currentUserId = id;
  HostedAnalytics::Instance().ChangeMarketingUser(id);
}

engine::Routine InAppMessagingService::EnableAndChangeUserRoutine() {
  if (!_marketingEnabled) {
    HostedAnalytics::Instance().EnableMarketing();
    _marketingEnabled = true;
  }
  co_await engine::NextFrame{};
  for (;;) {
    const std::string id = StoredExternalId();
    if (id.empty()) {
      // Unlike the plain form, which gives up on an empty id, this one keeps polling until an id
      // appears.
      co_await engine::NextFrame{};
      continue;
    }
    if (id == _currentUserId) co_return;
    HostedAnalytics::Instance().ChangeMarketingUser(id);
    _currentUserId = id;
    co_await engine::NextFrame{};
    co_return;
  }
}

void InAppMessagingService::HandleAccountLogin(const void*) { EnableAndChangeUser(); }

void InAppMessagingService::RegisterPushToken(const std::string& pushToken) {
  // Enables the client, and selects the user if an id is known, before the token is handed over.
  EnableAndChangeUser();
  HostedAnalytics::Instance().RegisterPushToken(pushToken);
}

void InAppMessagingService::OnTokenReceived(const std::string& token) { RegisterPushToken(token); }

// Messages are shown by the services themselves.
void InAppMessagingService::OnMessageReceived(const std::string&) {}

void InAppMessagingService::TogglePushNotification() {
  // Read once, so that the topic, the marketing flag and the stored value all flip from the same
  // starting state.
  const bool subscribed = IsSubscribed();
  if (subscribed) {
    PushMessaging::Instance().UnsubscribeAsync(NotificationTopic);
    HostedAnalytics::Instance().SetPushSubscription(false);
  } else {
    PushMessaging::Instance().SubscribeAsync(NotificationTopic);
    HostedAnalytics::Instance().SetPushSubscription(true);
  }
  SetIsSubscribed(!subscribed);
}

engine::Routine InAppMessagingService::Dismiss(engine::Ref<MessagePopUp> popUp, float durationMs) {
  // Milliseconds to seconds: 2500 waits 2.5 s. The pop-up may be closed or destroyed meanwhile,
  // hence the checks after the wait.
  co_await engine::Seconds{durationMs / 1000.0f};
  if (popUp && popUp->isActiveAndEnabled() && PopUp) PopUp->Dismiss();
}

}  // namespace Corvane
