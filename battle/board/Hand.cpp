/*
 * Keeps the cards of a hand, places their views and turns a touch into the drag of one card.
 * _cards and _views are parallel lists, where a view may be empty, and adding or removing a card
 * ends in UpdateCardPositions, which spreads the views over the layout made for the present count.
 * A touch runs from OnPointerDown through DragStep to OnPointerUp: _activeCard is the card being
 * considered, _draggedCard the one in the drag, and _inactiveCard the last one refused. The
 * methods for input roles and glows walk the same two lists.
 */
#include "battle/board/Hand.h"

#include <algorithm>
#include <string>

#include <boost/json/parse.hpp>

#include "app/ResolutionMonitor.h"
#include "battle/board/Player.h"
#include "battle/board/SpringFollow.h"
#include "battle/input/CardInputBehaviour.h"
#include "battle/state/ClientCard.h"
#include "battle/state/ClientPlayer.h"
#include "cards/view/CardBehaviour.h"
#include "cards/view/CardDetail.h"
#include "cards/view/CardTweaker.h"
#include "cards/view/TrickCard.h"
#include "common/App.h"
#include "common/DynamicRef.h"
#include "common/Log.h"
#include "engine/Camera.h"
#include "engine/DataAsset.h"
#include "engine/FieldTable.h"
#include "engine/GameObject.h"
#include "engine/RegularFile.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/EventData.h"

