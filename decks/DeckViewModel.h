#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "common/App.h"
#include "decks/DeckResponse.h"
#include "decks/DeckSet.h"
#include "decks/DeckValidationResponse.h"
#include "decks/NewDeck.h"
#include "decks/WayriderResponse.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "net/AsyncRequest.h"
#include "net/GivenService.h"
#include "net/MetaViewModel.h"

namespace engine {
class Sprite;
}

namespace Corvane {

class AvatarSpriteMapping;
class DeckService;
class DeckValidationManager;
class PlayerAPIService;
class WayriderService;

// The one shared model of the player's decks and heroes on the menu side: the
// deck list and the roster from the gateway, the decks grouped per hero, the
// deck and hero selected for play (setting "DeckId") and the hero on
// display, and the operations on one deck (validate, delete, link, import,
// save a received deck, replace a deck with a received one).
//
// Answers are asynchronous requests started on this component (see
// MetaViewModel; a fault names its kind: NoData for a hero or deck the
// lists do not hold). The cached
// ones (deck list, sets, selected deck, hero and deck record, roster) are
// handed to every caller until InvalidateDeckInfo drops them, a selection
// replaces them with completed ones, or they fault (the next call starts a
// fresh one). The deck list and the sets are shared: a deletion edits them
// in place, so a list a caller holds sees it. Operations are not serialised;
// two setters running at once interleave, the last write wins.
//
// Main thread only. A request's routine stops with this component.
class DeckViewModel : public MetaViewModel {
 public:
  using DeckPtr = std::shared_ptr<DeckResponse>;
  using DeckList = std::shared_ptr<std::vector<DeckPtr>>;
  using DeckSets = std::shared_ptr<std::vector<std::shared_ptr<DeckSet>>>;
  using Roster = std::shared_ptr<const std::vector<WayriderResponse>>;
  template <class T>
  using Request = std::shared_ptr<AsyncRequest<T>>;
  // Completes without a value.
  using Done = Request<bool>;

  // The deck service its deck list, selection and deck operations call, the
  // hero service its roster calls and the player service its hero icon
  // calls; given by whoever places the model.
  void GiveDeckService(GivenService<DeckService>::Source source) { _deckService.Give(std::move(source)); }
  void GiveWayriderService(GivenService<WayriderService>::Source source) {
    _wayriderService.Give(std::move(source));
  }
  void GivePlayerApiService(GivenService<PlayerAPIService>::Source source) {
    _playerApiService.Give(std::move(source));
  }

  // The hero of the new-user experience and of training before its fifth
  // match.
  static constexpr const char* TutorialWayriderId = "3e7e50ca-5903-4981-814f-c40c90d7a3fa";
  static constexpr const char* ImportedNameKey = "imported";

  // What the model reads of neighbours that live elsewhere in the menus:
  // the run-based events' mode is training (else standard or event), the
  // new-user experience is complete, its next training match is the fifth,
  // and a hero's display name (none: no portrait to set). Set by those
  // subsystems; the defaults are standard play after the new-user
  // experience and no hero names.
  struct Neighbours {
    std::function<bool()> IsTrainingMode = [] { return false; };
    std::function<bool()> HasCompletedNue = [] { return true; };
    std::function<bool()> NextTrainingIsTutorial5 = [] { return true; };
    std::function<std::optional<std::string>(const std::string&)> WayriderName =
        [](const std::string&) -> std::optional<std::string> { return std::nullopt; };
  };
  static Neighbours& Hooks();

  // Scene data: the scene's deck rules adapter.
  engine::Ref<DeckValidationManager> _deckValidationManager;

  engine::Event<> OnSelectedWayriderUpdated;  // the selected hero or deck changed
  engine::Event<> OnWayriderModelUpdated;     // the hero on display changed
  engine::Event<> OnWayriderAdded;            // a newly granted hero was selected

  // ---- cached ----
  Request<DeckList> GetDeckInfo();
  Request<DeckSets> GetDecksByWayrider();
  Request<std::string> GetSelectedDeck();
  // None for an empty deck list.
  Request<std::optional<std::string>> GetSelectedWayrider();
  // Faults for an empty deck list.
  Request<DeckPtr> GetSelectedDeckInfo();
  Request<Roster> GetWayriders();

  // ---- a new request per call ----
  Done SetSelectedDeck(std::string deckId);
  Done SetSelectedWayrider(std::string wayriderId);
  Request<std::string> GetViewedWayrider();
  Done SetViewedWayrider(std::string wayriderId);
  Request<std::string> GetPreviouslySelectedDeck();
  // Null when no deck of the list has the id.
  Request<DeckPtr> GetPreviouslySelectedDeckInfo();

  // The setting "ViewedDeckId - " + the hero id, or "".
  std::string GetPreviouslySelectedDeck(const std::string& wayriderId) const;
  void SetPreviouslySelectedDeck(const std::string& wayriderId, const std::string& deckId);

  // Drops the deck list, the sets, the selected deck and its record and the
  // roster; keeps the selected hero and the hero on display.
  void InvalidateDeckInfo();
  // Drops the deck caches, selects the hero and raises OnWayriderAdded.
  void WayriderAdded(std::string wayriderId);

