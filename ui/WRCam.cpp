/*
 * Switches a desaturation plane on or off by whether the viewed hero is owned. Start waits for the
 * deck view model, subscribes UpdateUi to its model event and runs a first update; later events
 * start UpdateUiRoutine again, which requests the viewed hero and the roster anew.
 */
#include "ui/WRCam.h"

#include "common/DynamicRef.h"
#include "decks/DeckViewModel.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "tutorial/MetaNue.h"
#include "ui/WayriderModelSwap.h"

ENGINE_TYPE(Corvane::WRCam, engine::Behaviour);

namespace Corvane {

WRCam::WRCam() : _deckViewModel(DynamicRef<>::SearchByType<DeckViewModel>()) {}

WRCam::~WRCam() = default;

void WRCam::Start() { StartCoroutine(Create()); }

void WRCam::OnDestroy() {
  // If the object goes before Create gets past its wait, no handler was added and there is none to
  // remove.
  if (!_subscribed) return;
  if (engine::Ref<DeckViewModel> decks = _deckViewModel->Value())
    decks->OnWayriderModelUpdated.Remove(this, &WRCam::UpdateUi);
}

engine::Routine WRCam::Create() {
  co_await _deckViewModel->Wait();
  if (engine::Ref<DeckViewModel> decks = _deckViewModel->Value()) {
    decks->OnWayriderModelUpdated.Add(this, &WRCam::UpdateUi);
    _subscribed = true;
  }
  engine::Routine first = UpdateUiRoutine();
  co_await first;
}

void WRCam::UpdateUi() {
  if (isActiveAndEnabled()) StartCoroutine(UpdateUiRoutine());
}

engine::Routine WRCam::UpdateUiRoutine() {
  engine::Ref<MetaNue> nue = MetaNue::Current();
  if (!nue || !nue->HasCompletedNue()) co_return;
  co_await _deckViewModel->Wait();
  engine::Ref<DeckViewModel> decks = _deckViewModel->Value();
  if (!decks) co_return;
  auto viewed = decks->GetViewedWayrider();
  auto roster = decks->GetWayriders();
  co_await engine::EnumPtr(viewed);
  co_await engine::EnumPtr(roster);
  // Emptied first, so after a failed roster request the viewed hero counts as not owned and the
  // plane is shown.
  _wayriders.clear();
  if (MetaViewModel::Succeeded(roster) && roster->Result()) _wayriders = *roster->Result();
  if (!MetaViewModel::Succeeded(viewed)) co_return;
  if (_desaturationPlane)
    _desaturationPlane->SetActive(!WayriderModelSwap::OwnedIn(_wayriders, viewed->Result()));
}

}  // namespace Corvane
