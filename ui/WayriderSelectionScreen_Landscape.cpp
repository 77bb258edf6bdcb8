/*
 * Runs the portrait screen's refresh unchanged and builds on its result. The base routine is
 * awaited first because it fills _currentWayriderResponse, and that response then decides whether
 * the deck area shows and which hero the tooltip describes. The scroll code is shared too: only
 * the point where the first scroll overshoots is computed differently here.
 */
#include "ui/WayriderSelectionScreen_Landscape.h"

#include "audio/UnownedWrVoPlayer.h"
#include "cards/view/CardLoadingLayoutItem.h"
#include "cards/view/WayriderSelectionInspectDialog.h"
#include "cards/view/WayriderTooltip.h"
#include "decks/WRDeckInspectDialog.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/animation/Animator.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TextGraphic.h"
#include "engine/ui/ToggleGroup.h"
#include "rewards/InfluenceMeter.h"
#include "store/StoreConfirmationDialog.h"
#include "ui/StandardDialogs.h"
#include "ui/ToggleBase.h"
#include "ui/WayriderSelectionDeckSlot.h"
#include "ui/WayriderSelectionRules.h"
#include "ui/WayriderSelectionSlot.h"
#include "ui/WayriderSelectionWrInfo.h"

ENGINE_TYPE(Corvane::WayriderSelectionScreen_Landscape, Corvane::WayriderSelectionScreen_Portrait);

namespace Corvane {

engine::Routine WayriderSelectionScreen_Landscape::UpdateUiRoutine(bool) {
  // The portrait refresh runs inside this one, so the next request (which
  // stops the refresh it finds running) stops both together.
  co_await PortraitUpdateUiRoutine(true);
  // The response stays empty until some refresh has found its hero. An empty one counts as not
  // owned, so the deck area hides and the tooltip is not touched.
  const bool owned = _currentWayriderResponse && _currentWayriderResponse->Owned;
  if (_deckContainer) _deckContainer->SetActive(owned);
  if (_wayriderTooltip && _currentWayriderResponse)
    _wayriderTooltip->ShowTooltip(_currentWayriderResponse->WayriderId, {});
}

// ScrollToTarget in the base class moves to this point first and then back to end. Since x is
// already end.x, only y swings past its goal and returns.
engine::Vector2 WayriderSelectionScreen_Landscape::GetBounceEndPosition(const engine::RectTransform& target,
                                                                        engine::Vector2 start,
                                                                        engine::Vector2 end) const {
  return {end.x, WayriderSelectionRules::BounceEnd(start.y, end.y, target.rect().y, _bounceDistancePercent)};
}

}  // namespace Corvane
