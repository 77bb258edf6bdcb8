#include "matchmaking/MatchmakingSlide.h"

#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "engine/routine/Waits.h"
#include "engine/ui/RectTransform.h"
#include "matchmaking/ArenaIntroPreferences.h"
#include "ui/SlideUI.h"

ENGINE_TYPE(Corvane::MatchmakingSlide, engine::Behaviour);
ENGINE_TYPE(Corvane::ArenaIntroPreferences, Tolvar::PrefScriptableObject);

namespace Corvane {

void MatchmakingSlide::Start() { StartCoroutine(HideOnCreation()); }

engine::Routine MatchmakingSlide::HideOnCreation() {
  co_await engine::NextFrame{};
  for (const engine::Ref<SlideUI>& panel : {_loading, _tips, _backButton, _matchmakingTitle})
    if (panel) panel->Hide(true, false);
}

void MatchmakingSlide::SetHUDRefs(const engine::Ref<engine::GameObject>&,
                                  const engine::Ref<engine::GameObject>& bottom) {
  _bottomHUD = bottom ? bottom->GetComponent<SlideUI>() : engine::Ref<SlideUI>();
}

void MatchmakingSlide::ShowAfterRewards() {
  for (const engine::Ref<SlideUI>& panel :
       {_deckSelect, _playButton, _topMenu, _gameModeSelect, _bottomHUD, _events})
    if (panel) panel->Show(false, false);
}

}  // namespace Corvane
