/*
 * Turns a per-frame snapshot of the input state into what the player sees and hears: board
 * messages, banners, target marks, the targeting reticle, the lifted pawn and sounds. Show runs
 * the steps in order, and most of them compare the frame with what was last shown, so views are
 * told only about changes. Scene views are looked up lazily through Found, and pawn views through
 * _pawnViews. The reticle and pressed-pawn steps share one point of interest, which passes between
 * objects through Attend.
 */
#include "battle/input/InputEffects.h"

#include <utility>

#include "app/ResolutionMonitor.h"
#include "battle/board/BoardPreferences.h"
#include "battle/board/ClientBoard.h"
#include "battle/board/CreaturePawn.h"
#include "battle/board/HighlightVignette.h"
#include "battle/board/Player.h"
#include "battle/board/VezovavaraBannerRefs.h"
#include "battle/board/VfxParticles.h"
#include "battle/scene/hero/PointOfInterest.h"
#include "common/App.h"
#include "common/GameConstants.h"
#include "common/Preferences.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Transform.h"
#include "engine/audio/AudioMiddleware.h"

namespace Corvane {
namespace {

// The heroes' attention to a pressed pawn and to a reticle tip.
constexpr float kPressedPawnInterest = 0.8f;
constexpr float kReticleInterest = 1.1f;

engine::Vector3 World(BoardPoint p) { return {p.x, p.y, p.z}; }

// Clones the configured object when there is one; otherwise a bare object with the given name
// stands in, so the reticle code can still position and toggle something.
engine::Ref<engine::GameObject> MadeFrom(const engine::Ref<engine::GameObject>& original, const char* name) {
  if (original) return engine::Instantiate(*original);
  return engine::GameObject::Create(name);
}

}  // namespace

// The point of interest may sit on the tip, so it is withdrawn from the sides before the tip is
// destroyed.
InputEffects::~InputEffects() {
  Attend({}, 0.0f);
  if (_tip) engine::Object::Destroy(_tip);
  if (_trail) engine::Object::Destroy(_trail);
}

// Searches the scene only while the cache is empty. A failed search is not remembered, so the next
// call tries again.
template <class T>
engine::Ref<T> InputEffects::Found(engine::Ref<T>& cache) {
  if (!cache) cache = engine::FindObjectOfType<T>(true);
  return cache;
}

bool InputEffects::BannerShowing() {
  engine::Ref<VezovavaraBannerRefs> banner = Found(_banner);
  return banner && banner->IsMessageDisplayed();
}

void InputEffects::Show(const Frame& frame) {
  if (frame.Cards) ShowMessages(*frame.Cards, frame.VoiceEmitter);
  ShowMarks(frame);
  ShowReticle(frame);
  ShowPressedPawn(frame);
  PlaySounds(frame);
}

// AttackAllSounds is a counter, not a flag: a change from 3 to 5 between two calls still posts a
// single event.
void InputEffects::PlaySounds(const Frame& frame) {
  if (frame.AttackAllSounds == _attackAllSounds) return;
  _attackAllSounds = frame.AttackAllSounds;
  // The pawn count is set before the event is posted, so the sound starts with the current value.
  engine::AudioMiddleware::SetRTPCValue("CombatShared_DoubleTap_AttackingPawnCount",
                                        static_cast<float>(frame.AttackAllCount));
  engine::AudioMiddleware::PostEvent("CombatShared_DoubleTap_AllAttackingPawns", frame.BoardObject);
}

void InputEffects::ShowMessages(CardDragContext& cards, const engine::Ref<engine::GameObject>& emitter) {
  // An empty message counts as a change too: it switches the board message off.
  if (cards.BoardMessage != _boardMessage) {
    if (engine::Ref<ClientBoard> board = Found(_board))
      board->ToggleMessage(!cards.BoardMessage.empty(), cards.BoardMessage);
    _boardMessage = cards.BoardMessage;
  }
  if (!cards.Banners.empty()) {
    if (engine::Ref<VezovavaraBannerRefs> banner = Found(_banner))
      for (const std::string& key : cards.Banners)
        banner->DisplayMessage(cards.InvalidActionMessageDuration, GameConstants::TurnMessage::Custom, key,
                               false);
    // The queues are emptied once handled, or the next frame would repeat their entries. Banner
    // keys are dropped even when no banner view is found.
    cards.Banners.clear();
  }
  for (const std::string& event : cards.VoiceEvents) engine::AudioMiddleware::PostEvent(event, emitter);
  cards.VoiceEvents.clear();
}

// Merges the marks asked for by card drags and by pawns, then applies only the difference. With 4
// and 7 marked before and 7 and 9 wanted now, 4 is cleared, 9 is lit and 7 is left alone. Without
// Cards, marks that came only from a card go out.
void InputEffects::ShowMarks(const Frame& frame) {
  std::set<int32_t> marked;
  if (frame.Cards) marked.insert(frame.Cards->MarkedTargets.begin(), frame.Cards->MarkedTargets.end());
  for (const InputPawn* pawn : frame.Pawns)
    if (pawn && pawn->TargetMarked && !pawn->Destroyed) marked.insert(pawn->LivingID);
  // Only marks this input set are taken off again.
  for (int32_t id : _marked)
    if (!marked.contains(id))
      if (engine::Ref<CreaturePawn> view = _pawnViews(id)) view->DeactivateTarget();
  for (int32_t id : marked)
    if (!_marked.contains(id))
      if (engine::Ref<CreaturePawn> view = _pawnViews(id)) view->ActivateTarget();
  _marked = std::move(marked);
}

void InputEffects::ShowReticle(const Frame& frame) {
  const bool shown = frame.ActiveReticle && frame.ActiveReticle->Shown();
  if (shown && !TargetPrefs)
    if (engine::Ref<Tolvar::App> app = Tolvar::App::Instance(); app && app->Preferences)
      TargetPrefs = app->Preferences->GetPreference<TargettingPreferences>();
  // The tip and trail are made together on the first showing and then reused, so a set _tip
  // implies that _trail was made as well.
  if (shown && !_tip) {
    _tip = MadeFrom(TargetPrefs ? TargetPrefs->Tip : engine::Ref<engine::GameObject>(), "ReticleTip");
    _trail = MadeFrom(TargetPrefs ? TargetPrefs->TrajectoryPrefab : engine::Ref<engine::GameObject>(),
                      "ReticleTrail");
    // The trail draws its particles toward the tip.
    for (const engine::Ref<particleAttractorLinear>& attractor :
         _trail->GetComponentsInChildren<particleAttractorLinear>(true))
      attractor->target = engine::Ref<engine::Transform>(&_tip->transform());
  }
  if (_tip) {
    _tip->SetActive(shown);
    _trail->SetActive(shown);
  }
  if (!shown) {
    // Forgetting the start makes the next showing pick its scale afresh, even for the same reticle
    // with the same count.
    _started = {};
  } else {
    // The tip takes the scale of the orientation the targeting started in;
    // a turn of the screen during the drag changes it at the next start.
    const std::pair<const Reticle*, int32_t> start{frame.ActiveReticle, frame.ActiveReticle->Starts()};
    // The pointer tells two reticles with equal counts apart, and the count tells two targetings
    // with the same reticle apart.
    if (start != _started) {
      _started = start;
      const engine::Ref<ResolutionMonitor> screen = Found(_screen);
      const bool landscape =
          !screen || screen->CurrentOrientation() == ResolutionMonitor::Orientation::Landscape;
      // Without tuning the scale is one; without a screen monitor the landscape scale is used.
      _tipScale = !TargetPrefs ? engine::Vector3::one()
                  : landscape  ? TargetPrefs->LandScapeScale
                               : TargetPrefs->PortraitScale;
    }
    // Drawn above the board by the tuning's offset.
    const engine::Vector3 above =
        TargetPrefs ? TargetPrefs->VerticalOffsetToFixSorting : engine::Vector3::zero();
    _tip->transform().SetPosition(World(frame.ActiveReticle->Tip()) + above);
    _tip->transform().SetLocalScale(_tipScale);
    _trail->transform().SetPosition(World(frame.ActiveReticle->Trail()) + above);
  }
  // The reticle can be shown without the vignette; the heroes look at the tip only when both
  // conditions hold.
  const bool vignette = shown && frame.Targeting;
  if (vignette != _vignette) {
    if (engine::Ref<HighlightVignette> v = Found(_vignetteView)) v->SetVignetteEnabled(vignette);
    _vignette = vignette;
  }
  if (vignette) {
    Attend(_tip, kReticleInterest);
  } else if (_poi && _tip && &_poi->gameObject() == _tip.get()) {
    // Released only if the tip holds the look, so a pressed pawn keeps its own.
    Attend({}, 0.0f);
  }
}

// Lifts the view of the pressed pawn and puts it back on release. A change of pawn is handled in
// one call: the old view is restored first, then the new one becomes the held pawn.
void InputEffects::ShowPressedPawn(const Frame& frame) {
  engine::Ref<CreaturePawn> view = frame.PressedPawn ? _pawnViews(*frame.PressedPawn) : nullptr;
  if (_heldPawn && _heldPawn != frame.PressedPawn) {
    // Released (or another pawn pressed): the view goes back where it stood;
    // the pawn's stance after the answer is the board's.
    if (engine::Ref<CreaturePawn> held = _pawnViews(*_heldPawn)) held->transform().SetPosition(_heldFrom);
    if (_poi && (!view || &_poi->gameObject() != &view->gameObject())) Attend({}, 0.0f);
    _heldPawn.reset();
  }
  if (!view) return;
  if (!_heldPawn) {
    _heldPawn = frame.PressedPawn;
    _heldFrom = view->transform().position();
    // The slide is measured from its value at the press, so the pawn does not jump when picked up.
    // With 2.0 at the press and 3.5 now, the view stands 1.5 beyond _heldFrom.
    _heldStartZ = frame.SlideTargetZ;
    Attend(engine::Ref<engine::GameObject>(&view->gameObject()), kPressedPawnInterest);
  }
  // The slide moves the pawn toward the opponent's row (+z) by as much as the
  // finger moved it.
  view->transform().SetPosition(_heldFrom + engine::Vector3{0.0f, 0.0f, frame.SlideTargetZ - _heldStartZ});
}

// Moves the single point of interest to the object, or withdraws it when the object is empty. If
// the object already holds it, only the level changes, which keeps repeated calls from the reticle
// step cheap.
void InputEffects::Attend(const engine::Ref<engine::GameObject>& object, float level) {
  if (_poi && object && &_poi->gameObject() == object.get()) {
    _poi->SetLevel(level);
    return;
  }
  if (!_poi && !object) return;
  // The side views are looked up only when the look changes hands.
  const std::vector<engine::Ref<Player>> sides = engine::SceneRegistry<Player>::All();
  if (_poi && (!object || &_poi->gameObject() != object.get())) {
    // The old point leaves every side's list before the reference is dropped, since _poi is what
    // identifies it to them. The component itself stays on its object.
    for (const engine::Ref<Player>& side : sides) side->RemovePointOfInterest(_poi);
    _poi = {};
  }
  if (!object) return;
  if (!_poi) {
    // An object attended to earlier may still carry the component, so it is reused before a new
    // one is added.
    _poi = object->GetComponent<PointOfInterest>();
    if (!_poi) _poi = object->AddComponent<PointOfInterest>();
    for (const engine::Ref<Player>& side : sides) side->AddPointOfInterest(_poi);
  }
  _poi->SetLevel(level);
}

}  // namespace Corvane
