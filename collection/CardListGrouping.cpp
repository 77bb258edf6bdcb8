#include "collection/CardListGrouping.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <boost/describe/enum_to_string.hpp>

#include "collection/CraftingInfo.h"

namespace Corvane {
namespace {

using Set = GameConstants::CardSet;

constexpr std::array<int32_t, 27> kColorOrders = {1,  2, 4,  8,  16, 3,  5,  6,  10, 12, 20, 24, 9, 17,
                                                  18, 7, 14, 28, 25, 19, 13, 26, 21, 11, 22, 31, 0};

constexpr std::array<Set, 27> kSetOrders = {
    Set::Debug,  Set::Token,  Set::Base,   Set::Rukan,   Set::Dolmak, Set::Quorim, Set::Pyrelle,
    Set::Orvane, Set::Keshel, Set::Halder, Set::Miren,   Set::Sulei,  Set::Nauvi,  Set::Sedrine,
    Set::Ezmar,  Set::Lioma,  Set::Olkar,  Set::Belvast, Set::Aurel,  Set::Oskan,  Set::Tamsel,
    Set::Zhorra, Set::Imbrel, Set::Vodrin, Set::Kelmar,  Set::Fennit, Set::Drumel};

constexpr int32_t kNewKey = std::numeric_limits<int32_t>::min();
constexpr std::string_view kBannerPrefix = "bannerGroupName_";

std::string Banner(std::string_view name) {
  std::string out;
  out.reserve(kBannerPrefix.size() + name.size());
  out.append(kBannerPrefix);
  out.append(name);
  return out;
}

std::string NewKeyOf(const PlayerCardResponse& card) { return card.Id + card.VariationId.value_or(""); }

bool IsLand(const PlayerCardResponse& card) { return card.CardType == SharedConstants::CardType::Land; }

void CheckMode(CollectionSortMode mode) {
  if (!boost::describe::enum_to_string(mode, nullptr)) throw std::invalid_argument("mode");
}

// isNew: the card's id and variant are those of a card marked new.
int32_t FirstKey(CollectionSortMode mode, const PlayerCardResponse& card, bool isNew) {
  switch (mode) {
    case CollectionSortMode::New:
      return isNew ? kNewKey : -CardListGrouping::GetSetOrderNumber(card.SetId);
    case CollectionSortMode::Set:
      return -CardListGrouping::GetSetOrderNumber(card.SetId);
    case CollectionSortMode::Cost:
      return card.Cost;
    case CollectionSortMode::Rarity:
      return -static_cast<int32_t>(card.Rarity);
  }
  throw std::invalid_argument("mode");
}

int32_t GroupKey(CollectionSortMode mode, const PlayerCardResponse& card, bool isNew) {
  switch (mode) {
    case CollectionSortMode::New:
      // Sets start at -4, so the key never reaches the new-card key.
      return isNew ? kNewKey : static_cast<int32_t>(card.SetId) + 1;
    case CollectionSortMode::Set:
      return static_cast<int32_t>(card.SetId);
    case CollectionSortMode::Cost:
      return card.Cost;
    case CollectionSortMode::Rarity:
      return static_cast<int32_t>(card.Rarity);
  }
  throw std::invalid_argument("mode");
}

std::pair<int32_t, int32_t> InGroupKeys(CollectionSortMode mode, const PlayerCardResponse& card) {
  const int32_t color = CardListGrouping::GetColorOrderNumber(card.Color);
  const int32_t landOrCost = IsLand(card) ? -1 : card.Cost;
  if (mode == CollectionSortMode::Cost) return {IsLand(card) ? 0 : 1, color};
  return {color, landOrCost};
}

}  // namespace

int32_t CardListGrouping::GetColorOrderNumber(SharedConstants::Color color) {
  const auto it = std::find(kColorOrders.begin(), kColorOrders.end(), static_cast<int32_t>(color));
  return it == kColorOrders.end() ? -1 : static_cast<int32_t>(it - kColorOrders.begin());
}

int32_t CardListGrouping::GetSetOrderNumber(GameConstants::CardSet set) {
  const auto it = std::find(kSetOrders.begin(), kSetOrders.end(), set);
  return it == kSetOrders.end() ? -1 : static_cast<int32_t>(it - kSetOrders.begin());
}

bool CardListGrouping::PassesOwnership(const PlayerCardResponse& card, CollectionOwnershipFilter filter) {
  switch (filter) {
    case CollectionOwnershipFilter::All:
      return true;
    case CollectionOwnershipFilter::Owned:
      return card.IsOwned;
    case CollectionOwnershipFilter::Unowned:
      return card.Count < card.AllowedCount;
  }
  throw std::invalid_argument("filter");
}

bool CardListGrouping::PassesFoil(const PlayerCardResponse& card, CollectionFoilFilter filter) {
  switch (filter) {
    case CollectionFoilFilter::All:
      return true;
    case CollectionFoilFilter::NonFoil:
      return !card.VariationId || card.VariationId->empty();
    case CollectionFoilFilter::Foil:
      return card.VariationId == "Foil";
  }
  throw std::invalid_argument("filter");
}

bool CardListGrouping::PassesCrafting(const PlayerCardResponse& card, CollectionCraftingFilter filter,
                                      const CraftingInfo* craftingInfo) {
  switch (filter) {
    case CollectionCraftingFilter::All:
      return true;
    case CollectionCraftingFilter::AvailableRecipe: {
      const auto* recipe = craftingInfo ? craftingInfo->TryGetRecipe(card.Id, card.VariationId) : nullptr;
      return recipe && recipe->AvailableToBeCrafted;
    }
  }
  throw std::invalid_argument("filter");
}

std::string CardListGrouping::GetGroupName(CollectionSortMode mode, int32_t groupKey) {
  const auto named = [](auto value) {
    const char* name = boost::describe::enum_to_string(value, nullptr);
    return name ? Banner(name) : Banner(std::to_string(static_cast<int32_t>(value)));
  };
  switch (mode) {
    case CollectionSortMode::New:
      if (groupKey == kNewKey) return Banner("sortByNew");
      return named(static_cast<GameConstants::CardSet>(groupKey - 1));
    case CollectionSortMode::Set:
      return named(static_cast<GameConstants::CardSet>(groupKey));
    case CollectionSortMode::Rarity:
      return named(static_cast<GameConstants::Rarity>(groupKey));
    case CollectionSortMode::Cost:
      return std::to_string(groupKey);
  }
  throw std::invalid_argument("mode");
}

std::string CardListGrouping::FilterButtonState(const CardListSettings& s) {
  const auto name = [](auto value) {
    const char* n = boost::describe::enum_to_string(value, nullptr);
    return std::string(n ? n : std::to_string(static_cast<int32_t>(value)));
  };
  return name(s.Sort) + "+" + name(s.Ownership) + "+" + name(s.Foil);
}

namespace {

// Candidates by the hash of their key, for lookups of half a million cards
// among as many keys: one array of eight-byte slots probed linearly, with no
// node per key, so that most lookups read one cache line. The caller
// confirms a candidate; of equal keys the first added is met first.
class GroupingHashIndex {
 public:
  // Empty, with room for `keys` keys; the slots' memory is kept across
  // resets.
  void Reset(size_t keys) {
    size_t size = 16;
    while (size < 2 * keys) size *= 2;
    _slots.assign(size, {0, kNone});
  }
  void Add(uint64_t hash, uint32_t value) {
    const uint32_t tag = Tag(hash);
    size_t at = hash & (_slots.size() - 1);
    while (_slots[at].value != kNone) at = (at + 1) & (_slots.size() - 1);
    _slots[at] = {tag, value};
  }
  // The first value added under `hash` that `confirm` accepts; kNone if none.
  template <class Confirm>
  uint32_t Find(uint64_t hash, Confirm&& confirm) const {
    const uint32_t tag = Tag(hash);
    for (size_t at = hash & (_slots.size() - 1); _slots[at].value != kNone;
         at = (at + 1) & (_slots.size() - 1))
      if (_slots[at].tag == tag && confirm(_slots[at].value)) return _slots[at].value;
    return kNone;
  }
  static constexpr uint32_t kNone = std::numeric_limits<uint32_t>::max();

