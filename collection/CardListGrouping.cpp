#include "collection/CardListGrouping.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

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

// The key of a card and finish among the recipes: the card id, then "=" and
// the variant, or "-" for none. Written into `key`, reused from card to card.
void RecipeKey(std::string& key, const std::string& cardId, const std::optional<std::string>& variantId) {
  key.assign(cardId);
  key += '\n';
  if (variantId) {
    key += '=';
    key += *variantId;
  } else {
    key += '-';
  }
}

// A card kept in its group, with what its place in the group is decided by.
struct GroupingKept {
  std::pair<int32_t, int32_t> keys;
  std::string name;
  std::string_view variant;
  size_t index;  // in the source: the last tie-break, as a stable sort has it
  const PlayerCardResponse* card;
  const CraftingInfo::RecipeInfo* recipe;
  bool isNew;
};

struct GroupingSlot {
  int32_t key;
  // The first card of the group in the order of the sort mode's first key
  // (ties in source order): where the group stands.
  std::pair<int32_t, size_t> first;
  std::vector<GroupingKept> kept;
};

}  // namespace

std::vector<CardCollectionGroup> CardListGrouping::Build(const std::vector<PlayerCardResponse>& source,
                                                         const CardListSettings& settings,
                                                         const CraftingInfo* craftingInfo,
                                                         const NameLookup& nameOf) {
  const CollectionSortMode mode = settings.Sort;
  CheckMode(mode);
  // Reject bad filter values before any work, even on an empty list.
  PlayerCardResponse probe;
  PassesOwnership(probe, settings.Ownership);
  PassesFoil(probe, settings.Foil);
  PassesCrafting(probe, settings.Crafting, craftingInfo);

  // One pass over the cards in their order, then a sort of each group's kept
  // cards: O(n log n) at most, and the cards are read where they lie rather
  // than in sorted order. The result is the one a stable sort by the first
  // key, a grouping in order of first appearance and a stable sort of each
  // group by its keys, name and variant give (the first key is the same
  // throughout a group, so the source order breaks the last ties).
  std::string key;
  std::unordered_map<std::string, const CraftingInfo::RecipeInfo*> recipes;
  if (craftingInfo && craftingInfo->Recipes) {
    recipes.reserve(craftingInfo->Recipes->size());
    for (const auto& recipe : *craftingInfo->Recipes) {
      RecipeKey(key, recipe.CardId, recipe.VariantId);
      recipes.try_emplace(key, &recipe);
    }
  }
  const auto recipeOf = [&](const PlayerCardResponse& card) -> const CraftingInfo::RecipeInfo* {
    if (recipes.empty()) return nullptr;
    RecipeKey(key, card.Id, card.VariationId);
    const auto it = recipes.find(key);
    return it == recipes.end() ? nullptr : it->second;
  };

  std::unordered_set<std::string> newKeys;
  for (const auto& card : source)
    if (card.IsNew) newKeys.insert(NewKeyOf(card));

  std::vector<GroupingSlot> slots;
  std::unordered_map<int32_t, size_t> slotOf;
  for (size_t i = 0; i < source.size(); ++i) {
    const PlayerCardResponse& card = source[i];
    bool isNew = false;
    if (!newKeys.empty()) {
      key.assign(card.Id);
      if (card.VariationId) key += *card.VariationId;
      isNew = newKeys.count(key) > 0;
    }
    const int32_t firstKey = FirstKey(mode, card, isNew);
    const int32_t groupKey = GroupKey(mode, card, isNew);
    const auto [at, added] = slotOf.try_emplace(groupKey, slots.size());
    if (added) slots.push_back({groupKey, {firstKey, i}, {}});
    GroupingSlot& slot = slots[at->second];
    slot.first = std::min(slot.first, std::pair<int32_t, size_t>{firstKey, i});

    if (!PassesOwnership(card, settings.Ownership) || !PassesFoil(card, settings.Foil)) continue;
    const CraftingInfo::RecipeInfo* recipe = recipeOf(card);
    if (settings.Crafting != CollectionCraftingFilter::All && !(recipe && recipe->AvailableToBeCrafted))
      continue;
    slot.kept.push_back({InGroupKeys(mode, card), nameOf ? nameOf(card) : std::string(),
                         card.VariationId ? std::string_view(*card.VariationId) : std::string_view(), i,
                         &card, recipe, isNew});
  }
  std::sort(slots.begin(), slots.end(),
            [](const GroupingSlot& a, const GroupingSlot& b) { return a.first < b.first; });

  std::vector<CardCollectionGroup> groups;
  groups.reserve(slots.size());
  for (GroupingSlot& slot : slots) {
    CardCollectionGroup group{GetGroupName(mode, slot.key), {}};
    std::sort(slot.kept.begin(), slot.kept.end(), [](const GroupingKept& a, const GroupingKept& b) {
      if (a.keys != b.keys) return a.keys < b.keys;
      if (a.name != b.name) return a.name < b.name;
      // Absent and empty variants come before "Foil".
      if (a.variant != b.variant) return a.variant < b.variant;
      return a.index < b.index;
    });
    group.Cards.reserve(slot.kept.size());
    for (const GroupingKept& k : slot.kept) {
      auto info = std::make_shared<CardCollectionInfo>();
      info->CardId = k.card->Id;
      info->VariationId = std::string(k.variant);
      info->ShowDetails = false;
      // A count the server sends below zero is shown as none owned.
      info->OwnedCount = std::max(0, k.card->Count);
      info->CanBeCrafted = k.recipe && k.recipe->CanBeCrafted;
      info->IsNew = k.isNew;
      info->EffectType = info->OwnedCount < 1 ? GameConstants::MaterialEffectType::DimmedAndDarkened
                                              : GameConstants::MaterialEffectType::Normal;
      group.Cards.push_back(std::move(info));
    }
    groups.push_back(std::move(group));
  }
  return groups;
}

}  // namespace Corvane
