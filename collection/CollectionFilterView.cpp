/*
 * Holds the selections of a filter panel and turns them into a CollectionRequest. An edit changes
 * a list and raises that list's event with true; the view listens to its own five events and
 * answers by building the request and raising OnRequestChanged. Showing a given request raises the
 * same events with false, so toggles redraw and nothing is published. Cost 7 and the "Signature"
 * set are shorthand that is expanded on the way to the request.
 */
#include "collection/CollectionFilterView.h"

#include <algorithm>
#include <charconv>

#include <boost/describe/enum_to_string.hpp>

#include "app/Localization.h"
#include "common/GameConstants.h"
#include "common/LocalizationSource.h"

namespace Corvane {

CollectionFilterView::CollectionFilterView() {
  for (auto* event : {&OnColorsChanged, &OnTypesChanged, &OnRaritiesChanged, &OnCostsChanged, &OnSetChanged})
    event->Add(this, [this](bool withCallbacks) { RebuildRequest(withCallbacks); });
}

CollectionFilterView::~CollectionFilterView() {
  // Handlers are registered under this as their key, so one RemoveAll per event takes them off
  // again.
  for (auto* event : {&OnColorsChanged, &OnTypesChanged, &OnRaritiesChanged, &OnCostsChanged, &OnSetChanged})
    event->RemoveAll(this);
}

// The list is built on the first call and kept, so the returned reference stays valid for later
// callers.
const std::vector<std::string>& CollectionFilterView::SignatureSetNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const auto set : GameConstants::SignatureSet)
      out.emplace_back(boost::describe::enum_to_string(set, ""));
    return out;
  }();
  return names;
}

// Flips membership: a present key goes, an absent one is added at the end, so the list keeps the
// order of selection.
void CollectionFilterView::ToggleIn(std::vector<std::string>& list, const std::string& key) {
  const auto it = std::find(list.begin(), list.end(), key);
  if (it != list.end())
    list.erase(it);
  else
    list.push_back(key);
}

void CollectionFilterView::ToggleColor(const std::string& key) {
  ToggleIn(Colors, key);
  OnColorsChanged(true);
}
void CollectionFilterView::ToggleType(const std::string& key) {
  ToggleIn(Types, key);
  OnTypesChanged(true);
}
void CollectionFilterView::ToggleRarity(const std::string& key) {
  ToggleIn(Rarities, key);
  OnRaritiesChanged(true);
}

void CollectionFilterView::ToggleCost(const std::string& key) {
  int32_t cost = 0;
  const char* end = key.data() + key.size();
  const auto [ptr, ec] = std::from_chars(key.data(), end, cost);
  // The whole key must parse: "3 " stops at the space, so ptr is not end, and "99999999999" gives
  // a range error. Both leave Costs alone.
  if (ec == std::errc() && ptr == end && !key.empty()) {
    const auto it = std::find(Costs.begin(), Costs.end(), cost);
    if (it != Costs.end())
      Costs.erase(it);
    else
      Costs.push_back(cost);
  }
  OnCostsChanged(true);
}

void CollectionFilterView::ToggleSet(const std::string& key) {
  if (key == GameConstants::SignatureValue) {
    // Each hero set flips on its own: with some selected, those go and the
    // others come.
    for (const auto& name : SignatureSetNames()) ToggleIn(CardSets, name);
  } else {
    ToggleIn(CardSets, key);
  }
  // Raised once after all the flips, so a press on "Signature" publishes one request and not one
  // per set.
  OnSetChanged(true);
}

bool CollectionFilterView::IsColorSet(const std::string& key) const {
  return std::find(Colors.begin(), Colors.end(), key) != Colors.end();
}
bool CollectionFilterView::IsTypeSet(const std::string& key) const {
  return std::find(Types.begin(), Types.end(), key) != Types.end();
}
bool CollectionFilterView::IsRaritySet(const std::string& key) const {
  return std::find(Rarities.begin(), Rarities.end(), key) != Rarities.end();
}
bool CollectionFilterView::IsCostSet(const std::string& key) const {
  // Compares as text, so a key matches in plain decimal form: "7" matches 7, "07" does not.
  return std::any_of(Costs.begin(), Costs.end(), [&](int32_t c) { return std::to_string(c) == key; });
}
bool CollectionFilterView::IsCardSetSet(const std::string& key) const {
  if (std::find(CardSets.begin(), CardSets.end(), key) != CardSets.end()) return true;
  // "Signature" itself is not stored by ToggleSet, so it reads as selected as soon as one hero set
  // is in CardSets.
  if (key != GameConstants::SignatureValue) return false;
  const auto& names = SignatureSetNames();
  return std::any_of(CardSets.begin(), CardSets.end(), [&](const std::string& s) {
    return std::find(names.begin(), names.end(), s) != names.end();
  });
}

