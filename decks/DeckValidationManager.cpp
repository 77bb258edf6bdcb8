/*
 * Judges decks against the deck rules, using cached copies of the player's cards and heroes. Init
 * fetches both lists and Load turns them into the caches. Validate waits for a load, takes its
 * turn through MayJudge, reads the caches in a single step, and then builds its entries over
 * several frames from a shared Judgement, so a reload in between cannot mix old and new data. Ask
 * queues decks for one pump, which passes them to Validate one after another. The remaining
 * lookups read the same caches directly, without waiting for a load.
 */
#include "decks/DeckValidationManager.h"

#include <algorithm>
#include <utility>

#include <boost/describe/enum_from_string.hpp>
#include <boost/describe/enum_to_string.hpp>

#include "collection/CollectionService.h"
#include "deckrules/CardSetName.h"
#include "deckrules/CardVariationComparer.h"
#include "deckrules/CombinedRuleSet.h"
#include "deckrules/DeckStandardRuleSet.h"
#include "deckrules/DeckSummary.h"
#include "deckrules/RuleInfoJson.h"
#include "deckrules/WayriderRuleSets.h"
#include "decks/DeckResponse.h"
#include "decks/WayriderService.h"
#include "engine/Time.h"
#include "engine/TypeRegistration.h"

ENGINE_TYPE(Corvane::DeckValidationManager, engine::Behaviour);