  // Adds the values valueOf(0) .. valueOf(count - 1) under hashOf(i), each
  // hashed some steps before it is added and its slot asked for then: a
  // table of many keys outgrows the cache, and each add would wait for its
  // slot.
  template <class HashOf, class ValueOf>
  void AddAll(size_t count, HashOf&& hashOf, ValueOf&& valueOf) {
    constexpr size_t kAhead = 16;
    std::array<uint64_t, kAhead> ahead{};
    const auto hashAhead = [&](size_t i) {
      if (i >= count) return;
      ahead[i % kAhead] = hashOf(i);
      Prefetch(ahead[i % kAhead]);
    };
    for (size_t i = 0; i < kAhead; ++i) hashAhead(i);
    for (size_t i = 0; i < count; ++i) {
      const uint64_t hash = ahead[i % kAhead];
      hashAhead(i + kAhead);
      Add(hash, valueOf(i));
    }
  }
  // Asks the memory for the slot a lookup of `hash` reads first, so that a
  // lookup some steps later finds it in the cache.
  void Prefetch(uint64_t hash) const { __builtin_prefetch(&_slots[hash & (_slots.size() - 1)]); }
  // The first value added under a hash of the same tag, unconfirmed (for a
  // prefetch of what a lookup will confirm against); kNone if none.
  uint32_t FirstCandidate(uint64_t hash) const {
    const uint32_t tag = Tag(hash);
    for (size_t at = hash & (_slots.size() - 1); _slots[at].value != kNone;
         at = (at + 1) & (_slots.size() - 1))
      if (_slots[at].tag == tag) return _slots[at].value;
    return kNone;
  }

