#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "battle/input/CardDrag.h"
#include "battle/input/InputBoard.h"
#include "battle/input/Reticle.h"
#include "engine/Object.h"
#include "engine/math/Vector3.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace Corvane {

class TargettingPreferences;

class ClientBoard;
class CreaturePawn;
class HighlightVignette;
class PointOfInterest;
class ResolutionMonitor;
class VezovavaraBannerRefs;

// What the gestures show before (or without) the server's answer, carried
// from the input model onto the battle's objects once a frame, after the
// gestures ran: the card drags' board message, banners and voice lines, the
// marked targets, the targeting reticle (a tip and a trail object), the
// vignette of a targeting drag, the heroes' attention to a pressed pawn or a
// reticle tip, and a pressed pawn's slide. The objects shown on are looked
// up when needed (the board's message panel, the banner, the vignette, the
// side views, the pawn views); an effect whose object is absent is not
// shown. Main thread only.
class InputEffects {
 public:
  // The frame's model, as the input views read it.
  struct Frame {
    CardDragContext* Cards = nullptr;
    // Every pawn of both sides.
    std::vector<const InputPawn*> Pawns;
    // The reticle of the drag under way, if any, and whether that drag picks
    // a spell's or an artifact's target (the vignette darkens the rest).
    const Reticle* ActiveReticle = nullptr;
    bool Targeting = false;
    // The local pawn a finger holds, with its slide's target along the
    // rows' axis (the model's touch-plane units).
    std::optional<int32_t> PressedPawn;
    float SlideTargetZ = 0.0f;
    // Where voice lines are posted.
    engine::Ref<engine::GameObject> VoiceEmitter;
    // The board's double tap: how many times its attack-all sound was asked
    // for, the attackers it counted, and the board object it plays on.
    int32_t AttackAllSounds = 0, AttackAllCount = 0;
    engine::Ref<engine::GameObject> BoardObject;
  };
  using PawnViewLookup = std::function<engine::Ref<CreaturePawn>(int32_t pawnId)>;

  explicit InputEffects(PawnViewLookup pawnViews) : _pawnViews(std::move(pawnViews)) {}
  ~InputEffects();
  InputEffects(const InputEffects&) = delete;
  InputEffects& operator=(const InputEffects&) = delete;

  // Writes the frame onto the objects; the banners and voice lines of the
  // card drags are shown once each and taken out of the model.
  void Show(const Frame& frame);
  // A banner is up (the drags show no second one over it).
  bool BannerShowing();

  // The reticle's templates, the offset drawing it above the board and the
  // tip's scales per orientation (the scene's screen monitor's, landscape
  // without one); none: the application's targeting preferences, and
  // without those plain objects at a scale of one, on the board.
  engine::Ref<TargettingPreferences> TargetPrefs;

  engine::Ref<engine::GameObject> ReticleTip() const { return _tip; }
  engine::Ref<engine::GameObject> ReticleTrail() const { return _trail; }
  // What was last written (for the frame's readers and the tests).
  const std::string& ShownBoardMessage() const { return _boardMessage; }
  bool VignetteOn() const { return _vignette; }

 private:
  void ShowMessages(CardDragContext& cards, const engine::Ref<engine::GameObject>& emitter);
  void ShowMarks(const Frame& frame);
  void ShowReticle(const Frame& frame);
  void ShowPressedPawn(const Frame& frame);
  void PlaySounds(const Frame& frame);
  // The point of interest on the object, registered with every side view;
  // none: the current one is released.
  void Attend(const engine::Ref<engine::GameObject>& object, float level);

  // The objects shown on, found in the scene when first needed and again
  // once gone.
  template <class T>
  engine::Ref<T> Found(engine::Ref<T>& cache);

  PawnViewLookup _pawnViews;
  engine::Ref<ClientBoard> _board;
  engine::Ref<VezovavaraBannerRefs> _banner;
  engine::Ref<HighlightVignette> _vignetteView;
  std::string _boardMessage;
  std::set<int32_t> _marked;
  bool _vignette = false;
  int32_t _attackAllSounds = 0;
  engine::Ref<engine::GameObject> _tip, _trail;
  engine::Ref<ResolutionMonitor> _screen;
  // The targeting whose tip scale is in force, and that scale.
  std::pair<const Reticle*, int32_t> _started{};
  engine::Vector3 _tipScale = engine::Vector3::one();
  engine::Ref<PointOfInterest> _poi;
  // The held pawn and where its view stood when the press began.
  std::optional<int32_t> _heldPawn;
  engine::Vector3 _heldFrom{};
  float _heldStartZ = 0.0f;
};

}  // namespace Corvane
