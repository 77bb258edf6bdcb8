/*
 * Fills the leaf records from live cards, pawns and artifacts, prints them, and holds their
 * comparison and JSON omission rules. The records differ in how they report a mismatch: a pawn
 * throws and leaves the wording to its caller, while an artifact or a blackboard adds warnings to
 * the context and returns false. The JSON writers share WriteMembersOmitting and differ only in
 * the test that names the members to leave out.
 */
#include "battle/state/snapshot/SnapshotRecords.h"

#include "battle/state/NetArtifact.h"
#include "battle/state/NetCard.h"
#include "battle/state/NetPawn.h"
#include "battle/state/snapshot/SnapshotJson.h"
#include "platform/json/Json.h"

namespace Corvane {

SerializableCard::SerializableCard(const NetCard& card) : ID(card.Definition()), LivingID(card.LivingID()) {}

const std::string& SerializableCard::Name() const {
  // The first call copies the ID and later calls return that copy, so the ID must be set before
  // the name is read.
  if (_name.empty()) _name = ID;
  return _name;
}

SerializablePawn::SerializablePawn(const NetPawn& pawn)
    : ID(pawn.Definition()),
      LivingID(pawn.LivingID()),
      Power(pawn.Power()),
      Health(pawn.Health()),
      TurnSpawned(pawn.TurnSpawned()),
      Marks(pawn.Marks()) {}

const std::string& SerializablePawn::Name() const {
  if (_name.empty()) _name = ID;
  return _name;
}

std::string SerializablePawn::ToString() const {
  return Format("{0} ({1}/{2}) [LID:{3}]", Name(), Power, Health, LivingID);
}

bool SerializablePawn::CompareStateTo(const ICompareState& other, CompareStateContext&) const {
  const auto& o = Same<SerializablePawn>(other);
  // The first difference ends the comparison: if power and health both differ, only power is
  // reported. The context isn't used, so a caller that wants to continue with other pawns has to
  // catch this.
  if (Power != o.Power) throw CompareStateException("Power diff {0} vs {1}", Power, o.Power);
  if (Health != o.Health) throw CompareStateException("Health diff {0} vs {1}", Health, o.Health);
  return true;
}

SerializableArtifact::SerializableArtifact(const NetArtifact& artifact)
    : ID(artifact.Definition()),
      LivingID(artifact.LivingID()),
      UsesRemaining(artifact.Health()),
      MaxUses(artifact.MaxHealth()),
      LastTurnUsed(artifact.LastTurnActivated) {}

// Puts back only the uses, their maximum and the last turn used; the artifact's definition and
// living id are left as they are.
void SerializableArtifact::Apply(NetArtifact& netArtifact) const {
  netArtifact.SetHealth(UsesRemaining);
  netArtifact.SetCanonHealth(MaxUses);
  netArtifact.LastTurnActivated = LastTurnUsed;
}

std::string SerializableArtifact::ToString() const {
  return Format("{0} ({1}/{2} uses left, used turn: {3}) [LID:{4}]", ID, UsesRemaining, MaxUses, LastTurnUsed,
                LivingID);
}

bool SerializableArtifact::CompareStateTo(const ICompareState& other, CompareStateContext& context) const {
  const auto& o = Same<SerializableArtifact>(other);
  // Only the living id decides, so artifacts with different uses left still match. During a list
  // scan each pair tried without success leaves a warning, for example "idol.LivingID diff 30 vs
  // 31", even if a later entry matches.
  return context.CompareNamed(LivingID, o.LivingID, ID + ".LivingID");
}

bool SerializableBlackboard::ShouldSerializeBlackboard() const {
  // This decides for the owners of a blackboard whether the member appears in their JSON at all.
  return !References.empty() || !Ints.empty() || !Bools.empty() || !KeyWords.empty() || !StatBuffs.empty();
}

bool SerializableBlackboard::CompareStateTo(const ICompareState& other, CompareStateContext& context) const {
  const auto& o = Same<SerializableBlackboard>(other);
  // Keywords are shared pointers and pair by text, not by address. A null entry pairs only with
  // another null and is listed as "null" when left over.
  return context.CompareNamedList(KeyWords, o.KeyWords, "Keywords");
}

std::string SerializableEnchantment::ToString() const {
  return Format("{0} (Owner: {1}, Priority: {2}) [LID: {3}]", ID, Owner, Priority, LivingID);
}

}  // namespace Corvane

namespace platform::json {

boost::json::value JsonTraits<Corvane::SerializableBlackboard>::Write(const Corvane::SerializableBlackboard& v,
                                                                       const WriteOptions& o) {
  return Corvane::WriteMembersOmitting(v, o, [&](std::string_view m) {
    // The literals must equal the described member names. A list added to the record without a
    // line here would be written even when empty.
    return (m == "References" && v.References.empty()) || (m == "Ints" && v.Ints.empty()) ||
           (m == "Bools" && v.Bools.empty()) || (m == "KeyWords" && v.KeyWords.empty()) ||
           (m == "StatBuffs" && v.StatBuffs.empty());
  });
}

boost::json::value JsonTraits<Corvane::SerializableEnchantment>::Write(const Corvane::SerializableEnchantment& v,
                                                                        const WriteOptions& o) {
  // The blackboard is held by value and so is always present; it is left out when its lists are
  // all empty.
  return Corvane::WriteMembersOmitting(
      v, o, [&](std::string_view m) { return m == "Blackboard" && !v.ShouldSerializeBlackboard(); });
}

boost::json::value JsonTraits<Corvane::SerializableLand>::Write(const Corvane::SerializableLand& v,
                                                                 const WriteOptions& o) {
  return Corvane::WriteMembersOmitting(
      v, o, [&](std::string_view m) { return m == "Blackboard" && !v.ShouldSerializeBlackboard(); });
}

boost::json::value JsonTraits<Corvane::SerializableGameHistoryEvent>::Write(
    const Corvane::SerializableGameHistoryEvent& v, const WriteOptions& o) {
  return Corvane::WriteMembersOmitting(v, o, [&](std::string_view m) {
    return (m == "StringData" && v.StringData.empty()) || (m == "RawData" && v.RawData.empty());
  });
}

}  // namespace platform::json

// These three records have matching PLATFORM_JSON_EXTERN lines in the header; keep the two lists
// in step.
PLATFORM_JSON_INSTANTIATE(Corvane::SerializableCard);
PLATFORM_JSON_INSTANTIATE(Corvane::SerializablePawn);
PLATFORM_JSON_INSTANTIATE(Corvane::SerializableArtifact);