 private:
  // The hash bits above those that place the slot (for any table below 2^32
  // slots).
  static uint32_t Tag(uint64_t hash) { return static_cast<uint32_t>(hash >> 32); }
  struct Slot {
    uint32_t tag;
    uint32_t value;
  };
  std::vector<Slot> _slots;
};

// The places of distinct keys in the order they were first met: a list
// looked through in order while it is short (the groups and finishes of a
// collection are a few dozen at most, so that most cards cost no hash),
// and a hash table beside it once it is long.
template <class Key>
class FirstSeenIndex {
 public:
  // The key's place, and whether it was new.
  std::pair<uint32_t, bool> Place(const Key& key) {
    if (_byKey.empty()) {
      for (uint32_t i = 0; i < _keys.size(); ++i)
        if (_keys[i] == key) return {i, false};
    } else if (const auto it = _byKey.find(key); it != _byKey.end()) {
      return {it->second, false};
    }
    const auto place = static_cast<uint32_t>(_keys.size());
    _keys.push_back(key);
    if (!_byKey.empty()) {
      _byKey.emplace(key, place);
    } else if (_keys.size() == kListed) {
      for (uint32_t i = 0; i < _keys.size(); ++i) _byKey.emplace(_keys[i], i);
    }
    return {place, true};
  }
  const std::vector<Key>& Keys() const { return _keys; }

