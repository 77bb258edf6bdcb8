/*
 * Runs two separate displays for a battle: an inspect dialog for one battle object, and a column
 * of tooltips beside a hand card. Both open only while _isActive is set, and HideAllTooltips takes
 * both down. The column is filled by the InHand routine, which places it and, if its top passes
 * the screen's top, hands it to ScrollTooltip; CleanUpInHand must stop both routines before a new
 * column starts. The replaced descriptions live in one static map shared by all instances, emptied
 * when an inspector awakes or is destroyed.
 */
#include "cards/view/CardInspect.h"

#include <algorithm>

#include "battle/protocol/BBVariables.h"
#include "battle/state/ClientCard.h"
#include "battle/state/TooltipModel.h"
#include "cards/view/BattleModeContext.h"
#include "cards/view/BlackboardReads.h"
#include "cards/view/CardDetail.h"
#include "cards/view/CardFaceTexts.h"
#include "cards/view/CardInspectPreferences.h"
#include "cards/view/InspectBuilder.h"
#include "cards/view/InspectUtils.h"
#include "cards/view/InspectViewDialog.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/routine/Waits.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"

namespace Corvane {

std::map<int32_t, std::string>& CardInspect::Map() {
  static std::map<int32_t, std::string> map;
  return map;
}

// The pointer leads into the map: it holds until the entry is forgotten or the map is cleared, and
// SetModifiedDescription changes the text behind it.
const std::string* CardInspect::ModifiedDescription(int32_t livingId) {
  auto it = Map().find(livingId);
  return it == Map().end() ? nullptr : &it->second;
}

// The first text wins: adding "A" and then "B" for id 7 leaves "A", while SetModifiedDescription
// with "B" would replace it.
void CardInspect::AddModifiedDescription(int32_t livingId, std::string text) {
  Map().emplace(livingId, std::move(text));
}

void CardInspect::SetModifiedDescription(int32_t livingId, std::string text) {
  Map().insert_or_assign(livingId, std::move(text));
}

void CardInspect::ClearModifiedDescriptions() { Map().clear(); }

void CardInspect::ForgetModifiedDescription(int32_t livingId) { Map().erase(livingId); }

void CardInspect::Awake() { Map().clear(); }

// The flag is set last because HideAllTooltips returns at once when it is set; set earlier, the
// dialog and the column would stay open.
void CardInspect::OnDestroy() {
  Map().clear();
  HideAllTooltips();
  _destroyed = true;
}

void CardInspect::SetCanShowInspect(bool allowed) {
  _isActive = allowed;
  if (!allowed) HideAllTooltips();
}

void CardInspect::DisableInspect() {
  _isActive = false;
  HideAllTooltips();
}

void CardInspect::HideAllTooltips() {
  if (_destroyed) return;
  CleanUpCardInspect();
  CleanUpInHand();
}

// Safe to call with nothing shown. The routines are stopped before the children are destroyed, so
// that neither goes on filling or moving the column. Counting down keeps the remaining indices
// valid as children go.
void CardInspect::CleanUpInHand() {
  if (_inHandCoroutine) StopCoroutine(_inHandCoroutine);
  if (_scrollCoroutine) StopCoroutine(_scrollCoroutine);
  _inHandCoroutine = {};
  _scrollCoroutine = {};
  if (!_tooltipRoot) return;
  for (int32_t i = _tooltipRoot->childCount() - 1; i >= 0; --i)
    engine::Destroy(engine::Ref<engine::Object>(&_tooltipRoot->GetChild(i).gameObject()));
}

// The old column goes even when the new one is refused, so a call while inspecting is forbidden
// still clears the screen.
void CardInspect::InspectCardInHand(std::shared_ptr<ClientCard> clientCard, engine::Vector3 worldPosition,
                                    engine::Ref<CardDetail> view) {
  CleanUpInHand();
  if (!_isActive || !_tooltipRoot || !isActiveAndEnabled()) return;
  _inHandCoroutine = StartCoroutine(InHand(std::move(clientCard), worldPosition, std::move(view)));
  if (_inHandCoroutine && _inHandCoroutine.done()) _inHandCoroutine = {};
}

engine::Routine CardInspect::InHand(std::shared_ptr<ClientCard> clientCard, engine::Vector3 worldPosition,
                                    engine::Ref<CardDetail> view) {
  const CardInspectPreferences& tuning = CardInspectPreferences::Active();
  TooltipRecords tips;
  // A card without variables, or without tooltips in them, gives an empty list; the column can
  // still show the created-by line.
  if (clientCard && clientCard->BBVariables)
    tips = BlackboardReads::Tooltips(clientCard->BBVariables.get()).value_or(TooltipRecords{});
  engine::Ref<engine::RectTransform> rect = _tooltipRoot->gameObject().GetComponent<engine::RectTransform>();
  // The pivot decides how the column grows around its position: equally up and down when centred,
  // only upwards with the pivot at the bottom.
  if (rect)
    rect->SetPivot(tuning.InHandVerticalCentering ? engine::Vector2{0.5f, 0.5f}
                                                  : engine::Vector2{0.5f, 0.0f});
  // Parks the column far from the card while it fills over several frames; it gets its real place
  // only once its content is complete.
  _tooltipRoot->SetPosition({0.0f, 10000.0f, 0.0f});
  engine::Routine build = InspectUtils::CreateTooltips(tips, _tooltipRoot, nullptr, nullptr, true);
  co_await build;
  if (view && _createdByTemplate) {
    if (std::optional<std::string> createdBy = view->CreatedByText(); createdBy && !createdBy->empty()) {
      engine::Ref<engine::GameObject> line =
          engine::Instantiate(*_createdByTemplate, _tooltipRoot.get(), false);
      if (line) {
        line->SetActive(true);
        if (auto text = line->GetComponentInChildren<engine::TextGraphic>(true))
          text->SetText(CardFaceTexts::ForDisplay(*createdBy, view->TolvarID(), "created by"));
      }
      co_await engine::NextFrame();
    }
  }
  // The root may have gone during the waits above.
  if (!_tooltipRoot) co_return;
  // Without a canvas the column stands at a fixed offset: with the default offset, a card at (1,
  // 0, -4) puts it at (1, 0, -1.75).
  const engine::Vector3 beside =
      BattleCanvas ? InspectUtils::GetAdjustedTooltipInHandPosition(worldPosition, *BattleCanvas)
                   : worldPosition + tuning.InHandTooltipOffset;
  _tooltipRoot->SetPosition(beside);
  engine::Vector3 corner = beside;
  if (rect) {
    // The layout must be rebuilt now, or the corners would still be those from before the new
    // lines. Corner 1 is the top left one.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    corner = rect->GetWorldCorners()[1];
  }
  if (_lastTipPos) _lastTipPos->SetPosition(corner);
  if (!MainCamera) co_return;
  // The screen's top edge is taken at the column's own height, since under a perspective camera it
  // depends on the distance.
  const float distance = MainCamera->transform().position().y - corner.y;
  const engine::Vector3 top = MainCamera->ViewportToWorldPoint({0.5f, 1.0f, distance});
  if (_topOfScreen) _topOfScreen->SetPosition(top);
  // A column that fits stays beside the card and never scrolls.
  if (corner.z <= top.z) co_return;
  // With the corner at z 5, the screen's top at 3.35 and a padding of 0.35, the overflow is 2: the
  // column first shows 2 lower, then ScrollTooltip gets a delta of -2 and moves it up by 2, back
  // to its place beside the card.
  const float overflow = corner.z - top.z + tuning.InHandPreviewBottomPadding;
  engine::Vector3 shown = beside;
  shown.z -= overflow;
  _tooltipRoot->SetPosition(shown);
  _scrollCoroutine =
      StartCoroutine(ScrollTooltip(shown, -overflow, tuning.InHandDelayBeforeScrolling,
                                   tuning.InHandDelayAfterScrolling, tuning.InHandTimeToScroll));
}

// The delta is subtracted from z, so a negative one moves the column up first. The loop has no end
// of its own: it runs until CleanUpInHand stops it or the root is gone.
engine::Routine CardInspect::ScrollTooltip(engine::Vector3 start, float delta, float delayBefore,
                                           float delayAfter, float time) {
  for (;;) {
    co_await engine::Seconds{delayBefore};
    engine::Vector3 end = start;
    end.z -= delta;
    const float begin = engine::Time::time;
    float fraction = 0.0f;
    while (fraction < 1.0f && _tooltipRoot) {
      // A time of zero or less jumps to the end in one step, which also avoids dividing by zero.
      fraction = time > 0.0f ? std::clamp((engine::Time::time - begin) / time, 0.0f, 1.0f) : 1.0f;
      _tooltipRoot->SetPosition(start + (end - start) * fraction);
      if (fraction < 1.0f) co_await engine::NextFrame();
    }
    if (!_tooltipRoot) co_return;
    _tooltipRoot->SetPosition(end);
    co_await engine::Seconds{delayAfter};
    // Back the other way, and so on until the in-hand inspect ends.
    start = end;
    delta = -delta;
  }
}

// An id of -1 means that no object is being inspected.
void CardInspect::CleanUpCardInspect() {
  if (_cardInspectView) _cardInspectView->Dismiss();
  _cardInspectView = {};
  _inspectingLivingId = -1;
}

engine::Routine CardInspect::ShowInspect(std::shared_ptr<BBVariables> variables, bool ownerIsLocalPlayer) {
  if (!variables) co_return;
  auto ctx = std::make_shared<BattleModeContext>(std::move(variables), ownerIsLocalPlayer);
  co_await ShowInspect(ctx);
}

engine::Routine CardInspect::ShowInspect(std::shared_ptr<BattleModeContext> ctx) {
  // A refused request returns before the clean-up, so a dialog that is already open stays open.
  if (!_isActive || !BattleStarted || !ctx) co_return;
  CleanUpCardInspect();
  // Set before the dialog exists, so InspectingLivingId already names the object while the dialog
  // is opening.
  _inspectingLivingId = ctx->LivingId;
  engine::Ref<CardInspect> self(this);
  // Named first: g++ 12 destroys a capturing lambda made inside a co_await
  // expression twice (engine/routine/Routine.h).
  std::function<void(engine::Ref<InspectViewDialog>)> keep = [self](engine::Ref<InspectViewDialog> dialog) {
    if (self) self->_cardInspectView = dialog;
  };
  std::shared_ptr<IInspectContext> recipe = InspectBuilder::BattleModeCardInspect(ctx);
  co_await InspectViewDialog::OpenRoutine(recipe, keep, false);
}

}  // namespace Corvane

ENGINE_TYPE(Corvane::CardInspect, engine::Behaviour);
