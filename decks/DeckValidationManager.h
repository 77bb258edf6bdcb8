#pragma once

#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <boost/describe/class.hpp>

#include "common/CardEnums.h"
#include "deckrules/CardEntity.h"
#include "deckrules/CardInventoryEntity.h"
#include "deckrules/CardSetEntity.h"
#include "deckrules/CardVariation.h"
#include "deckrules/CardVariationEntity.h"
#include "deckrules/Color.h"
#include "deckrules/Guid.h"
#include "deckrules/WayriderEntity.h"
#include "decks/CardVariation.h"
#include "decks/DeckValidationResponse.h"
#include "engine/Behaviour.h"
#include "engine/Time.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "net/GivenService.h"

namespace DeckValidator {
class DeckSummary;
}

namespace Corvane {

class CollectionService;
class WayriderService;
struct DeckResponse;
struct PlayerCardResponse;
struct WayriderResponse;

// A validation asked with DeckValidationManager::Ask: Done once its listener
// has been called, or once it failed (Error then holds why). Main thread
// only.
struct AskedDeckValidation {
  bool Done = false;
  std::exception_ptr Error;
};

// A deck that cannot be judged: a card or hero id the caches lack, a hero
// without its basic land, a card record the rules cannot hold, or a manager
// whose caches are not loaded. The message names the id.
class DeckValidationException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The client's adapter to the deck rules: loads every card of the game with
// the player's copies and the hero roster from the gateway, keeps them as
// rule records, and judges decks with "deck-standard" and the hero's rule
// set. No server call checks a deck.
//
// Validate runs as a routine (on the caller's host: it reads the caches in
// the step that judges the deck) and hands its answer to the listener; its
// card entries are built 50 per frame (CardsToProcessBeforeYield), first for
// the deck, then for the cards to show. A validation asked while Init runs waits
// for it; one whose Init ends without success, or that is asked while
// nothing is loaded and no Init runs, throws DeckValidationException, as do
// ids the caches lack. Callers run it inside a request, so the request faults.
//
// Validations take turns, in the order they were asked, so that their
// answers reach the listeners in that order, and no frame judges more than
// CardsJudgedPerFrame deck cards (the first validation of a frame always
// goes on): a deck tab asking for thousands of decks at once spreads them
// over frames instead of stalling one. A validation whose routine was
// stopped or has not been stepped for a frame (its frame kept elsewhere)
// holds up no one.
//
// Main thread only. Init replaces every cache as a whole; the hero caches
// are swapped under a lock, readers take none.
class DeckValidationManager : public engine::Behaviour {
 public:
  using ResultListener = std::function<void(DeckValidationResponse)>;

  static constexpr const char* CategoryLands = "Lands";
  static constexpr const char* CategorySignatures = "Signatures";
  static constexpr const char* CategoryOthers = "Others";
  static constexpr int32_t CardsToProcessBeforeYield = 50;
  static constexpr int32_t CardsJudgedPerFrame = 400;
  // Entries with these add reasons are not offered among the cards to show.
  static const std::vector<std::string>& ReasonsToExclude();

  bool IsInitialized = false;
  // An Init is running, or the component has yet to start its first (a
  // validation asked now waits for it).
  bool IsInitializing() const { return _initsRunning > 0 || _startPending; }

  // The services Init loads the player's cards and the heroes from (the
  // composition root gives them).
  void GiveCollectionService(GivenService<CollectionService>::Source source) {
    _collectionService.Give(std::move(source));
  }
  void GiveWayriderService(GivenService<WayriderService>::Source source) {
    _wayriderService.Give(std::move(source));
  }

  // Reloads the cards and the heroes. Started when the component starts.
  engine::Routine Init();
  // What Init does with the two answers: rebuilds every cache from the
  // player's cards and the roster, then IsInitialized is true. Throws
  // DeckValidationException for a record the rules cannot hold (the caches
  // stay as they were).
  void Load(const std::vector<PlayerCardResponse>& cards, const std::vector<WayriderResponse>& wayriders);
  // Ends once no Init runs; throws DeckValidationException when the caches
  // are not loaded then.
  engine::Routine WaitForInitialization();

  // cardsInDeck: one element per card copy, the land included. cardsToShow:
  // the cards to give entries for in the categories (may be empty). Ids are
  // card ids in GUID text.
  engine::Routine Validate(std::string wayriderId, std::vector<CardVariation> cardsInDeck,
                           std::vector<CardVariation> cardsToShow, ResultListener resultListener);

  // Queues the validation of a deck and returns at once, starting no
  // routine of its own: one pump routine on `host` (started when none runs)
  // validates the queued decks in the order asked, through Validate with no
  // cards to show, and reads each deck's cards only when its turn comes, so
  // a deck tab asking for thousands of decks in one frame costs that frame
  // little. The listener gets each answer on the main thread, in the order
  // asked. A validation that fails, or that the manager or the pump's host
  // leaves unanswered, is Done with its Error.
  std::shared_ptr<const AskedDeckValidation> Ask(engine::Behaviour& host,
                                                 std::shared_ptr<const DeckResponse> deck,
                                                 ResultListener listener);
  // The cards of a deck as Validate takes them: each entry's copies, then
  // the land.
  static std::vector<CardVariation> CardsOf(const DeckResponse& deck);