 private:
  static constexpr std::size_t kListed = 32;
  std::vector<Key> _keys;
  std::unordered_map<Key, uint32_t> _byKey;
};

uint64_t HashOf(std::string_view text) { return std::hash<std::string_view>{}(text); }

// A card and finish among the recipes: the card id, and the variant or none.
uint64_t RecipeHash(const std::string& cardId, const std::optional<std::string>& variantId) {
  const uint64_t id = HashOf(cardId);
  return variantId ? id * 0x9e3779b97f4a7c15ull ^ HashOf(*variantId) : id;
}

// A card's new-card key: its id and its variant, one after the other.
uint64_t NewHash(std::string& key, const PlayerCardResponse& card) {
  key.assign(card.Id);
  if (card.VariationId) key += *card.VariationId;
  return HashOf(key);
}

// A kept card as the sort sees it: compact, so that sorting half a million
// cards moves small records and compares integers; the name and the card
// are read only where two records tie on everything before them.
// (40 bytes: the wide members first, so that none is padded.)
struct GroupingOrder {
  uint64_t keys;           // the in-group keys, packed so that integer order is theirs
  uint64_t namePrefix[2];  // the name's first sixteen bytes, big-endian, zero-padded
  uint32_t slot;           // the group's rank once all are known
  // The name's length when it has at most sixteen bytes (the prefix holds
  // it), else kLongName and its place among the long names.
  uint32_t name;
  uint32_t variant;  // the variant's rank among those of the kept cards
  uint32_t kept;     // in the kept cards (source order): the last tie-break
  static constexpr uint32_t kLongName = 0x80000000u;
};
static_assert(sizeof(GroupingOrder) == 40);

// Orders records that tie on group, keys and their names' first sixteen
// bytes: by name, variant and source order.
[[gnu::noinline]] bool TieBefore(const GroupingOrder& a, const GroupingOrder& b,
                                 const std::vector<std::string>& longNames) {
  if (a.name != b.name) {
    const bool longA = a.name & GroupingOrder::kLongName, longB = b.name & GroupingOrder::kLongName;
    // A short name the long one begins with comes first; two short ones of
    // the same bytes differ in length only.
    if (!longA || !longB) return longB || (!longA && a.name < b.name);
    if (const int byName = longNames[a.name & ~GroupingOrder::kLongName].compare(
            longNames[b.name & ~GroupingOrder::kLongName]);
        byName != 0)
      return byName < 0;
  }
  if (a.variant != b.variant) return a.variant < b.variant;
  return a.kept < b.kept;
}

// A record's name key as two words, least significant first: the name's
// second and first eight bytes.
uint64_t NameWord(const GroupingOrder& o, unsigned w) { return w == 0 ? o.namePrefix[1] : o.namePrefix[0]; }

// A kept card's group and in-group keys and the place of its record: what
// the sort by group moves over the whole list (16 bytes rather than the
// record's 40, so that its passes over a large collection move little
// memory). The records are then read once, a run of one group and keys at a
// time, and sorted by name where the run lies in the cache.
struct GroupingKey {
  uint64_t keys;  // the in-group keys as in the record
  uint32_t slot;  // the group's rank
  uint32_t record;
};

// A key's two words, least significant first: the in-group keys, the group.
uint64_t GroupWord(const GroupingKey& k, unsigned w) { return w == 0 ? k.keys : k.slot; }

// The bits of each of the two key words in which some element of
// [first, last) differs from `first`.
using KeyDifferences = std::array<uint64_t, 2>;
template <class Element, class WordOf>
KeyDifferences Differences(const Element* first, const Element* last, WordOf wordOf) {
  KeyDifferences differ{};
  for (const Element* e = first; e != last; ++e)
    for (unsigned w = 0; w < 2; ++w) differ[w] |= wordOf(*e, w) ^ wordOf(*first, w);
  return differ;
}

// A stable counting sort of [first, last) by each byte of the two key
// words, least significant first, skipping the bytes in which no two
// elements differ (`differ`); `scratch` holds as many elements. Time linear
// in the elements' count. True when the sorted elements are left in
// `scratch` rather than in [first, last).
template <class Element, class WordOf>
bool RadixPasses(Element* first, Element* last, Element* scratch, WordOf wordOf,
                 const KeyDifferences& differ) {
  const std::size_t n = static_cast<std::size_t>(last - first);
  if (n < 2) return false;
  struct Digit {
    unsigned word, shift;
  };
  std::array<Digit, 16> digits;
  std::size_t count = 0;
  for (unsigned w = 0; w < 2; ++w)
    for (unsigned shift = 0; shift < 64; shift += 8)
      if ((differ[w] >> shift) & 0xFF) digits[count++] = {w, shift};
  if (count == 0) return false;
  // The counts of every byte that sorts, in one pass (a pass leaves each
  // byte's counts as they are).
  std::array<std::array<uint32_t, 256>, 16> counts;
  for (std::size_t d = 0; d < count; ++d) counts[d].fill(0);
  for (const Element* e = first; e != last; ++e)
    for (std::size_t d = 0; d < count; ++d)
      ++counts[d][(wordOf(*e, digits[d].word) >> digits[d].shift) & 0xFF];
  Element* from = first;
  Element* to = scratch;
  for (std::size_t d = 0; d < count; ++d) {
    std::array<uint32_t, 256>& at = counts[d];
    uint32_t start = 0;
    for (uint32_t& c : at) start += std::exchange(c, start);
    const unsigned w = digits[d].word, shift = digits[d].shift;
    for (const Element* e = from; e != from + n; ++e) to[at[(wordOf(*e, w) >> shift) & 0xFF]++] = *e;
    std::swap(from, to);
  }
  return from != first;
}

// What the sort works in, kept between calls.
struct GroupingSortMemory {
  std::vector<GroupingKey> keys, keyScratch;
  std::vector<GroupingOrder> run, runScratch;
};

// The places of the records (`kept`) sorted by group, keys, name, variant
// and source order, in time linear in their count: `memory.keys`, made in
// source order, sorted by the bytes of the group and keys (RadixPasses,
// which keeps the source order among equals); then each run of records that
// share them copied out and sorted by the bytes of its names' first sixteen
// bytes (a short run by comparisons, which costs less there). Records that
// tie on all those bytes are ordered by TieBefore, a short run each.
void SortRecords(const std::vector<GroupingOrder>& order, GroupingSortMemory& memory,
                 const std::vector<std::string>& longNames, std::vector<uint32_t>& sorted) {
  sorted.clear();
  const std::size_t n = order.size();
  std::vector<GroupingKey>& keys = memory.keys;
  memory.keyScratch.resize(n);
  const GroupingKey* byGroup = keys.data();
  if (RadixPasses(keys.data(), keys.data() + n, memory.keyScratch.data(), GroupWord,
                  Differences(keys.data(), keys.data() + n, GroupWord)))
    byGroup = memory.keyScratch.data();

  using Wide = unsigned __int128;
  const auto nameOf = [](const GroupingOrder& o) { return Wide{o.namePrefix[0]} << 64 | o.namePrefix[1]; };
  const auto tieBefore = [&longNames](const GroupingOrder& a, const GroupingOrder& b) {
    return TieBefore(a, b, longNames);
  };
  // Below this many records a run is sorted by comparisons.
  constexpr std::size_t kRadixRun = 64;
  // Records are asked of the memory this many keys ahead of their copy.
  constexpr std::size_t kAhead = 8;
  std::vector<GroupingOrder>& run = memory.run;
  for (std::size_t at = 0; at < n;) {
    std::size_t end = at + 1;
    while (end < n && byGroup[end].slot == byGroup[at].slot && byGroup[end].keys == byGroup[at].keys) ++end;
    if (end - at == 1) {
      sorted.push_back(byGroup[at].record);
      at = end;
      continue;
    }
    run.clear();
    for (std::size_t k = at; k < end; ++k) {
      if (k + kAhead < n) __builtin_prefetch(&order[byGroup[k + kAhead].record]);
      run.push_back(order[byGroup[k].record]);
    }
    // Where the sorted run is left.
    GroupingOrder* ordered = run.data();
    const std::size_t size = run.size();
    if (size < kRadixRun) {
      std::sort(run.begin(), run.end(), [&](const GroupingOrder& a, const GroupingOrder& b) {
        const Wide nameA = nameOf(a), nameB = nameOf(b);
        return nameA != nameB ? nameA < nameB : tieBefore(a, b);
      });
    } else {
      memory.runScratch.resize(size);
      if (RadixPasses(run.data(), run.data() + size, memory.runScratch.data(), NameWord,
                      Differences(run.data(), run.data() + size, NameWord)))
        ordered = memory.runScratch.data();
      for (GroupingOrder* tie = ordered; tie != ordered + size;) {
        GroupingOrder* tieEnd = tie + 1;
        while (tieEnd != ordered + size && nameOf(*tie) == nameOf(*tieEnd)) ++tieEnd;
        if (tieEnd - tie > 1) std::sort(tie, tieEnd, tieBefore);
        tie = tieEnd;
      }
    }
    for (const GroupingOrder* o = ordered; o != ordered + size; ++o) sorted.push_back(o->kept);
    at = end;
  }
}

// A card as the grouping keeps it between the pass over the cards and the
// one over the groups.
struct GroupingCard {
  uint64_t newHash;  // of its id and variant (NewHash)
  // The sort mode's first key and group key as for a card not new.
  int32_t firstKey, groupKey;
  uint32_t kept;  // its place among the kept cards, or kNotKept
  bool marked;    // marked new itself
  static constexpr uint32_t kNotKept = std::numeric_limits<uint32_t>::max();
};

struct GroupingSlot {
  int32_t key;
  // The first card of the group in the order of the sort mode's first key
  // (ties in source order): where the group stands.
  std::pair<int32_t, size_t> first;
  size_t kept = 0;  // kept cards of the group
};

uint64_t PackKeys(std::pair<int32_t, int32_t> keys) {
  // Flipping the sign bit maps int32 order onto uint32 order.
  const auto bits = [](int32_t v) { return static_cast<uint64_t>(static_cast<uint32_t>(v) ^ 0x80000000u); };
  return bits(keys.first) << 32 | bits(keys.second);
}

// Eight bytes of a name from `from`, as a number. Two names whose prefixes
// differ compare as their prefixes do: a shorter name's padding is below any
// byte the longer one has there.
uint64_t NamePrefix(std::string_view name, size_t from) {
  uint64_t prefix = 0;
  for (size_t i = from; i < from + 8; ++i)
    prefix = prefix << 8 | (i < name.size() ? static_cast<unsigned char>(name[i]) : 0u);
  return prefix;
}

std::string_view VariantOf(const PlayerCardResponse& card) {
  return card.VariationId ? std::string_view(*card.VariationId) : std::string_view();
}

}  // namespace

// What a grouping keeps from one call to the next: the sort records, the
// lookup tables and the block of list items, so that grouping again touches
// memory it already has rather than fresh pages.
struct CardListGrouping::Buffers {
  GroupingHashIndex recipes, newKeys;
  std::vector<uint32_t> newCards;
  std::vector<GroupingCard> cards;
  std::vector<GroupingOrder> order;
  GroupingSortMemory sort;
  std::vector<uint32_t> sorted;
  std::vector<std::string> longNames;
  std::shared_ptr<std::vector<CardCollectionInfo>> items;
};

CardListGrouping::CardListGrouping() : _buffers(std::make_unique<Buffers>()) {}
CardListGrouping::~CardListGrouping() = default;
CardListGrouping::CardListGrouping(CardListGrouping&&) noexcept = default;
CardListGrouping& CardListGrouping::operator=(CardListGrouping&&) noexcept = default;

std::vector<CardCollectionGroup> CardListGrouping::Build(const std::vector<PlayerCardResponse>& source,
                                                         const CardListSettings& settings,
                                                         const CraftingInfo* craftingInfo,
                                                         const NameLookup& nameOf) {
  CardListGrouping grouping;
  return grouping.Group(source, settings, craftingInfo, nameOf);
}

std::vector<CardCollectionGroup> CardListGrouping::Group(const std::vector<PlayerCardResponse>& source,
                                                         const CardListSettings& settings,
                                                         const CraftingInfo* craftingInfo,
                                                         const NameLookup& nameOf) {
  if (!_buffers) _buffers = std::make_unique<Buffers>();
  Buffers& kept = *_buffers;
  const CollectionSortMode mode = settings.Sort;
  CheckMode(mode);
  // Reject bad filter values before any work, even on an empty list.
  PlayerCardResponse probe;
  PassesOwnership(probe, settings.Ownership);
  PassesFoil(probe, settings.Foil);
  PassesCrafting(probe, settings.Crafting, craftingInfo);

  // One pass over the cards in their order builds the list items and keeps
  // a compact sort record for each; a pass over what it kept of each card
  // then finds the groups, and the sort of the records by group, keys, name
  // and variant only orders them, in linear time (SortRecords). Each card is
  // read once, where it lies, rather than in sorted order. The result is the one
  // a stable sort by the first key, a grouping in order of first appearance
  // and a stable sort of each group by its keys, name and variant give (the
  // first key is the same throughout a group, so the source order breaks
  // the last ties). The records count cards in 32 bits.
  if (source.size() >= GroupingHashIndex::kNone) throw std::length_error("too many cards to list");
  const std::vector<CraftingInfo::RecipeInfo>* recipeList =
      craftingInfo && craftingInfo->Recipes && !craftingInfo->Recipes->empty() ? &*craftingInfo->Recipes
                                                                               : nullptr;
  if (recipeList && recipeList->size() >= GroupingHashIndex::kNone)
    throw std::length_error("too many recipes to list");
  GroupingHashIndex& recipes = kept.recipes;
  recipes.Reset(recipeList ? recipeList->size() : 0);
  if (recipeList)
    recipes.AddAll(
        recipeList->size(),
        [&](size_t r) { return RecipeHash((*recipeList)[r].CardId, (*recipeList)[r].VariantId); },
        [](size_t r) { return static_cast<uint32_t>(r); });
  // `hash`: the card's RecipeHash.
  const auto recipeOf = [&](const PlayerCardResponse& card,
                            uint64_t hash) -> const CraftingInfo::RecipeInfo* {
    if (!recipeList) return nullptr;
    const uint32_t r = recipes.Find(hash, [&](uint32_t candidate) {
      const CraftingInfo::RecipeInfo& recipe = (*recipeList)[candidate];
      return recipe.CardId == card.Id && recipe.VariantId == card.VariationId;
    });
    return r == GroupingHashIndex::kNone ? nullptr : &(*recipeList)[r];
  };

  // The recipe lookup hashes a card some steps before it is met and asks
  // the memory for the slot it will read, and half as many steps before it
  // for the recipe it will confirm against: over a large collection the
  // table outgrows the cache, and a lookup that waited for its slot and then
  // its recipe cost more than the rest of the card's work.
  constexpr size_t kAhead = 16;
  std::array<uint64_t, kAhead> ahead{};
  const auto hashAhead = [&](size_t i) {
    if (!recipeList || i >= source.size()) return;
    ahead[i % kAhead] = RecipeHash(source[i].Id, source[i].VariationId);
    recipes.Prefetch(ahead[i % kAhead]);
  };
  const auto prefetchRecipe = [&](size_t i) {
    if (!recipeList || i >= source.size()) return;
    if (const uint32_t r = recipes.FirstCandidate(ahead[i % kAhead]); r != GroupingHashIndex::kNone)
      __builtin_prefetch(&(*recipeList)[r]);
  };
  for (size_t i = 0; i < kAhead; ++i) hashAhead(i);
  for (size_t i = 0; i < kAhead / 2; ++i) prefetchRecipe(i);

  // Per card what the grouping needs of it after the pass over the cards:
  // whether it shows as new is known only then (a card is new when any card
  // of its id and variant is marked new, a later one too), and with it its
  // group under the New mode. The cards themselves are read once, in order.
  std::vector<GroupingCard>& cardKeys = kept.cards;
  cardKeys.resize(source.size());
  std::vector<uint32_t>& newCards = kept.newCards;
  newCards.clear();
  std::string key;
  // Per kept card its sort record; the names longer than a record holds.
  std::vector<GroupingOrder>& order = kept.order;
  order.clear();
  order.reserve(source.size());
  std::vector<std::string>& longNames = kept.longNames;
  longNames.clear();
  std::string name;
  // The list items in one block, in source order; each item handed out
  // shares the block. Reserved for every card: pages of the cards filtered
  // out are never touched. The block of the last call is filled again when
  // no list holds it any more: its items are written over where they lie
  // (rather than destroyed and made again, which read and wrote each twice).
  if (!kept.items || kept.items.use_count() > 1)
    kept.items = std::make_shared<std::vector<CardCollectionInfo>>();
  const std::shared_ptr<std::vector<CardCollectionInfo>> items = kept.items;
  items->reserve(source.size());
  // The items of this call so far; those of the last call after them are
  // written over next.
  size_t filled = 0;
  // The least of the kept cards' in-group keys, each packed half.
  uint32_t leastHigh = std::numeric_limits<uint32_t>::max(), leastLow = leastHigh;
  // The distinct variants of the kept cards, ranked once all are known.
  FirstSeenIndex<std::string_view> variantOf;
  for (size_t i = 0; i < source.size(); ++i) {
    const PlayerCardResponse& card = source[i];
    const uint64_t recipeHash = ahead[i % kAhead];
    hashAhead(i + kAhead);
    prefetchRecipe(i + kAhead / 2);
    GroupingCard& keys = cardKeys[i];
    keys.newHash = NewHash(key, card);
    keys.marked = card.IsNew;
    if (card.IsNew) newCards.push_back(static_cast<uint32_t>(i));
    keys.firstKey = FirstKey(mode, card, false);
    keys.groupKey = GroupKey(mode, card, false);
    keys.kept = GroupingCard::kNotKept;

    if (!PassesOwnership(card, settings.Ownership) || !PassesFoil(card, settings.Foil)) continue;
    const CraftingInfo::RecipeInfo* recipe = recipeOf(card, recipeHash);
    if (settings.Crafting != CollectionCraftingFilter::All && !(recipe && recipe->AvailableToBeCrafted))
      continue;
    const uint32_t variant = variantOf.Place(VariantOf(card)).first;
    if (nameOf) name = nameOf(card);
    uint32_t nameRef = static_cast<uint32_t>(name.size());
    if (name.size() > 16) {
      if (longNames.size() >= GroupingOrder::kLongName) throw std::length_error("too many cards to list");
      nameRef = GroupingOrder::kLongName | static_cast<uint32_t>(longNames.size());
      longNames.push_back(name);
    }
    const uint64_t packed = PackKeys(InGroupKeys(mode, card));
    leastHigh = std::min(leastHigh, static_cast<uint32_t>(packed >> 32));
    leastLow = std::min(leastLow, static_cast<uint32_t>(packed));
    keys.kept = static_cast<uint32_t>(filled);
    order.push_back({packed,
                     {NamePrefix(name, 0), NamePrefix(name, 8)},
                     0,
                     nameRef,
                     variant,
                     static_cast<uint32_t>(filled)});

    CardCollectionInfo& info = filled < items->size() ? (*items)[filled] : items->emplace_back();
    ++filled;
    info.CardId = card.Id;
    info.VariationId.assign(VariantOf(card));
    info.ShowDetails = false;
    // A count the server sends below zero is shown as none owned.
    info.OwnedCount = std::max(0, card.Count);
    info.CanBeCrafted = recipe && recipe->CanBeCrafted;
    info.IsNew = false;  // set below once the new cards are known
    info.EffectType = info.OwnedCount < 1 ? GameConstants::MaterialEffectType::DimmedAndDarkened
                                          : GameConstants::MaterialEffectType::Normal;
  }
  // Filters that kept few cards do not leave the block reserved for all.
  items->resize(filled);
  if (items->size() < items->capacity() / 2) items->shrink_to_fit();

  // The new cards' keys; a card not marked itself is new when its key is
  // one of them (its id and variant read again only where the hash agrees).
  GroupingHashIndex& newKeys = kept.newKeys;
  newKeys.Reset(newCards.size());
  newKeys.AddAll(
      newCards.size(), [&](size_t n) { return cardKeys[newCards[n]].newHash; },
      [&](size_t n) { return newCards[n]; });
  const auto isNewCard = [&](size_t i) {
    const GroupingCard& keys = cardKeys[i];
    if (keys.marked) return true;
    if (newCards.empty()) return false;
    key.clear();
    return newKeys.Find(keys.newHash, [&](uint32_t candidate) {
      if (key.empty()) NewHash(key, source[i]);
      return key == NewKeyOf(source[candidate]);
    }) != GroupingHashIndex::kNone;
  };
  // The groups in order of first appearance, each kept card's among them.
  std::vector<GroupingSlot> slots;
  FirstSeenIndex<int32_t> slotOf;
  for (size_t i = 0; i < source.size(); ++i) {
    const GroupingCard& keys = cardKeys[i];
    const bool isNew = isNewCard(i);
    const bool newGroup = isNew && mode == CollectionSortMode::New;
    const int32_t firstKey = newGroup ? kNewKey : keys.firstKey;
    const int32_t groupKey = newGroup ? kNewKey : keys.groupKey;
    const auto [at, added] = slotOf.Place(groupKey);
    if (added) slots.push_back({groupKey, {firstKey, i}});
    GroupingSlot& slot = slots[at];
    slot.first = std::min(slot.first, std::pair<int32_t, size_t>{firstKey, i});
    if (keys.kept == GroupingCard::kNotKept) continue;
    order[keys.kept].slot = at;
    ++slot.kept;
    if (isNew) (*items)[keys.kept].IsNew = true;
  }

  // Absent and empty variants come before "Foil": ranks in string order.
  const std::vector<std::string_view>& variants = variantOf.Keys();
  std::vector<uint32_t> byVariant(variants.size());
  for (uint32_t v = 0; v < byVariant.size(); ++v) byVariant[v] = v;
  std::sort(byVariant.begin(), byVariant.end(),
            [&](uint32_t a, uint32_t b) { return variants[a] < variants[b]; });
  std::vector<uint32_t> variantRank(variants.size());
  for (uint32_t r = 0; r < byVariant.size(); ++r) variantRank[byVariant[r]] = r;

  // The groups in their order.
  std::vector<uint32_t> slotOrder(slots.size());
  for (uint32_t s = 0; s < slotOrder.size(); ++s) slotOrder[s] = s;
  std::sort(slotOrder.begin(), slotOrder.end(),
            [&](uint32_t a, uint32_t b) { return slots[a].first < slots[b].first; });
  std::vector<uint32_t> slotRank(slots.size());
  for (uint32_t r = 0; r < slotOrder.size(); ++r) slotRank[slotOrder[r]] = r;
  // Each in-group key counted from the least of the records, so that a
  // small range sorts in few bytes whatever its sign.
  std::vector<GroupingKey>& sortKeys = kept.sort.keys;
  sortKeys.resize(order.size());
  for (size_t r = 0; r < order.size(); ++r) {
    GroupingOrder& o = order[r];
    o.keys = (uint64_t{static_cast<uint32_t>(o.keys >> 32) - leastHigh} << 32) |
             (static_cast<uint32_t>(o.keys) - leastLow);
    o.slot = slotRank[o.slot];
    o.variant = variantRank[o.variant];
    sortKeys[r] = {o.keys, o.slot, static_cast<uint32_t>(r)};
  }
  std::vector<uint32_t>& sorted = kept.sorted;
  SortRecords(order, kept.sort, longNames, sorted);

  std::vector<CardCollectionGroup> groups;
  groups.reserve(slots.size());
  auto next = sorted.cbegin();
  for (uint32_t s : slotOrder) {
    const GroupingSlot& slot = slots[s];
    CardCollectionGroup group{GetGroupName(mode, slot.key), {}};
    group.Cards.reserve(slot.kept);
    for (const auto last = next + static_cast<std::ptrdiff_t>(slot.kept); next != last; ++next)
      group.Cards.emplace_back(items, &(*items)[*next]);
    groups.push_back(std::move(group));
  }
  return groups;
}

}  // namespace Corvane
