/*
 * Drives the dialogs around saving a deck: one shows the progress of the save and leads back to
 * the collection, the other explains why a deck is invalid and asks whether to save it anyway.
 * Both are opened by calling Show on a template, and the caller goes on with the dialog that Show
 * returns.
 */
#include "decks/DeckEditDialogs.h"

#include <algorithm>
#include <any>
#include <memory>

#include "common/App.h"
#include "common/Format.h"
#include "common/LocalizationSource.h"
#include "decks/DeckWidgets.h"
#include "engine/TypeRegistration.h"

ENGINE_TYPE(Corvane::DeckEditDialog, CanvasDialog);
ENGINE_TYPE(Corvane::InvalidDeckSettings, engine::DataAsset);
ENGINE_TYPE(Corvane::InvalidDeckSaveDialog, SimpleDialog);

namespace Corvane {
namespace {

using Harrowfen::Localization::LocalizationSource;

}  // namespace

engine::Ref<DeckEditDialog> DeckEditDialog::Show() const { return ShowOnAppStack(*this, true); }

void DeckEditDialog::ToggleObjectsWhileSaving(bool activate) {
  for (const engine::Ref<engine::GameObject>& object : _uiObjectsToDisableWhileSaving)
    if (object) object->SetActive(activate);
}

void DeckEditDialog::SetDialogText(const std::string& text) {
  if (DialogText) DialogText->SetText(text);
}

// The extras must be set before the intent is moved into StartScene. The dialog closes even when
// there is no application object to start the scene.
void DeckEditDialog::LoadMainMenu() {
  if (engine::Ref<Tolvar::App> app = Tolvar::App::Instance()) {
    Tolvar::Intent intent = app->CreateIntent("HUD");
    intent.PutExtra("MainMenuSnap", std::string("Collection"));
    intent.PutExtra("CollectionTab", std::string("WayriderSelect"));
    app->StartScene(std::move(intent), true, false);
  }
  Dismiss();
}

engine::Ref<InvalidDeckSaveDialog> InvalidDeckSaveDialog::Show(Action yes, Action no) const {
  engine::Ref<InvalidDeckSaveDialog> d = ShowOnAppStack(*this, true);
  // The actions go to the dialog on the stack, not to the template; the result is empty if none
  // was shown.
  if (d) d->SetActions(std::move(yes), std::move(no));
  return d;
}

// Returns the localized text, not the code. With prioritized {B, C} and reasons {A, C, B} it gives
// the text of B, as the preferred order outranks the verdict's.
std::string InvalidDeckSaveDialog::ReasonText(const std::vector<std::string>& prioritized,
                                              const std::vector<std::string>& reasons) {
  for (const std::string& code : prioritized) {
    if (std::find(reasons.begin(), reasons.end(), code) == reasons.end()) continue;
    std::string text = LocalizationSource::GetText(code);
    if (!DeckWidgets::Blank(text)) return text;
    // A blank text ends the search: in the example above the result is then the text of A, the
    // first reason, and C is not tried.
    break;
  }
  return reasons.empty() ? std::string() : LocalizationSource::GetText(reasons.front());
}

void InvalidDeckSaveDialog::SetInvalidReasons(const DeckValidationResponse& deckValidationResponse) {
  static const std::vector<std::string> none;
  // Without settings the preferred list is empty, so the verdict's first reason is used.
  const std::string reason =
      ReasonText(_settings ? _settings->PrioritizedReasons : none, deckValidationResponse.Reason);
  if (_description) _description->SetText(Format(LocalizationSource::GetText(TextFormatKey), {reason}));
}

}  // namespace Corvane
