/*
 * Keeps the on-screen views of battle cards by card id and carries out what the battle asks of
 * them: creating, turning, moving, presenting, drawing and recycling. A card has up to two views,
 * an empty one that is just a card back and a detail face. BuildCardDetail lets the face take over
 * the empty view's place and rotations, and calls that go through View then act on the face first.
 * Motion is mostly handed back as a routine for the caller to run, and an empty routine means
 * there is nothing to wait for. Views can vanish while a routine is suspended, so routines hold
 * Refs and test them after waiting.
 */
#include "cards/view/CardViews.h"

#include "battle/board/SpringFollow.h"

#include <algorithm>
#include <cmath>

#include "battle/board/BezierCurveAnimation.h"
#include "battle/board/Hand.h"
#include "battle/board/HandLayoutTweaker.h"
#include "battle/graphs/ClientProxy.h"
#include "battle/state/NetCard.h"
#include "cards/view/ArtifactCard.h"
#include "cards/view/CardBehaviour.h"
#include "cards/view/CardDetail.h"
#include "cards/view/CardFaceTexts.h"
#include "cards/view/CardInspect.h"
#include "cards/view/CardMaterialSets.h"
#include "cards/view/CreatureCard.h"
#include "cards/view/ICardPools.h"
#include "cards/view/TrickCard.h"
#include "common/Log.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/routine/Waits.h"
#include "platform/graph/Blackboard.h"

