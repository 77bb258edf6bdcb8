/*
 * Instantiates a hero-power widget under the handler, places it for its side and orientation, and
 * remembers it for later show and hide calls. AssignCurrentAuraUI has to find an IAuraUI on a copy
 * before UpdateAuraUIDisplay has any effect.
 */
#include "battle/scene/AuraUIHandler.h"

#include <functional>

#include "battle/scene/AuraWidgets.h"
#include "common/SceneOverrides.h"
#include "common/Wayrider.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"

ENGINE_TYPE(Corvane::AuraUIHandler, engine::Behaviour);

namespace Corvane {
namespace {

IAuraUI* FindWidget(const engine::GameObject& g) {
  IAuraUI* found = nullptr;
  // Each visit overwrites found, so the true returned on a match has to end the walk; otherwise a
  // later component of another kind would reset it to null.
  g.VisitComponents([&](engine::Component& c) {
    found = dynamic_cast<IAuraUI*>(&c);
    return found != nullptr;
  });
  return found;
}

void SetLayerTree(engine::Transform& root, int32_t layer) {
  root.gameObject().SetLayer(layer);
  for (int32_t i = 0; i < root.childCount(); ++i) SetLayerTree(root.GetChild(i), layer);
}

}  // namespace

engine::Ref<engine::GameObject> AuraUIHandler::AssignCurrentAuraUI(const engine::GameObject& widgetTemplate,
                                                                   const WayriderInfo& wrInfo, bool isLocal,
                                                                   bool shouldDisplayAuraObject) {
  engine::Ref<engine::GameObject> copy = engine::Instantiate(widgetTemplate, &transform());
  if (!copy) return {};
  const AuraTweaks::Side side = isLocal ? wrInfo.AuraSetup.Local() : wrInfo.AuraSetup.Remote();
  const AuraTweaks::At& at = Tolvar::SceneOverrides::IsLandscapeMode() ? side.Landscape : side.Portrait;
  copy->transform().SetLocalPosition(at.Position);
  copy->transform().SetLocalScale(at.Scale);
  IAuraUI* widget = FindWidget(*copy);
  if (!widget) return copy;
  // Covers derived widgets such as TarvikAuraUI too. Player must be set before this call, because
  // Bind skips the subscription for a null side.
  if (auto* halder = dynamic_cast<HalderAuraUI*>(widget)) halder->Bind(Player, isLocal);
  if (auto container = widget->AuraContainer()) {
    container->gameObject().SetActive(shouldDisplayAuraObject);
    SetLayerTree(container->transform(), gameObject().layer());
  }
  CurrAuraUI = widget;
  _widget = copy;
  return copy;
}

void AuraUIHandler::UpdateAuraUIDisplay(bool shouldDisplayAuraObject) {
  // CurrAuraUI is a raw pointer into the widget's object, so the reference to that object is
  // tested along with it.
  if (!_widget || !CurrAuraUI) return;
  if (auto container = CurrAuraUI->AuraContainer())
    container->gameObject().SetActive(shouldDisplayAuraObject);
}

}  // namespace Corvane
