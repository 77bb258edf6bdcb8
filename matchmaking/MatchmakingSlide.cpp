/*
 * Moves two groups of panels at different moments: a coroutine begun in Start snaps four of them
 * out one frame later, and ShowAfterRewards slides six others in when it is called. The two lists
 * name different fields, so neither undoes the other. A null panel is skipped in both. The touch
 * flag is kept here and passed on to the hero model root if there is one.
 */
#include "matchmaking/MatchmakingSlide.h"

#include "battle/scene/hero/WayriderRoot.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "engine/routine/Waits.h"
#include "engine/ui/RectTransform.h"
#include "matchmaking/ArenaIntroPreferences.h"
#include "ui/SlideUI.h"
#include "ui/WayriderModelSwap.h"

ENGINE_TYPE(Corvane::MatchmakingSlide, engine::Behaviour);
ENGINE_TYPE(Corvane::ArenaIntroPreferences, Tolvar::PrefScriptableObject);

namespace Corvane {

WayriderModelSwap* MatchmakingSlide::ChangeDeck() { return WayriderModelSwap::Instance(); }

engine::Ref<WayriderRoot> MatchmakingSlide::ModelRoot() {
  WayriderModelSwap* view = ChangeDeck();
  return view ? view->Root() : engine::Ref<WayriderRoot>();
}

void MatchmakingSlide::SetWayriderColliderEnabled(bool enabled) {
  _wayriderCollider = enabled;
  // The flag is stored before this lookup, so WayriderColliderEnabled reports it even when no root
  // is found.
  if (engine::Ref<WayriderRoot> root = ModelRoot()) root->SetRotationActive(enabled);
}

void MatchmakingSlide::Start() { StartCoroutine(HideOnCreation()); }

engine::Routine MatchmakingSlide::HideOnCreation() {
  co_await engine::NextFrame{};
  for (const engine::Ref<SlideUI>& panel : {_loading, _tips, _backButton, _matchmakingTitle})
    if (panel) panel->Hide(true, false);
}

void MatchmakingSlide::SetHUDRefs(const engine::Ref<engine::GameObject>&,
                                  const engine::Ref<engine::GameObject>& bottom) {
  // A null bottom clears the field, and ShowAfterRewards then skips it.
  _bottomHUD = bottom ? bottom->GetComponent<SlideUI>() : engine::Ref<SlideUI>();
}

void MatchmakingSlide::ShowAfterRewards() {
  for (const engine::Ref<SlideUI>& panel :
       {_deckSelect, _playButton, _topMenu, _gameModeSelect, _bottomHUD, _events})
    if (panel) panel->Show(false, false);
}

}  // namespace Corvane
