/*
 * Shows the rules of the hero and of the standard game mode, with a widget chosen by the deck's
 * rule type. Start hides the canvas and runs StartRoutine, which gathers the model, the hero's
 * name and the widget in turn before it enables the canvas. A missing model or a failed deck query
 * dismisses the dialog, whereas a missing widget only leaves its place empty.
 */
#include "decks/DeckRulesDialog.h"

#include <stdexcept>
#include <string>

#include "app/AssetLoader.h"
#include "app/WayriderContainer.h"
#include "common/App.h"
#include "common/AudioPreferences.h"
#include "common/DynamicRef.h"
#include "common/LocalizationSource.h"
#include "common/Log.h"
#include "common/Preferences.h"
#include "common/Wayrider.h"
#include "decks/DeckEditViewModel.h"
#include "engine/Instantiate.h"
#include "engine/TypeRegistration.h"
#include "engine/audio/AudioMiddleware.h"
#include "ui/StandardDialogs.h"

ENGINE_TYPE(Corvane::RuleWidget, engine::Behaviour);
ENGINE_TYPE(Corvane::DeckRulesDialog, CanvasDialog);

namespace Corvane {
namespace {

using Harrowfen::Localization::LocalizationSource;

// Text fields that are not assigned are skipped.
void SetText(const engine::Ref<engine::TextGraphic>& text, const std::string& key) {
  if (text) text->SetText(LocalizationSource::GetText(key));
}

}  // namespace

DeckRulesDialog::DeckRulesDialog() : _deckEditViewModel(DynamicRef<>::SearchByType<DeckEditViewModel>()) {}
DeckRulesDialog::~DeckRulesDialog() = default;

// Posts one of two configured sound events on the object. Without the application or its audio
// preferences nothing is posted.
void DeckRulesDialog::PostCardFlip(engine::GameObject& object, bool mute) {
  engine::Ref<Tolvar::App> app = Tolvar::App::Instance();
  engine::Ref<AudioPreferences> prefs = app && app->Preferences
                                            ? app->Preferences->GetPreference<AudioPreferences>()
                                            : engine::Ref<AudioPreferences>();
  if (!prefs) return;
  engine::AudioMiddleware::PostEvent(mute ? prefs->CardFlipMuteEvent : prefs->CardFlipUnmuteEvent,
                                     engine::Ref<engine::GameObject>(&object));
}

// Posts the mute event whose counterpart Dismiss posts, so a dialog shown here should also be
// closed through Dismiss.
engine::Ref<DeckRulesDialog> DeckRulesDialog::Show() const {
  PostCardFlip(gameObject(), true);
  return ShowOnAppStack(*this, true);
}

void DeckRulesDialog::Dismiss() {
  PostCardFlip(gameObject(), false);
  CanvasDialog::Dismiss();
}

// Switches the canvas only and leaves the game object alone, because StartRoutine runs on this
// behaviour while nothing is drawn.
void DeckRulesDialog::EnableCanvas(bool on) {
  if (engine::Ref<engine::Canvas> canvas = Canvas()) canvas->SetEnabled(on);
}

void DeckRulesDialog::Start() {
  EnableCanvas(false);
  StartCoroutine(StartRoutine());
}

engine::Routine DeckRulesDialog::StartRoutine() {
  engine::Ref<DeckRulesDialog> self(this);
  co_await _deckEditViewModel->Wait();
  engine::Ref<DeckEditViewModel> model = _deckEditViewModel->Value();
  if (!self) co_return;
  if (!model) {
    Dismiss();
    co_return;
  }
  // Both queries are started before either is awaited, so the second does not wait for the first.
  auto heroId = model->GetWayriderId();
  auto info = model->GetPartialDeckInfo(false);
  co_await engine::EnumPtr(heroId);
  co_await engine::EnumPtr(info);
  if (!self) co_return;
  // Results are read further down, so a fault in either query has to end the routine here.
  if (heroId->IsFaulted() || info->IsFaulted()) {
    Dismiss();
    co_return;
  }
  std::string heroName;
  if (engine::Ref<WayriderContainer> heroes = DynamicRef<>::FindByType<WayriderContainer>()) {
    auto load = heroes->GetWayriderInfoAsync(heroId->Result());
    if (load) {
      co_await load;
      if (!self) co_return;
      if (engine::Ref<WayriderInfo> hero = load->Result()) heroName = hero->Name;
    }
  }
  // The hero's name is part of the text keys: a hero named "Ash" gets "AshRulesTitle" and
  // "Ash_DeckEdit".
  SetText(_wayriderRulesTitle, heroName + "RulesTitle");
  SetText(_wayriderRules, heroName + "_DeckEdit");
  SetText(_gameModeRulesTitle, "StandardRulesTitle");
  SetText(_gameModeRules, "StandardRules");
  const std::optional<std::string> ruleType = info->Result().DeckDetails.DeckRuleType();
  // A deck without a rule type has no widget to wait for and shows its texts at once.
  if (!ruleType || ruleType->empty()) {
    EnableCanvas(true);
    co_return;
  }
  engine::Ref<AssetLoader> loader = DynamicRef<>::FindByType<AssetLoader>();
  std::shared_ptr<AssetLoader::Request<engine::GameObject>> load;
  // The load can throw as it is requested. It is then logged and load stays null, which leads to
  // the branch without a widget.
  try {
    if (loader)
      load = loader->LoadAsync<engine::GameObject>(AssetLoader::MirelleAssetBundle::DeckRuleUi,
                                                   *ruleType + RuleWidgetSuffix);
  } catch (const std::runtime_error& e) {
    Tolvar::Log::Warn("DeckRulesDialog", std::string("The rules dialog has no rule widget: ") + e.what());
  }
  engine::Ref<engine::GameObject> widgetTemplate;
  if (load) {
    co_await load;
    if (!self) co_return;
    widgetTemplate = load->Result();
  }
  if (!widgetTemplate) {
    EnableCanvas(true);
    co_return;
  }
  engine::Ref<engine::GameObject> made = engine::Instantiate(*widgetTemplate, _wayriderRuleWidget.get());
  engine::Ref<RuleWidget> widget = made->GetComponent<RuleWidget>();
  if (widget) {
    // The widget learns its dialog before the wait for IsReady begins.
    widget->RulesDialog = self;
    while (self && widget && !widget->IsReady) co_await engine::NextFrame{};
    if (!self) co_return;
  }
  EnableCanvas(true);
}

}  // namespace Corvane