  // The colours the hero's rule set allows for an empty deck.
  std::vector<MirelleCommon::Models::Color> GetWayriderColors(const std::string& wayriderId) const;
  // None when an element with a count above 0 is a land; otherwise the
  // hero's basic land.
  std::optional<MirelleCommon::Models::CardVariationEntity> GetBasicLandIfNeeded(
      const std::string& wayriderId, const std::vector<const ICardVariantData*>& cardsInDeck) const;
  // The first card entered that is a basic land of exactly the hero's
  // colours, with the empty variation id.
  MirelleCommon::Models::CardVariationEntity GetBasicLandFor(const std::string& wayriderId) const;

  // The printed subtypes of a card of the caches (a deck grid pins class
  // cards by them); none for a card the caches do not hold.
  std::optional<std::vector<SharedConstants::SubType>> GetCardSubTypes(const std::string& cardId) const;

  // The caches (read by tests and the bench).
  std::size_t CardCount() const { return _cardsById.size(); }
  std::size_t InventoryCount() const { return _cardInventory.size(); }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  using CardMap = std::unordered_map<std::string, std::shared_ptr<MirelleCommon::Models::CardEntity>>;
  using WayriderMap = std::unordered_map<MirelleCommon::Guid, MirelleCommon::Models::WayriderEntity>;
  using InventoryMap =
      std::unordered_map<MirelleCommon::Models::CardVariation, MirelleCommon::Models::CardInventoryEntity>;

  void RebuildCardCaches(const std::vector<PlayerCardResponse>& cards);
  void RebuildWayriderCaches(std::shared_ptr<WayriderMap> byId,
                             std::shared_ptr<std::vector<MirelleCommon::Models::WayriderEntity>> owned);
  const MirelleCommon::Models::WayriderEntity& Wayrider(const std::string& wayriderId) const;
  std::shared_ptr<MirelleCommon::Models::CardEntity> Card(const std::string& cardId) const;
  std::vector<MirelleCommon::Models::CardVariationEntity> Entities(
      const std::vector<CardVariation>& cards) const;
  DeckValidator::DeckSummary BuildDeckSummary(const std::string& wayriderId,
                                              const std::vector<CardVariation>& cards) const;

  CardMap _cardsById;
  std::vector<std::shared_ptr<MirelleCommon::Models::CardEntity>> _cardsInOrder;  // as entered
  std::unordered_set<MirelleCommon::Models::CardSetEntity> _cardSets;
  std::vector<MirelleCommon::Models::CardInventoryEntity> _cardInventory;
  // Shared with the validations running, which read it after frames pass.
  std::shared_ptr<const InventoryMap> _cardsInventoryByVariation = std::make_shared<const InventoryMap>();
  std::shared_ptr<const WayriderMap> _wayridersById = std::make_shared<const WayriderMap>();
  std::shared_ptr<const std::vector<MirelleCommon::Models::WayriderEntity>> _wayriderInventory =
      std::make_shared<const std::vector<MirelleCommon::Models::WayriderEntity>>();
  std::mutex _wayriderLock;
  // The validations asked and not yet answered, by their turn, with the frame
  // each last looked whether its turn had come.
  std::map<uint64_t, int32_t> _turns;
  uint64_t _nextTurn = 0;
  // Deck cards judged in the frame _judgedFrame.
  int32_t _judgedFrame = -1;
  int32_t _judgedCards = 0;
  // The decks asked with Ask and not yet taken by the pump.
  struct AskedDeck {
    std::shared_ptr<const DeckResponse> deck;
    ResultListener listener;
    std::shared_ptr<AskedDeckValidation> asked;
  };
  std::deque<AskedDeck> _asked;
  engine::RoutineHandle _pump;
  engine::Routine PumpAsked();
  // Ends every queued deck with the error `why`.
  void FailAsked(const char* why);
  int32_t _initsRunning = 0;
  bool _startPending = true;  // until Start; Load ends it too
  GivenService<CollectionService> _collectionService{"collection service"};
  GivenService<WayriderService> _wayriderService{"hero service"};

  // Whether the validation of that turn may judge `cards` deck cards now;
  // counts them against the frame when it may.
  bool MayJudge(uint64_t turn, std::size_t cards);
  void StillAtWork(uint64_t turn) {
    if (auto it = _turns.find(turn); it != _turns.end()) it->second = engine::Time::frameCount;
  }
  void EndTurn(uint64_t turn) { _turns.erase(turn); }

  friend class InitGuard;
  friend struct ValidationTurn;
};

BOOST_DESCRIBE_STRUCT(DeckValidationManager, (engine::Behaviour), ())

}  // namespace Corvane