namespace Corvane {

namespace {

namespace Models = MirelleCommon::Models;
using MirelleCommon::Guid;
using Entry = DeckValidationResponse::DeckEntry;

// The member of To with the same name as from's; none when To lacks it.
template <class To, class From>
std::optional<To> ByName(From from) {
  // Going through the name means the two enums need not share numbers. A value without an
  // enumerator gives a null name and therefore none.
  const char* name = boost::describe::enum_to_string(from, nullptr);
  To to{};
  if (name == nullptr || !boost::describe::enum_from_string(name, to)) return std::nullopt;
  return to;
}

// An unknown card type or rarity thus ends a load with an exception, before any cache has been
// replaced.
template <class To, class From>
To ByNameOrThrow(From from, const std::string& what) {
  if (auto to = ByName<To>(from)) return *to;
  throw DeckValidationException(
      what + " has a value the deck rules do not know: " + std::to_string(static_cast<int32_t>(from)));
}

Guid ParseId(const std::string& text, const char* what) {
  if (auto id = Guid::TryParse(text)) return *id;
  throw DeckValidationException(std::string(what) + " '" + text + "' is not a GUID");
}

int16_t Narrow(int32_t value, const std::string& what) {
  // 32767 passes and 32768 throws; a bare cast would wrap the latter to -32768 and the rules would
  // judge a wrong number.
  if (!std::in_range<int16_t>(value)) throw DeckValidationException(what + " is out of range");
  return static_cast<int16_t>(value);
}

std::shared_ptr<Models::CardEntity> ToCardEntity(const PlayerCardResponse& card) {
  auto entity = std::make_shared<Models::CardEntity>();
  const std::string what = "card " + card.Id;
  entity->Id = ParseId(card.Id, "card id");
  entity->TolvarId = card.TolvarId;
  entity->CardType = ByNameOrThrow<Models::CardType>(card.CardType, what + " type");
  entity->Rarity = ByNameOrThrow<Models::Rarity>(card.Rarity, what + " rarity");
  // A colour is a set of bits, and a mix of several need not have a name to look up, so the number
  // is carried over instead.
  entity->Color = static_cast<Models::Color>(static_cast<int32_t>(card.Color));  // bit for bit
  // A subtype without a name is skipped, unlike an unknown type or rarity, which throws.
  for (SharedConstants::SubType subType : card.CardSubTypes.Values)
    if (const char* name = boost::describe::enum_to_string(subType, nullptr))
      entity->CardSubType.push_back(name);
  entity->Cost = Narrow(card.Cost, what + " cost");
  entity->Power = card.Power;
  entity->Health = card.Health;
  entity->Legendary = card.Legendary;
  entity->AllowedCount = Narrow(card.AllowedCount, what + " allowed count");
  entity->SetId = static_cast<int32_t>(card.SetId);
  // A missing and an empty hero id both leave the field unset. A set one makes a card that is not
  // a land a signature card in BuildInventoryEntry.
  if (card.WayriderId && !card.WayriderId->empty()) entity->WayriderId = ParseId(*card.WayriderId, "hero id");
  entity->Visible = true;
  return entity;
}

// Codes recorded on the card's finish first, then the other deck codes.
std::vector<std::string> InvalidAddReasons(const DeckValidator::ValidationResult& result,
                                           const Models::CardVariation& key) {
  std::vector<std::string> codes;
  if (auto card = result.CardInvalidReasons.find(key); card != result.CardInvalidReasons.end())
    codes = card->second.Values();
  // A code found in both places is listed once: card codes {a} and deck codes {b, a} give {a, b}.
  for (const std::string& code : result.DeckInvalidReasons)
    if (std::find(codes.begin(), codes.end(), code) == codes.end()) codes.push_back(code);
  return codes;
}

// What one validation shares with its entry runs.
struct Judgement {
  std::shared_ptr<const DeckValidator::DeckSummary> summary;
  std::shared_ptr<const DeckValidator::CombinedRuleSet> rules;
  DeckValidator::ValidationResult result;
  // Shares the map that was current when the deck was judged. A reload points the manager at a new
  // map and leaves this one unchanged.
  std::shared_ptr<const std::unordered_map<Models::CardVariation, Models::CardInventoryEntity>> owned;
};

// Works from the judgement and the entity alone, never from the manager's caches, so it can run in
// a later frame, even after a reload. Reasons why a card already in the deck is invalid and
// reasons against adding it are kept in separate lists.
Entry BuildInventoryEntry(const Judgement& j, const Models::CardVariationEntity& entity) {
  const Models::CardEntity& card = entity.Card();
  const Models::CardVariation key = entity.CardVariation();
  const DeckValidator::DeckSummary& summary = *j.summary;
  Entry entry;
  entry.Count = summary.DeckCopies(key);
  if (auto recorded = j.result.CardInvalidReasons.find(key); recorded != j.result.CardInvalidReasons.end())
    entry.DeckInvalidationReasons = recorded->second.Values();
  entry.AddReason = InvalidAddReasons(j.rules->CanAdd(summary, entity), key);
  if (auto owned = j.owned->find(key); owned != j.owned->end()) {
    entry.OwnedCount = owned->second.CardCount;
    entry.IsNew = owned->second.IsNew;
  }
  const Models::CardVariationEntity* land = summary.GetLand();
  const Models::CardVariationEntity* classCard = nullptr;
  for (const Models::CardVariationEntity& c : summary.CardsInDeck())
    if (c.Card().IsClassSkill()) {
      classCard = &c;
      break;
    }
  // A swap is offered only for a finish that is not in the deck and that the rules have nothing
  // against adding.
  const bool free = entry.Count == 0 && entry.AddReason.empty();
  auto differs = [&](const Models::CardVariationEntity* other) {
    return other && !(other->CardVariation() == key);
  };
  // With land A in the deck, a permitted land B gets A's id in CanReplace and may be added. Land A
  // itself has a count of 1, so it gets no swap and falls to the branch that refuses it. Class
  // skills are swapped in the same way against the first one found in the deck.
  if (free && card.IsLand() && differs(land)) {
    entry.CanReplace = land->Card().Id.ToString();
  } else if (free && card.IsClassSkill() && differs(classCard)) {
    entry.CanReplace = classCard->Card().Id.ToString();
  }
  if (entry.CanReplace) {
    entry.CanAdd = true;
  } else if (card.IsLand() && land) {
    // A second land is refused here even when the rules gave no reason. A land for a deck that has
    // none goes on to the last branch and depends on the reasons.
    entry.CanAdd = false;
  } else {
    entry.CanAdd = entry.AddReason.empty();
  }
  // A basic land cannot be taken out on its own; it leaves the deck by being swapped for another
  // land.
  entry.CanRemove = entry.Count >= 1 && !card.IsBasicLand();
  entry.Id = card.Id.ToString();
  entry.Variant = entity.VariationId.value_or("");
  entry.AllowedCount = card.AllowedCount;
  // Land is tested first, so a land that also carries a hero id is still listed among the lands.
  entry.Category = card.IsLand()                 ? DeckValidationManager::CategoryLands
                   : card.WayriderId.has_value() ? DeckValidationManager::CategorySignatures
                                                 : DeckValidationManager::CategoryOthers;
  return entry;
}

// One entry per distinct finish, in list order, into entries; a frame after
// every 50th, after which atWork is called.
engine::Routine BuildEntries(std::shared_ptr<const Judgement> judgement,
                             std::vector<Models::CardVariationEntity> cards,
                             std::shared_ptr<std::vector<Entry>> entries, std::function<void()> atWork) {
  // The parameters are taken by value because a coroutine keeps its own copies across frame waits,
  // while a reference could outlive what it points to.
  std::unordered_set<Models::CardVariation> seen;
  int32_t built = 0;
  for (const Models::CardVariationEntity& card : cards) {
    // Further copies are skipped before they are counted: 30 copies of 15 finishes give 15 entries
    // and no frame wait.
    if (!seen.insert(card.CardVariation()).second) continue;
    entries->push_back(BuildInventoryEntry(*judgement, card));
    if (++built % DeckValidationManager::CardsToProcessBeforeYield == 0) {
      co_await engine::NextFrame{};
      // Called as soon as the run resumes, so the validation's turn is renewed before the next
      // batch and later validations keep waiting.
      atWork();
    }
  }
}

}  // namespace

// Counts a running Init for as long as its routine lives.
class InitGuard {
 public:
  // A count is used, not a flag, because loads can overlap: when one of two ends, the count falls
  // to 1 and a load is still known to be running.
  explicit InitGuard(engine::Ref<DeckValidationManager> manager) : _manager(std::move(manager)) {
    ++_manager->_initsRunning;
  }
  // Runs however Init ends, be it a return, an exception or a stopped routine. The manager may
  // already be destroyed by then, hence the test.
  ~InitGuard() {
    if (_manager) --_manager->_initsRunning;
  }
  // A copy would lower the count twice for one load.
  InitGuard(const InitGuard&) = delete;
  InitGuard& operator=(const InitGuard&) = delete;
  // False once the manager is destroyed: a load another object awaits (the
  // deck list's reload runs on the application) then stops untouched.
  bool ManagerAlive() const { return static_cast<bool>(_manager); }

