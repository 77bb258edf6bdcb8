/*
 * Builds, prints, copies and reads the buff that changes a card's cost. Reading goes through a
 * struct of optional fields and then the full constructor, so a buff from JSON is set up the same
 * way as one made in code.
 */
#include "battle/state/ManaBuff.h"

#include <optional>

#include "battle/protocol/BuffWireFields.h"

#include "battle/protocol/StatBuff.h"
#include "platform/graph/ValueTypeRegistration.h"
#include "platform/json/Json.h"

namespace Corvane {
namespace {

// The optionals tell an absent member from one sent as 0 or false.
struct ManaBuffFields : detail::BuffWireFields {
  std::optional<int32_t> CostChange;
  std::optional<bool> OverrideAll;
};
BOOST_DESCRIBE_STRUCT(ManaBuffFields, (detail::BuffWireFields), (CostChange, OverrideAll))

}  // namespace

ManaBuff::ManaBuff(int32_t costChange, bool overrideAll, int32_t timer, SharedConstants::PlayerType tickType,
                   SharedConstants::TurnBoundary tickTiming, bool isPermanent, bool isUnique, int32_t source,
                   bool removeWithSourceDeath)
    : Buff(timer, tickType, tickTiming, isPermanent, isUnique, source, removeWithSourceDeath),
      CostChange(costChange),
      OverrideAll(overrideAll) {}

std::string ManaBuff::ToString() const {
  // The sign is part of the amount, and "Permanent " goes in front of it: a permanent change of -1
  // starts with "Permanent -1 cost".
  std::string text = SignedText(CostChange) + " cost" + TimerText();
  if (IsPermanent) text = "Permanent " + text;
  return text + SourceText();
}

std::shared_ptr<Buff> ManaBuff::Copy() const {
  return std::make_shared<ManaBuff>(CostChange, OverrideAll, Timer, TimerTickType,
                                    SharedConstants::TurnBoundary::Beginning, IsPermanent, IsUnique, Source,
                                    RemoveWithSourceDeath);
}

GRAPH_VALUE_TYPE(platform::graph::ListRef<std::shared_ptr<ManaBuff>>, "list<ManaBuff>");

}  // namespace Corvane

namespace platform::json {

void JsonTraits<Corvane::ManaBuff>::Read(const boost::json::value& j, Corvane::ManaBuff& out, const ReadOptions& o) {
  Corvane::ManaBuffFields f;
  ReadInto(j, f, o);
  // An absent CostChange reads as 0 and an absent OverrideAll as false, which makes a buff that
  // changes nothing.
  out = Corvane::detail::BuildFromWire<Corvane::ManaBuff>(f, f.CostChange.value_or(0), f.OverrideAll.value_or(false));
}

}  // namespace platform::json
