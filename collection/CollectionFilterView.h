#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <boost/describe/enum_to_string.hpp>

#include "collection/CardCollectionInfo.h"
#include "collection/CollectionRequest.h"
#include "engine/Event.h"

namespace Corvane {

// One filter panel's query: the selected costs, colours, types, rarities and
// card sets plus the keyword. The cost 7 stands for every cost from 7 up;
// "Signature" on a set toggle stands for every hero set. Showing a query
// (InitializeFromRequest) redraws without publishing; edits publish the
// new query through OnRequestChanged. Main thread only.
class CollectionFilterView {
 public:
  static constexpr int32_t OpenEndedCost = 7;

  std::vector<std::string> Colors, Types, Rarities, CardSets;
  std::vector<int32_t> Costs;
  std::optional<std::string> VariationId;
  std::string Keyword;

  // Raised with withCallbacks; each publishes when it is true.
  engine::Event<bool> OnColorsChanged, OnTypesChanged, OnRaritiesChanged, OnCostsChanged, OnSetChanged;
  engine::Event<const CollectionRequest&, CollectionFilterView*> OnRequestChanged;
  // The keyword shown changed without the player typing it (a query shown,
  // the panel cleared): the panel's keyword field follows.
  engine::Event<const std::string&> OnKeywordShown;
  // The choices the panel offers: a non-empty colour list names the only
  // colours that may be chosen. Selected colours stay selected when it
  // changes; the panel's toggles follow OnAllowedChanged.
  CollectionRequest Allowed;
  engine::Event<> OnAllowedChanged;
  void SetAllowed(CollectionRequest allowed);

  CollectionFilterView();
  ~CollectionFilterView();
  CollectionFilterView(const CollectionFilterView&) = delete;
  CollectionFilterView& operator=(const CollectionFilterView&) = delete;

  void ToggleColor(const std::string& key);
  void ToggleType(const std::string& key);
  void ToggleRarity(const std::string& key);
  // A key that is not a decimal number changes nothing; the event is raised
  // all the same.
  void ToggleCost(const std::string& key);
  void ToggleSet(const std::string& key);

  bool IsColorSet(const std::string& key) const;
  bool IsTypeSet(const std::string& key) const;
  bool IsRaritySet(const std::string& key) const;
  bool IsCostSet(const std::string& key) const;
  bool IsCardSetSet(const std::string& key) const;

  // Clears the panel and publishes the empty query.
  void SelectNone();
  // Clears the panel without publishing.
  void SelectAll();

  // Shows a query without publishing it; costs 8 and up fold back into 7.
  void InitializeFromRequest(const CollectionRequest& request);
  CollectionRequest GetRequest() const;
  void RebuildRequest(bool withCallbacks);
  void RefreshAll(bool withCallbacks);
  void Clear();

  static const std::vector<std::string>& SignatureSetNames();

  // The count while the list is on its way.
  static constexpr const char* CountPending = "...";
  // The count of a list: its entries (not their copies), in decimal.
  static std::string CountText(const std::vector<CardCollectionGroup>& groups);
  // A choice button's text: the localised prefix ("sortBy", "ownershipFilter",
  // "foilFilter") joined to the member name, e.g. "sortByCost".
  template <class E>
  static std::string ChoiceText(std::string_view prefix, E member) {
    const char* name = boost::describe::enum_to_string(member, nullptr);
    return LocalizedChoice(prefix, name ? name : "");
  }

 private:
  static std::string LocalizedChoice(std::string_view prefix, std::string_view member);
  static void ToggleIn(std::vector<std::string>& list, const std::string& key);
};

}  // namespace Corvane
