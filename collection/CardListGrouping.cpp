#include "collection/CardListGrouping.h"

#include <algorithm>
#include <array>
#include <limits>
#include <stdexcept>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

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

int32_t FirstKey(CollectionSortMode mode, const PlayerCardResponse& card,
                 const std::unordered_set<std::string>& newKeys) {
  switch (mode) {
    case CollectionSortMode::New:
      return newKeys.count(NewKeyOf(card)) ? kNewKey : -CardListGrouping::GetSetOrderNumber(card.SetId);
    case CollectionSortMode::Set:
      return -CardListGrouping::GetSetOrderNumber(card.SetId);
    case CollectionSortMode::Cost:
      return card.Cost;
    case CollectionSortMode::Rarity:
      return -static_cast<int32_t>(card.Rarity);
  }
  throw std::invalid_argument("mode");
}

int32_t GroupKey(CollectionSortMode mode, const PlayerCardResponse& card,
                 const std::unordered_set<std::string>& newKeys) {
  switch (mode) {
    case CollectionSortMode::New:
      // Sets start at -4, so the key never reaches the new-card key.
      return newKeys.count(NewKeyOf(card)) ? kNewKey : static_cast<int32_t>(card.SetId) + 1;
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

  // The first recipe of each card and finish, looked up once per card.
  std::unordered_map<std::string, const CraftingInfo::RecipeInfo*> recipes;
  if (craftingInfo && craftingInfo->Recipes)
    for (const auto& recipe : *craftingInfo->Recipes)
      recipes.try_emplace(
          recipe.CardId + '\n' + (recipe.VariantId ? "=" + *recipe.VariantId : std::string("-")), &recipe);
  const auto recipeOf = [&](const PlayerCardResponse& card) -> const CraftingInfo::RecipeInfo* {
    const auto it =
        recipes.find(card.Id + '\n' + (card.VariationId ? "=" + *card.VariationId : std::string("-")));
    return it == recipes.end() ? nullptr : it->second;
  };

  std::unordered_set<std::string> newKeys;
  for (const auto& card : source)
    if (card.IsNew) newKeys.insert(NewKeyOf(card));

  // Each card's first key is worked out once, not per comparison.
  std::vector<std::pair<int32_t, const PlayerCardResponse*>> keyed;
  keyed.reserve(source.size());
  for (const auto& card : source) keyed.emplace_back(FirstKey(mode, card, newKeys), &card);
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<const PlayerCardResponse*> sorted;
  sorted.reserve(keyed.size());
  for (const auto& [key, card] : keyed) sorted.push_back(card);

  // Groups in the order of their first card.
  std::vector<std::pair<int32_t, std::vector<const PlayerCardResponse*>>> grouped;
  std::unordered_map<int32_t, size_t> groupIndex;
  for (const auto* card : sorted) {
    const int32_t key = GroupKey(mode, *card, newKeys);
    const auto [it, added] = groupIndex.try_emplace(key, grouped.size());
    if (added) grouped.push_back({key, {}});
    grouped[it->second].second.push_back(card);
  }

  std::vector<CardCollectionGroup> groups;
  groups.reserve(grouped.size());
  for (auto& [key, cards] : grouped) {
    CardCollectionGroup group{GetGroupName(mode, key), {}};
    struct Kept {
      const PlayerCardResponse* card;
      std::pair<int32_t, int32_t> keys;
      std::string name;
    };
    std::vector<Kept> kept;
    for (const auto* card : cards) {
      const auto* recipe = recipeOf(*card);
      const bool craftable =
          settings.Crafting == CollectionCraftingFilter::All || (recipe && recipe->AvailableToBeCrafted);
      if (!PassesOwnership(*card, settings.Ownership) || !craftable || !PassesFoil(*card, settings.Foil))
        continue;
      kept.push_back({card, InGroupKeys(mode, *card), nameOf ? nameOf(*card) : std::string()});
    }
    std::stable_sort(kept.begin(), kept.end(), [](const Kept& a, const Kept& b) {
      if (a.keys != b.keys) return a.keys < b.keys;
      if (a.name != b.name) return a.name < b.name;
      // Absent and empty variants come before "Foil".
      return a.card->VariationId.value_or("") < b.card->VariationId.value_or("");
    });
    for (const auto& k : kept) {
      auto info = std::make_shared<CardCollectionInfo>();
      info->CardId = k.card->Id;
      info->VariationId = k.card->VariationId.value_or("");
      info->ShowDetails = false;
      // A count the server sends below zero is shown as none owned.
      info->OwnedCount = std::max(0, k.card->Count);
      const auto* recipe = recipeOf(*k.card);
      info->CanBeCrafted = recipe && recipe->CanBeCrafted;
      info->IsNew = newKeys.count(NewKeyOf(*k.card)) > 0;
      info->EffectType = info->OwnedCount < 1 ? GameConstants::MaterialEffectType::DimmedAndDarkened
                                              : GameConstants::MaterialEffectType::Normal;
      group.Cards.push_back(std::move(info));
    }
    groups.push_back(std::move(group));
  }
  return groups;
}

}  // namespace Corvane
