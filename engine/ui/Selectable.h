#pragma once

#include <cstdint>
#include <vector>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "engine/Behaviour.h"
#include "engine/TypeCode.h"
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Graphic.h"

namespace engine {

// The colours of a control's states; the target graphic is tinted with
// state colour x colorMultiplier.
struct ColorBlock {
  Color normalColor = Color::white();
  Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
  Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1.0f};
  Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
  Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
  float colorMultiplier = 1.0f;
  float fadeDuration = 0.1f;
};
BOOST_DESCRIBE_STRUCT(ColorBlock, (),
                      (normalColor, highlightedColor, pressedColor, selectedColor, disabledColor,
                       colorMultiplier, fadeDuration))

struct SpriteState {
  Ref<Sprite> highlightedSprite;
  Ref<Sprite> pressedSprite;
  Ref<Sprite> selectedSprite;
  Ref<Sprite> disabledSprite;
};

// Where keyboard or pad navigation goes from a control: Automatic picks the
// nearest interactable control in the direction; Explicit uses the set
// targets.
struct Navigation {
  enum class Mode : int32_t { None = 0, Horizontal = 1, Vertical = 2, Automatic = 3, Explicit = 4 };
  Mode mode = Mode::Automatic;
  Ref<class Selectable> selectOnUp, selectOnDown, selectOnLeft, selectOnRight;
};

// Base of the interactive controls: interactable (together with the canvas
// groups above), a visual state (normal, highlighted, pressed, selected,
// disabled) shown through its transition on the target graphic, selection
// on press, and navigation. The state is recomputed on every pointer,
// selection and group change; DoStateTransition is virtual so a control can
// add to it.
class Selectable : public Behaviour,
                   public IMoveHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  enum class Transition : int32_t { None = 0, ColorTint = 1, SpriteSwap = 2, Animation = 3 };
  enum class SelectionState : int32_t {
    Normal = 0,
    Highlighted = 1,
    Pressed = 2,
    Selected = 3,
    Disabled = 4
  };

  Selectable() = default;

  // Enabled and active controls, in the order they were enabled.
  static std::vector<Selectable*> allSelectablesArray();
  static int32_t allSelectableCount() { return static_cast<int32_t>(allSelectablesArray().size()); }

  bool interactable() const { return interactable_; }
  void SetInteractable(bool on);
  // interactable and allowed by every canvas group above.
  bool IsInteractable() const;
  Transition transition() const { return transition_; }
  void SetTransition(Transition t);
  const ColorBlock& colors() const { return colors_; }
  void SetColors(const ColorBlock& c);
  const SpriteState& spriteState() const { return spriteState_; }
  void SetSpriteState(const SpriteState& s) { spriteState_ = s; }
  Ref<Graphic> targetGraphic() const { return targetGraphic_; }
  void SetTargetGraphic(Ref<Graphic> g);
  const Navigation& navigation() const { return navigation_; }
  void SetNavigation(const Navigation& n) { navigation_ = n; }
  // The image among targetGraphic, for sprite swaps.
  class Image* image() const;

  SelectionState currentSelectionState() const;
  bool hasSelection() const { return hasSelection_; }
  bool isPointerInside() const { return isPointerInside_; }
  bool isPointerDown() const { return isPointerDown_; }

  Selectable* FindSelectable(Vector3 direction) const;
  Selectable* FindSelectableOnLeft() const;
  Selectable* FindSelectableOnRight() const;
  Selectable* FindSelectableOnUp() const;
  Selectable* FindSelectableOnDown() const;
  // Makes this the event system's selection.
  virtual void Select();

  void OnMove(AxisEventData& eventData) override;
  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnPointerEnter(PointerEventData& eventData) override;
  void OnPointerExit(PointerEventData& eventData) override;
  void OnSelect(BaseEventData& eventData) override;
  void OnDeselect(BaseEventData& eventData) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnCanvasGroupChanged() override { EvaluateAndTransition(false); }
  virtual void DoStateTransition(SelectionState state, bool instant);
  void EvaluateAndTransition(bool instant);
  bool IsActive() const { return isActiveAndEnabled(); }

 private:
  bool interactable_ = true;
  Transition transition_ = Transition::ColorTint;
  ColorBlock colors_;
  SpriteState spriteState_;
  Ref<Graphic> targetGraphic_;
  Navigation navigation_;
  bool hasSelection_ = false;
  bool isPointerInside_ = false;
  bool isPointerDown_ = false;

  BOOST_DESCRIBE_CLASS(Selectable, (Behaviour), (), (), (interactable_, transition_, colors_, targetGraphic_))
};

BOOST_DESCRIBE_ENUM(Selectable::Transition, None, ColorTint, SpriteSwap, Animation)

}  // namespace engine

ENGINE_TYPE_EXTERN(engine::Selectable);