namespace Corvane {

namespace {
using Layout = HandLayoutTweaker::Wrapper;

bool InHandZone(const ClientCard& card) { return card.Location() == SharedConstants::CardLocation::Hand; }

// Slot i of a layout, or none when the layout is too short.
bool HasSlot(const Layout& layout, int i) {
  return i >= 0 && static_cast<size_t>(i) < layout.Positions.size() &&
         static_cast<size_t>(i) < layout.Rotations.size();
}
}  // namespace

engine::Ref<HandLayoutTweaker> HandLayoutTweaker::Active() {
  // An active tweaker that is not a hand layout fails the cast, and this asset then serves itself.
  if (auto variant = OrientationTweaker::Active().as<HandLayoutTweaker>()) return variant;
  return engine::Ref<HandLayoutTweaker>(this, cell());
}

// Gives a fully read layout or an empty reference with the reason in error. Success leaves error
// untouched, so callers should test the reference and not the text.
engine::Ref<HandLayoutTweaker> HandLayoutTweaker::Load(const std::string& path, std::string& error) {
  constexpr std::uintmax_t kMaxBytes = 1 << 20;
  engine::RegularFile::Error readError;
  std::optional<std::string> text = engine::RegularFile::ReadAll(path, {kMaxBytes}, &readError);
  if (!text) {
    error = readError.text;
    return {};
  }
  boost::system::error_code ec;
  // With an error code passed in, bad syntax is reported through ec instead of being thrown. A
  // valid document such as [1, 2] leaves ec clear and is turned down by the object test.
  boost::json::value doc = boost::json::parse(*text, ec);
  if (ec || !doc.is_object()) {
    error = path + " is not a JSON object" + (ec ? " (" + ec.message() + ")" : "");
    return {};
  }
  engine::Ref<HandLayoutTweaker> asset = engine::DataAsset::CreateInstance<HandLayoutTweaker>();
  for (const auto& member : doc.as_object()) {
    const engine::FieldResult r = engine::FieldTable::Set(*asset, member.key(), member.value());
    if (r.ok()) continue;
    error =
        path + ": " + (r.kind == engine::FieldResult::Kind::Unknown ? "no field '" + r.field + "'" : r.error);
    // The first bad field discards the asset, so nobody gets a mixture of file values and
    // defaults.
    engine::Object::DestroyImmediate(asset);
    return {};
  }
  return asset;
}

const HandLayoutTweaker* Hand::Preferences() const { return _prefs ? _prefs->Active().get() : nullptr; }

// The index is the number of cards less one: Locations[4] is the layout for five cards, which is
// why the message adds one back. Callers that can do without a layout pass false to avoid the
// assertion.
const Layout* Hand::LayoutAt(int index, bool assertMissing) const {
  const HandLayoutTweaker* prefs = Preferences();
  const bool ok = prefs && index >= 0 && static_cast<size_t>(index) < prefs->Locations.size();
  if (!ok && assertMissing)
    Tolvar::Log::Assert(false, "Hand was not prepared to handle " + std::to_string(index + 1) + " cards");
  return ok ? &prefs->Locations[static_cast<size_t>(index)] : nullptr;
}

const Layout* Hand::GetTransformForCardsInHand() const {
  const int n = Count();
  if (n <= 0) {
    Tolvar::Log::Assert(false, "Hand was not prepared to handle 0 cards");
    return nullptr;
  }
  return LayoutAt(n - 1, true);
}

const Layout* Hand::GetHandPreferencesForHandSize(int count) const {
  // The count is that of the cards already held, so this picks the layout with room for one more:
  // 4 gives Locations[4], made for five. A full hand stays on the last layout.
  return LayoutAt(std::min(count, kMaxLayout - 1), true);
}

engine::Quaternion Hand::HandRotation() const { return transform().rotation(); }

engine::Ref<CardBehaviour> Hand::ViewOf(const ClientCard& card) const {
  for (size_t i = 0; i < _cards.size(); ++i)
    if (_cards[i].get() == &card) return _views[i];
  return {};
}

void Hand::PlaceAt(CardBehaviour& view, engine::Vector3 position, engine::Quaternion rotation,
                   bool moveOverTime, bool hasFactor) {
  // The home position is recorded even when the view only springs there later, so a card sent home
  // meanwhile goes to its new slot.
  view.SetHomePosition(position, rotation);
  view.SwitchCardFrame(true, true, false, false);
  auto spring = view.gameObject().GetComponent<SpringFollow>();
  if (moveOverTime && spring) {
    spring->MoveTo(position, rotation, false, hasFactor, nullptr);
  } else {
    // A spring still in motion would otherwise pull the view away from the place set next.
    if (spring) spring->HaltMovement();
    view.transform().SetPositionAndRotation(position, rotation);
  }
}

void Hand::UpdateCardPositions(bool moveOverTime, bool hasFactor, bool flipCards) {
  if (_cards.empty()) return;
  const Layout* layout = GetTransformForCardsInHand();
  if (!layout) return;  // asserted: the cards keep their places
  engine::Quaternion base = HandRotation();
  if (flipCards) base = base * engine::Quaternion::AngleAxis(180.0f, engine::Vector3::forward());
  // Slots are counted apart from cards, so a card without a view or outside the hand zone leaves
  // no gap. If the second of three cards is skipped, the third takes slot 1, though the layout is
  // still the one for Count().
  int slot = 0;
  for (size_t c = 0; c < _cards.size(); ++c) {
    CardBehaviour* view = _views[c].get();
    if (!view || !InHandZone(*_cards[c])) continue;
    if (!HasSlot(*layout, slot)) break;
    PlaceAt(*view, transform().TransformPoint(layout->Positions[static_cast<size_t>(slot)]),
            base * layout->Rotations[static_cast<size_t>(slot)], moveOverTime, hasFactor);
    ++slot;
  }
}

void Hand::AddACardToHand(const std::shared_ptr<ClientCard>& card, engine::Ref<CardBehaviour> view,
                          bool flipCard) {
  if (!card) return;
  // ViewOf finds nothing for a card held without a view, so the list itself is searched too.
  if (ViewOf(*card) || std::find(_cards.begin(), _cards.end(), card) != _cards.end()) {
    Tolvar::Log::Warn("Hand", "A card already in the hand was added again");
    return;
  }
  // Must be set before the positions are updated, because UpdateCardPositions passes over cards
  // outside the hand zone.
  card->SetLocation(SharedConstants::CardLocation::Hand);
  if (view) {
    view->transform().SetParent(&transform(), true);
    if (auto spring = view->gameObject().GetComponent<SpringFollow>()) spring->Cam = Cam;
  }
  _cards.push_back(card);
  _views.push_back(view);
  if (view) view->Hand = this;
  if (view)
    if (auto spring = view->gameObject().GetComponent<SpringFollow>(); spring && Preferences()) {
      // The new card is already counted here: as the fifth it uses Locations[4] and Positions[4],
      // the last slot. Without that slot the scaling is left out, and no assertion is raised.
      const Layout* layout = LayoutAt(Count() - 1, false);
      if (layout && HasSlot(*layout, Count() - 1))
        spring->ScaleOverDistance(
            view->transform(), engine::Vector3::one() * CardTweaker::Active().Scale,
            transform().TransformPoint(layout->Positions[static_cast<size_t>(Count() - 1)]));
    }
  UpdateCardPositions(true, true, flipCard);
}

void Hand::RemoveACard(const std::shared_ptr<ClientCard>& card, bool flipCards) {
  auto it = std::find(_cards.begin(), _cards.end(), card);
  if (it == _cards.end()) return;
  // Taken before the erase, which invalidates the iterator; the view is then found by the same
  // index.
  const auto index = it - _cards.begin();
  _cards.erase(it);
  // Cleared only while it still points here, since the view may already belong to another hand.
  if (const engine::Ref<CardBehaviour>& view = _views[static_cast<size_t>(index)]; view && view->Hand == this)
    view->Hand = nullptr;
  _views.erase(_views.begin() + index);
  UpdateCardPositions(true, false, flipCards);
}

void Hand::Awake() { HandCollider = gameObject().GetComponent<engine::BoxCollider>(); }

void Hand::Start() { StartCoroutine(StartRoutine()); }

// The tuning and the resolution monitor are read only after the application's children have
// started. Until then the sample buffer keeps its initial size and changes of the screen go
// unnoticed.
engine::Routine Hand::StartRoutine() {
  engine::Routine started = Tolvar::App::IsDoneStartingChildren();
  co_await started;
  if (const HandLayoutTweaker* prefs = Preferences())
    _lastPositions = SimpleRingBuffer<Entry>(prefs->DragTotalDataPointCount);
  _resolutionMonitor = DynamicRef<>::FindByType<ResolutionMonitor>();
  if (_resolutionMonitor) _resolutionMonitor->OnDimensionsChanged.Add(this, &Hand::OnDimensionsChanged);
}

// A new screen shape: every card back at its unscaled size, all placed at
// once, with no half-turn on either side.
void Hand::OnDimensionsChanged() {
  for (const engine::Ref<CardBehaviour>& view : _views)
    if (view) view->transform().SetLocalScale(view->OriginalScale());
  UpdateCardPositions(false, false, false);
}

// ---- touch gesture ----

IHandCardDrag* Hand::DragOfView(const engine::Ref<CardBehaviour>& view) const {
  return view && DragOf ? DragOf(*view) : nullptr;
}

std::shared_ptr<ClientCard> Hand::CardOf(const CardBehaviour& view) const {
  for (size_t i = 0; i < _views.size(); ++i)
    if (_views[i].get() == &view) return _cards[i];
  return nullptr;
}

bool Hand::IsDraggingAndNotInHand(const CardBehaviour& card) const {
  return DraggedDrag() && !_isDraggedCardInHand && _draggedCard.get() == &card;
}

void Hand::OnPointerDown(engine::PointerEventData& eventData) {
  // While a card is active, another finger can't take over: the pointer id stays that of the
  // first, and DragStep and OnPointerUp ignore events with a different id.
  if (_activeCard) return;
  _draggedCard = {};
  _activeCard = {};
  _currentPointerId = eventData.pointerId;
  _lastPositions.Clear();
  DragStep(eventData);
}

void Hand::OnDrag(engine::PointerEventData& eventData) { DragStep(eventData); }

bool Hand::OverHand(const engine::PointerEventData& eventData) {
  if (!HandCollider || !Cam) return _isDraggedCardInHand = false;
  // The collider is enabled just for this one test and then put back as it was. The result also
  // stays in _isDraggedCardInHand, where the drag calls and IsDraggingAndNotInHand read it.
  const bool was = HandCollider->enabled();
  HandCollider->SetEnabled(true);
  engine::RaycastHit hit;
  _isDraggedCardInHand = HandCollider->Raycast(
      Cam->ScreenPointToRay({eventData.position.x, eventData.position.y, 0.0f}), hit, 100.0f);
  HandCollider->SetEnabled(was);
  return _isDraggedCardInHand;
}

bool Hand::CanDragCard(const engine::Ref<CardBehaviour>& hitCard) const {
  IHandCardDrag* drag = DragOfView(hitCard);
  // An empty view has no drag, so this test also guards the use of hitCard below.
  if (!drag || !drag->DragEnabled()) return false;
  // The hand's record of the card, else the card the view shows.
  std::shared_ptr<ClientCard> card = CardOf(*hitCard);
  if (!card) card = std::dynamic_pointer_cast<ClientCard>(hitCard->ClientCard());
  // In HandSelectMode a card may be dragged even though it can't be cast.
  return card && (card->CanBeCast() || card->HandSelectMode);
}

void Hand::DragStep(engine::PointerEventData& eventData) {
  if (eventData.pointerId != _currentPointerId) return;
  OverHand(eventData);
  // Once a drag has begun, the rest of the method, which only looks for the start of one, is
  // skipped.
  if (IHandCardDrag* drag = DraggedDrag(); drag && drag->DragEnabled()) {
    drag->HandDrag(eventData, _isDraggedCardInHand);
    UpdateCardGlow();
    return;
  }
  engine::Ref<CardBehaviour> target;
  if (const engine::Ref<engine::GameObject>& under = eventData.pointerCurrentRaycast.gameObject) {
    target = under->GetComponent<CardBehaviour>();
    if (const engine::Ref<HandCardTouch> touch = target ? nullptr : under->GetComponent<HandCardTouch>())
      target = touch->View;
  }
  // When the finger is over no card, the samples go on counting for the active one, so a stroke
  // may leave the card it began on.
  if (!target) target = _activeCard;
  if (!target) return;
  const HandLayoutTweaker* prefs = Preferences();
  if (!prefs) return;
  _lastPositions.Add({eventData.position, target});
  const int count = _lastPositions.Count();
  // The direction needs two points, whatever the tuning asks for.
  if (count < prefs->DragDataPointCount || count < 2) return;
  const Entry oldest = _lastPositions[count - 1];
  const Entry second = _lastPositions[count - 2];
  // The stroke must begin with two samples on the same card; otherwise the collection starts
  // afresh.
  if (!(oldest.target == second.target)) {
    _lastPositions.Clear();
    return;
  }
  engine::Vector2 d = (second.pos - oldest.pos).normalized();
  engine::Ref<CardBehaviour> candidate = oldest.target;
  // Follows the samples from older to newer, each direction being measured from the oldest point.
  // Both vectors have unit length, so their dot product is the cosine of the angle between them:
  // (0, 1) and (0.6, 0.8) give 0.8, which passes a limit of 0.7 and ends the walk at 0.9. The
  // candidate is the card under the last sample that passed.
  for (int i = count - 3; i >= 0; --i) {
    const Entry sample = _lastPositions[i];
    const engine::Vector2 v = (sample.pos - oldest.pos).normalized();
    if (engine::Vector2::Dot(d, v) <= prefs->CosineOfSimilarAngle) break;
    d = v;
    candidate = sample.target;
  }
  _activeCard = candidate;
  // The product with the up vector is just d.y, so a stroke that is flat or points down only
  // changes the active card and starts no drag.
  if (engine::Vector2::Dot(d, {0.0f, 1.0f}) <= prefs->CosineOfCastAngle) return;
  const int32_t height = engine::Screen::height();
  // Compares the height of the finger as a share of the screen: 300 of 1000 pixels is 0.3, which
  // is too low for an InspectZone of 0.4. The test for zero height avoids the division.
  if (height > 0 && eventData.position.y / static_cast<float>(height) < prefs->InspectZone) return;
  if (CanDragCard(candidate)) {
    // Set before DraggedDrag is called, which has to find this card. CanDragCard has already shown
    // that the view has a drag.
    _draggedCard = candidate;
    DraggedDrag()->BeginHandDrag(eventData, _isDraggedCardInHand);
    UpdateCardGlow();
  } else {
    // Remembered so that OnPointerUp can call CheckFailedDrag on it. The active card is cleared,
    // so a later sample needs a card under the finger again.
    if (candidate) _inactiveCard = candidate;
    _activeCard = {};
  }
}

void Hand::OnPointerUp(engine::PointerEventData& eventData) {
  if (eventData.pointerId != _currentPointerId) return;
  if (!_activeCard && !_draggedCard && !_inactiveCard) return;
  bool refreshGlows = true;
  if (IHandCardDrag* drag = DraggedDrag()) {
    // Tested again at the point of release, so EndHandDrag learns where the finger was lifted and
    // not where it last moved.
    OverHand(eventData);
    if (drag->DragEnabled()) drag->EndHandDrag(eventData, _isDraggedCardInHand);
    // A trick released over the board keeps the glows it left.
    refreshGlows = _isDraggedCardInHand || !dynamic_cast<TrickCard*>(_draggedCard.get());
  } else if (IHandCardDrag* failed = DragOfView(_inactiveCard)) {
    failed->CheckFailedDrag();
  }
  // Cleared after the drag has ended but before the glows are refreshed, since UpdateCardGlow
  // darkens all other cards while one is being dragged.
  _activeCard = {};
  _draggedCard = {};
  _inactiveCard = {};
  if (refreshGlows) UpdateCardGlow();
}

// The ids to skip are LivingIDs, and a null list skips none. Views that are not a CardDetail stay
// as they are.
void Hand::ReturnCardsToHand(const std::vector<int32_t>* cardsToSkip) {
  for (size_t i = 0; i < _cards.size(); ++i) {
    if (!_views[i]) continue;
    if (cardsToSkip &&
        std::find(cardsToSkip->begin(), cardsToSkip->end(), _cards[i]->LivingID()) != cardsToSkip->end())
      continue;
    // The rejected play's return: shown, back home, glowing as it may.
    if (auto* face = dynamic_cast<CardDetail*>(_views[i].get())) {
      face->SetVisible(true);
      face->SetEnabled(true);
      face->ReturnToHomePosition();
      face->UpdateCardGlow();
    }
  }
}

// ---- input roles ----

void Hand::ForEachInput(const std::vector<int32_t>* toExclude,
                        const std::function<void(CardInputBehaviour&)>& act) {
  // A null list excludes nobody. Cards whose view is missing or has no input are passed over, so a
  // role given here does not reach them if they get a view later.
  for (size_t i = 0; i < _cards.size(); ++i) {
    if (!_views[i] || !_views[i]->InputBehaviour) continue;
    if (toExclude &&
        std::find(toExclude->begin(), toExclude->end(), _cards[i]->LivingID()) != toExclude->end())
      continue;
    act(*_views[i]->InputBehaviour);
  }
}

void Hand::EnableInteraction(const std::vector<int32_t>* toExclude) {
  for (const std::shared_ptr<ClientCard>& card : _cards) {
    if (toExclude && std::find(toExclude->begin(), toExclude->end(), card->LivingID()) != toExclude->end())
      continue;
    EnableInteraction(*card);
  }
}

void Hand::EnableInteraction(const ClientCard& card) {
  engine::Ref<CardBehaviour> view = ViewOf(card);
  if (!view || !view->InputBehaviour) return;
  const ClientPlayer* owner = dynamic_cast<const ClientPlayer*>(card.Player());
  if (IsLocal()) {
    // In the local hand the role is set only while the owner is not choosing; during a choice, or
    // without a ClientPlayer as owner, the input keeps the role it has.
    if (owner && !owner->IsChoosing) view->InputBehaviour->BeInLocalPlayerHand(owner->IsActivePlayer);
  } else {
    view->InputBehaviour->BeInOtherPlayerHand();
  }
}

void Hand::DisableInteraction(const std::vector<int32_t>* toExclude) {
  for (size_t i = 0; i < _cards.size(); ++i) {
    if (!_views[i]) continue;
    if (toExclude &&
        std::find(toExclude->begin(), toExclude->end(), _cards[i]->LivingID()) != toExclude->end())
      continue;
    // Goes to the view itself, so it also reaches views without an InputBehaviour, which
    // ForEachInput would pass over.
    _views[i]->DisableInteraction();
  }
}

void Hand::BeButtons(const std::vector<int32_t>* toExclude) {
  ForEachInput(toExclude, [](CardInputBehaviour& input) { input.BeButton(); });
}

void Hand::BeTargets(const std::vector<int32_t>* toExclude) {
  ForEachInput(toExclude, [](CardInputBehaviour& input) { input.BeTarget(); });
}

void Hand::EnableHandHover(bool value, const std::vector<int32_t>* toExclude) {
  ForEachInput(toExclude, [value](CardInputBehaviour& input) { input.EnableHover(value); });
}

void Hand::EnableHandDrag(bool value, const std::vector<int32_t>* toExclude) {
  ForEachInput(toExclude, [value](CardInputBehaviour& input) { input.EnableDrag(value); });
}

void Hand::OnDestroy() {
  // The monitor may live longer than this hand and would otherwise go on calling it. The views'
  // back pointers are cleared below for the same reason.
  if (_resolutionMonitor) _resolutionMonitor->OnDimensionsChanged.RemoveAll(this);
  _resolutionMonitor = {};
  for (const engine::Ref<CardBehaviour>& view : _views)
    if (view && view->Hand == this) view->Hand = nullptr;
}

bool Hand::PlayableCards() const {
  return std::any_of(_cards.begin(), _cards.end(), [](const std::shared_ptr<ClientCard>& card) {
    // Tricks don't count, so a hand with nothing but castable tricks gives false, as does an empty
    // one.
    return card->CanBeCast() && card->CardType() != SharedConstants::CardType::Trick;
  });
}

void Hand::UpdateCardGlow() {
  for (size_t i = 0; i < _cards.size(); ++i) {
    CardDetail* face = dynamic_cast<CardDetail*>(_views[i].get());
    if (!face) continue;
    // During a drag only the dragged card may keep its glow; the others go dark even if they can
    // be cast.
    if (_cards[i]->CanBeCast() && (!IsDraggingCard() || _draggedCard == _views[i])) {
      face->UpdateCardGlow();
    } else {
      face->DisableCardGlow();
    }
  }
}

void Hand::ForceEnableCardGlow(const std::vector<int32_t>& targetCards) {
  for (size_t i = 0; i < _cards.size(); ++i) {
    CardDetail* face = dynamic_cast<CardDetail*>(_views[i].get());
    if (!face) continue;
    if (std::find(targetCards.begin(), targetCards.end(), _cards[i]->LivingID()) == targetCards.end()) {
      face->DisableCardGlow();
    } else if (!dynamic_cast<TrickCard*>(face)) {
      // A trick among the targets gets no target glow and is not darkened either: it keeps the
      // glow it had.
      face->BeginTargetGlow();
    }
  }
}

void Hand::DisableCardGlow() {
  for (const engine::Ref<CardBehaviour>& view : _views)
    if (auto* face = dynamic_cast<CardDetail*>(view.get())) face->DisableCardGlow();
}

void Hand::AddCardToHand(const std::shared_ptr<ClientCard>& drawnCard, engine::Ref<CardBehaviour> view) {
  AddACardToHand(drawnCard, std::move(view), false);
}

void Hand::RemoveCard(const std::shared_ptr<ClientCard>& playedCard) { RemoveACard(playedCard, false); }

engine::Vector3 Hand::NextCardPosition() const {
  const int n = Count();
  // The count of held cards is also the index of the next one: with 4 cards this is Positions[4]
  // in the layout for five. A full hand reuses the last slot, and without a slot the hand's own
  // position serves.
  const int layoutIndex = std::min(n, kMaxLayout - 1);
  const Layout* layout = LayoutAt(layoutIndex, true);
  if (!layout || !HasSlot(*layout, layoutIndex)) return transform().position();
  return transform().TransformPoint(layout->Positions[static_cast<size_t>(layoutIndex)]);
}

engine::Quaternion Hand::NextCardRotation() const {
  // Must choose the same index as NextCardPosition, so that place and rotation belong to one slot.
  const int layoutIndex = std::min(Count(), kMaxLayout - 1);
  const Layout* layout = LayoutAt(layoutIndex, true);
  if (!layout || !HasSlot(*layout, layoutIndex)) return HandRotation();
  return HandRotation() * layout->Rotations[static_cast<size_t>(layoutIndex)];
}

engine::Vector3 Hand::NextCardScale() const { return engine::Vector3::one() * CardTweaker::Active().Scale; }

std::optional<engine::Vector3> Hand::CentreOfHand() const {
  const int n = Count();
  if (n <= 0) return std::nullopt;
  const Layout* layout = LayoutAt(n - 1, false);
  if (!layout || !HasSlot(*layout, 0) || !HasSlot(*layout, n - 1)) return std::nullopt;
  // The midpoint of the first and last slots, not an average of all: with x at -2 and 4 the result
  // is 1.
  return (transform().TransformPoint(layout->Positions.front()) +
          transform().TransformPoint(layout->Positions[static_cast<size_t>(n - 1)])) *
         0.5f;
}

void Hand::PrepareForNewCard() {
  const int n = Count();
  if (n == 0 || n == kMaxLayout) return;
  // Places the held cards by the layout for one more. With 4 cards they take slots 0 to 3 of the
  // layout for five, and slot 4 stays free, the one NextCardPosition gives. A full hand has no
  // larger layout and has already returned.
  const Layout* layout = GetHandPreferencesForHandSize(n);
  if (!layout) return;
  // The half-turn is always applied here, whereas UpdateCardPositions does so only when asked.
  const engine::Quaternion base =
      HandRotation() * engine::Quaternion::AngleAxis(180.0f, engine::Vector3::forward());
  int slot = 0;
  for (size_t c = 0; c < _cards.size(); ++c) {
    CardBehaviour* view = _views[c].get();
    if (!view || !InHandZone(*_cards[c])) continue;
    if (!HasSlot(*layout, slot)) break;  // past the layout's last slot: not moved
    PlaceAt(*view, transform().TransformPoint(layout->Positions[static_cast<size_t>(slot)]),
            base * layout->Rotations[static_cast<size_t>(slot)], true, false);
    ++slot;
  }
}

}  // namespace Corvane

ENGINE_TYPE(Corvane::HandLayoutTweaker, Drovask::Tweaker::OrientationTweaker);
ENGINE_TYPE(Corvane::Hand, engine::Behaviour);
ENGINE_TYPE(Corvane::HandCardTouch, engine::Behaviour);
ENGINE_TYPE(Corvane::Hand_Opponent, Corvane::Hand);
