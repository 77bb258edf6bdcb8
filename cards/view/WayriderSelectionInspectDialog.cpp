/*
 * Wraps the hero panel in a dialog that plays a sound on opening and closing. Present stores the
 * hero id and blackboard, Start hands them to the panel, and a routine then keeps the dialog
 * hidden while it polls the panel once a frame. Present has to come before Start, which reads the
 * stored values.
 */
#include "cards/view/WayriderSelectionInspectDialog.h"

#include "audio/AudioPlayer.h"
#include "common/DynamicRef.h"
#include "engine/TypeRegistration.h"
#include "engine/routine/Waits.h"

namespace Corvane {

void WayriderSelectionInspectDialog::Post(const char* soundEvent) {
  if (engine::Ref<AudioPlayer> audio = DynamicRef<>::FindByType<AudioPlayer>()) audio->PlaySound(soundEvent);
}

void WayriderSelectionInspectDialog::Present(std::string wrId,
                                             engine::Ref<platform::graph::Blackboard> blackboard,
                                             bool inBattle) {
  _wrId = std::move(wrId);
  _wrBlackBoard = std::move(blackboard);
  if (inBattle && _background) _background->SetActive(false);
}

void WayriderSelectionInspectDialog::Start() {
  Post(WindowOpenSoundEvent);
  InitToolTip();
}

void WayriderSelectionInspectDialog::InitToolTip() {
  // An active panel marks itself as loading before this call returns, so the routine started next
  // has something to wait for.
  if (_wayriderTooltip) _wayriderTooltip->ShowTooltip(_wrId, _wrBlackBoard);
  if (isActiveAndEnabled()) StartCoroutine(HideUntilLoaded());
}

void WayriderSelectionInspectDialog::SetSignaturesCards(std::vector<CollectionResponse> signatureCards) {
  // The cards go in first: the panel then counts them as drawn, and the fill that follows starts
  // no tooltip list of its own.
  if (_wayriderTooltip) _wayriderTooltip->SetSignaturesCards(_wrId, std::move(signatureCards));
  InitToolTip();
}

engine::Routine WayriderSelectionInspectDialog::HideUntilLoaded() {
  _waiting = true;
  Hide();
  while (_wayriderTooltip && !_wayriderTooltip->ContentNotLoading()) co_await engine::NextFrame();
  Unhide();
  _waiting = false;
}

void WayriderSelectionInspectDialog::Dismiss() {
  CanvasDialog::Dismiss();
  Post(WindowCloseSoundEvent);
}

}  // namespace Corvane

ENGINE_TYPE(Corvane::WayriderSelectionInspectDialog, CanvasDialog);
