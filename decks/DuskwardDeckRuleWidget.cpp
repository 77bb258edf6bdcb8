/*
 * Connects the splash-colour buttons to the splash model and redraws them from it. A click goes
 * through SetColor to the ChangeColor coroutine, the model then raises OnSplashChoiceChanged, and
 * SetSplashUi draws the new state, so a click never paints a button directly. _changing admits one
 * change at a time, and _interrupted carries a change cut off by hiding over to the next OnEnable.
 * OK runs FinalizeChoice, which ends by dismissing the rules dialog.
 */
#include "decks/DuskwardDeckRuleWidget.h"

#include <algorithm>
#include <utility>

#include "common/DynamicRef.h"
#include "decks/WayriderRuleViewModels.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "engine/ui/Button.h"

ENGINE_TYPE(Corvane::DuskwardDeckRuleWidget, engine::Behaviour);

namespace Corvane {

DuskwardDeckRuleWidget::DuskwardDeckRuleWidget()
    : _viewModel(DynamicRef<>::SearchByType<DuskwardViewModel>()) {}
DuskwardDeckRuleWidget::~DuskwardDeckRuleWidget() = default;

void DuskwardDeckRuleWidget::Start() {
  for (const ColorButton& entry : _colorButtons) {
    engine::Ref<engine::Button> button = entry.Button
                                             ? entry.Button->gameObject().GetComponent<engine::Button>()
                                             : engine::Ref<engine::Button>();
    if (!button) continue;
    // Copied out of the entry so that the listener holds a plain number and no reference into the
    // vector.
    const int32_t color = static_cast<int32_t>(entry.Color);
    button->onClick.AddListener(this, [this, color] { SetColor(color); });
  }
  if (_resetButton) _resetButton->onClick.AddListener(this, &DuskwardDeckRuleWidget::ResetColorClicked);
  if (_okButton) _okButton->onClick.AddListener(this, &DuskwardDeckRuleWidget::OkClicked);
  StartCoroutine(StartRoutine());
}

engine::Routine DuskwardDeckRuleWidget::StartRoutine() {
  co_await _viewModel->Wait();
  // The model is kept so that OnDestroy can take the listener off the same object. Listening
  // starts before the first draw, so a change made during that draw still triggers another one.
  if ((_subscribed = _viewModel->Value()))
    _subscribed->OnSplashChoiceChanged.Add(this, [this] { SplashChanged(); });
  engine::Routine draw = SetSplashUi();
  co_await draw;
  if (_baseRuleWidget) _baseRuleWidget->IsReady = true;
}

void DuskwardDeckRuleWidget::OnEnable() {
  // The outer optional says whether a change was cut off, the inner one which: an inner empty
  // value is a cut-off reset. _changing has to be false before SetColor, which would otherwise
  // drop the call.
  if (!_interrupted) return;
  const std::optional<Color> color = *_interrupted;
  _interrupted.reset();
  _changing = false;
  SetColor(color);
}

void DuskwardDeckRuleWidget::OnDestroy() {
  for (const ColorButton& entry : _colorButtons)
    if (entry.Button)
      if (engine::Ref<engine::Button> button = entry.Button->gameObject().GetComponent<engine::Button>())
        button->onClick.RemoveAll(this);
  if (_resetButton) _resetButton->onClick.RemoveAll(this);
  if (_okButton) _okButton->onClick.RemoveAll(this);
  if (_subscribed && _viewModel->Value()) _subscribed->OnSplashChoiceChanged.RemoveAll(this);
  _subscribed = {};
}

void DuskwardDeckRuleWidget::SplashChanged() {
  if (isActiveAndEnabled()) StartCoroutine(SetSplashUi());
}

engine::Routine DuskwardDeckRuleWidget::SetSplashUi() {
  engine::Ref<DuskwardViewModel> model = _viewModel->Value();
  if (!model) co_return;
  // Both requests are started before either is awaited, so they can overlap. A fault in one leaves
  // all buttons as they were.
  auto choices = model->GetSplashChoices();
  auto choice = model->GetSplashChoice();
  co_await engine::EnumPtr(choices);
  co_await engine::EnumPtr(choice);
  if (choices->IsFaulted() || choice->IsFaulted()) co_return;
  const std::vector<Color> offered = choices->Result();
  const std::optional<Color> chosen = choice->Result();
  for (const ColorButton& entry : _colorButtons) {
    if (!entry.Button) continue;
    entry.Button->gameObject().SetActive(std::find(offered.begin(), offered.end(), entry.Color) !=
                                         offered.end());
    // With no colour chosen the comparison is false for every entry, so no button shows as
    // swapped.
    entry.Button->SetIsSwapped(chosen == entry.Color);
  }
}

void DuskwardDeckRuleWidget::SetColor(int32_t colorInt) {
  // The range is tested before the cast: 0 and 6 are ignored, while 5 passes on as Green.
  if (colorInt < static_cast<int32_t>(Color::White) || colorInt > static_cast<int32_t>(Color::Green)) return;
  SetColor(std::optional<Color>(static_cast<Color>(colorInt)));
}

void DuskwardDeckRuleWidget::ResetColorClicked() { SetColor(std::optional<Color>()); }

void DuskwardDeckRuleWidget::SetColor(std::optional<Color> color) {
  if (_changing || !isActiveAndEnabled()) return;
  // Set before the start, because a routine that finished inside StartCoroutine would clear the
  // flag first and leave it stuck at true.
  _changing = true;
  StartCoroutine(ChangeColor(color));
}

engine::Routine DuskwardDeckRuleWidget::ChangeColor(std::optional<Color> color) {
  // Clears the change however the routine ends; a change stopped because the
  // object was hidden is started again when it shows.
  struct Clear {
    engine::Ref<DuskwardDeckRuleWidget> widget;
    std::optional<Color> color;
    bool finished = false;
    // Runs when the coroutine's frame is destroyed, whether it ended or was stopped midway; in the
    // second case finished is still false. Only a change stopped on a hidden object is remembered.
    ~Clear() {
      if (!widget) return;
      widget->_changing = false;
      if (!finished && !widget->isActiveAndEnabled()) widget->_interrupted = color;
    }
  } clear{engine::Ref<DuskwardDeckRuleWidget>(this), color};
  engine::Ref<DuskwardViewModel> model = _viewModel->Value();
  if (model) {
    auto current = model->GetSplashChoice();
    co_await engine::EnumPtr(current);
    // An equal choice is not sent again, so a reset with nothing chosen does nothing, and neither
    // does a restarted change that had already reached the model.
    if (!current->IsFaulted() && current->Result() != color) {
      auto set = model->SetSplashChoice(color);
      co_await engine::EnumPtr(set);
    }
  }
  // A faulted read of the current choice gets here too and counts as finished, so it is not
  // retried when the object shows again.
  clear.finished = true;
}

void DuskwardDeckRuleWidget::OkClicked() {
  if (isActiveAndEnabled()) StartCoroutine(FinalizeChoice());
}

engine::Routine DuskwardDeckRuleWidget::FinalizeChoice() {
  engine::Ref<DuskwardViewModel> model = _viewModel->Value();
  engine::Ref<DeckRulesDialog> dialog =
      _baseRuleWidget ? _baseRuleWidget->RulesDialog : engine::Ref<DeckRulesDialog>();
  if (!model) {
    if (dialog) dialog->Dismiss();
    co_return;
  }
  // Passing false asks first: a true result brings up the question, and its confirmation calls
  // again with true. The rules dialog closes after the question does, whichever answer was given.
  auto finalize = model->FinalizeSplashChoice(false);
  co_await engine::EnumPtr(finalize);
  if (!finalize->IsFaulted() && finalize->Result() && _changeDeckConfirmationDialogTemplate) {
    engine::Ref<DuskwardViewModel> target = model;
    engine::Ref<SimpleDialog> question = _changeDeckConfirmationDialogTemplate->Show(
        [target] {
          if (target) target->FinalizeSplashChoice(true);
        },
        [] {});
    while (question && question->IsOpen()) co_await engine::NextFrame{};
  }
  if (dialog) dialog->Dismiss();
}

}  // namespace Corvane
