#pragma once

#include <cstdint>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/ui/TextGraphic.h"

// A numeric badge: active exactly while its count is above 0, showing the
// count. Main thread only.
class Notifier : public engine::Behaviour {
 public:
  engine::Ref<engine::TextGraphic> _notificationText;
  int32_t notificationCount = 0;

  // Adds one, shows the count and activates the badge.
  void UpdateNotification();
  // Count 0; the badge deactivates.
  void ResetNotifier();

 protected:
  // Stays active only with a count above 0, and then shows it.
  void OnEnable() override;

 private:
  void ShowCount();

  BOOST_DESCRIBE_CLASS(Notifier, (engine::Behaviour), (_notificationText, notificationCount), (), ())
};
