#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "common/UIPreferences.h"
#include "engine/Behaviour.h"
#include "engine/animation/Animator.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace Corvane {

class ResolutionMonitor;

// A tap on a 3D model cross-fades its animator to the state of the clip
// after the playing one (after the last comes the first). A press held
// longer than the UI preferences' click interval is no tap.
class CycleAnimationOnClick : public engine::Behaviour,
                              public engine::IPointerDownHandler,
                              public engine::IPointerUpHandler {
 public:
  engine::Ref<engine::Animator> _animator;
  // Game time of the last press.
  float clickStartTime = 0.0f;

  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;
  // The distinct clips, first occurrence kept, in order.
  static std::vector<engine::Ref<engine::AnimationClip>> RemoveDuplicates(
      const std::vector<engine::Ref<engine::AnimationClip>>& clips);

 protected:
  void Start() override;

 private:
  engine::Routine TakePreferences();
  engine::Ref<UIPreferences> _uiPrefs;
  std::vector<engine::Ref<engine::AnimationClip>> _animClipsDistinct;

  BOOST_DESCRIBE_CLASS(CycleAnimationOnClick, (engine::Behaviour), (_animator), (), ())
};

// Hides its own object at the first touch or primary mouse press.
class HideOnClick : public engine::Behaviour {
 protected:
  void Update() override;

 private:
  BOOST_DESCRIBE_CLASS(HideOnClick, (engine::Behaviour), (), (), ())
};

// Listens beside a button without taking its click: a release away from
// where the press began raises the cancel event; click, enter and exit are
// passed on while the button is interactable (or there is none).
class PassiveClickListener : public engine::Behaviour,
                             public engine::IPointerUpHandler,
                             public engine::IPointerClickHandler,
                             public engine::IPointerEnterHandler,
                             public engine::IPointerExitHandler {
 public:
  engine::UIEvent<> _onButtonCancel;
  engine::UIEvent<> _onButtonClick;
  engine::UIEvent<> _onButtonHover;
  engine::UIEvent<> _onButtonHoverExit;
  // The first selectable on the object or below when not set.
  engine::Ref<engine::Selectable> _button;

  void OnPointerUp(engine::PointerEventData& eventData) override;
  void OnPointerClick(engine::PointerEventData& eventData) override;
  void OnPointerEnter(engine::PointerEventData& eventData) override;
  void OnPointerExit(engine::PointerEventData& eventData) override;

 protected:
  void Awake() override;

 private:
  bool Passes() const { return !_button || _button->IsInteractable(); }

  BOOST_DESCRIBE_CLASS(PassiveClickListener, (engine::Behaviour), (_button), (), ())
};

// Passes on 1 - v for a value v, so a slider drives something the other way.
class NormalizedInvert : public engine::Behaviour {
 public:
  using NormalizedInvertEvent = engine::UIEvent<float>;
  NormalizedInvertEvent OnValue;

  float Value() const { return _value; }
  void SetValue(float v);

 private:
  float _value = 0.0f;
  BOOST_DESCRIBE_CLASS(NormalizedInvert, (engine::Behaviour), (), (), ())
};

// Event lists of the shapes scene data binds: one enumeration argument, and
// a scene object with a float.
using EnumEvent = engine::UIEvent<int32_t>;
using ObjectFloatEvent = engine::UIEvent<engine::GameObject*, float>;

// The device layout. The build always selects Phone.
class SKUController : public engine::Behaviour {
 public:
  enum class LayoutSchema : int32_t { Any = 0, Phone = 1, Tablet = 2, Desktop = 3, Console = 4 };
  LayoutSchema ActiveSchema = LayoutSchema::Any;

  // Names the layouts in the tuning selection (AllSKUs, AnySKU); done once,
  // before the first controller.
  static void NameLayouts();

 protected:
  void Awake() override { ActiveSchema = LayoutSchema::Phone; }

 private:
  BOOST_DESCRIBE_CLASS(SKUController, (engine::Behaviour), (ActiveSchema), (), ())
};
BOOST_DESCRIBE_ENUM(SKUController::LayoutSchema, Any, Phone, Tablet, Desktop, Console)

// Pushes the layout and the orientation into the animator on its object at
// each change of the screen's dimensions: "Landscape", "LayoutSchema", the
// trigger "LayoutChange"; with a _disableDelay the animator is enabled only
// that long.
class SKULayoutAnimationController : public engine::Behaviour {
 public:
  float _disableDelay = 1.0f;

  void Prepare();
  void OnDimensionsChanged();

 protected:
  void Awake() override;
  void Start() override { OnDimensionsChanged(); }
  void OnDestroy() override;

 private:
  engine::Routine UpdateLayout();
  int32_t _layoutSchema = engine::Animator::StringToHash("LayoutSchema");
  int32_t _layoutChange = engine::Animator::StringToHash("LayoutChange");
  int32_t _landscape = engine::Animator::StringToHash("Landscape");
  engine::Ref<engine::Animator> _target;
  engine::Ref<ResolutionMonitor> _resolutionMonitor;

  BOOST_DESCRIBE_CLASS(SKULayoutAnimationController, (engine::Behaviour), (_disableDelay), (), ())
};

// A designer's note on a scene object.
class Comment : public engine::Behaviour {
 public:
  std::string Text;

 private:
  BOOST_DESCRIBE_CLASS(Comment, (engine::Behaviour), (Text), (), ())
};

// No behaviour of its own.
class DestroySelf : public engine::Behaviour {
 private:
  BOOST_DESCRIBE_CLASS(DestroySelf, (engine::Behaviour), (), (), ())
};

// An invisible graphic that still catches touches for its rectangle.
class UiClickable : public engine::Graphic {
 protected:
  void OnPopulateMesh(engine::VertexHelper& vh) override { vh.Clear(); }

 private:
  BOOST_DESCRIBE_CLASS(UiClickable, (engine::Graphic), (), (), ())
};

}  // namespace Corvane
