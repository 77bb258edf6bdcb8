#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "collection/BaseCardListViewModel.h"
#include "collection/CardCollectionInfo.h"
#include "collection/CollectionListFilters.h"
#include "collection/CollectionRequest.h"
#include "collection/CollectionResponse.h"
#include "decks/DeckCard.h"
#include "decks/DeckResponse.h"
#include "decks/DeckValidationResponse.h"
#include "engine/Event.h"
#include "net/GivenService.h"

namespace MirelleCommon::Models {
struct CardVariationEntity;
}
namespace RunBasedEvents {
struct EventInfo;
}

namespace Corvane {

class DeckService;
class DeckValidationManager;
class CraftingViewModel;
class PlayerAPIService;
struct CraftingInfo;
class InfluenceViewModel;
class IWayriderDeckRuleViewModel;
template <class T>
class DynamicRef;

// One card of the editor's grouped list: the card as the collection shows
// it, with what the deck allows for it now.
class DeckEditCardInfo : public CardCollectionInfo {
 public:
  bool CanAdd = false;
  bool CanRemove = false;
  int32_t InDeckCount = 0;     // copies in the deck
  int32_t MaxInDeckCount = 0;  // copies the deck may hold
};

namespace Scripts::Collections {
// The filters the editor starts with for heroes whose decks are not limited
// by colour.
struct DeckEditDefaultFilterExceptions {
  static std::optional<CollectionRequest> GetDefaultFilterFor(const std::string& wayriderId);
};
}  // namespace Scripts::Collections

// The model of the deck being edited: its hero, stored id, name and entries
// (card, finish, copies; the land is one of them). The list is judged by the
// deck rules as a partial deck; the verdict gives the grouped cards the
// player may put in, and adds, removes and replacements follow it. Save
// creates the deck on the gateway, or edits the stored one once it has an id.
//
// In the "DeckEdit" scene the deck comes from the scene intent when the
// component starts ("WayriderId", "DefaultDeck" as a DeckResponse or a
// DeckValidationResponse, "DeckId", "Source", "NewDeck"); with
// _manualDeckInitialization the intent is ignored and one of the Init
// operations feeds the deck.
//
// Every value is a request (see MetaViewModel). Cached ones stay until an
// invalidation drops them: every add, remove, filter change, crafted card or
// influence change drops the verdict and the grouped list; a faulted one is
// dropped on the next ask. The verdict is computed once per change and
// shared by every caller; it rebuilds the deck list (one entry per card and
// finish, in the verdict's order) and raises OnPartialDeckUpdated before its
// waiters resume. A verdict handed in with the deck (Init with a
// DeckValidationResponse) stands in for validating until forced away.
//
// Main thread only; the routines interleave at their waits.
class DeckEditViewModel : public BaseCardListViewModel {
 public:
  using DeckList = std::shared_ptr<std::vector<DeckCard>>;
  using RuleModel = engine::Ref<IWayriderDeckRuleViewModel>;
  // Completes without a value.
  using Done = RequestPtr<bool>;

  static constexpr const char* LocValidateDeckFailed = "deckValidateFailed";
  // The hero when none was given.
  static constexpr const char* DefaultWayriderId = "3e7e50ca-5903-4981-814f-c40c90d7a3fa";
  static constexpr const char* HeaderPrefix = "bannerGroupName_";
  static constexpr const char* RuleModelSuffix = "ViewModel";

  DeckEditViewModel();

  // The deck service its saves and deck reads call and the player service
  // its hero icon calls (the card lists call the base's collection service);
  // given by whoever places the model.
  void GiveDeckService(GivenService<DeckService>::Source source) { _deckService.Give(std::move(source)); }
  void GivePlayerApiService(GivenService<PlayerAPIService>::Source source) {
    _playerApiService.Give(std::move(source));
  }
  // Gives the hero's rule model, made from the deck rule art when the deck
  // asks for one, its services (a copy keeps none of its template's).
  void GiveRuleModelServices(std::function<void(engine::GameObject&)> give) {
    _giveRuleModelServices = std::move(give);
  }

  engine::Event<> OnPartialDeckUpdated;   // a fresh verdict replaced the deck list
  engine::Event<> OnDeckNameInvalidated;  // the name changed

  // Scene data.
  bool _manualDeckInitialization = false;
  engine::Ref<DeckValidationManager> _deckValidationManager;

  engine::Ref<::Corvane::DeckValidationManager> GetDeckValidationManager() const {
    return _deckValidationManager;
  }
  // Ends once the start sequence has finished.
  engine::Routine IsReady();
  bool Ready() const { return _isReady; }
  bool ManualDeckInitialization() const { return _manualDeckInitialization; }

  void Init(const DeckResponse& deck);
  void Init(const DeckValidationResponse& deck);
  void Init(const ::RunBasedEvents::EventInfo& deck);

