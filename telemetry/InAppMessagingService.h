#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include <boost/describe/class.hpp>

#include "engine/Object.h"
#include "net/GatewayConfiguration.h"
#include "ui/DialogStack.h"

#include "ui/MessagePopUp.h"

namespace Corvane {

// Ties the device to the push-messaging service (dependency check, push
// token, topic subscription) and to the marketing-message service (enabled
// once per run, told which player uses the device, given the push token and
// the player's push opt-in). A dialog placed in a scene.
//
// The push opt-in is the integer under "NotificationSubscription" in the
// plain key/value store (not environment-prefixed; absent reads as 0); the
// first run stores 0 once the dependency check has answered. The marketing
// client is enabled at the first login, the first push token or in
// maintenance, whichever comes first.
//
// Threads: the dependency check answers on the push service's thread, which
// only sets flags in a record shared with this component; the main-thread
// set-up routine polls them once a frame and registers the push handlers
// there, so no worker thread ever reaches a component that may be gone.
// Everything else runs on the main thread.
class InAppMessagingService : public Tolvar::DialogStack::Dialog {
 public:
  static constexpr const char* NotificationTopic = "General";
  static constexpr const char* SubscriptionPreferenceKey = "NotificationSubscription";

  // Scene setting: the pop-up that Dismiss closes.
  engine::Ref<MessagePopUp> PopUp;
  // Where the gateway state is read (tests replace it).
  std::function<GatewayConfiguration::State()> GatewayState = &GatewayConfiguration::AppState;

  bool IsSubscribed() const;
  void SetIsSubscribed(bool value);

  void EnableAndChangeUser();
  engine::Routine EnableAndChangeUserRoutine();
  void HandleAccountLogin(const void* sender);
  void TogglePushNotification();
  void RegisterPushToken(const std::string& pushToken);
  // The dialog's own Dismiss stays beside the pop-up's.
  using Tolvar::DialogStack::Dialog::Dismiss;
  // Waits durationMs / 1000 seconds, then dismisses PopUp while `popUp` still
  // exists and is active and enabled.
  engine::Routine Dismiss(engine::Ref<MessagePopUp> popUp, float durationMs);

  bool MarketingEnabled() const { return _marketingEnabled; }
  const std::string& CurrentUserId() const { return _currentUserId; }
  // The dependency check answered "available" and the push handlers are registered.
  bool PushRegistered() const { return _pushRegistered; }

 protected:
  void Start() override;
  void OnDialogDestroy() override;

 private:
  // What the push service's thread writes.
  struct CheckAnswer {
    std::atomic<bool> done{false};
    std::atomic<bool> available{false};
  };

  engine::Routine MaintenanceCheck();
  engine::Routine PushSetup();
  void InitializePushMessaging();
  void OnTokenReceived(const std::string& token);
  void OnMessageReceived(const std::string& payload);
  static std::string StoredExternalId();

  bool _marketingEnabled = false;
  std::string _currentUserId;
  bool _pushRegistered = false;

  BOOST_DESCRIBE_CLASS(InAppMessagingService, (Tolvar::DialogStack::Dialog), (PopUp), (), ())
};

}  // namespace Corvane
