/*
 * Gives the island's drag splitters the MenuSlide on the HUD camera's object as their horizontal
 * target.
 */
#include "decks/DeckFeedHUDRefs.h"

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

ENGINE_TYPE(Corvane::DeckFeedHUDRefs, Corvane::HUDReferences);

namespace Corvane {

void DeckFeedHUDRefs::ReferencesSet() {
  // Tested before the base call, so a call after the references are set leaves the splitters'
  // targets alone.
  if (RefsSet) return;
  HUDReferences::ReferencesSet();
  // Without a camera the slide is a null reference, and the splitters get that as their target.
  engine::Ref<MenuSlide> slide = HUDCamera ? HUDCamera->GetComponent<MenuSlide>() : engine::Ref<MenuSlide>();
  for (const auto& splitter : DragSplitters)
    if (splitter) splitter->HorizontalTarget = slide;
}

}  // namespace Corvane
