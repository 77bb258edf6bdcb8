#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <boost/describe/class.hpp>

#include "common/CardColors.h"
#include "decks/DeckRulesDialog.h"
#include "engine/Behaviour.h"
#include "engine/routine/Routine.h"
#include "ui/SpriteSwap.h"
#include "ui/StandardDialogs.h"

namespace engine {
class Button;
}

namespace Corvane {

class DuskwardViewModel;
template <class T>
class DynamicRef;

// The splash-colour chooser of the rules dialog: a button per colour the
// hero may splash, a reset and an OK that commits the choice (asking first
// when off-colour cards would leave the deck). The choice lives in the
// splash model; this only draws and forwards. A click while a change runs
// is dropped. Main thread only.
class DuskwardDeckRuleWidget : public engine::Behaviour {
 public:
  using Color = SharedConstants::QueryColor;

  // A colour's button look; a button on the same object chooses the colour.
  struct ColorButton {
    SharedConstants::QueryColor Color = SharedConstants::QueryColor::Colorless;
    engine::Ref<SpriteSwap> Button;
  };
  // One per colour, in any order.
  std::vector<ColorButton> _colorButtons;
  engine::Ref<RuleWidget> _baseRuleWidget;
  engine::Ref<SimpleDialog> _changeDeckConfirmationDialogTemplate;
  // The reset and OK buttons (each optional).
  engine::Ref<engine::Button> _resetButton, _okButton;

  DuskwardDeckRuleWidget();
  ~DuskwardDeckRuleWidget() override;

  // colorInt: the QueryColor value of the button (1 White .. 5 Green);
  // another value changes nothing.
  void SetColor(int32_t colorInt);
  void ResetColorClicked();
  void OkClicked();
  bool Changing() const { return _changing; }

 protected:
  // Binds the colour, reset and OK buttons, then draws the choice.
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void SetColor(std::optional<Color> color);
  void SplashChanged();
  engine::Routine StartRoutine();
  engine::Routine SetSplashUi();
  engine::Routine ChangeColor(std::optional<Color> color);
  engine::Routine FinalizeChoice();

  std::shared_ptr<DynamicRef<DuskwardViewModel>> _viewModel;
  engine::Ref<DuskwardViewModel> _subscribed;
  bool _changing = false;
  std::optional<std::optional<Color>> _interrupted;  // a change stopped by hiding the object

  BOOST_DESCRIBE_CLASS(DuskwardDeckRuleWidget, (engine::Behaviour),
                       (_colorButtons, _baseRuleWidget, _changeDeckConfirmationDialogTemplate, _resetButton,
                        _okButton),
                       (), ())
};

BOOST_DESCRIBE_STRUCT(DuskwardDeckRuleWidget::ColorButton, (), (Color, Button))

}  // namespace Corvane
