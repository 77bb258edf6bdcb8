/*
 * Builds, prints, copies and merges keyword grants, and registers them with the graph and JSON
 * layers. Copy goes through the long constructor and then sets IsConsumed, which that constructor
 * does not take; Merge starts from such a copy and overwrites just the fields that combine.
 * Neither changes the grants it reads.
 */
#include "battle/state/KeywordModel.h"

#include <algorithm>

#include <boost/describe/enum_to_string.hpp>

#include "platform/graph/ValueTypeRegistration.h"
#include "platform/json/Json.h"

namespace Corvane {

KeywordModel::KeywordModel()
    : Buff(-1, SharedConstants::PlayerType::None, SharedConstants::TurnBoundary::Beginning, false, false, -1, false) {}

KeywordModel::KeywordModel(SharedConstants::KeyWords keyword, bool isInfinite, int32_t magnitude, int32_t timer,
                           SharedConstants::PlayerType tickType, SharedConstants::TurnBoundary tickTiming,
                           bool isPermanent, bool isUnique, int32_t source, bool removeWithSourceDeath, bool wasAdded)
    : Buff(timer, tickType, tickTiming, isPermanent, isUnique, source, removeWithSourceDeath),
      Keyword(keyword),
      Magnitude(magnitude),
      IsInfinite(isInfinite),
      WasAdded(wasAdded) {}

std::string KeywordModel::ToString() const {
  // A value without a described name gives null here and prints as its number.
  const char* name = boost::describe::enum_to_string(Keyword, nullptr);
  std::string text = name ? name : std::to_string(static_cast<int32_t>(Keyword));
  if (Magnitude > 0) text += " " + std::to_string(Magnitude);
  if (IsInfinite) text = "Perma" + text;
  text += TimerText();
  if (IsPermanent) {
    text += " Permanently ";
    if (IsConsumed) text += " (Consumed)";
  }
  return text + SourceText();
}

std::shared_ptr<Buff> KeywordModel::Copy() const {
  auto copy = std::make_shared<KeywordModel>(Keyword, IsInfinite, Magnitude, Timer, TimerTickType, TimerTickTiming,
                                             IsPermanent, IsUnique, Source, RemoveWithSourceDeath, WasAdded);
  copy->IsConsumed = IsConsumed;
  return copy;
}

std::shared_ptr<KeywordModel> KeywordModel::Merge(const KeywordModel& other) const {
  // Fields not set below, such as the source, the tick type and WasAdded, come from this grant, so
  // a.Merge(b) and b.Merge(a) can differ.
  auto merged = Copy<KeywordModel>();
  merged->IsPermanent = IsPermanent || other.IsPermanent;
  merged->IsInfinite = IsInfinite || other.IsInfinite;
  merged->Magnitude = Magnitude + other.Magnitude;
  // One live grant keeps the result live: a consumed permanent grant merged with an unconsumed one
  // is permanent but not consumed, so IsActive holds.
  merged->IsConsumed = IsConsumed && other.IsConsumed;
  merged->Timer = std::max(Timer, other.Timer);
  return merged;
}

GRAPH_VALUE_TYPE(platform::graph::ListRef<std::shared_ptr<KeywordModel>>, "list<KeywordModel>");
GRAPH_VALUE_TYPE(SharedConstants::KeyWords, "KeyWords");

}  // namespace Corvane

PLATFORM_JSON_INSTANTIATE(Corvane::KeywordModel);