namespace Corvane {
namespace {

constexpr std::string_view kCardViewsTag = "CardViews";

// Within this distance (world units) a moving view has arrived.
constexpr float kArrived = 0.01f;
// Half a turn about the y axis. Multiplying a frame's rotation by it swaps front and back, and
// doing so twice restores the start.
engine::Quaternion Back() { return engine::Quaternion::Euler(0.0f, 180.0f, 0.0f); }

float Distance(engine::Vector3 a, engine::Vector3 b) {
  const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Does not clamp t: callers keep it within 0 to 1, since a larger value would run past b.
engine::Vector3 Lerp(engine::Vector3 a, engine::Vector3 b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

// The view springs to its parent's origin; ends there, or at once when the
// view is gone.
engine::Routine SpringHome(engine::Ref<engine::Transform> view, float stiffness) {
  // Each frame covers a share of the way that is left, so the view slows down and would not land
  // exactly by itself; the kArrived test ends the loop and the last assignment closes the gap.
  // With a stiffness of 10 and frames of 0.02 s the share is 0.2, so a view 1 unit away is at 0.8,
  // then 0.64.
  while (view && Distance(view->localPosition(), engine::Vector3::zero()) > kArrived) {
    // Clamped so that a long frame lands on the target instead of overshooting: a stiffness of 10
    // over 0.25 s would otherwise give 2.5.
    const float step = std::clamp(stiffness * engine::Time::deltaTime, 0.0f, 1.0f);
    view->SetLocalPosition(Lerp(view->localPosition(), engine::Vector3::zero(), step));
    co_await engine::NextFrame();
  }
  if (view) view->SetLocalPosition(engine::Vector3::zero());
}

// The same spring towards a world point.
engine::Routine SpringTo(engine::Ref<engine::Transform> view, engine::Vector3 target, float stiffness) {
  // Works on the world position with a target fixed at the call, so it does not depend on the
  // view's parent, whereas SpringHome follows a parent that moves.
  while (view && Distance(view->position(), target) > kArrived) {
    const float step = std::clamp(stiffness * engine::Time::deltaTime, 0.0f, 1.0f);
    view->SetPosition(Lerp(view->position(), target, step));
    co_await engine::NextFrame();
  }
  if (view) view->SetPosition(target);
}

// Runs on elapsed time rather than a share per frame, so it lasts `seconds` at any frame rate.
// From scale 1 to 2 over 0.4 s, progress after 0.1 s is 0.25 and the scale 1.25. Zero or negative
// seconds set the final scale at once.
engine::Routine ScaleOver(engine::Ref<engine::Transform> view, float scale, float seconds) {
  if (!view) co_return;
  const engine::Vector3 from = view->localScale();
  const engine::Vector3 to = engine::Vector3::one() * scale;
  const float start = engine::Time::time;
  float progress = 0.0f;
  while (view && progress < 1.0f) {
    progress = seconds > 0.0f ? std::clamp((engine::Time::time - start) / seconds, 0.0f, 1.0f) : 1.0f;
    view->SetLocalScale(Lerp(from, to, progress));
    // No wait after the last step, so the routine ends in the very frame that reaches the target
    // scale.
    if (progress < 1.0f) co_await engine::NextFrame();
  }
}

engine::Routine Hold(float seconds) {
  if (seconds > 0.0f) co_await engine::Seconds{seconds};
}

// Parents the view under the place and springs it there: by the card's own
// spring mover when it has one (the move ends when the card arrives, or
// when another move of that mover, the hand's layout say, takes over).
engine::Routine MoveTo(engine::Ref<CardBehaviour> view, engine::Ref<engine::Transform> place, float stiffness,
                       bool hasFactor = false) {
  if (!view || !place) co_return;
  // The world position is kept while the parent changes, so the motion starts from where the card
  // is seen.
  view->transform().SetParent(place.get(), true);
  if (!view->Spring) {
    co_await SpringHome(engine::Ref<engine::Transform>(&view->transform()), stiffness);
    co_return;
  }
  // Taken once: the mover heads for where the place is now and does not follow it if it moves
  // later.
  const engine::Vector3 target = place->position();
  // Shared with the mover's callback, which can outlive this routine; a plain local captured by
  // reference would dangle.
  auto arrived = std::make_shared<bool>(false);
  view->Spring->MoveTo(target, view->transform().rotation(), false, hasFactor,
                       [arrived] { *arrived = true; });
  // A target that is no longer within kArrived of ours is the sign that another move has taken the
  // mover over. The routine then just ends and leaves the card to that move.
  while (view && view->Spring && !*arrived && !view->Spring->IsFinishedMoving() &&
         Distance(view->Spring->TargetPosition(), target) <= kArrived) {
    co_await engine::NextFrame();
  }
}

// A card its hand holds has its place in the hand's fan, where the hand's
// layout springs it: the move to the hand waits for that spring rather than
// taking the card out of the fan to the hand's own point.
engine::Routine SettleInHand(engine::Ref<CardBehaviour> view) {
  while (view && view->Spring && !view->Spring->IsFinishedMoving()) co_await engine::NextFrame();
}

// The opponent's draw: the hand already holds the card and has given it its
// place in the fan; the card flies there from the deck (or from where its
// spring has taken it so far) on the hand's curve (the tuning's control
// points, time and easing, the time shortened by the draw speed), growing to
// the hand's card scale over the first half of the flight. The mover goes
// with the move.
engine::Routine DrawOnCurve(engine::Ref<CardBehaviour> view, engine::Ref<Hand> hand, engine::Vector3 deck,
                            float speed) {
  // Expects a live view, a hand with preferences and a speed above zero. DrawCardView establishes
  // all three before it calls this.
  const HandLayoutTweaker* tuning = hand->Preferences();
  if (view->Spring) {
    // The curve mover and ScaleOver are about to write the same transform; a spring still running
    // would pull the card away from them every frame.
    view->Spring->HaltMovement();
    view->Spring->HaltScale();
  }
  // A card already standing at its home has no visible flight left, so it is put on the deck
  // first. One still on its way keeps its position, and the curve starts without a jump.
  if (engine::Vector3::Distance(view->transform().position(), view->HomePosition) < kArrived)
    view->transform().SetPosition(deck);
  engine::Ref<BezierCurveAnimation> mover = view->gameObject().AddComponent<BezierCurveAnimation>();
  mover->Pos1 = tuning->CurvePoint1;
  mover->Pos2 = tuning->CurvePoint2;
  // A total time of 1.2 s at speed 2 gives a flight of 0.6 s, with the growth below taking 0.3 s
  // of it.
  const float seconds = tuning->CurveTotalTime / speed;
  mover->MoveObject(view->transform(), view->HomePosition, view->HomeRotation, seconds,
                    tuning->CurveAnimationCurve, nullptr);
  // The mover flies while this is awaited, so growth and the first half of the flight overlap; the
  // loop that follows waits out the rest.
  co_await ScaleOver(engine::Ref<engine::Transform>(&view->transform()), hand->NextCardScale().x,
                     seconds * 0.5f);
  while (mover && mover->IsMoving()) co_await engine::NextFrame();
  // The mover was added for this flight only. Removing it keeps repeated draws from piling up
  // components on the view.
  if (mover) engine::Object::Destroy(mover);
  // The fan may have changed during the flight.
  if (view && engine::Vector3::Distance(view->transform().position(), view->HomePosition) > kArrived)
    view->ReturnToHomePosition(true);
}

engine::Routine DrawTo(engine::Ref<CardBehaviour> view, engine::Ref<engine::Transform> place, float stiffness,
                       float holdSeconds) {
  // Three cases: a card its hand already holds waits for the fan's spring, one with a place but no
  // hand is sprung there, and one without a place does not move at all.
  if (view && view->Hand && place)
    co_await SettleInHand(view);
  else if (place)
    co_await MoveTo(view, place, stiffness);
  // Reached from every case above, so a card that is not going to the hand still gets its time on
  // show.
  co_await Hold(holdSeconds);
}

float Stiffness(bool hasFactor) {
  return CardViews::kSpringStiffness * (hasFactor ? CardViews::kSpringFactor : 1.0f);
}

engine::Ref<engine::Animator> AnimatorOf(const CardBehaviour& view) {
  return view.gameObject().GetComponentInChildren<engine::Animator>(true);
}

// The variable may hold the enum itself or a plain int32, so both are tried. With no template,
// blackboard, variable or fitting type the result is empty, and BuildCardDetail falls back on the
// card's own type.
std::optional<SharedConstants::CardType> TemplateCardType(const engine::GameObject* cardTemplate) {
  if (!cardTemplate) return std::nullopt;
  auto bb = cardTemplate->GetComponent<platform::graph::Blackboard>();
  platform::graph::Variable* v = bb ? bb->FindVariable("CardType") : nullptr;
  if (!v) return std::nullopt;
  if (const auto* t = v->As<SharedConstants::CardType>()) return *t;
  if (const auto* i = v->As<int32_t>()) return static_cast<SharedConstants::CardType>(*i);
  return std::nullopt;
}

// A template made of the card's own data: its definition as identity, its
// type, cost and stats on the blackboard.
engine::Ref<engine::GameObject> StandInTemplate(const NetCard& card) {
  engine::Ref<engine::GameObject> g = engine::GameObject::Create("StandIn " + card.Definition());
  auto bb = g->AddComponent<platform::graph::Blackboard>();
  bb->AddVariable("ID", card.Definition());
  bb->AddVariable("CardType", card.CardType());
  bb->AddVariable("ManaCost", card.ManaCost());
  bb->AddVariable("Power", card.Power());
  bb->AddVariable("Health", card.Health());
  g->AddComponent<AgentProxy>()->TolvarID = card.Definition();
  return g;
}

}  // namespace

CardViews::CardViews() = default;

CardViews::~CardViews() {
  // The root exists only if PlaceOf once had to fall back on it. Views parented under other places
  // are not destroyed here.
  if (_root) engine::Destroy(engine::Ref<engine::Object>(_root.get()));
}

void CardViews::Register(int32_t cardId, engine::Ref<CardBehaviour> view) {
  // The view's actual class picks the slot: a CardDetail becomes the face, anything else the empty
  // view. A view already in that slot is replaced without being recycled, and the other slot is
  // left alone.
  Entry& entry = _entries[cardId];
  if (auto* detail = dynamic_cast<CardDetail*>(view.get()))
    entry.Detail = engine::Ref<CardDetail>(detail);
  else
    entry.Empty = std::move(view);
}

// A stored view that is gone counts as no view, so callers get the same empty Ref as for an
// unknown id and need only one test.
engine::Ref<CardBehaviour> CardViews::EmptyView(int32_t cardId) const {
  auto it = _entries.find(cardId);
  return it == _entries.end() || !it->second.Empty ? engine::Ref<CardBehaviour>() : it->second.Empty;
}

engine::Ref<CardDetail> CardViews::DetailView(int32_t cardId) const {
  auto it = _entries.find(cardId);
  return it == _entries.end() || !it->second.Detail ? engine::Ref<CardDetail>() : it->second.Detail;
}

// The face wins over the card back. While both exist, calls made through here do not reach the
// empty view; it has to be asked for by kind with ViewOf.
engine::Ref<CardBehaviour> CardViews::View(int32_t cardId) const {
  if (engine::Ref<CardDetail> detail = DetailView(cardId)) return engine::Ref<CardBehaviour>(detail.get());
  return EmptyView(cardId);
}

// Has no fallback, unlike View: asking for the face of a card that has only an empty view gives
// nothing.
engine::Ref<CardBehaviour> CardViews::ViewOf(int32_t cardId, CardViewKind kind) const {
  if (kind == CardViewKind::Detail) {
    engine::Ref<CardDetail> detail = DetailView(cardId);
    return detail ? engine::Ref<CardBehaviour>(detail.get()) : engine::Ref<CardBehaviour>();
  }
  return EmptyView(cardId);
}

// An entry can outlast its views when they are destroyed elsewhere, so ids with neither view left
// are skipped. Sorting gives callers a fixed order that does not hang on how _entries is stored.
std::vector<int32_t> CardViews::CardIds() const {
  std::vector<int32_t> ids;
  for (const auto& [id, entry] : _entries) {
    if (entry.Empty || entry.Detail) ids.push_back(id);
  }
  std::sort(ids.begin(), ids.end());
  return ids;
}

// Gives a usable transform in every case: the places callback is asked first, and a place it does
// not know, or a missing callback, falls back on one root. Places resolved that way all share the
// root's position.
engine::Transform& CardViews::PlaceOf(CardPlace place) const {
  if (_places) {
    if (engine::Transform* found = _places(place)) return *found;
  }
  // The root is made on first need inside a const method, hence the cast.
  if (!_root) const_cast<CardViews*>(this)->_root = engine::GameObject::Create("CardViews");
  return _root->transform();
}

engine::Ref<CardBehaviour> CardViews::TakeEmptyView() {
  // Views can be destroyed while they wait in the pool, so dead ones are dropped until a live one
  // turns up. A reused view comes back inactive and with its last card's LivingID and rotations,
  // which CreateEmptyCardView overwrites.
  while (!_emptyPool.empty()) {
    engine::Ref<CardBehaviour> view = _emptyPool.back();
    _emptyPool.pop_back();
    if (view) return view;
  }
  // A card back: the frame turns, the back object shows while face down.
  engine::Ref<engine::GameObject> object = engine::GameObject::Create("EmptyCard");
  // The nesting is object, Visual, Frame, CardBack. Turning the frame takes the back with it,
  // while the outer object's transform stays free for moving and scaling the card.
  engine::Ref<engine::GameObject> visual = engine::GameObject::Create("Visual");
  visual->transform().SetParent(&object->transform(), false);
  engine::Ref<engine::GameObject> frame = engine::GameObject::Create("Frame");
  frame->transform().SetParent(&visual->transform(), false);
  engine::Ref<engine::GameObject> back = engine::GameObject::Create("CardBack");
  back->transform().SetParent(&frame->transform(), false);
  // Holds the LivingID that CreateEmptyCardView writes.
  object->AddComponent<platform::graph::Blackboard>();
  engine::Ref<CardBehaviour> view = object->AddComponent<CardBehaviour>();
  view->VisualComponents = visual;
  view->Frame = frame;
  view->CardBack = back;
  view->ResetName();
  return view;
}

// Sets the front rotation outright instead of adding half a turn, so the result does not depend on
// the angle the frame had. A view that is already face up is left alone.
void CardViews::FaceUp(CardBehaviour& view) {
  if (view.IsFlipped() && view.Frame) {
    view.Frame->transform().SetLocalRotation(engine::Quaternion::identity());
    view.SetCardBackVisible(false);
  }
}

// ---- the hub's calls ----

engine::Ref<engine::Transform> CardViews::CardViewAttachment(int32_t cardId) const {
  engine::Ref<CardBehaviour> view = View(cardId);
  if (!view) return {};
  return view->_attachmentTransform ? view->_attachmentTransform
                                    : engine::Ref<engine::Transform>(&view->transform());
}

void CardViews::AddVFXToCard(int32_t cardId, engine::Ref<engine::ParticleSystem> effect) {
  if (engine::Ref<CardBehaviour> view = View(cardId); view && effect) view->AddVFXToCard(std::move(effect));
}

// The view stays in _entries, so if the play is refused PlayCardRejectedAction can still find the
// face and show it again.
void CardViews::HideCardForPlay(int32_t cardId) {
  engine::Ref<CardBehaviour> view = View(cardId);
  if (!view) return;
  if (auto* detail = dynamic_cast<CardDetail*>(view.get())) detail->DisableCardGlow();
  view->SetVisible(false);
  view->DisableInteraction();
}

void CardViews::SetInspectAllowed(bool allowed) {
  if (_inspector) _inspector->SetCanShowInspect(allowed);
}

void CardViews::HideInspectTooltips() {
  if (_inspector) _inspector->HideAllTooltips();
}

// ---- a card's views ----

void CardViews::CreateEmptyCardView(int32_t cardId, CardPlace place, bool scaleToDeck) {
  // A second call for the same card changes nothing, not even its place or scale.
  if (EmptyView(cardId)) return;
  engine::Ref<CardBehaviour> view = TakeEmptyView();
  engine::Transform& parent = PlaceOf(place);
  view->gameObject().SetActive(true);
  view->transform().SetParent(&parent, false);
  // Set after parenting, so that a view from the pool does not bring along the position and
  // rotation it last had.
  view->transform().SetLocalPositionAndRotation(engine::Vector3::zero(), engine::Quaternion::identity());
  if (scaleToDeck) {
    const engine::Transform& deck = PlaceOf({place.PlayerId, CardAnchor::DeckSlot});
    view->transform().SetLocalScale(deck.localScale());
  }
  if (auto bb = view->gameObject().GetComponent<platform::graph::Blackboard>()) {
    // A pooled view already has the variable from its last card, so it is overwritten rather than
    // added a second time.
    if (platform::graph::Variable* id = bb->FindVariable("LivingID"))
      id->SetValue(cardId);
    else
      bb->AddVariable("LivingID", cardId);
  }
  // A new card is face down until someone turns it.
  view->Frame->transform().SetLocalRotation(Back());
  view->SetCardBackVisible(true);
  view->SetVisible(true);
  _entries[cardId].Empty = view;
}

// Loads the template, gets a face of the matching type from the pools, registers it and fills it
// in, which can take many frames. The strings are taken by value because the routine reads them
// after the caller's statement has ended. The empty view is not removed here: that takes a
// RecycleCardView call for its kind.
engine::Routine CardViews::BuildCardDetail(int32_t cardId, int32_t playerId, std::string definition,
                                           std::string variantId) {
  ICardPools* pools = ICardPools::Current();
  std::shared_ptr<NetCard> card = _cards ? _cards(cardId) : nullptr;
  if (!pools || !card) {
    Tolvar::Log::Error(kCardViewsTag,
                       "No card pools or no card " + std::to_string(cardId) + " to build a face for");
    co_return;
  }
  // Shared with the pools, which fill it in. Done decides when the answer is there, so the wait
  // goes on even if the TryGetCard routine itself ends earlier.
  auto request = std::make_shared<CardLoadResult>();
  co_await pools->TryGetCard(definition, request);
  while (!request->Done) co_await engine::NextFrame();
  engine::Ref<engine::GameObject> cardTemplate = request->Template;
  // Without its template the face draws the card's own data.
  engine::Ref<engine::GameObject> standIn;
  if (!cardTemplate) {
    Tolvar::Log::Error(kCardViewsTag, "No card template for \"" + CardFaceTexts::ForLog(definition) +
                                          "\": a plain face is drawn");
    standIn = StandInTemplate(*card);
    cardTemplate = standIn;
  }

  // The face takes over the empty view's place and rotations.
  engine::Ref<CardBehaviour> empty = EmptyView(cardId);
  // A card with no empty view, or one whose empty view has no parent, goes to the player's default
  // parent.
  engine::Transform* parent = empty && empty->transform().parent()
                                  ? empty->transform().parent()
                                  : &PlaceOf({playerId, CardAnchor::DefaultParent});
  // Read before the face exists and applied once it does, so the face of a face-down card starts
  // face down too.
  engine::Quaternion frameRotation = engine::Quaternion::identity();
  engine::Quaternion shadowRotation = engine::Quaternion::identity();
  if (empty) {
    if (empty->Frame) frameRotation = empty->Frame->transform().localRotation();
    if (empty->Shadow) shadowRotation = empty->Shadow->transform().localRotation();
  }
  auto proxy = cardTemplate ? cardTemplate->GetComponent<AgentProxy>() : engine::Ref<AgentProxy>();
  // The template's type comes first so that the class of the face fits the template it is about to
  // draw.
  const SharedConstants::CardType type = TemplateCardType(cardTemplate.get()).value_or(card->CardType());
  engine::Ref<CardDetail> detail = pools->CreateVanillaCard(type, proxy && proxy->Legendary, parent);
  if (!detail) {
    Tolvar::Log::Error(kCardViewsTag, "The card pools gave no face for card " + std::to_string(cardId));
    co_return;
  }
  // Comes before the facts and rotations are set, so that whatever it copies cannot overwrite
  // them.
  if (empty) detail->CopyFrom(*empty);
  detail->BattleFacts = _facts;
  if (detail->Frame) detail->Frame->transform().SetLocalRotation(frameRotation);
  if (detail->Shadow) detail->Shadow->transform().SetLocalRotation(shadowRotation);
  // Registered before Initialize, which may wait: from here on View returns the face, and calls
  // made in the meantime reach it instead of the empty view.
  _entries[cardId].Detail = detail;
  const bool flipped = detail->IsFlipped();
  // A card showing its front is hidden while it is being filled in, so no half-drawn face appears.
  // One showing its back can stay visible.
  if (!flipped) detail->SetVisible(false);
  co_await detail->Initialize(card, cardTemplate, {});
  if (standIn) engine::Destroy(engine::Ref<engine::Object>(standIn.get()));
  if (!detail) co_return;
  // Materials are optional: a request answered with a template alone leaves the portrait as
  // Initialize set it.
  if (request->Materials) {
    detail->ApplyPortraitMaterial(
        request->Materials->VariantOrDefault(variantId, CardMaterialSets::CurrentQualityLevel()).get());
  }
  // Uses the value read before the wait, so it undoes exactly the hiding done above even if the
  // card has been turned since.
  if (!flipped) detail->SetVisible(true);
  detail->DisableInteraction();
}

void CardViews::RefreshCardDetail(int32_t cardId) {
  engine::Ref<CardDetail> detail = DetailView(cardId);
  std::shared_ptr<NetCard> card = detail ? detail->ClientCard() : nullptr;
  if (!card) return;
  // The new base cost is in place before SetManaCost runs. Creatures then get power and health,
  // artifacts health only, and other faces just the cost.
  detail->BaseManaCost = card->BaseManaCost();
  detail->SetManaCost(card->ManaCost());
  if (auto* creature = dynamic_cast<CreatureCard*>(detail.get())) {
    creature->SetPower(card->Power());
    creature->SetHealth(card->Health());
  } else if (auto* artifact = dynamic_cast<ArtifactCard*>(detail.get())) {
    artifact->SetHealth(card->Health());
  }
}

// The two kinds end differently: a face goes back to the card pools, or is destroyed when there
// are none, while an empty view is switched off and kept in _emptyPool for the next
// CreateEmptyCardView.
void CardViews::RecycleCardView(int32_t cardId, CardViewKind kind) {
  auto it = _entries.find(cardId);
  if (it == _entries.end()) return;
  if (kind == CardViewKind::Detail) {
    engine::Ref<CardDetail> detail = it->second.Detail;
    // The slot is cleared before the view is taken down, so a lookup made during Uninitialize no
    // longer finds it.
    it->second.Detail = {};
    if (detail) {
      detail->Uninitialize();
      if (ICardPools* pools = ICardPools::Current())
        pools->Recycle(engine::Ref<CardBehaviour>(detail.get()));
      else
        engine::Destroy(engine::Ref<engine::Object>(&detail->gameObject()));
    }
  } else {
    engine::Ref<CardBehaviour> empty = it->second.Empty;
    it->second.Empty = {};
    if (empty) {
      empty->Uninitialize();
      empty->gameObject().SetActive(false);
      // Taken out from under its old place, so it does not remain a child of, say, a hand it has
      // left.
      empty->transform().SetParent(&PlaceOf({0, CardAnchor::InPlace}), false);
      _emptyPool.push_back(empty);
    }
  }
  // The entry stays while the other view is alive, as when the empty view is dropped once the face
  // has been built.
  if (!it->second.Empty && !it->second.Detail) _entries.erase(it);
}

bool CardViews::IsCardViewFlipped(int32_t cardId, CardViewKind kind) const {
  engine::Ref<CardBehaviour> view = ViewOf(cardId, kind);
  return view && view->IsFlipped();
}

void CardViews::FlipCardView(int32_t cardId) {
  engine::Ref<CardBehaviour> view = View(cardId);
  if (!view) return;
  if (view->isActiveAndEnabled()) {
    view->Flip();
    return;
  }
  // A view with its input off runs no routines: it turns at once.
  if (!view->Frame) return;
  // Read before the frame turns, because the back must show after the turn exactly when it did not
  // before: a face-up card gives false here and ends with its back visible.
  const bool showingBack = view->IsFlipped();
  view->Frame->transform().SetLocalRotation(view->Frame->transform().localRotation() * Back());
  view->SetCardBackVisible(!showingBack);
}

void CardViews::ShowCardBackObject(int32_t cardId) {
  if (engine::Ref<CardBehaviour> view = View(cardId)) view->SetCardBackVisible(true);
}

// Turns the frame only; the back object is shown separately with ShowCardBackObject. The IsFlipped
// test keeps a second call from turning the card round to its front again.
void CardViews::TurnCardFrameToBack(int32_t cardId) {
  engine::Ref<CardBehaviour> view = View(cardId);
  if (!view || !view->Frame || view->IsFlipped()) return;
  view->Frame->transform().SetLocalRotation(view->Frame->transform().localRotation() * Back());
}

void CardViews::TurnCardFaceUp(int32_t cardId) {
  if (engine::Ref<CardBehaviour> view = View(cardId)) FaceUp(*view);
}

void CardViews::SetCardViewVisible(int32_t cardId, CardViewKind kind, bool visible) {
  if (engine::Ref<CardBehaviour> view = ViewOf(cardId, kind)) view->SetVisible(visible);
}

void CardViews::SwitchCardFrame(int32_t cardId, bool fullArt, bool inHand, bool overlay, bool showIfBlank) {
  if (engine::Ref<CardBehaviour> view = View(cardId))
    (void)view->SwitchCardFrame(fullArt, inHand, overlay, showIfBlank);
}

bool CardViews::IsOverlayCard(int32_t cardId) const {
  engine::Ref<CardDetail> detail = DetailView(cardId);
  return detail && detail->IsAnOverlayCard;
}

// Switching input off disables the whole behaviour, and with it the view's routines. That is why
// FlipCardView and ScaleCardView have a second path that applies their result at once.
void CardViews::SetCardInput(int32_t cardId, bool enabled) {
  if (engine::Ref<CardBehaviour> view = View(cardId)) view->SetEnabled(enabled);
}

void CardViews::DisableCardColliderAndGlow(int32_t cardId) {
  engine::Ref<CardDetail> detail = DetailView(cardId);
  if (!detail) return;
  detail->DisableInteraction();
  detail->DisableCardGlow();
}

void CardViews::RefreshCardDescription(int32_t cardId) {
  if (engine::Ref<CardDetail> detail = DetailView(cardId)) detail->RefreshDescription();
}

void CardViews::ChangeCardDescription(int32_t cardId, std::vector<int32_t> values) {
  if (engine::Ref<CardDetail> detail = DetailView(cardId)) detail->ChangeCardDescription(&values);
}

void CardViews::SetMulliganGlow(int32_t cardId, bool on) {
  if (engine::Ref<CardDetail> detail = DetailView(cardId)) detail->ToggleMulliganFullCardGlow(on);
}

// A card without a face answers false, which then says nothing about whether it has targets.
bool CardViews::CardHasTargetsOrNeedsNone(int32_t cardId) const {
  engine::Ref<CardDetail> detail = DetailView(cardId);
  return detail && (detail->HasValidTargets() || detail->CanBeCastWithNoTarget());
}

// A card without a view gets a default CardTuning rather than the configured one.
CardTuning CardViews::Tuning(int32_t cardId) const { return View(cardId) ? _tuning : CardTuning{}; }

// ---- motion and effects ----

engine::Routine CardViews::MoveCardView(int32_t cardId, CardPlace target, bool hasFactor) {
  // Everything up to the return happens at the call; only the motion waits for the routine to be
  // run. A card bound for LandPlacement is hidden before it sets off and is not shown again here.
  engine::Ref<CardBehaviour> view = View(cardId);
  if (!view) return {};
  if (target.Anchor == CardAnchor::InPlace) return {};
  if (target.Anchor == CardAnchor::LandPlacement) view->SetVisible(false);
  if (target.Anchor == CardAnchor::Hand && view->Hand) return SettleInHand(view);
  return MoveTo(view, engine::Ref<engine::Transform>(&PlaceOf(target)), Stiffness(hasFactor), hasFactor);
}

engine::Routine CardViews::MoveCardViewToPoint(int32_t cardId, engine::Vector3 position,
                                               engine::Quaternion rotation) {
  engine::Ref<CardBehaviour> view = View(cardId);
  if (!view) return {};
  // Detached first so that the old parent cannot drag the card along during the move. The rotation
  // is applied at once and only the position springs.
  view->transform().SetParent(nullptr, true);
  view->transform().SetRotation(rotation);
  return SpringTo(engine::Ref<engine::Transform>(&view->transform()), position, kSpringStiffness);
}

void CardViews::ScaleCardView(int32_t cardId) {
  engine::Ref<CardBehaviour> view = View(cardId);
  if (!view) return;
  const engine::Vector3 scale = view->transform().localScale();
  const float target = Tuning(cardId).Scale;
  if (scale.x == target && scale.y == target && scale.z == target) return;
  if (view->isActiveAndEnabled())
    view->StartCoroutine(
        ScaleOver(engine::Ref<engine::Transform>(&view->transform()), target, kScaleSeconds));
  else
    view->ScaleCard(target);  // no routines run on a view with its input off
}

// The look of the presentation is applied during the call, and only the move is left to the
// returned routine. InPlace therefore still presents the card, just without moving it. A card that
// has no face yet is not presented.
engine::Routine CardViews::PresentCardView(int32_t cardId, CardPlace target, bool hasFactor) {
  engine::Ref<CardDetail> detail = DetailView(cardId);
  if (!detail) return {};
  (void)detail->SwitchCardFrame(false, false, false, false);
  detail->SetWantCreatedBy(true);
  FaceUp(*detail);
  detail->SetVisible(true);
  detail->DisableInteraction();
  detail->CardPresented = true;
  detail->transform().SetLocalScale(engine::Vector3::one() * _tuning.Scale);
  if (engine::Ref<engine::Animator> animator = AnimatorOf(*detail)) {
    // Enabled before the trigger is set, since EndCardPresentation leaves the animator disabled
    // after an earlier presentation.
    animator->SetEnabled(true);
    animator->SetTrigger("GenericPresent");
  }
  if (target.Anchor == CardAnchor::InPlace) return {};
  return MoveTo(engine::Ref<CardBehaviour>(detail.get()), engine::Ref<engine::Transform>(&PlaceOf(target)),
                Stiffness(hasFactor), hasFactor);
}

void CardViews::EndCardPresentation(int32_t cardId) {
  engine::Ref<CardDetail> detail = DetailView(cardId);
  if (!detail) return;
  // Takes back the created-by line, the presented flag and the animator. The scale, frame and
  // place given by PresentCardView stay as they are, so moving the card on is up to the caller.
  detail->SetWantCreatedBy(false);
  detail->CardPresented = false;
  if (engine::Ref<engine::Animator> animator = AnimatorOf(*detail)) animator->SetEnabled(false);
}

bool CardViews::HasCardAnimator(int32_t cardId) const {
  engine::Ref<CardDetail> detail = DetailView(cardId);
  return detail && AnimatorOf(*detail);
}

// Changes less than PresentCardView: the frame style, scale, created-by line and interaction are
// left alone, and the move uses the plain stiffness. EndCardPresentation ends this one too.
engine::Routine CardViews::PresentOpponentCardView(int32_t cardId, CardPlace target) {
  engine::Ref<CardDetail> detail = DetailView(cardId);
  if (!detail) return {};
  FaceUp(*detail);
  detail->SetVisible(true);
  detail->CardPresented = true;
  if (engine::Ref<engine::Animator> animator = AnimatorOf(*detail)) {
    animator->SetEnabled(true);
    animator->SetTrigger("GenericPresent");
  }
  if (target.Anchor == CardAnchor::InPlace) return {};
  return MoveTo(engine::Ref<CardBehaviour>(detail.get()), engine::Ref<engine::Transform>(&PlaceOf(target)),
                Stiffness(false));
}

void CardViews::PlayCardEffect(int32_t cardId, std::string effect) {
  engine::Ref<CardBehaviour> view = View(cardId);
  if (!view) return;
  // Checked before anything is created, so an unknown name leaves a log line but no stray object
  // in the scene.
  if (!_tuning.Effects.contains(effect)) {
    Tolvar::Log::Error(kCardViewsTag,
                       "The card tuning has no effect \"" + CardFaceTexts::ForLog(effect) + "\"");
    return;
  }
  engine::Ref<engine::GameObject> object = engine::GameObject::Create(effect);
  // Placed at the card's world position before it plays, so the first particles already appear
  // there; the view is handed the effect afterwards.
  object->transform().SetPosition(view->transform().position());
  engine::Ref<engine::ParticleSystem> particles = object->AddComponent<engine::ParticleSystem>();
  particles->Play();
  view->AddVFXToCard(particles);
}

engine::Routine CardViews::DrawCardView(int32_t cardId, int32_t playerId, bool local, bool goingToHand,
                                        float speed, float revealSeconds) {
  engine::Ref<CardBehaviour> view = View(cardId);
  if (!view) return {};
  // A speed of zero or less counts as 1, which keeps the divisions defined. At speed 2 the spring
  // is twice as stiff and a reveal of 1 s shrinks to 0.5 s.
  const float factor = speed > 0.0f ? speed : 1.0f;
  // Stays empty when the card is not going to the hand, which DrawTo takes as no motion.
  engine::Ref<engine::Transform> hand =
      goingToHand ? engine::Ref<engine::Transform>(&PlaceOf({playerId, CardAnchor::Hand}))
                  : engine::Ref<engine::Transform>();
  // An opponent's card is not turned face up and gets no reveal time. It flies on the curve only
  // if a Hand with preferences holds it; otherwise it springs like a local card.
  if (!local) {
    if (Hand* fan = dynamic_cast<Hand*>(view->Hand); fan && fan->Preferences())
      return DrawOnCurve(view, engine::Ref<Hand>(fan), PlaceOf({playerId, CardAnchor::DeckSlot}).position(),
                         factor);
    return DrawTo(view, hand, kSpringStiffness * factor, 0.0f);
  }
  // Turned before the routine starts, so the front is in view for the whole move and the hold
  // after it.
  FaceUp(*view);
  return DrawTo(view, hand, kSpringStiffness * factor, revealSeconds / factor);
}

void CardViews::ResetCardTransform(int32_t cardId) {
  if (engine::Ref<CardBehaviour> view = View(cardId)) view->ResetCardTransform();
}

void CardViews::PlayCardRejectedAction(int32_t cardId) {
  engine::Ref<CardDetail> detail = DetailView(cardId);
  if (!detail) return;
  // Shown and enabled before it is sent home, because a view with its input off runs no routines.
  // The glow comes last, once the card is active again.
  detail->SetVisible(true);
  detail->SetEnabled(true);
  detail->ReturnToHomePosition();
  detail->UpdateCardGlow();
}

// A card with no face, or whose face is not a TrickCard, is passed over silently.
void CardViews::SetTrickArmed(int32_t cardId, bool armed) {
  if (auto* trick = dynamic_cast<TrickCard*>(DetailView(cardId).get()))
    trick->SetTrickStatusWithoutAnimation(armed);
}

// Changes only what the face shows. The card's own cost is untouched, so the next
// RefreshCardDetail puts that value back.
void CardViews::ShowManaCost(int32_t cardId, int32_t manaCost) {
  if (engine::Ref<CardDetail> detail = DetailView(cardId)) detail->SetManaCost(manaCost);
}

}  // namespace Corvane
