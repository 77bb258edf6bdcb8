/*
 * Computes a playable's stats and maintains its keywords and tooltips. Printed values sit in the
 * object, while buffs, keywords and tooltips live in its variable map and are read afresh on each
 * call. Keyword changes update the keyword list first and then the tooltips that go with it.
 * Queries treat a missing map as empty, but changes to keywords or tooltips go through RequireMap
 * and throw without one.
 */
#include "battle/state/NetPlayable.h"

#include <algorithm>
#include <stdexcept>

#include <boost/describe/enum_to_string.hpp>
#include <boost/mp11/algorithm.hpp>

#include "battle/state/StatBuffExtensions.h"
#include "battle/state/TooltipModel.h"
#include "common/GraphNames.h"
#include "platform/graph/Blackboard.h"

namespace Corvane {

namespace {

using TooltipList = platform::graph::ListRef<std::shared_ptr<TooltipModel>>;

// Sums one stat over the buffs whose permanence equals the flag, so two calls with opposite flags
// cover each buff exactly once. No map gives 0.
int32_t PermanentSum(const ImmutableBBVariables* map, bool power, bool permanent) {
  if (!map) return 0;
  const auto list = StatBuffExtensions::GetStatBuffs(*map);
  int32_t sum = 0;
  for (const auto& b : *list) {
    if (b->IsPermanent != permanent) continue;
    sum = BuffExtensions::WrappingAdd(sum, power ? b->Power : b->Health);
  }
  return sum;
}

// Every keyword, in ascending value order.
std::vector<SharedConstants::KeyWords> AllKeywords() {
  // Sorted explicitly, since enumerators are listed in the order they were described, which need
  // not be the order of their values.
  std::vector<SharedConstants::KeyWords> out;
  boost::mp11::mp_for_each<boost::describe::describe_enumerators<SharedConstants::KeyWords>>(
      [&](auto d) { out.push_back(d.value); });
  std::sort(out.begin(), out.end());
  return out;
}

const std::vector<SharedConstants::KeyWords>& KeywordsInOrder() {
  // Built on the first call and shared afterwards.
  static const auto all = AllKeywords();
  return all;
}

// The stored tooltip list, or null when the key holds no list.
TooltipList StoredTooltips(const BBVariables& map) {
  return map.GetValue<TooltipList>(SharedConstants::TooltipList);
}

}  // namespace

int32_t NetPlayable::BaseMaxHealth() const {
  return BuffExtensions::WrappingAdd(CanonHealth(), PermanentSum(BBVariables.get(), false, true));
}

// With printed health 3, a permanent +2 and a temporary +1, the base maximum is 5 and this gives
// 6.
int32_t NetPlayable::MaxHealth() const {
  return BuffExtensions::WrappingAdd(BaseMaxHealth(), PermanentSum(BBVariables.get(), false, false));
}

int32_t NetPlayable::BasePower() const {
  return BuffExtensions::WrappingAdd(CanonPower(), PermanentSum(BBVariables.get(), true, true));
}

int32_t NetPlayable::Power() const {
  // The cap applies to the finished sum only: BasePower may exceed it, and negative buffs can take
  // the result below zero.
  return std::min(SharedConstants::MaximumPowerCap,
                  BuffExtensions::WrappingAdd(BasePower(), PermanentSum(BBVariables.get(), true, false)));
}

// Writes only the stats the blackboard holds. Health alone, say 4, sets both printed and current
// health to 4; CanonHealth alone leaves current health as it was.
void NetPlayable::SetStatsFromBlackboard(const platform::graph::Blackboard& blackboard) {
  auto get = [&](const char* name) -> std::optional<int32_t> {
    // Tests the pointer rather than the value, so a stored 0 counts as present.
    if (const int32_t* v = blackboard.GetValue<int32_t>(name)) return *v;
    return std::nullopt;
  };
  const auto canonHealth = get("CanonHealth"), health = get("Health");
  if (canonHealth) {
    SetCanonHealth(*canonHealth);
    if (health) SetHealth(*health);
  } else if (health) {
    SetCanonHealth(*health);
    SetHealth(*health);
  }
  if (const auto canonPower = get("CanonPower")) {
    SetCanonPower(*canonPower);
  } else if (const auto power = get("Power")) {
    SetCanonPower(*power);
  }
  if (const auto cost = get("CanonManaCost")) {
    SetCanonManaCostFromStats(*cost);
  } else if (const auto manaCost = get("ManaCost")) {
    SetCanonManaCostFromStats(*manaCost);
  }
}

// Unlike the blackboard form, this writes the printed stats every time, 0 standing in when neither
// name can be read. Use it for a full set of values, not a partial update.
void NetPlayable::SetStatsFromBlackboard(const ImmutableBBVariables& bbVars) {
  auto get = [&](const char* first, const char* second) {
    int32_t v = 0;
    if (!bbVars.TryGetValue(first, v)) bbVars.TryGetValue(second, v);
    return v;
  };
  SetCanonHealth(get("CanonHealth", "Health"));
  int32_t health = 0;
  // Current health is the exception: without its own entry it keeps its value.
  if (bbVars.TryGetValue("Health", health)) SetHealth(health);
  SetCanonPower(get("CanonPower", "Power"));
  SetCanonManaCostFromStats(get("CanonManaCost", "ManaCost"));
}

bool NetPlayable::HasKeyWord(KeyWords keyword) const {
  return BBVariables && KeywordExtensions::HasKeyword(*BBVariables, keyword);
}

bool NetPlayable::HasKeyWords(const std::vector<KeyWords>& keywords) const {
  // An empty request is met even by an object without a map, whereas HasAnyKeyWords answers false
  // to one.
  if (keywords.empty()) return true;
  if (!BBVariables) return false;
  const auto list = KeywordExtensions::GetKeywords(static_cast<const ImmutableBBVariables&>(*BBVariables));
  return std::all_of(keywords.begin(), keywords.end(),
                     [&](KeyWords k) { return KeywordExtensions::Contains(*list, k); });
}

bool NetPlayable::HasAnyKeyWords(const std::vector<KeyWords>& keywords) const {
  if (keywords.empty() || !BBVariables) return false;
  const auto list = KeywordExtensions::GetKeywords(static_cast<const ImmutableBBVariables&>(*BBVariables));
  return std::any_of(keywords.begin(), keywords.end(),
                     [&](KeyWords k) { return KeywordExtensions::Contains(*list, k); });
}

// Const, yet it hands out a mutable map: constness of the object does not reach through the shared
// pointer. The operation name goes into the error text.
Corvane::BBVariables& NetPlayable::RequireMap(const char* operation) const {
  if (!BBVariables)
    throw std::logic_error(std::string(operation) + " of object " + std::to_string(LivingID()) +
                           " needs its variable map");
  return *BBVariables;
}

bool NetPlayable::AddKeyword(const KeywordModel& m) {
  return AddKeyword(m.Keyword, m.Source, m.Timer, m.TimerTickType, m.TimerTickTiming, m.IsPermanent, m.IsInfinite,
                    m.Magnitude, m.RemoveWithSourceDeath, m.WasAdded);
}

bool NetPlayable::AddKeyword(KeyWords keyword, int32_t sourceLivingId, int32_t numberOfTurns,
                             SharedConstants::PlayerType tickType, SharedConstants::TurnBoundary tickTiming,
                             bool isPermanent, bool isInfinite, int32_t magnitude, bool removeWithSourceDeath,
                             bool wasAdded) {
  // Fetched before anything changes, so a missing map throws with no half-made change.
  auto& map = RequireMap("AddKeyword");
  auto list = KeywordExtensions::GetKeywords(map);
  const bool added = KeywordExtensions::Add(*list, keyword, isPermanent, isInfinite, numberOfTurns, tickType, tickTiming,
                                            magnitude, sourceLivingId, removeWithSourceDeath, wasAdded);
  // Stored whether or not Add reports a new entry, and the tooltip is refreshed in both cases.
  map.SetValue(SharedConstants::KeyWordsKey, list);
  AddToolTips(KeywordExtensions::Get(*list, keyword), sourceLivingId);
  return added;
}

bool NetPlayable::RemoveKeyword(KeyWords keyword, int32_t sourceLivingId) {
  auto& map = RequireMap("RemoveKeyword");
  auto list = KeywordExtensions::GetKeywords(map);
  // An absent keyword ends the call before the map or the tooltips are written.
  if (!KeywordExtensions::Contains(*list, keyword)) return false;
  // A source equal to the object's own id consumes the keyword; another source removes it.
  const bool taken = sourceLivingId == LivingID() ? KeywordExtensions::Consume(*list, keyword)
                                                  : KeywordExtensions::Remove(*list, keyword);
  map.SetValue(SharedConstants::KeyWordsKey, list);
  // The tooltip goes only if the list reported something taken; the list itself has been stored by
  // then.
  if (!taken) return false;
  RemoveToolTips({keyword}, sourceLivingId);
  return true;
}

// Haste gives "Haste_Tooltip"; a value without a described name uses its number in place of the
// name.
std::string NetPlayable::TooltipId(KeyWords keyword) {
  const char* n = boost::describe::enum_to_string(keyword, nullptr);
  return (n ? std::string(n) : std::to_string(static_cast<int32_t>(keyword))) + "_Tooltip";
}

std::string NetPlayable::InfiniteTooltipId(KeyWords keyword) {
  const char* n = boost::describe::enum_to_string(keyword, nullptr);
  return (n ? std::string(n) : std::to_string(static_cast<int32_t>(keyword))) + "_Infinite_Tooltip";
}

void NetPlayable::AddToolTips(const KeywordList& keywordModels, int32_t sourceLivingId) {
  // Walks the keywords rather than the models, so repeated models of one keyword yield a single
  // tooltip and the order does not depend on the list.
  for (KeyWords k : KeywordsInOrder()) {
    if (!KeywordExtensions::Contains(keywordModels, k)) continue;
    // One infinite model is enough to choose the infinite text for the keyword.
    const bool infinite = std::any_of(keywordModels.begin(), keywordModels.end(),
                                      [&](const auto& m) { return m && m->Keyword == k && m->IsInfinite; });
    AddToolTip(infinite ? InfiniteTooltipId(k) : TooltipId(k), k, sourceLivingId);
  }
}

// Replaces the keyword's active tooltip, plain or infinite, with a new one. The last parameter is
// unnamed and has no effect.
void NetPlayable::AddToolTip(const std::string& id, KeyWords keyword, int32_t sourceLivingId,
                             const std::vector<std::string>&) {
  auto& map = RequireMap("AddToolTip");
  // Both a missing key and a key that holds no list lead to a fresh list.
  TooltipList list = map.ContainsKey(SharedConstants::TooltipList) ? StoredTooltips(map) : nullptr;
  if (!list) list = std::make_shared<std::vector<std::shared_ptr<TooltipModel>>>();
  const std::string plain = TooltipId(keyword), infinite = InfiniteTooltipId(keyword);
  for (auto& t : *list) {
    if (!t || !t->Active || !t->LocsID || (*t->LocsID != plain && *t->LocsID != infinite)) continue;
    // An active permanent tooltip for the keyword stays, and no second one is added beside it.
    if (t->IsPermanent) return;
    // The replaced tooltip remains in the list, only inactive.
    t->Active = false;
  }
  auto tooltip = std::make_shared<TooltipModel>(id, false);
  // The source is kept as text, living id 12 as "12"; RemoveTooltipBySource compares against this
  // form.
  tooltip->Data = TooltipModel::DataMap{
      {"from", std::make_shared<std::vector<std::string>>(std::vector<std::string>{std::to_string(sourceLivingId)})}};
  list->push_back(std::move(tooltip));
  // Needed for a list created above, which the map does not hold yet.
  map.SetValue(SharedConstants::TooltipList, list);
}

void NetPlayable::RemoveToolTips(const std::vector<KeyWords>& keywords, int32_t sourceLivingId) {
  // A keyword named twice in the request is handled once.
  for (KeyWords k : KeywordsInOrder())
    if (std::find(keywords.begin(), keywords.end(), k) != keywords.end()) RemoveToolTip(TooltipId(k), sourceLivingId);
}

// Marks tooltips with this exact id as removed instead of erasing them. The source parameter is
// unnamed: tooltips from every source match.
void NetPlayable::RemoveToolTip(const std::string& id, int32_t) {
  auto& map = RequireMap("RemoveToolTip");
  if (!map.ContainsKey(SharedConstants::TooltipList)) return;
  TooltipList list = StoredTooltips(map);
  if (!list) {
    // A key that holds no list is dropped, so later calls find it simply absent.
    map.VariablesMap.erase(SharedConstants::TooltipList);
    return;
  }
  for (auto& t : *list) {
    if (!t || t->LocsID != id) continue;
    // The marker below needs a data map to go into.
    if (!t->Data) t->Data.emplace();
    // An existing marker means the tooltip was removed before; permanent ones are never marked.
    if (t->Data->contains("remove") || t->IsPermanent) continue;
    (*t->Data)["remove"] = std::make_shared<std::vector<std::string>>();
    t->Active = false;
  }
  map.SetValue(SharedConstants::TooltipList, list);
}

// The narrower removal: both the id and the recorded source must match, so the same tooltip given
// by another object stays.
void NetPlayable::RemoveTooltipBySource(const std::string& locsId, int32_t sourceId) {
  auto& map = RequireMap("RemoveTooltipBySource");
  if (!map.ContainsKey(SharedConstants::TooltipList)) return;
  TooltipList list = StoredTooltips(map);
  if (!list) {
    map.VariablesMap.erase(SharedConstants::TooltipList);
    return;
  }
  bool changed = false;
  const std::string source = std::to_string(sourceId);
  for (auto& t : *list) {
    // Without data there is no recorded source to compare, so the tooltip is passed over.
    if (!t || t->LocsID != locsId || t->IsPermanent || !t->Data) continue;
    auto from = t->Data->find("from");
    if (from == t->Data->end() || !from->second || from->second->empty()) continue;
    // Only the first recorded source counts.
    if (t->Data->contains("remove") || from->second->front() != source) continue;
    (*t->Data)["remove"] = std::make_shared<std::vector<std::string>>();
    t->Active = false;
    changed = true;
  }
  // The map is written only after a real change, whereas RemoveToolTip stores its list even when
  // nothing matched.
  if (changed) map.SetValue(SharedConstants::TooltipList, list);
}

}  // namespace Corvane
