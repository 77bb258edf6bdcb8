#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>
#include <boost/json/object.hpp>

#include "battle/protocol/StatBuff.h"
#include "battle/state/KeywordModel.h"
#include "battle/state/snapshot/CompareStateContext.h"
#include "common/Format.h"
#include "platform/json/JsonTraits.h"

namespace Corvane {

class NetArtifact;
class NetCard;
class NetPawn;

// The leaf records of a battle snapshot. Each is written and read as a JSON
// object of its public fields under their own names, in order; the private
// name caches are never written. Lists are left out when empty where a
// record says so.

// A named value: "Key:Value".
template <class T>
struct SerializableKVP {
  std::string Key;
  T Value{};
  std::string ToString() const { return Format("{0}:{1}", Key, Value); }
  BOOST_DESCRIBE_CLASS(SerializableKVP, (), (Key, Value), (), ())
};

// A value keyed by living id: "Key:Value".
template <class T>
struct SerializableIntKVP {
  int32_t Key = 0;
  T Value{};
  std::string ToString() const { return Format("{0}:{1}", Key, Value); }
  BOOST_DESCRIBE_CLASS(SerializableIntKVP, (), (Key, Value), (), ())
};

// A card by its GUID; its text is its name, which defaults to the GUID.
struct SerializableCard {
  SerializableCard() = default;
  explicit SerializableCard(const NetCard& card);
  std::string ID;
  int32_t LivingID = 0;
  // One of its owner's armed tricks.
  bool Armed = false;
  const std::string& Name() const;
  std::string ToString() const { return Name(); }

 private:
  mutable std::string _name;
};
BOOST_DESCRIBE_STRUCT(SerializableCard, (), (ID, LivingID, Armed))

// A pawn compares by power, then health, and reports only by raising.
struct SerializablePawn : ICompareState {
  SerializablePawn() = default;
  explicit SerializablePawn(const NetPawn& pawn);
  std::string ID;
  int32_t LivingID = 0;
  int32_t Power = 0;
  int32_t Health = 0;
  int32_t TurnSpawned = 0;
  int32_t Marks = 0;
  int32_t GetPower() const { return Power; }
  int32_t GetHealth() const { return Health; }
  const std::string& Name() const;
  // "name (power/health) [LID:id]".
  std::string ToString() const;
  bool CompareStateTo(const ICompareState& other, CompareStateContext& context) const override;

 private:
  mutable std::string _name;
};
BOOST_DESCRIBE_STRUCT(SerializablePawn, (), (ID, LivingID, Power, Health, TurnSpawned, Marks))

// An artifact's uses are its health; artifacts pair by living id.
struct SerializableArtifact : ICompareState {
  SerializableArtifact() = default;
  explicit SerializableArtifact(const NetArtifact& artifact);
  std::string ID;
  int32_t LivingID = 0;
  int32_t UsesRemaining = 0;
  int32_t MaxUses = 0;
  int32_t LastTurnUsed = 0;
  // Writes the uses and the last turn back to the artifact.
  void Apply(NetArtifact& netArtifact) const;
  std::string ToString() const;
  bool CompareStateTo(const ICompareState& other, CompareStateContext& context) const override;
};
BOOST_DESCRIBE_STRUCT(SerializableArtifact, (), (ID, LivingID, UsesRemaining, MaxUses, LastTurnUsed))

// Each list is written only when not empty; only the keywords compare.
struct SerializableBlackboard : ICompareState {
  std::vector<SerializableKVP<std::vector<int32_t>>> References;
  std::vector<SerializableKVP<int32_t>> Ints;
  std::vector<SerializableKVP<bool>> Bools;
  std::vector<std::shared_ptr<KeywordModel>> KeyWords;
  std::vector<std::shared_ptr<StatBuff>> StatBuffs;
  // Any list not empty.
  bool ShouldSerializeBlackboard() const;
  bool CompareStateTo(const ICompareState& other, CompareStateContext& context) const override;
};
BOOST_DESCRIBE_STRUCT(SerializableBlackboard, (), (References, Ints, Bools, KeyWords, StatBuffs))

struct SerializableEnchantment {
  std::string ID;
  int32_t LivingID = 0;
  // The owner's living id.
  int32_t Owner = 0;
  // Written only when it holds something.
  SerializableBlackboard Blackboard;
  std::string Priority;
  bool ShouldSerializeBlackboard() const { return Blackboard.ShouldSerializeBlackboard(); }
  // "ID (Owner: o, Priority: p) [LID: id]".
  std::string ToString() const;
};
BOOST_DESCRIBE_STRUCT(SerializableEnchantment, (), (ID, LivingID, Owner, Blackboard, Priority))

struct SerializableLand {
  std::string ID;
  int32_t LivingID = 0;
  SerializableBlackboard Blackboard;
  // The land's finish.
  std::string Variant;
  bool ShouldSerializeBlackboard() const { return Blackboard.ShouldSerializeBlackboard(); }
  std::string ToString() const { return ID; }
};
BOOST_DESCRIBE_STRUCT(SerializableLand, (), (ID, LivingID, Blackboard, Variant))

struct SerializableGameHistoryEvent {
  int32_t PlayerID = 0;
  std::string UIPrefab;
  std::vector<SerializableKVP<std::string>> StringData;
  std::vector<SerializableKVP<boost::json::object>> RawData;
};
BOOST_DESCRIBE_STRUCT(SerializableGameHistoryEvent, (), (PlayerID, UIPrefab, StringData, RawData))

}  // namespace Corvane

namespace platform::json {

template <>
struct JsonTraits<Corvane::SerializableBlackboard> {
  static boost::json::value Write(const Corvane::SerializableBlackboard& v, const WriteOptions& o);
};
template <>
struct JsonTraits<Corvane::SerializableEnchantment> {
  static boost::json::value Write(const Corvane::SerializableEnchantment& v, const WriteOptions& o);
};
template <>
struct JsonTraits<Corvane::SerializableLand> {
  static boost::json::value Write(const Corvane::SerializableLand& v, const WriteOptions& o);
};
template <>
struct JsonTraits<Corvane::SerializableGameHistoryEvent> {
  static boost::json::value Write(const Corvane::SerializableGameHistoryEvent& v, const WriteOptions& o);
};

}  // namespace platform::json

PLATFORM_JSON_EXTERN(Corvane::SerializableCard);
PLATFORM_JSON_EXTERN(Corvane::SerializablePawn);
PLATFORM_JSON_EXTERN(Corvane::SerializableArtifact);
