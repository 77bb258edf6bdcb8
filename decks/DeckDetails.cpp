/*
 * Shows a deck's size, mana curve and hero rule detail from the editor model's partial deck info.
 * Start finds the model, fills the view unless the deck is initialized manually, and then
 * subscribes, so that later updates each start a Refresh. MakeRuleDetail sets _failedInstantiation
 * when the info is faulted, and the next successful Refresh clears it and tries again.
 */
#include "decks/DeckDetails.h"

#include <optional>
#include <stdexcept>
#include <string>

#include "app/AssetLoader.h"
#include "common/DynamicRef.h"
#include "common/Format.h"
#include "common/Log.h"
#include "decks/DeckEditViewModel.h"
#include "engine/Instantiate.h"
#include "engine/TypeRegistration.h"

ENGINE_TYPE(Corvane::DeckDetails, engine::Behaviour);

namespace Corvane {

DeckDetails::DeckDetails() = default;
DeckDetails::~DeckDetails() = default;

// Also false while a parent is hidden, even after SetManaCurveEnabled(true).
bool DeckDetails::ManaCurveEnabled() const {
  return _manaCurve && _manaCurve->gameObject().activeInHierarchy();
}

void DeckDetails::SetManaCurveEnabled(bool on) {
  if (_manaCurve) _manaCurve->gameObject().SetActive(on);
}

void DeckDetails::Start() { StartCoroutine(StartRoutine()); }

void DeckDetails::OnDestroy() {
  // The handler captures this object, so it must be gone from the model before the object is.
  if (_deckEditViewModel) _deckEditViewModel->OnPartialDeckUpdated.RemoveAll(this);
  _deckEditViewModel = {};
}

void DeckDetails::UpdateUi() {
  // An update that arrives while the component is disabled is dropped, not queued.
  if (isActiveAndEnabled()) StartCoroutine(Refresh());
}

engine::Routine DeckDetails::StartRoutine() {
  if (!_deckEditViewModel) {
    _search = DynamicRef<>::SearchByType<DeckEditViewModel>();
    co_await _search->Wait();
    _deckEditViewModel = _search->Value();
    if (!_deckEditViewModel) co_return;
  }
  if (!_deckEditViewModel->ManualDeckInitialization()) {
    engine::Routine make = MakeRuleDetail();
    co_await make;
    engine::Routine refresh = Refresh();
    co_await refresh;
  }
  // Checked again because OnDestroy may have cleared the reference during the waits above.
  if (_deckEditViewModel) _deckEditViewModel->OnPartialDeckUpdated.Add(this, [this] { UpdateUi(); });
}

engine::Routine DeckDetails::Refresh() {
  // The local reference stays usable across the waits even if OnDestroy clears the field.
  engine::Ref<DeckEditViewModel> model = _deckEditViewModel;
  if (!model) co_return;
  // Not inside the model's update: it is still storing the verdict.
  co_await engine::NextFrame{};
  engine::Routine ready = model->IsReady();
  co_await ready;
  auto info = model->GetPartialDeckInfo(false);
  co_await engine::EnumPtr(info);
  if (info->IsFaulted()) co_return;
  if (_failedInstantiation) {
    // Cleared before the attempt, since MakeRuleDetail sets it again if the info is faulted once
    // more.
    _failedInstantiation = false;
    engine::Routine make = MakeRuleDetail();
    co_await make;
  }
  const DeckValidationResponse::DeckDetail& details = info->Result().DeckDetails;
  if (_deckSizeText)
    _deckSizeText->SetText(Format(DeckSizeFormat, details.CurrentDeckSize, details.MaxDeckSize));
  if (_manaCurve) _manaCurve->SetCount(details.ManaCurve);
}

engine::Routine DeckDetails::MakeRuleDetail() {
  engine::Ref<DeckEditViewModel> model = _deckEditViewModel;
  if (!model) co_return;
  auto info = model->GetPartialDeckInfo(false);
  co_await engine::EnumPtr(info);
  if (info->IsFaulted()) {
    _failedInstantiation = true;
    co_return;
  }
  // A hero without rules of its own has no rule detail.
  const std::optional<std::string> ruleType = info->Result().DeckDetails.DeckRuleType();
  if (!ruleType || ruleType->empty()) co_return;
  // A rule type "Abc" loads the asset "AbcDeckDetail".
  const std::string name = *ruleType + DetailSuffix;
  engine::Ref<AssetLoader> loader = DynamicRef<>::FindByType<AssetLoader>();
  std::shared_ptr<AssetLoader::Request<engine::GameObject>> load;
  try {
    if (loader)
      load = loader->LoadAsync<engine::GameObject>(AssetLoader::MirelleAssetBundle::DeckRuleUi, name);
  } catch (const std::runtime_error& e) {
    Tolvar::Log::Warn("DeckDetails", std::string("No rule detail ") + name + ": " + e.what());
  }
  if (!load) co_return;
  co_await load;
  if (engine::Ref<engine::GameObject> detail = load->Result())
    engine::Instantiate(*detail, _wayriderDeckDetailTransform.get());
}

}  // namespace Corvane