 private:
  engine::Ref<DeckValidationManager> _manager;
};

// Validate leaves a shown card out of the categories altogether when one of these codes is among
// its add reasons. Entries for cards in the deck are not filtered.
const std::vector<std::string>& DeckValidationManager::ReasonsToExclude() {
  static const std::vector<std::string> reasons = {"illegalLandCard", "illegalSignatureCard"};
  return reasons;
}

void DeckValidationManager::Start() {
  _startPending = false;
  StartCoroutine(Init());
}

engine::Routine DeckValidationManager::Init() {
  // Cleared first so that validations started during a reload wait for the new data. The old
  // caches stay filled until Load replaces them.
  IsInitialized = false;
  InitGuard guard{engine::Ref<DeckValidationManager>(this)};
  CollectionService* collection = _collectionService.Find();
  if (!collection || !_wayriderService.Find())
    throw DeckValidationException("no gateway client to load the cards from");
  auto cardsCall = collection->GetPlayerCardData(CollectionRequest::All());
  co_await cardsCall->Call();
  // The manager is tested after each wait, before any member is used. A failed call returns
  // quietly with IsInitialized still false, and WaitForInitialization turns that into an exception
  // for those who wait.
  if (!guard.ManagerAlive() || cardsCall->IsError) co_return;
  const std::vector<PlayerCardResponse> cards = ResponseOrThrowApiResponse(cardsCall);
  // Read again: the application may have composed new services meanwhile.
  WayriderService* wayriders = _wayriderService.Find();
  if (!wayriders) throw DeckValidationException("no gateway client to load the heroes from");
  auto heroesCall = wayriders->GetWayriders();
  co_await heroesCall->Call();
  if (!guard.ManagerAlive() || heroesCall->IsError) co_return;
  const std::vector<WayriderResponse> heroes =
      Tolvar::WebManager::WebCallExtension::ResponseOrThrow(heroesCall);
  // Both lists are complete before this point, so a failed second call cannot leave new cards
  // beside old heroes.
  Load(cards, heroes);
}

void DeckValidationManager::Load(const std::vector<PlayerCardResponse>& cards,
                                 const std::vector<WayriderResponse>& wayriders) {
  // The heroes are read first: a record the rules cannot hold leaves every
  // cache as it was.
  auto byId = std::make_shared<WayriderMap>();
  std::vector<Guid> order;
  for (const WayriderResponse& hero : wayriders) {
    Models::WayriderEntity entity;
    entity.Id = ParseId(hero.WayriderId, "hero id");
    // Colours are gathered as bits: a hero listing two ends with both set, and one without a list
    // stays Colorless.
    Models::Color color = Models::Color::Colorless;
    for (SharedConstants::Color c : hero.Colors.value_or(std::vector<SharedConstants::Color>{}))
      color |= static_cast<Models::Color>(static_cast<int32_t>(c));
    entity.Color = color;
    entity.Visible = true;
    entity.Owned = hero.Owned;
    // When a hero is listed twice, the later record replaces the earlier one but keeps its place
    // in the order, so the id enters the list once.
    if (byId->insert_or_assign(entity.Id, entity).second) order.push_back(entity.Id);
  }
  auto owned = std::make_shared<std::vector<Models::WayriderEntity>>();
  for (const Guid& id : order)
    if (const Models::WayriderEntity& hero = byId->at(id); hero.Owned) owned->push_back(hero);
  // Converting cards can throw, so it comes before the hero caches are touched. IsInitialized is
  // set only after both, which keeps waiters from seeing half a load.
  RebuildCardCaches(cards);
  RebuildWayriderCaches(std::move(byId), std::move(owned));
  IsInitialized = true;
  _startPending = false;
}

engine::Routine DeckValidationManager::WaitForInitialization() {
  while (!IsInitialized && IsInitializing()) co_await engine::NextFrame{};
  // The wait also ends when no load is running any more, so a failed load does not hold its
  // waiters for ever; the flag then tells failure from success.
  if (!IsInitialized) throw DeckValidationException("the player's cards and heroes could not be loaded");
}

// Everything is built in local containers and moved into the members at the end, so a card that
// fails to convert leaves the old caches whole. The first pass covers every card, the second only
// the owned ones.
void DeckValidationManager::RebuildCardCaches(const std::vector<PlayerCardResponse>& cards) {
  CardMap byId;
  std::vector<std::shared_ptr<Models::CardEntity>> inOrder;
  std::unordered_set<Models::CardSetEntity> sets;
  for (const PlayerCardResponse& card : cards) {
    auto entity = ToCardEntity(card);
    // Records of the same card in different finishes share one entity, the first met. The key is
    // the GUID's canonical text, so lookups must format their id in the same way, as Card does.
    if (byId.emplace(entity->Id.ToString(), entity).second) inOrder.push_back(entity);
    Models::CardSetEntity set;
    set.Id = entity->SetId;
    // A set the rules have no name for is filed under Cut but keeps its own number as id.
    set.Name = ByName<Models::CardSetName>(card.SetId).value_or(Models::CardSetName::Cut);
    set.Visible = true;
    sets.insert(set);
  }
  std::vector<Models::CardInventoryEntity> inventory;
  auto byVariation =
      std::make_shared<std::unordered_map<Models::CardVariation, Models::CardInventoryEntity>>();
  for (const PlayerCardResponse& card : cards) {
    // A card without copies stays out of the inventory, yet remains in the card map, so decks and
    // lists can still refer to it.
    if (card.Count < 1) continue;
    // The result needs no test against end: the first pass has entered the id of every record in
    // this same list.
    auto entity = byId.find(ParseId(card.Id, "card id").ToString());
    Models::CardInventoryEntity owned;
    owned.CardEntity = entity->second;
    owned.VariationId = card.VariationId;
    owned.CardCount = card.Count;
    owned.IsNew = card.IsNew;
    inventory.push_back(owned);
    byVariation->insert_or_assign(owned.CardVariation(), owned);
  }
  _cardsById = std::move(byId);
  _cardsInOrder = std::move(inOrder);
  _cardSets = std::move(sets);
  _cardInventory = std::move(inventory);
  // The pointer is replaced and the old map is not altered, because a running validation may still
  // be reading it through its Judgement.
  _cardsInventoryByVariation = std::move(byVariation);
}

void DeckValidationManager::RebuildWayriderCaches(
    std::shared_ptr<WayriderMap> byId, std::shared_ptr<std::vector<Models::WayriderEntity>> owned) {
  {
    std::lock_guard lock(_wayriderLock);
    _wayridersById = std::move(byId);
  }
  std::lock_guard lock(_wayriderLock);
  _wayriderInventory = std::move(owned);
}

// The reference points into the current hero map, so use it before the next load replaces that map
// and do not hold it across a frame wait.
const Models::WayriderEntity& DeckValidationManager::Wayrider(const std::string& wayriderId) const {
  auto hero = _wayridersById->find(ParseId(wayriderId, "hero id"));
  if (hero == _wayridersById->end()) throw DeckValidationException("unknown hero " + wayriderId);
  return hero->second;
}

// Throws both for text that is not a GUID and for an unknown card. The shared pointer returned
// keeps the card valid after a reload.
std::shared_ptr<Models::CardEntity> DeckValidationManager::Card(const std::string& cardId) const {
  auto card = _cardsById.find(ParseId(cardId, "card id").ToString());
  if (card == _cardsById.end()) throw DeckValidationException("unknown card " + cardId);
  return card->second;
}

// Answers none for a malformed or unknown id, where Card would throw. An empty list means the card
// is known but has no subtypes that can be named.
std::optional<std::vector<SharedConstants::SubType>> DeckValidationManager::GetCardSubTypes(
    const std::string& cardId) const {
  const auto guid = MirelleCommon::Guid::TryParse(cardId);
  if (!guid) return std::nullopt;
  auto card = _cardsById.find(guid->ToString());
  if (card == _cardsById.end() || !card->second) return std::nullopt;
  std::vector<SharedConstants::SubType> out;
  for (const std::string& name : card->second->CardSubType) {
    SharedConstants::SubType subType{};
    if (boost::describe::enum_from_string(name.c_str(), subType)) out.push_back(subType);
  }
  return out;
}

std::vector<Models::CardVariationEntity> DeckValidationManager::Entities(
    const std::vector<CardVariation>& cards) const {
  std::vector<Models::CardVariationEntity> entities;
  entities.reserve(cards.size());
  // Order and repeats are kept, so two copies of a card become two entities that share one
  // CardEntity.
  for (const CardVariation& card : cards) entities.emplace_back(Card(card.CardId), card.VariationId);
  return entities;
}

DeckValidator::DeckSummary DeckValidationManager::BuildDeckSummary(
    const std::string& wayriderId, const std::vector<CardVariation>& cards) const {
  // Reads four caches at once, so it has to be called in a single step with no wait in between. An
  // unknown hero or card throws.
  return DeckValidator::DeckSummary(Wayrider(wayriderId), *_wayriderInventory, Entities(cards),
                                    _cardInventory);
}

// Gives the turn back in its destructor, which also covers exceptions and stopped routines.
// Copying is off because a copy would end the turn while its validation is still at work.
struct ValidationTurn {
  engine::Ref<DeckValidationManager> manager;
  uint64_t turn;
  ValidationTurn(engine::Ref<DeckValidationManager> m, uint64_t t) : manager(std::move(m)), turn(t) {}
  ValidationTurn(const ValidationTurn&) = delete;
  ValidationTurn& operator=(const ValidationTurn&) = delete;
  ~ValidationTurn() {
    if (manager) manager->EndTurn(turn);
  }
};

// Asking also records that this turn is still waiting, so a refused caller must ask again each
// frame. One that stops asking loses its hold on the turns behind it.
bool DeckValidationManager::MayJudge(uint64_t turn, std::size_t cards) {
  const int32_t frame = engine::Time::frameCount;
  _turns[turn] = frame;
  // An earlier validation that looked in this frame or the last is waiting
  // for its turn or still at work; one that did not is stopped or held.
  for (const auto& [earlier, looked] : _turns) {
    // Stopping here relies on the turns being walked in ascending order.
    if (earlier >= turn) break;
    // In frame 100, an earlier turn that last looked in frame 99 still blocks this one, while one
    // last seen in frame 98 is passed over.
    if (looked >= frame - 1) return false;
  }
  if (frame != _judgedFrame) {
    _judgedFrame = frame;
    _judgedCards = 0;
  }
  // A deck above the limit is charged as exactly the limit, which also keeps the conversion to a
  // 32-bit number in range.
  const auto n = static_cast<int32_t>(std::min<std::size_t>(cards, CardsJudgedPerFrame));
  // The first deck of a frame passes whatever its size, so a large one cannot wait for ever. Were
  // the limit 100, three decks of 31 cards would fit in a frame (93) and a fourth would wait.
  if (_judgedCards > 0 && _judgedCards + n > CardsJudgedPerFrame) return false;
  _judgedCards += n;
  return true;
}

engine::Routine DeckValidationManager::Validate(std::string wayriderId,
                                                std::vector<CardVariation> cardsInDeck,
                                                std::vector<CardVariation> cardsToShow,
                                                ResultListener resultListener) {
  // The manager can be destroyed during a wait, so this reference is tested after waiting and
  // before members are used again.
  engine::Ref<DeckValidationManager> self(this);
  if (!IsInitialized) {
    engine::Routine initialization = WaitForInitialization();
    co_await initialization;
    if (!self) throw DeckValidationException("the deck validation manager is gone");
  }
  // The turn ends with the routine: answered, faulted or stopped.
  ValidationTurn turn{self, _nextTurn++};
  // Entered at once with the current frame, so that a validation with a higher turn number already
  // lines up behind this one.
  _turns.emplace(turn.turn, engine::Time::frameCount);
  while (!MayJudge(turn.turn, cardsInDeck.size())) {
    co_await engine::NextFrame{};
    if (!self) throw DeckValidationException("the deck validation manager is gone");
  }
  // Everything read from the caches is read in this step; the entry runs that
  // follow need only what they are handed.
  auto shared = std::make_shared<Judgement>();
  Judgement& j = *shared;
  j.summary = std::make_shared<const DeckValidator::DeckSummary>(BuildDeckSummary(wayriderId, cardsInDeck));
  const Models::WayriderEntity hero = j.summary->DeckWayrider();
  const auto& heroRules = DeckValidator::WayriderRuleSets::GetRuleSetFor(hero.Id);
  auto deckRules = std::make_shared<const DeckValidator::DeckStandardRuleSet>(_cardSets);
  j.rules = std::make_shared<const DeckValidator::CombinedRuleSet>(deckRules, heroRules);
  j.result = j.rules->Validate(*j.summary);
  // Together with the summary and rules above, this is all the entry runs need once the caches may
  // have changed.
  j.owned = _cardsInventoryByVariation;
  std::vector<Models::CardVariationEntity> shown;
  for (Models::CardVariationEntity& entity : Entities(cardsToShow)) {
    const Models::CardEntity& card = entity.Card();
    // Basic lands are kept only when their whole colour value equals the hero's; sharing one
    // colour of several is not enough. Other cards pass whatever their colour.
    if (!card.IsBasicLand() || card.Color.Value() == hero.Color.Value()) shown.push_back(std::move(entity));
  }

  DeckValidationResponse response;
  for (Models::Color color : heroRules->GetAllowedColors(*j.summary))
    response.AllowedColors.push_back(ByNameOrThrow<SharedConstants::QueryColor>(color, "a colour"));

  const Models::CardVariationComparer deckComparer;
  // The copy is sorted, not the summary's own list. The shown cards use the same comparer below,
  // so both lists come out in the same order.
  std::vector<Models::CardVariationEntity> deckCards = j.summary->CardsInDeck();
  std::sort(deckCards.begin(), deckCards.end(), deckComparer);
  auto deckEntries = std::make_shared<std::vector<Entry>>();
  // Building entries over frames, the validation keeps its turn.
  const std::function<void()> atWork = [self, t = turn.turn] {
    if (self) self->StillAtWork(t);
  };
  engine::Routine deckRun = BuildEntries(shared, std::move(deckCards), deckEntries, atWork);
  co_await deckRun;
  // The entries can be moved out because the awaited run has finished and nothing else writes to
  // them.
  response.Deck = std::move(*deckEntries);

  DeckValidationResponse::DeckDetail details;
  details.Wayrider = hero.Id.ToString();
  details.CurrentDeckSize = j.summary->GetDeckSize();
  for (const auto& [cost, copies] : j.summary->CostCountMap()) details.ManaCurve[cost] = copies;
  details.MaxDeckSize = deckRules->MaxSize();
  if (auto info = heroRules->GetRuleInfo(*j.summary)) {
    boost::json::value json = DeckValidator::RuleInfo::ToJson(*info);
    if (json.is_object()) details.WayriderRuleInfo = json.as_object();
  }
  response.DeckDetails = std::move(details);

  std::sort(shown.begin(), shown.end(), deckComparer);
  auto shownEntries = std::make_shared<std::vector<Entry>>();
  engine::Routine shownRun = BuildEntries(shared, std::move(shown), shownEntries, atWork);
  co_await shownRun;
  // All three categories are present in this order even when one stays empty.
  response.DeckValidationCategories = {{CategoryLands, {}}, {CategorySignatures, {}}, {CategoryOthers, {}}};
  const auto& excluded = ReasonsToExclude();
  for (Entry& entry : *shownEntries) {
    if (std::any_of(entry.AddReason.begin(), entry.AddReason.end(), [&](const std::string& code) {
          return std::find(excluded.begin(), excluded.end(), code) != excluded.end();
        }))
      continue;
    for (DeckValidationResponse::CardInfoCategory& category : response.DeckValidationCategories)
      if (category.Name == entry.Category) category.DeckValidations.push_back(std::move(entry));
  }

  // The land gets an entry of its own besides the one in the deck list. Without a land, this field
  // is left as constructed.
  if (const Models::CardVariationEntity* land = j.summary->GetLand())
    response.Land = BuildInventoryEntry(j, *land);
  response.IsValid = j.result.IsValid;
  response.Reason = j.result.DeckInvalidReasons.Values();
  response.Wayrider = hero.Id.ToString();
  // The listener is called once, as the last step. When validation throws, it is not called at all
  // and the error goes to whoever awaits the routine.
  if (resultListener) resultListener(std::move(response));
}

std::vector<CardVariation> DeckValidationManager::CardsOf(const DeckResponse& deck) {
  std::vector<CardVariation> cards;
  // Gives one element per copy: counts of 2 and 1 plus a land make 4 elements. A negative count is
  // raised to 0, since the cast would turn it into a huge number.
  for (const DeckCard& card : deck.Cards.value_or(std::vector<DeckCard>{}))
    cards.insert(cards.end(), static_cast<std::size_t>(std::max(card.Count(), 0)),
                 CardVariation(card.CardId, card.VariationId));
  // The land is added last and once, without looking at any count.
  if (!deck.Land.CardId.empty()) cards.emplace_back(deck.Land.CardId, deck.Land.VariationId);
  return cards;
}

// The returned object is shared with the queue, and the caller watches it for Done and Error.
// Without a deck it comes back already finished with an error, and the listener is not called.
std::shared_ptr<const AskedDeckValidation> DeckValidationManager::Ask(
    engine::Behaviour& host, std::shared_ptr<const DeckResponse> deck, ResultListener listener) {
  auto asked = std::make_shared<AskedDeckValidation>();
  if (!deck) {
    asked->Done = true;
    asked->Error = std::make_exception_ptr(DeckValidationException("no deck to validate"));
    return asked;
  }
  // Queued before the pump starts, as a pump that finds the queue empty ends at once. While a pump
  // is running, the deck joins its queue and the host passed here is not used.
  _asked.push_back({std::move(deck), std::move(listener), asked});
  if (!_pump.running()) {
    // The handle is kept before the pump's first step: a listener answered
    // in that step that asks again finds the pump running and only queues.
    _pump = host.PrepareCoroutine(PumpAsked());
    _pump.Run();
  }
  // The host cannot run routines: nothing would answer.
  if (!_pump.running()) FailAsked("the deck validation has no host to run on");
  return asked;
}

// Ends only the decks still queued. The one being validated has already been taken out and is
// ended by the pump itself.
void DeckValidationManager::FailAsked(const char* why) {
  for (AskedDeck& a : _asked) {
    a.asked->Done = true;
    a.asked->Error = std::make_exception_ptr(DeckValidationException(why));
  }
  _asked.clear();
}

namespace {

// Ends an asked validation with an error unless it was answered: a pump
// stopped mid-validation (its host gone) leaves no one waiting for ever.
struct AskedGuard {
  std::shared_ptr<AskedDeckValidation> asked;
  ~AskedGuard() {
    if (asked && !asked->Done) {
      asked->Done = true;
      if (!asked->Error)
        asked->Error = std::make_exception_ptr(DeckValidationException("the deck validation was stopped"));
    }
  }
};

}  // namespace

engine::Routine DeckValidationManager::PumpAsked() {
  engine::Ref<DeckValidationManager> self(this);
  // A pump stopped with decks still queued (its host disabled or gone)
  // ends them with an error: no later pump answers for a host that left.
  struct QueueGuard {
    engine::Ref<DeckValidationManager> self;
    ~QueueGuard() {
      // This also runs after a normal end, when the queue is empty and there is nothing to fail.
      if (self) self->FailAsked("the deck validation was stopped");
    }
  } queueGuard{self};
  while (self && !self->_asked.empty()) {
    // Taken out before validating, so decks asked for meanwhile queue up behind it and are picked
    // up by this same loop.
    AskedDeck next = std::move(self->_asked.front());
    self->_asked.pop_front();
    AskedGuard guard{next.asked};
    try {
      engine::Routine one =
          self->Validate(next.deck->WayriderId, CardsOf(*next.deck), {}, std::move(next.listener));
      co_await one;
    } catch (...) {
      // An error is kept with the deck it belongs to, and the loop goes on to the next one.
      next.asked->Error = std::current_exception();
    }
    // Set after any error is stored, so a caller that sees Done can read the final state.
    next.asked->Done = true;
  }
}

void DeckValidationManager::OnDestroy() { FailAsked("the deck validation manager is gone"); }

std::vector<Models::Color> DeckValidationManager::GetWayriderColors(const std::string& wayriderId) const {
  // The allowed colours are asked for a summary without cards, so they are those the hero starts
  // from, not those of a particular deck.
  const DeckValidator::DeckSummary summary = BuildDeckSummary(wayriderId, {});
  const auto colors =
      DeckValidator::WayriderRuleSets::GetRuleSetFor(summary.DeckWayrider().Id)->GetAllowedColors(summary);
  return std::vector<Models::Color>(colors.begin(), colors.end());
}

std::optional<Models::CardVariationEntity> DeckValidationManager::GetBasicLandIfNeeded(
    const std::string& wayriderId, const std::vector<const ICardVariantData*>& cardsInDeck) const {
  // Null pointers and cards with no copies do not count as a land. A counted card with an unknown
  // id throws through Card.
  for (const ICardVariantData* card : cardsInDeck)
    if (card && card->Count() > 0 && Card(card->Id())->IsLand()) return std::nullopt;
  return GetBasicLandFor(wayriderId);
}

Models::CardVariationEntity DeckValidationManager::GetBasicLandFor(const std::string& wayriderId) const {
  const Models::WayriderEntity& hero = Wayrider(wayriderId);
  // Takes the first match in the order the cards were loaded, whether or not the player owns it.
  // The land's colour must equal the hero's whole colour value.
  for (const auto& card : _cardsInOrder)
    if (card->IsBasicLand() && card->Color.Value() == hero.Color.Value())
      return Models::CardVariationEntity(card, std::string());
  throw DeckValidationException("hero " + wayriderId + " has no basic land");
}

}  // namespace Corvane
