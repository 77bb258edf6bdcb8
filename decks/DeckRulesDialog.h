#pragma once

#include <memory>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/ui/TextGraphic.h"
#include "ui/CanvasDialog.h"

namespace Corvane {

class DeckEditViewModel;
class DeckRulesDialog;
template <class T>
class DynamicRef;

// On every hero rule widget template: the dialog stays hidden until the
// widget reports it has drawn.
class RuleWidget : public engine::Behaviour {
 public:
  bool IsReady = false;
  engine::Ref<DeckRulesDialog> RulesDialog;

  BOOST_DESCRIBE_CLASS(RuleWidget, (engine::Behaviour), (IsReady), (), ())
};

// Explains the hero's deck rules and the standard ones, and hosts the
// hero's rule widget. Nothing is drawn until the texts and the widget are
// ready; it closes itself when the deck cannot be judged. Main thread only.
class DeckRulesDialog : public CanvasDialog {
 public:
  static constexpr const char* RuleWidgetSuffix = "RuleWidget";

  engine::Ref<engine::TextGraphic> _wayriderRulesTitle, _wayriderRules;
  engine::Ref<engine::Transform> _wayriderRuleWidget;
  engine::Ref<engine::TextGraphic> _gameModeRulesTitle, _gameModeRules;

  DeckRulesDialog();
  ~DeckRulesDialog() override;

  engine::Ref<DeckRulesDialog> Show() const;
  void Dismiss() override;

 protected:
  void Start() override;

 private:
  engine::Routine StartRoutine();
  void EnableCanvas(bool on);
  static void PostCardFlip(engine::GameObject& object, bool mute);

  std::shared_ptr<DynamicRef<DeckEditViewModel>> _deckEditViewModel;

  BOOST_DESCRIBE_CLASS(DeckRulesDialog, (CanvasDialog), (), (),
                       (_wayriderRulesTitle, _wayriderRules, _wayriderRuleWidget, _gameModeRulesTitle,
                        _gameModeRules))
};

}  // namespace Corvane
