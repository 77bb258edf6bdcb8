/*
 * Gives a power and health buff its construction, its text, its copy and its JSON reading. Reading
 * goes in two steps: the JSON fills a struct of optional fields, then BuildFromWire makes the buff
 * from that struct and the two amounts.
 */
#include "battle/protocol/StatBuff.h"

#include <optional>

#include "battle/protocol/BuffWireFields.h"
#include "platform/graph/ValueTypeRegistration.h"
#include "platform/json/Json.h"

namespace Corvane {
namespace {

// Optional members tell an absent JSON member from one that was read; Read below turns an absent
// amount into 0.
struct StatBuffFields : detail::BuffWireFields {
  std::optional<int32_t> Power;
  std::optional<int32_t> Health;
};
// Names the base as well, so that reflection over this struct also reaches the members it
// inherits.
BOOST_DESCRIBE_STRUCT(StatBuffFields, (detail::BuffWireFields), (Power, Health))

}  // namespace

StatBuff::StatBuff(int32_t power, int32_t health, int32_t timer, SharedConstants::PlayerType tickType,
                   SharedConstants::TurnBoundary tickTiming, bool isPermanent, bool isUnique, int32_t source,
                   bool removeWithSourceDeath)
    : Buff(timer, tickType, tickTiming, isPermanent, isUnique, source, removeWithSourceDeath),
      Power(power),
      Health(health) {}

// Zero counts as positive, so power 0 and health -3 print as "+0/-3".
std::string SignedText(int32_t n) { return n >= 0 ? "+" + std::to_string(n) : std::to_string(n); }

std::string StatBuff::ToString() const {
  std::string text = SignedText(Power) + "/" + SignedText(Health) + TimerText();
  if (IsPermanent) text = "Permanent " + text;
  return text + SourceText();
}

std::shared_ptr<Buff> StatBuff::Copy() const {
  // The timing is the one member compared by operator== that is not passed on here.
  return std::make_shared<StatBuff>(Power, Health, Timer, TimerTickType, SharedConstants::TurnBoundary::Beginning,
                                    IsPermanent, IsUnique, Source, RemoveWithSourceDeath);
}

GRAPH_VALUE_TYPE(platform::graph::ListRef<std::shared_ptr<StatBuff>>, "list<StatBuff>");

}  // namespace Corvane

namespace platform::json {

void JsonTraits<Corvane::StatBuff>::Read(const boost::json::value& j, Corvane::StatBuff& out, const ReadOptions& o) {
  Corvane::StatBuffFields f;
  ReadInto(j, f, o);
  // The whole buff is replaced, so nothing out held before survives the assignment.
  out = Corvane::detail::BuildFromWire<Corvane::StatBuff>(f, f.Power.value_or(0), f.Health.value_or(0));
}

}  // namespace platform::json

PLATFORM_JSON_INSTANTIATE(Corvane::StatBuff);