  RequestPtr<std::string> GetWayriderId();
  RequestPtr<std::string> GetDeckName();
  Done SetDeckName(std::string deckName);
  RequestPtr<std::optional<std::string>> GetDeckId();
  RequestPtr<DeckList> GetDeckList();
  // The card's entry with its copies in the deck (0 for a card only shown);
  // faults when the card is neither in the deck nor among the cards shown.
  RequestPtr<DeckValidationResponse::DeckEntry> GetEditInfo(std::string cardId, std::string variant);
  // Adds one copy when the rules allow it; otherwise changes nothing.
  Done AddToDeckList(std::string cardId, std::string variant);
  Done RemoveFromDeckList(const CardCollectionInfo& card);
  // One copy of each given card: the first entry of that card and finish
  // with copies left.
  Done RemoveFromDeckList(std::vector<DeckCard> cards);
  // Faults (after showing the validation error) when the rules cannot judge
  // the list, so no reader takes a missing verdict for one.
  RequestPtr<DeckValidationResponse> GetPartialDeckInfo(bool force);
  // Faults when the gateway refuses the create or the edit.
  Done SaveDeck();
  RequestPtr<RuleModel> LoadWayriderRuleViewModel();
  void RefreshCardList();

  // ---- the card list ----
  RequestPtr<Groups> GetCardList() override;
  Done ClearNewCardTag(std::vector<std::string> cardIds) override;
  RequestPtr<CollectionRequest> SetFilter(CollectionRequest request) override;
  RequestPtr<CollectionRequest> GetFilter() override;
  // Also drops the verdict (not one handed in with the deck) and the owned
  // cards.
  void InvalidateActiveCardList() override;

  static DeckEditCardInfo MapToDeckEditCardInfo(const DeckValidationResponse::DeckEntry& deckEntry,
                                                const DeckValidationResponse& partialDeckInfo,
                                                const CraftingInfo* craftingInfo);
  static std::string GetHeaderLocKey(const std::string& input) { return HeaderPrefix + input; }
  // Throw std::out_of_range naming "filter" for a value outside the enum.
  static const std::function<bool(const PlayerCardResponse&)>& GetFoilPredicate(CollectionFoilFilter filter);
  static const std::function<bool(const PlayerCardResponse&)>& GetOwnershipPredicate(
      CollectionOwnershipFilter filter);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void TakeDeck(std::string wayriderId, std::optional<std::string> deckId, std::vector<DeckCard> list,
                const std::string& name);
  void TakeDeck(const DeckResponse& deck);
  void TakeDeck(const DeckValidationResponse& deck);
  engine::Routine StartSequence();
  engine::Routine ApplyDefaultFilter();
  engine::Routine AddBasicLand();
  engine::Routine EditInfo(std::string cardId, std::string variant,
                           std::function<void(DeckValidationResponse::DeckEntry)> done);
  engine::Routine Add(std::string cardId, std::string variant, std::function<void(bool)> done);
  engine::Routine Remove(std::vector<DeckCard> cards, std::function<void(bool)> done);
  engine::Routine PartialDeckInfo(std::function<void(DeckValidationResponse)> done);
  engine::Routine FetchActiveCards();
  engine::Routine Validate(std::function<void(DeckValidationResponse)> done);
  engine::Routine BuildCardList(std::function<void(Groups)> done);
  engine::Routine ClearNewCards(std::vector<std::string> cardIds, std::function<void(bool)> done);
  engine::Routine Save(std::function<void(bool)> done);
  engine::Routine ResetWayrider(std::string wayriderId);
  // The id of the player's newest deck of this hero and name holding these
  // cards; none when there is none or the decks cannot be read.
  engine::Routine FindCreatedDeck(std::string wayriderId, std::string name, std::vector<std::string> cardIds,
                                  std::function<void(std::optional<std::string>)> done);
  engine::Routine LoadRuleModel(std::function<void(RuleModel)> done);
  engine::Routine Refresh();
  static DeckCard LandEntry(const MirelleCommon::Models::CardVariationEntity& land);

  RequestPtr<DeckValidationResponse> _partialDeckInfo;
  RequestPtr<std::string> _deckName;
  RequestPtr<std::optional<std::string>> _deckId;
  RequestPtr<std::string> _wayriderId;
  RequestPtr<DeckList> _deckList;
  RequestPtr<Groups> _validCards;
  RequestPtr<CollectionRequest> _filter;
  RequestPtr<RuleModel> _wrRulesModel;
  std::shared_ptr<DynamicRef<CraftingViewModel>> _craftingViewModel;
  std::shared_ptr<DynamicRef<InfluenceViewModel>> _influenceViewModel;
  engine::Ref<CraftingViewModel> _subscribedCrafting;
  engine::Ref<InfluenceViewModel> _subscribedInfluence;
  bool _isReady = false;
  int32_t _sequencesRunning = 0;
  bool _hasActiveCards = false;
  bool _shouldUpdateActiveCards = true;
  bool _isNewDeck = false;
  std::optional<std::string> _source;
  std::optional<DeckValidationResponse> _importedDeckValidResponse;
  std::vector<PlayerCardResponse> _activeCards;
  GivenService<DeckService> _deckService{"deck service"};
  GivenService<PlayerAPIService> _playerApiService{"player service"};
  std::function<void(engine::GameObject&)> _giveRuleModelServices;
};

BOOST_DESCRIBE_STRUCT(DeckEditViewModel, (BaseCardListViewModel),
                      (_manualDeckInitialization, _deckValidationManager))

}  // namespace Corvane
