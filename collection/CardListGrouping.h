#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "collection/CardCollectionInfo.h"
#include "collection/CollectionListFilters.h"
#include "collection/CollectionResponse.h"
#include "common/CardColors.h"
#include "common/GameConstants.h"

namespace Corvane {

struct CraftingInfo;

// The card list's client-side settings.
struct CardListSettings {
  CollectionSortMode Sort = CollectionSortMode::New;
  CollectionOwnershipFilter Ownership = CollectionOwnershipFilter::Owned;
  CollectionFoilFilter Foil = CollectionFoilFilter::All;
  CollectionCraftingFilter Crafting = CollectionCraftingFilter::All;
};

// Turns the player's cards into the titled groups of a card list: sorted by
// the sort mode's keys, grouped, and filtered by ownership, finish and
// craftability. The result depends on the arguments alone; the card list
// view models run it on their fetched lists. An instance keeps its working
// memory between calls (Group); Build is a call on a fresh one. Not for two
// threads at once.
class CardListGrouping {
 public:
  CardListGrouping();
  ~CardListGrouping();
  CardListGrouping(CardListGrouping&&) noexcept;
  CardListGrouping& operator=(CardListGrouping&&) noexcept;

  // Looks up a card's display name (the localised "<TolvarId>_Name").
  using NameLookup = std::function<std::string(const PlayerCardResponse&)>;

  // Position of the value in the colour or set order; -1 when absent.
  static int32_t GetColorOrderNumber(SharedConstants::Color color);
  static int32_t GetSetOrderNumber(GameConstants::CardSet set);

  // Throws std::invalid_argument naming "filter" for a value outside the
  // enumeration.
  static bool PassesOwnership(const PlayerCardResponse& card, CollectionOwnershipFilter filter);
  static bool PassesFoil(const PlayerCardResponse& card, CollectionFoilFilter filter);
  static bool PassesCrafting(const PlayerCardResponse& card, CollectionCraftingFilter filter,
                             const CraftingInfo* craftingInfo);

  // The group's banner key, or the bare cost for Cost.
  static std::string GetGroupName(CollectionSortMode mode, int32_t groupKey);

  // "<sort>+<ownership>+<foil>", e.g. New+Owned+All.
  static std::string FilterButtonState(const CardListSettings& settings);

  // Throws std::invalid_argument naming "mode" or "filter" for values
  // outside their enumerations.
  static std::vector<CardCollectionGroup> Build(const std::vector<PlayerCardResponse>& source,
                                                const CardListSettings& settings,
                                                const CraftingInfo* craftingInfo, const NameLookup& nameOf);
  // The same groups, on the memory of this grouping's earlier calls: the
  // sort records and tables, and the block of list items when no group
  // handed out before still holds it.
  std::vector<CardCollectionGroup> Group(const std::vector<PlayerCardResponse>& source,
                                         const CardListSettings& settings, const CraftingInfo* craftingInfo,
                                         const NameLookup& nameOf);

 private:
  struct Buffers;
  std::unique_ptr<Buffers> _buffers;
};

}  // namespace Corvane
