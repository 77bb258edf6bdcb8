/*
 * Passes the HUD camera's slide to the drag splitters, then switches the card list loader on and
 * off as the island is entered and left.
 */
#include "collection/CollectionHUDRefs.h"

#include "collection/CardListRowLoader.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"
#include "ui/DragSplitter.h"
#include "ui/HierarchyVisible.h"
#include "ui/MenuSlide.h"

ENGINE_TYPE(Corvane::CollectionHUDRefs, Corvane::HUDReferences);

namespace Corvane {

void CollectionHUDRefs::ReferencesSet() {
  // Once RefsSet is true a call changes nothing, so splitters added later get no target here.
  if (RefsSet) return;
  HUDReferences::ReferencesSet();
  // With no HUD camera this is an empty reference, which still overwrites each splitter's target.
  engine::Ref<MenuSlide> slide = HUDCamera ? HUDCamera->GetComponent<MenuSlide>() : engine::Ref<MenuSlide>();
  for (const auto& splitter : _dragSplitters)
    if (splitter) splitter->HorizontalTarget = slide;
}

// The callback fires last, so its subscribers find the loader already enabled.
void CollectionHUDRefs::OnEnterScene() {
  HUDReferences::OnEnterScene();
  if (_cardListRowLoader) _cardListRowLoader->SetEnabled(true);
  OnEnterSceneCallback();
}

// Subscribers run after the loader is disabled.
void CollectionHUDRefs::OnExitScene() {
  HUDReferences::OnExitScene();
  if (_cardListRowLoader) _cardListRowLoader->SetEnabled(false);
  OnExitSceneCallback();
}

}  // namespace Corvane
