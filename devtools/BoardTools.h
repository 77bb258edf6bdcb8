#pragma once

#include <memory>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {
class Camera;
class GameObject;
class ParticleSystem;
class Slider;
class Text;
}  // namespace engine

namespace Corvane {

struct CardTweaker;
class CreaturePawn;
class SpringFollow;

// The developers' card spring board: a click or drag on the board sends the
// sample card's spring follower to the point under the pointer (a quarter
// unit toward the viewer, no rotation, not as a drag), and four sliders tune
// the spring live. The board keeps its own copy of the tuning in force,
// installs it as the active tuning and gives it to the sample card, so each
// slider's value reaches every spring that reads the active tuning.
class BoardClick : public engine::Behaviour,
                   public engine::IPointerClickHandler,
                   public engine::IDragHandler {
 public:
  engine::Ref<SpringFollow> SampleCard;
  engine::Ref<engine::Slider> JerkSlider, DampingSlider, StiffnessSlider, TiltRatioSlider;
  engine::Ref<engine::Text> JerkText, DampingText, StiffnessText, TiltRatioText;

  void OnPointerClick(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnJerkChanged(float value);
  void OnDampingChanged(float value);
  void OnStiffnessChanged(float value);
  void OnTiltRatioChanged(float value);

  // The tuning the sliders write (a copy of the active one taken on waking).
  const CardTweaker* Tuning() const { return _tuning.get(); }

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Routine SetSlidersWhenStarted();
  void MoveSampleCard(const engine::PointerEventData& eventData);
  void Write(float CardTweaker::*field, const engine::Ref<engine::Text>& text, const char* label,
             float value);

  std::shared_ptr<CardTweaker> _tuning;
  BOOST_DESCRIBE_CLASS(BoardClick, (engine::Behaviour),
                       (SampleCard, JerkSlider, DampingSlider, StiffnessSlider, TiltRatioSlider, JerkText,
                        DampingText, StiffnessText, TiltRatioText),
                       (), ())
};

// A pawn-picking reticle: a drag shows the reticle at the pointer (at the
// main camera's depth plus DepthOffset); releasing hides it and casts a ray
// from the pointer up to 100 units; a hit object with a creature pawn is the
// picked pawn (none when the ray hits nothing or no pawn).
class KillPawn : public engine::Behaviour,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler {
 public:
  static constexpr float kPickDistance = 100.0f;

  engine::Ref<engine::GameObject> Reticle;
  float DepthOffset = 20.0f;

  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;

  engine::Ref<CreaturePawn> PickedPawn() const { return _picked; }

 protected:
  void Awake() override;

 private:
  engine::Camera* Cam();
  engine::Ref<engine::Camera> _camera;
  engine::Ref<CreaturePawn> _picked;
  BOOST_DESCRIBE_CLASS(KillPawn, (engine::Behaviour), (Reticle, DepthOffset), (), ())
};

// A particle toggle: each frame in which On differs from the frame before,
// the particle system plays (On) or stops.
class TestEmitter : public engine::Behaviour {
 public:
  engine::Ref<engine::ParticleSystem> Particles;
  bool On = false;

 protected:
  void Awake() override;
  void Update() override;

 private:
  bool _wasOn = false;
  BOOST_DESCRIBE_CLASS(TestEmitter, (engine::Behaviour), (Particles, On), (), ())
};

// A store-item loader for trying displays: Load() reads AssetString as an
// item descriptor, creates its display under this object in the base display
// place, waits for it, waits 2 seconds and plays its entry into the
// inventory with Cam. A descriptor that does not parse, or a display that
// fails to load, ends the load with one error line.
class TestSkuAssetLoader : public engine::Behaviour {
 public:
  static constexpr float kPauseBeforeEntry = 2.0f;

  std::string AssetString;
  engine::Ref<engine::Camera> Cam;

  engine::Routine Load();

 protected:
  void Awake() override;

 private:
  BOOST_DESCRIBE_CLASS(TestSkuAssetLoader, (engine::Behaviour), (AssetString, Cam), (), ())
};

}  // namespace Corvane

namespace Corvane {

class CharacterBehaviour;

// A look-at test: on waking it adds every target to its hero character (the
// one set, else the nearest up its parents); every frame, while Active, the
// current target's interest is 2 and every other target's 1 (all of them 1
// for an index outside the list). A target that is no point of interest is
// left alone.
class TestLookIk : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Component>> LookAtTargets;
  int32_t CurrentTarget = 0;
  bool Active = false;
  engine::Ref<CharacterBehaviour> HeroCharacter;

 protected:
  void Awake() override;
  void Update() override;

 private:
  BOOST_DESCRIBE_CLASS(TestLookIk, (engine::Behaviour), (LookAtTargets, CurrentTarget, Active, HeroCharacter),
                       (), ())
};

}  // namespace Corvane
