/*
 * Keeps a badge's count, its text and its active state in step.
 */
#include "ui/Notifier.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"

ENGINE_TYPE(Notifier, engine::Behaviour);

void Notifier::OnEnable() {
  if (notificationCount <= 0) {
    gameObject().SetActive(false);
    return;
  }
  ShowCount();
}

void Notifier::UpdateNotification() {
  // Saturates: a badge counted past the 32-bit range keeps its largest value.
  if (notificationCount < INT32_MAX) ++notificationCount;
  ShowCount();
  // Activated only after the count is raised, because OnEnable switches a badge with count 0 off
  // again.
  gameObject().SetActive(true);
}

void Notifier::ResetNotifier() {
  notificationCount = 0;
  gameObject().SetActive(false);
}

void Notifier::ShowCount() {
  if (_notificationText) _notificationText->SetText(std::to_string(notificationCount));
}
