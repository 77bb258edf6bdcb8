// The card pool task of card graphs: the server draws the pool; on the
// client the task ends at once and its info text describes the pool.
#include <exception>
#include <string>

#include "battle/graphs/pools/GetCardsFromCanonData.h"
#include "battle/graphs/tasks/TaskCatalogue.h"
#include "common/Log.h"
#include "platform/graph/ValueTypeRegistration.h"

namespace Corvane {

namespace pg = platform::graph;
// Both levels are pointers: the list is shared, and so is each entry. Code that reads such a value
// has to allow for a null list as well as a null entry.
template <class T>
using Tiers = pg::ListRef<std::shared_ptr<T>>;

// The quoted names are the spellings used in the field list of the task row below. RuleType, for
// instance, is the type of CardTypeRule and of the other fields ending in Rule. Change a name here
// and in the row together.
GRAPH_VALUE_TYPE(PoolRuleType, "RuleType");
GRAPH_VALUE_TYPE(Tiers<ColorFilterData>, "list<ColorFilterData>");
GRAPH_VALUE_TYPE(pg::ListRef<GameConstants::CardSet>, "list<CardSet>");
// The one nested list among these types, used by KeyWordFilter: an outer list whose entries are
// keyword lists themselves.
GRAPH_VALUE_TYPE(KeywordSets, "list<list<KeyWords>>");
// Mana cost, power, health and color count each take a single filter object, so these four are
// registered as plain shared pointers and not as lists.
GRAPH_VALUE_TYPE(std::shared_ptr<ManaCostFilterData>, "ManaCostFilterData");
GRAPH_VALUE_TYPE(std::shared_ptr<PowerFilterData>, "PowerFilterData");
GRAPH_VALUE_TYPE(std::shared_ptr<HealthFilterData>, "HealthFilterData");
GRAPH_VALUE_TYPE(std::shared_ptr<ColorCountFilterData>, "ColorCountFilterData");
// From here on come the weightings, one type for each field ending in Weights. They are all lists,
// including those whose filter is a single object, such as ManaCostWeights.
GRAPH_VALUE_TYPE(Tiers<TypeWeighting>, "list<TypeWeighting>");
GRAPH_VALUE_TYPE(Tiers<SubTypeWeighting>, "list<SubTypeWeighting>");
GRAPH_VALUE_TYPE(Tiers<ColorWeighting>, "list<ColorWeighting>");
GRAPH_VALUE_TYPE(Tiers<RarityWeighting>, "list<RarityWeighting>");
GRAPH_VALUE_TYPE(Tiers<LegendaryWeighting>, "list<LegendaryWeighting>");
GRAPH_VALUE_TYPE(Tiers<CardSetWeighting>, "list<CardSetWeighting>");
GRAPH_VALUE_TYPE(Tiers<KeyWordWeighting>, "list<KeyWordWeighting>");
GRAPH_VALUE_TYPE(Tiers<ManaCostWeighting>, "list<ManaCostWeighting>");
GRAPH_VALUE_TYPE(Tiers<PowerWeighting>, "list<PowerWeighting>");
GRAPH_VALUE_TYPE(Tiers<HealthWeighting>, "list<HealthWeighting>");
GRAPH_VALUE_TYPE(Tiers<ColorCountWeighting>, "list<ColorCountWeighting>");

namespace {

// The description of the pool, computed while the stored one is empty and
// then kept with the task (a stored description is shown as it is).
std::string PoolInfo(const CatalogueFields& f) {
  std::string stored = f.ValueText("Description");
  if (!stored.empty()) return stored;
  // The query does not know the task; it asks for its inputs by field name through this callback.
  // The callback holds f by reference, so the query must not outlive this call.
  GetCardsFromCanonData query([&f](std::string_view field) -> std::optional<std::any> {
    // A field the class does not declare is reported as absent instead of being read. A field
    // dropped from the row below therefore reaches the query as "no value".
    if (!f.catalogueClass() || f.catalogueClass()->FieldIndex(field) < 0) return std::nullopt;
    return f.Value(field);
  });
  try {
    // An empty result is stored too, but it does not count as a cached one: the next call finds an
    // empty string and builds the text again.
    std::string text = query.GetDescription();
    // The info text is read from a const task; the description is its cache.
    const_cast<CatalogueFields&>(f).Store("Description", text);
    return text;
  } catch (const std::exception& e) {
    // The info text is only for display, so a failure is logged and shown as empty text. When
    // building the description throws, nothing has been stored, and the next call tries again.
    Tolvar::Log::Error("Graphs",
                       std::string("GetCardsFromCanonData: the pool cannot be described: ") + e.what());
    return "";
  }
}

// Most field names come in threes, such as CardTypeRule, CardTypeFilter and CardTypeWeights. The
// query looks them up by these names, and PoolInfo reads and stores "Description" by name, so a
// rename has to be made on both sides. The fixed info text is empty because PoolInfo, in the last
// place, supplies it; the null entries before it leave the other hooks unset.
const TaskRow kPoolTaskRows[] = {
    {"GetCardsFromCanonData", TaskBase::ClientRule,
     "OutputList:list<string>!; CardsToPull:int; IncludeSelf:bool; IncludeLandCards:bool; "
     "IncludeForeignSignatureCards:bool; IncludeHiddenCards:bool; IncludeHiddenCardSets:bool; "
     "ActiveRules:CardPoolCategoryType; "
     "CardTypeRule:RuleType; SubTypeRule:RuleType; ColorRule:RuleType; RarityRule:RuleType; "
     "LegendaryRule:RuleType; CardSetRule:RuleType; KeyWordRule:RuleType; ManaCostRule:RuleType; "
     "PowerRule:RuleType; HealthRule:RuleType; ColorCountRule:RuleType; "
     "CardTypeFilter:ProxyCardTypeForPools; SubTypeFilter:list<SubType>; ColorFilter:list<ColorFilterData>; "
     "RarityFilter:ProxyCardRarityForPools; LegendaryFilter:bool; CardSetFilter:list<CardSet>; "
     "KeyWordFilter:list<list<KeyWords>>; ManaCostFilter:ManaCostFilterData; PowerFilter:PowerFilterData; "
     "HealthFilter:HealthFilterData; ColorCountFilter:ColorCountFilterData; "
     "CardTypeWeights:list<TypeWeighting>; SubTypeWeights:list<SubTypeWeighting>; "
     "ColorWeights:list<ColorWeighting>; RarityWeights:list<RarityWeighting>; "
     "LegendaryWeights:list<LegendaryWeighting>; CardSetWeights:list<CardSetWeighting>; "
     "KeyWordWeights:list<KeyWordWeighting>; ManaCostWeights:list<ManaCostWeighting>; "
     "PowerWeights:list<PowerWeighting>; HealthWeights:list<HealthWeighting>; "
     "ColorCountWeights:list<ColorCountWeighting>; "
     "UseDynamicManaCostFilterThreshold:bool; DynamicManaCostFilterThreshold:int; Additions:list<string>; "
     "Omissions:list<string>; GuidOfCardForSearch:string#; GuidOfSelfForPreview:string#; "
     "GuidOfWayriderForPreview:string#; Description:string#^",
     "! Mirelle Actions/Cards/Draw", "Get cards from the canon card data", "", nullptr, nullptr, nullptr,
     &PoolInfo},
};

// Initialising this constant registers the table, so the task is known without any explicit call.
[[maybe_unused]] const bool kPoolTasksRegistered = TaskCatalogue::Register("pools", kPoolTaskRows);

}  // namespace
}  // namespace Corvane
