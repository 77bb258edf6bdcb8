#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <boost/describe/class.hpp>

#include "decks/DeckResponse.h"
#include "engine/routine/RoutineHandle.h"
#include "net/GivenService.h"
#include "ui/DialogStack.h"

namespace engine {
class Button;
class Canvas;
class Camera;
}  // namespace engine

namespace Corvane {

class DeckService;

// Asks whether a new deck starts empty or from the hero's suggested deck,
// then opens the deck editor scene ("DeckEdit") with the hero, the slot, the
// deck count, the island to return to ("MainMenu" returns to
// "WayriderSelect"), "NewDeck" and the source ("Organic" or "SuggestADeck").
// The suggestion is asked for once per dialog: a second press, or a press
// after a failed call, sends nothing. Main thread only.
class NewDeckDialog : public Tolvar::DialogStack::Dialog {
 public:
  static constexpr const char* SceneName = "DeckEdit";
  static constexpr const char* SourceOrganic = "Organic";
  static constexpr const char* SourceSuggested = "SuggestADeck";

  engine::Ref<engine::Canvas> _canvas;
  // The dialog's two choices: an empty deck and the hero's suggested deck.
  engine::Ref<engine::Button> _emptyDeckButton, _suggestedDeckButton;
  int32_t Slot = 0;
  DeckResponse DefaultDeck;  // the hero's starter deck
  int32_t DeckCount = 0;

  // On the template: the dialog shown on the application's stack with background.
  engine::Ref<NewDeckDialog> Show() const;
  void NewEmptyDeck();
  void NewDefaultDeck();
  void SetDialogCamera(const engine::Ref<engine::Camera>& camera) override;
  // A suggestion has been asked for.
  bool AskedForSuggestion() const { return _suggestionAsked; }
  // The deck service the suggested deck is asked of; given by whoever makes
  // the dialog.
  void GiveDeckService(GivenService<DeckService>::Source source) { _deckService.Give(std::move(source)); }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine NewSuggestedDeck();
  engine::Routine OpenEditor(std::string wayriderId, std::string source, std::optional<DeckResponse> deck);

  engine::RoutineHandle _newSuggestedDeckRoutine;
  bool _suggestionAsked = false;
  GivenService<DeckService> _deckService{"deck service"};

  BOOST_DESCRIBE_CLASS(NewDeckDialog, (Tolvar::DialogStack::Dialog), (Slot, DeckCount), (),
                       (_canvas, _emptyDeckButton, _suggestedDeckButton))
};

}  // namespace Corvane
