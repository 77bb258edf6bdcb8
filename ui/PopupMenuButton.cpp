/*
 * Switches a popup, its dimmer and the root menu on and off; the overloads that take a flag leave
 * the root menu as it is.
 */
#include "ui/PopupMenuButton.h"

#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"

ENGINE_TYPE(PopupMenuButton, engine::Behaviour);

namespace {
// References left unset are skipped, so a popup without a dimmer or root menu works too.
void SetActive(const engine::Ref<engine::GameObject>& g, bool on) {
  if (g) g->SetActive(on);
}
}  // namespace

void PopupMenuButton::OpenPopupMenu(bool enableDimmer) {
  SetActive(_dimmer, enableDimmer);
  SetActive(_popupMenuObject, true);
}

void PopupMenuButton::OpenPopupMenu() {
  SetActive(_rootMenuObject, false);
  SetActive(_dimmer, true);
  SetActive(_popupMenuObject, true);
}

void PopupMenuButton::ClosePopupMenu() {
  SetActive(_popupMenuObject, false);
  SetActive(_dimmer, false);
  SetActive(_rootMenuObject, true);
}

void PopupMenuButton::ClosePopupMenu(bool enableDimmer) {
  SetActive(_popupMenuObject, false);
  SetActive(_dimmer, enableDimmer);
}