  // ---- one deck ----
  // The deck's entries, each as often as its count, then its land.
  Request<DeckValidationResponse> ValidateDeck(DeckResponse deck);
  // One plain finish per card id of the received deck (its variations are
  // not used).
  Request<DeckValidationResponse> ValidateImportDeck(CreateDeckResponse deck);
  // Faults with "Problem deleting deck" and changes nothing when the
  // gateway refuses. Afterwards the deleted deck's hero is selected with its
  // starter deck.
  Done DeleteDeck(std::string currDeckId);
  // The link text; none when the gateway sent none.
  Request<std::optional<std::string>> GetDeckLink(NewDeck deck);
  // The deck behind a deck link; none when the call failed, the answer was
  // an error, or the address is no deck link.
  Request<std::optional<CreateDeckResponse>> ImportDeck(std::string url);
  // Saves a received, validated deck as a new deck of the player and selects
  // it; false (nothing changed) when the gateway refuses.
  Request<bool> CreateImportedDeck(DeckValidationResponse importedDeck, DeckShareType shareType);
  // Replaces one of the player's decks by a received one: deletes it, then
  // saves the received deck (a hero holds at most three own decks). When the
  // save fails after the deletion, the old deck is created again from its
  // record (name, hero, land, cards and finishes) and selected, and the
  // result is false; nothing is lost. False also when the deletion fails.
  Request<bool> ReplaceDeck(DeckResponse oldDeck, DeckValidationResponse importedDeck,
                            DeckShareType shareType);

  // The portrait mapping of "avatar_sprites", loaded on first read; every
  // later read returns the same request, even a failed one.
  Request<engine::Ref<AvatarSpriteMapping>> PortraitSprites();
  // The sprite of the key, or the mapping's default sprite; faults (with the
  // assertion "Request to fetch sprites has failed" logged) when the mapping
  // did not load.
  Request<engine::Ref<engine::Sprite>> GetPortraitSprite(std::string spriteKey);

  // The deck selected for play is chosen again on start; exposed for tests.
  bool HoldsLoadScreenLock() const { return static_cast<bool>(_loadLock); }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine StartRoutine();
  engine::Routine FetchDeckInfo(std::function<void(DeckList)> done);
  engine::Routine GroupDecks(std::function<void(DeckSets)> done);
  engine::Routine FindSelectedDeck(std::function<void(std::string)> done);
  engine::Routine FindSelectedWayrider(std::function<void(std::optional<std::string>)> done);
  engine::Routine FindSelectedDeckInfo(std::function<void(DeckPtr)> done);
  engine::Routine FetchWayriders(std::function<void(Roster)> done);
  engine::Routine SelectDeck(std::string deckId, std::function<void(bool)> done);
  engine::Routine SelectWayrider(std::string wayriderId, std::function<void(bool)> done);
  engine::Routine FindViewedWayrider(std::function<void(std::string)> done);
  engine::Routine ShowWayrider(std::string wayriderId, std::function<void(bool)> done);
  engine::Routine FindPreviouslySelectedDeck(std::function<void(std::string)> done);
  engine::Routine FindPreviouslySelectedDeckInfo(std::function<void(DeckPtr)> done);
  engine::Routine AddWayrider(std::string wayriderId);
  engine::Routine ValidateHeld(std::shared_ptr<const DeckResponse> deck,
                               std::function<void(DeckValidationResponse)> done);
  engine::Routine Validate(std::string wayriderId, std::vector<CardVariation> cards,
                           std::function<void(DeckValidationResponse)> done);
  engine::Routine Delete(std::string deckId, std::function<void(bool)> done);
  engine::Routine FetchDeckLink(NewDeck deck, std::function<void(std::optional<std::string>)> done);
  engine::Routine FetchImport(std::string url, std::function<void(std::optional<CreateDeckResponse>)> done);
  engine::Routine Create(DeckValidationResponse deck, DeckShareType shareType,
                         std::function<void(bool)> done);
  engine::Routine Replace(DeckResponse oldDeck, DeckValidationResponse deck, DeckShareType shareType,
                          std::function<void(bool)> done);
  engine::Routine PostAndSelect(NewDeck deck, std::function<void(bool)> done);
  engine::Routine LoadPortraits(std::function<void(engine::Ref<AvatarSpriteMapping>)> done);
  engine::Routine FindPortrait(std::string key, std::function<void(engine::Ref<engine::Sprite>)> done);

  Request<DeckSets> _decksByWayrider;
  Request<std::optional<std::string>> _selectedWayrider;
  Request<std::string> _selectedDeck;
  Request<DeckPtr> _selectedDeckInfo;
  Request<DeckList> _deckInfo;
  Request<Roster> _wayriders;
  Request<engine::Ref<AvatarSpriteMapping>> _portaitSprites;
  std::string _viewedWR;
  Tolvar::App::LockPtr _loadLock;
  GivenService<DeckService> _deckService{"deck service"};
  GivenService<WayriderService> _wayriderService{"hero service"};
  GivenService<PlayerAPIService> _playerApiService{"player service"};
};

BOOST_DESCRIBE_STRUCT(DeckViewModel, (MetaViewModel), (_deckValidationManager))

}  // namespace Corvane
