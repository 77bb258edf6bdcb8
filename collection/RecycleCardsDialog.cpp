/*
 * Runs the recycle from the button that offers it to the dialog that confirms it. The button
 * follows the crafting view model's invalidation event and shows itself according to the
 * information it then fetches; a press asks the model for a preview. The dialog lists the cards
 * from the call it is given, and a confirm sends the recycle through the same model. It then
 * listens to the application's dialog stack to learn when it may close.
 */
#include "collection/RecycleCardsDialog.h"

#include "cards/view/ICardContext.h"
#include "cards/view/InspectBuilder.h"
#include "cards/view/InspectViewDialog.h"
#include "collection/CraftingViewModel.h"
#include "common/App.h"
#include "common/DynamicRef.h"
#include "common/ErrorInfo.h"
#include "common/Format.h"
#include "common/Log.h"
#include "decks/DeckEditCardSlot.h"
#include "engine/Instantiate.h"
#include "engine/TypeRegistration.h"
#include "ui/StandardDialogs.h"

ENGINE_TYPE(Corvane::RecycleCardsDialog, CanvasDialog);
ENGINE_TYPE(Corvane::RecycleButton, engine::Behaviour);

namespace Corvane {

// ---- dialog ----

engine::Ref<RecycleCardsDialog> RecycleCardsDialog::Show(ListingCall request) const {
  engine::Ref<RecycleCardsDialog> dialog = ShowOnAppStack(*this, true);
  if (dialog) dialog->Init(std::move(request));
  return dialog;
}

void RecycleCardsDialog::Awake() {
  CanvasDialog::Awake();
  if (_confirmButton) _confirmButton->onClick.AddListener(this, &RecycleCardsDialog::ConfirmPressed);
  // Off from the start; ShowPreview turns it on as its last step.
  SetConfirmable(false);
}

void RecycleCardsDialog::SetConfirmable(bool on) {
  if (_confirmButton) _confirmButton->SetInteractable(on);
}

void RecycleCardsDialog::Init(ListingCall request) {
  // An inactive dialog or a null call starts no listing, so the confirm button stays off.
  if (!isActiveAndEnabled() || !request) return;
  if (engine::Ref<Tolvar::App> app = Tolvar::App::Instance())
    app->StartCoroutine(ShowPreview(engine::Ref<RecycleCardsDialog>(this), std::move(request)));
}

engine::Routine RecycleCardsDialog::ShowPreview(engine::Ref<RecycleCardsDialog> dialog, ListingCall request) {
  if (!dialog) co_return;
  // A second guard beside the button's own state: ConfirmPressed refuses while this is set.
  dialog->_listing = true;
  dialog->SetConfirmable(false);
  if (dialog->_loadingIcon) dialog->_loadingIcon->SetActive(true);
  co_await request->Call();
  // The dialog may have been destroyed during the call, so it is tested before its members are
  // touched.
  if (!dialog) co_return;
  dialog->_listing = false;
  if (request->IsError) {
    // Nothing listed: the recycle must not be confirmed blind.
    Tolvar::Log::Warn("RecycleCardsDialog", "The recycle listing failed: " + request->ErrorText());
    dialog->Dismiss();
    co_return;
  }
  const auto& response = request->Response;
  // The call itself succeeded here, but the envelope carries an error. The player is told about
  // this one, while a failed call above is just logged; both close the dialog.
  if (response.Error) {
    CraftingViewModel::ShowGenericCraftingError(Format("WebCall for GetCraftingInfo returned error: {0}",
                                                       ApiErrorCodeText(response.Error->ErrorCode)));
    dialog->Dismiss();
    co_return;
  }
  const auto& cards = response.Payload.PlayerInfo.RecyclableCards;
  if (cards) {
    for (const CraftingInfo::RecycleInfo& card : *cards) {
      // A negative count is raised to zero: -2 is listed as 0, and 3 stays 3.
      CardPreviewData data{card.CardId, card.VariantId.value_or(""), std::max(0, card.Count), false};
      // Recorded before the template is tested, so Listed() is complete even when no slot can be
      // made.
      dialog->_listed.push_back(data);
      if (!dialog->_deckEditCardSlot) continue;
      engine::Ref<engine::GameObject> slot = engine::Instantiate(
          *dialog->_deckEditCardSlot, dialog->_gridLayoutGroup ? dialog->_gridLayoutGroup.get() : nullptr);
      dialog->_slots.push_back(slot);
      // The slot shows the card; a tap on it inspects the card.
      if (engine::Ref<DeckEditCardSlot> view = slot->GetComponent<DeckEditCardSlot>())
        view->SetCard(data, [owner = dialog, data] {
          if (owner) owner->InspectCard(data);
        });
    }
  }
  if (dialog->_loadingIcon) dialog->_loadingIcon->SetActive(false);
  dialog->SetConfirmable(true);
}

void RecycleCardsDialog::InspectCard(const CardPreviewData& card) {
  auto context =
      InspectBuilder::CardInspect(std::make_shared<OwnedCardContext>(card.Id, card.Variant, card.Count));
  if (engine::Ref<Tolvar::App> app = Tolvar::App::Instance())
    app->StartCoroutine(InspectViewDialog::OpenRoutine(std::move(context), nullptr, true));
}

void RecycleCardsDialog::ConfirmPressed() {
  if (_listing || !_confirmButton || !_confirmButton->interactable()) return;
  // Turned off before the routine starts, so a second quick press fails the test above and sends
  // no second recycle.
  SetConfirmable(false);
  if (engine::Ref<Tolvar::App> app = Tolvar::App::Instance())
    app->StartCoroutine(RecycleAll(engine::Ref<RecycleCardsDialog>(this)));
}

engine::Routine RecycleCardsDialog::RecycleAll(engine::Ref<RecycleCardsDialog> dialog) {
  auto model = DynamicRef<>::SearchByType<CraftingViewModel>();
  co_await model->Wait();
  if (!dialog) co_return;
  engine::Ref<CraftingViewModel> crafting = model->Value();
  if (!crafting) co_return;
  auto recycle = crafting->RecycleAll();
  // Waits for the request to end, whether it succeeds or faults; the result is examined
  // afterwards.
  co_await engine::EnumPtr(recycle);
  if (!dialog) co_return;
  if (recycle->IsFaulted()) {
    Tolvar::Log::Error("RecycleCardsDialog", "Error: Recycle request failed.");
    co_return;
  }
  engine::Ref<Tolvar::DialogStack> stack = AppDialogStack();
  if (!stack) co_return;
  // Added after the recycle has been answered, so stack changes during the listing or the confirm
  // cannot close the dialog.
  stack->OnDialogChange.Add(dialog.get(), &RecycleCardsDialog::Close);
  // Tells OnDestroy that there is a listener to remove.
  dialog->_listenedToStack = true;
  // Without a rewards dialog above it (none shown, or already closed) the
  // dialog is on top now and closes at once.
  if (stack->TopDialog().get() == dialog.get()) {
    const std::string name = "RecycleCardsDialog";
    // Close ignores a null or foreign name, so the direct call has to pass the dialog's own.
    dialog->Close(&name);
  }
}

// Called by the stack with a dialog name on each change. Another dialog's name, such as that of a
// rewards dialog, leaves this one waiting; its own name closes it.
void RecycleCardsDialog::Close(const std::string* dialogName) {
  if (!dialogName || *dialogName != "RecycleCardsDialog") return;
  // Removed before Dismiss, so a stack change caused by the dismissal cannot enter Close a second
  // time.
  if (engine::Ref<Tolvar::DialogStack> stack = AppDialogStack()) stack->OnDialogChange.RemoveAll(this);
  _listenedToStack = false;
  Dismiss();
}

void RecycleCardsDialog::OnDestroy() {
  // Covers a dialog destroyed while still waiting. After Close has run the flag is false and
  // nothing is left to remove.
  if (!_listenedToStack) return;
  if (engine::Ref<Tolvar::DialogStack> stack = AppDialogStack()) stack->OnDialogChange.RemoveAll(this);
}

// ---- button ----

void RecycleButton::Awake() {
  if (engine::Ref<engine::Button> button = _button ? _button->GetComponent<engine::Button>() : nullptr)
    button->onClick.AddListener(this, &RecycleButton::OnRecycleButtonClick);
}

void RecycleButton::Start() { StartCoroutine(StartRoutine()); }

engine::Routine RecycleButton::StartRoutine() {
  auto model = DynamicRef<>::SearchByType<CraftingViewModel>();
  co_await model->Wait();
  // The view model may appear later than this button, hence the wait before subscribing.
  if (engine::Ref<CraftingViewModel> crafting = model->Value()) {
    crafting->CraftingInfoInvalidated.Add(this, &RecycleButton::OnCraftingInfoUpdated);
    _subscribedOnce = true;
  }
}

void RecycleButton::OnEnable() {
  // The flag starts true, so the first enable always refreshes. Later enables refresh just when
  // the information was dropped and no refresh has finished since.
  if (_invalidated) StartCoroutine(RefreshUi());
}

void RecycleButton::OnDestroy() {
  if (!_subscribedOnce) return;
  if (engine::Ref<CraftingViewModel> crafting = DynamicRef<>::FindByType<CraftingViewModel>())
    crafting->CraftingInfoInvalidated.RemoveAll(this);
}

void RecycleButton::OnCraftingInfoUpdated() {
  _invalidated = true;
  // While inactive, the button merely keeps the flag, and OnEnable catches up.
  if (isActiveAndEnabled()) StartCoroutine(RefreshUi());
}

void RecycleButton::EnableButton(bool setEnabled) {
  if (_button) _button->SetActive(setEnabled);
}

engine::Routine RecycleButton::RefreshUi() {
  auto model = DynamicRef<>::SearchByType<CraftingViewModel>();
  co_await model->Wait();
  engine::Ref<CraftingViewModel> crafting = model->Value();
  if (!crafting) co_return;
  auto info = crafting->GetCraftingInfo();
  co_await engine::EnumPtr(info);
  // Shown when the request succeeded, brought information and that information allows a recycle. A
  // fault or an empty result hides the button.
  EnableButton(!info->IsFaulted() && info->Result() && info->Result()->PlayerInfo.CanRecycle);
  _invalidated = false;
}

void RecycleButton::OnRecycleButtonClick() { StartCoroutine(PreviewRecycleRoutine()); }

engine::Routine RecycleButton::PreviewRecycleRoutine() {
  // Hidden at once, so a second press cannot ask for another preview while this one runs.
  EnableButton(false);
  auto model = DynamicRef<>::SearchByType<CraftingViewModel>();
  co_await model->Wait();
  engine::Ref<CraftingViewModel> crafting = model->Value();
  if (!crafting) co_return;
  auto preview = crafting->PreviewRecycleAll();
  co_await engine::EnumPtr(preview);
  // A fault brings the button back for another try. After a successful preview it stays hidden
  // here, and the next RefreshUi decides.
  if (preview->IsFaulted()) {
    EnableButton(true);
    Tolvar::Log::Error("RecycleCardsDialog", "Error: Recycle preview request failed.");
  }
}

}  // namespace Corvane