// Raises no event and leaves Keyword as it is; callers handle the keyword and the redraw.
void CollectionFilterView::Clear() {
  Colors.clear();
  Types.clear();
  Rarities.clear();
  Costs.clear();
  CardSets.clear();
  VariationId.reset();
}

void CollectionFilterView::SelectNone() {
  Clear();
  Keyword.clear();
  OnKeywordShown(Keyword);
  // Everything is emptied before the first event, so each of the five publishes this causes
  // carries the same cleared query.
  RefreshAll(true);
}

void CollectionFilterView::SetAllowed(CollectionRequest allowed) {
  // Stored before the event, so listeners that read Allowed see the new limits.
  Allowed = std::move(allowed);
  OnAllowedChanged();
}

void CollectionFilterView::SelectAll() { InitializeFromRequest(CollectionRequest()); }

void CollectionFilterView::InitializeFromRequest(const CollectionRequest& request) {
  Clear();
  // Costs above 7 have no toggle and are dropped, as are duplicates: 7 to 20 shows as 7, while 2
  // and 9 show as 2 alone.
  for (const int32_t cost : request.Costs())
    if (cost <= OpenEndedCost && std::find(Costs.begin(), Costs.end(), cost) == Costs.end())
      Costs.push_back(cost);
  Colors = request.Colors();
  Rarities = request.Rarities();
  Types = request.Types();
  Keyword = request.TextSearch.value_or("");
  OnKeywordShown(Keyword);
  VariationId = request.VariationId;
  CardSets = request.CardSets();
  RefreshAll(false);
}

CollectionRequest CollectionFilterView::GetRequest() const {
  CollectionRequest request;
  if (!Colors.empty()) request.Colors(Colors);
  if (!Types.empty()) request.Types(Types);
  if (!Rarities.empty()) request.Rarities(Rarities);
  if (!Costs.empty()) {
    // Works on a copy, so the panel keeps its single 7 while the request also gets 8 up to the
    // maximum. Costs of 2 and 7 go out as 2, 7, 8 and so on.
    std::vector<int32_t> costs = Costs;
    if (std::find(costs.begin(), costs.end(), OpenEndedCost) != costs.end())
      for (int32_t c = OpenEndedCost + 1; c <= GameConstants::MaxCollectionFilterManaValue; ++c)
        costs.push_back(c);
    request.Costs(costs);
  }
  request.Locale = Localization::LocaleInfo();
  // Set even when the keyword is empty, so the request then carries an empty text and not a
  // missing one.
  request.TextSearch = Keyword;
  request.VariationId = VariationId;
  request.CardSets(CardSets);
  return request;
}

void CollectionFilterView::RebuildRequest(bool withCallbacks) {
  // This check is what keeps a mere redraw from publishing.
  if (!withCallbacks) return;
  const CollectionRequest request = GetRequest();
  OnRequestChanged(request, this);
}

void CollectionFilterView::RefreshAll(bool withCallbacks) {
  OnColorsChanged(withCallbacks);
  OnTypesChanged(withCallbacks);
  OnRaritiesChanged(withCallbacks);
  OnCostsChanged(withCallbacks);
  OnSetChanged(withCallbacks);
}

std::string CollectionFilterView::CountText(const std::vector<CardCollectionGroup>& groups) {
  std::size_t entries = 0;
  for (const CardCollectionGroup& group : groups) entries += group.Cards.size();
  return std::to_string(entries);
}

std::string CollectionFilterView::LocalizedChoice(std::string_view prefix, std::string_view member) {
  // The joined string is a lookup key, not shown text: "sortBy" and "Cost" ask for "sortByCost".
  // An unnamed member leaves the bare prefix as the key.
  std::string key(prefix);
  key.append(member);
  return Harrowfen::Localization::LocalizationSource::GetText(key);
}

}  // namespace Corvane
