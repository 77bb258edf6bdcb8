/*
 * Positions the two decks as mirrored offsets on the canvas and gives layout elements a height
 * that follows their width. StartUp waits for the app, takes over the board's tuning, subscribes
 * to the resolution monitor and places the decks once; after that each dimension change leads back
 * to UpdateLayout. OnDestroy takes the subscription back.
 */
#include "battle/scene/UILayout.h"

#include <algorithm>

#include "battle/board/BoardPreferences.h"
#include "common/App.h"
#include "common/DynamicRef.h"
#include "common/Preferences.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

ENGINE_TYPE(Corvane::UILayout, engine::Behaviour);
ENGINE_TYPE(Corvane::VerticalAspectRatioLayoutGroup, engine::Behaviour);
ENGINE_TYPE(Corvane::iPhoneXBattleSceneAdjuster, engine::Behaviour);

namespace Corvane {

void UILayout::Start() { StartCoroutine(StartUp()); }

engine::Routine UILayout::StartUp() {
  // The preferences are read only after this wait; when the board tuning is found there, it
  // overwrites the fractions set in the scene.
  co_await Tolvar::App::IsDoneStartingChildren();
  // The board's layout tuning, when the game carries one, places the decks.
  if (engine::Ref<Tolvar::App> app = Tolvar::App::Instance(); app && app->Preferences)
    if (engine::Ref<BoardLayoutPreferences> prefs =
            app->Preferences->GetPreference<BoardLayoutPreferences>()) {
      DeckLandscapeLayout = prefs->DeckLandscapeLayout;
      DeckPortraitLayout = prefs->DeckPortraitLayout;
    }
  if (!_resolutionMonitor) _resolutionMonitor = DynamicRef<>::FindByType<ResolutionMonitor>();
  if (_resolutionMonitor) _resolutionMonitor->OnDimensionsChanged.Add(this, &UILayout::OnDimensionsChanged);
  if (!_mainCanvas) _mainCanvas = gameObject().GetComponent<engine::RectTransform>();
  // The subscription only reports later changes, so the first placement is made here; without a
  // monitor it uses the portrait rule.
  UpdateLayout(_resolutionMonitor ? _resolutionMonitor->CurrentOrientation()
                                  : ResolutionMonitor::Orientation::Any);
}

void UILayout::OnDimensionsChanged() {
  if (_resolutionMonitor) UpdateLayout(_resolutionMonitor->CurrentOrientation());
}

void UILayout::UpdateLayout(ResolutionMonitor::Orientation orientation) {
  if (!_mainCanvas) return;
  const engine::Rect r = _mainCanvas->rect();
  engine::Vector2 local{0.0f, r.height * DeckPortraitLayout};
  if (orientation == ResolutionMonitor::Orientation::Landscape) local = {r.width * DeckLandscapeLayout, 0.0f};
  if (_deck) _deck->SetAnchoredPosition(local);
  // The opponent's deck gets the negated offset, so one fraction moves both decks symmetrically
  // about their anchors.
  if (_opponentDeck) _opponentDeck->SetAnchoredPosition({-local.x, -local.y});
}

void UILayout::OnDestroy() {
  if (_resolutionMonitor)
    _resolutionMonitor->OnDimensionsChanged.Remove(this, &UILayout::OnDimensionsChanged);
  _resolutionMonitor = {};
}

float VerticalAspectRatioLayoutGroup::PreferredHeight(float width, float aspectRatio, float maxHeight) {
  const float height = aspectRatio * width;
  // A limit of 0 or below means no cap: width 200 at ratio 1.5 gives 300, or 250 under a limit of
  // 250.
  return maxHeight > 0.0f ? std::min(height, maxHeight) : height;
}

// The height comes from the width alone, so a repeated call after only the height changed sets the
// same value again.
void VerticalAspectRatioLayoutGroup::OnRectTransformDimensionsChange() {
  auto rect = gameObject().GetComponent<engine::RectTransform>();
  auto element = gameObject().GetComponent<engine::LayoutElement>();
  if (rect && element)
    element->SetPreferredHeight(PreferredHeight(rect->rect().width, _aspectRatio, _maxHeight));
}

}  // namespace Corvane
