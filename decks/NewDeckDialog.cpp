/*
 * Both choices end in OpenEditor, which packs the deck data into intent extras, starts the editor
 * scene and dismisses the dialog. The empty choice goes there at once with just the hero's id,
 * while the suggested one first waits for the deck service and passes a whole deck. Slot,
 * DeckCount and DefaultDeck are read when a button is pressed, so they must be set on the shown
 * dialog before that.
 */
#include "decks/NewDeckDialog.h"

#include <memory>
#include <utility>

#include "common/App.h"
#include "common/DynamicRef.h"
#include "common/Log.h"
#include "decks/DeckService.h"
#include "decks/DeckSuggestion.h"
#include "engine/TypeRegistration.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "net/ApiResponse.h"
#include "net/MetaViewModel.h"
#include "ui/MenuSlide.h"
#include "ui/StandardDialogs.h"

ENGINE_TYPE(Corvane::NewDeckDialog, Tolvar::DialogStack::Dialog);

namespace Corvane {

engine::Ref<NewDeckDialog> NewDeckDialog::Show() const { return ShowOnAppStack(*this, true); }

void NewDeckDialog::Start() {
  if (_emptyDeckButton) _emptyDeckButton->onClick.AddListener(this, &NewDeckDialog::NewEmptyDeck);
  if (_suggestedDeckButton) _suggestedDeckButton->onClick.AddListener(this, &NewDeckDialog::NewDefaultDeck);
}

void NewDeckDialog::OnDestroy() {
  if (_emptyDeckButton) _emptyDeckButton->onClick.RemoveAll(this);
  if (_suggestedDeckButton) _suggestedDeckButton->onClick.RemoveAll(this);
  Dialog::OnDestroy();
}

void NewDeckDialog::SetDialogCamera(const engine::Ref<engine::Camera>& camera) {
  Dialog::SetDialogCamera(camera);
  if (_canvas) _canvas->SetWorldCamera(camera);
}

void NewDeckDialog::NewEmptyDeck() {
  StartCoroutine(OpenEditor(DefaultDeck.WayriderId, SourceOrganic, std::nullopt));
}

void NewDeckDialog::NewDefaultDeck() {
  // The flag goes up before the coroutine starts, so a press while the call is still running finds
  // it set.
  if (_suggestionAsked) return;
  _suggestionAsked = true;
  _newSuggestedDeckRoutine = StartCoroutine(NewSuggestedDeck());
}

engine::Routine NewDeckDialog::NewSuggestedDeck() {
  auto call = _deckService->GetTopSuggestion(DefaultDeck.WayriderId);
  co_await call->Call();
  // The dialog stays open after a failed call, so the player can still choose the empty deck.
  if (call->IsError || !call->Response.Success) {
    Tolvar::Log::Warn("Deck", "No suggested deck for the hero " + DefaultDeck.WayriderId);
    co_return;
  }
  const DeckSuggestionResponse& suggestion = call->Response.Payload;
  // Cards, land and name come from the suggestion; hero, player and id stay those of the starter
  // deck.
  DeckResponse deck;
  deck.Cards = suggestion.Cards;
  deck.Land = suggestion.Land;
  deck.Name = suggestion.Name;
  deck.WayriderId = DefaultDeck.WayriderId;
  deck.PlayerId = DefaultDeck.PlayerId;
  deck.Id = DefaultDeck.Id;
  engine::Routine open = OpenEditor(DefaultDeck.WayriderId, SourceSuggested, std::move(deck));
  co_await open;
}

engine::Routine NewDeckDialog::OpenEditor(std::string wayriderId, std::string source,
                                          std::optional<DeckResponse> deck) {
  std::string island;
  if (engine::Ref<MenuSlide> slide = DynamicRef<>::FindByType<MenuSlide>()) island = slide->CurrentScene();
  if (island == "MainMenu") island = "WayriderSelect";
  engine::Ref<Tolvar::App> app = Tolvar::App::Instance();
  if (!app) {
    Tolvar::Log::Error("Deck", "There is no application to open the deck editor");
    co_return;
  }
  auto extras = std::make_shared<Tolvar::Intent::ExtrasMap>();
  // The editor gets either a whole deck under "DefaultDeck" or the bare hero id under
  // "WayriderId", never both.
  if (deck)
    extras->Add("DefaultDeck", std::move(*deck));
  else
    extras->Add("WayriderId", wayriderId);
  extras->Add("Slot", Slot);
  extras->Add("DeckCount", DeckCount);
  extras->Add("MainMenuSnap", island);
  extras->Add("NewDeck", std::string("NewDeck"));
  extras->Add("Source", std::move(source));
  app->StartScene(app->CreateIntent(SceneName, std::move(extras)), true, false);
  Dismiss();
}

}  // namespace Corvane
