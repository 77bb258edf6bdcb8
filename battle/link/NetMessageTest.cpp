/*
 * Checks the JSON form of the battle messages in both directions. A filler walks the described
 * members of a message class and gives them values, and a round trip writes the message, reads it
 * back and compares the two texts; the message list macro repeats this over the listed classes.
 * Frames and field tables written by hand then fix the wire format itself, since a round trip
 * alone would miss a mistake that reader and writer share. The other tests cover what must be
 * refused or skipped. Decoding depends on the id map, which the fixture builds before the first
 * test.
 */
#include "battle/link/NetMessage.h"

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include <boost/describe/enumerators.hpp>
#include <boost/describe/members.hpp>
#include <boost/json.hpp>
#include <boost/mp11/algorithm.hpp>
#include <gtest/gtest.h>

#include "battle/link/BattleMessages.h"
#include "battle/link/MessageCodec.h"
#include "engine/Application.h"
#include "platform/json/Json.h"

namespace Corvane {
namespace {

// ---- a filler that gives every described member a value unlike its default ----

template <class T>
struct IsVector : std::false_type {};
// These traits let Fill choose a branch at compile time. Each matches one exact template: a vector
// with its own allocator, or a std::map, would not match and would end in the branch for described
// structs.
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsMap : std::false_type {};
// Only unordered_map is recognised as a map, with its default hash, equality and allocator.
template <class K, class V>
struct IsMap<std::unordered_map<K, V>> : std::true_type {};

template <class T>
void Fill(T& v, int& seed);

// Each described enumerator overwrites the one before, so the last one stays. It differs from the
// zero that a fresh enum holds unless the last enumerator is itself zero; an enum with no
// described enumerators also gives zero.
template <class E>
E LastEnumerator() {
  E last{};
  boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>([&](auto D) { last = D.value; });
  return last;
}

// Gives a value by type and calls itself for whatever the value contains. The order of the
// branches matters: bool is also an integral type, and vector<bool> is also a vector, so both must
// be tested before the general case.
template <class T>
void Fill(T& v, int& seed) {
  // Raised on every call, so neighbouring members get different values and two swapped fields show
  // up. If the first member is an int it becomes 7; if it is a vector of ints, the vector takes
  // seed 1 and its elements become 14 and 21.
  ++seed;
  if constexpr (std::is_same_v<T, bool>) {
    v = true;
  } else if constexpr (std::is_enum_v<T>) {
    v = LastEnumerator<T>();
  } else if constexpr (std::is_integral_v<T>) {
    v = static_cast<T>(seed * 7);
  } else if constexpr (std::is_floating_point_v<T>) {
    // A quarter is exact in binary, so small values such as 1.25 come back from the JSON text
    // without rounding.
    v = static_cast<T>(seed) + 0.25f;
  } else if constexpr (std::is_same_v<T, std::string>) {
    v = "text " + std::to_string(seed);
  } else if constexpr (IsOptional<T>::value) {
    // The optional must hold a value first; an empty one would be written as absent and test
    // nothing of its content.
    v.emplace();
    Fill(*v, seed);
  } else if constexpr (std::is_same_v<T, std::vector<bool>>) {
    // The elements of vector<bool> are proxies, not bools, so the loop by reference below would
    // not compile for it.
    v = {true, false, true};
  } else if constexpr (IsVector<T>::value) {
    v.resize(2);
    for (auto& e : v) Fill(e, seed);
  } else if constexpr (IsMap<T>::value) {
    typename T::key_type key{};
    // The key is filled before it is used, so the entry does not sit at the default key. With an
    // int key and value and a fresh seed, the key is 14 and the value 21.
    Fill(key, seed);
    Fill(v[key], seed);
  } else if constexpr (std::is_same_v<T, std::shared_ptr<BBVariables>>) {
    // One variable of each kind: whole number, shared list, fraction and text, so that the map's
    // reader and writer meet them all.
    v = std::make_shared<BBVariables>();
    v->SetValue("Power", seed);
    v->SetValue("Target", platform::graph::ListRef<int32_t>(std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{3, 4})));
    v->SetValue("Ratio", 2.5);
    v->SetValue("ID", std::string("c0ffee"));
  } else if constexpr (std::is_same_v<T, boost::json::value>) {
    v = boost::json::object{{"ID", "CoinToss"}, {"CoinTossWinnerID", seed}, {"MessageIndex", seed}};
  } else if constexpr (std::is_same_v<T, boost::json::object>) {
    v = boost::json::object{{"_value", seed}};
  } else {
    // Any other type is taken as a struct with described members, filled with the same running
    // seed. Only the members of the struct itself are visited, not those of its bases, and a type
    // that is not described does not compile.
    boost::mp11::mp_for_each<boost::describe::describe_members<T, boost::describe::mod_public>>(
        [&](auto D) { Fill(v.*D.pointer, seed); });
  }
}

// Fills the members the class itself declares (every class level but the
// message base, whose "ID" and "Timestamp" are fixed by construction).
template <class C>
void FillMessage(C& m, int& seed) {
  // Unlike Fill, this asks for inherited members too, so fields declared in a shared base between
  // the message base and the class are filled as well.
  boost::mp11::mp_for_each<boost::describe::describe_members<C, boost::describe::mod_public | boost::describe::mod_inherited>>(
      [&](auto D) {
        using M = std::remove_cvref_t<decltype(m.*D.pointer)>;
        if constexpr (std::is_member_object_pointer_v<decltype(D.pointer)>) {
          // Leaves the lambda for this one member only. The time set at construction stays, and
          // RoundTrip compares it.
          if (std::string_view(D.name) == "Timestamp") return;
          // The list of nested messages gets one element of each form that the decoder takes: a
          // JSON object and a text that holds JSON. Filled in the general way, both elements would
          // have been objects.
          if constexpr (std::is_same_v<M, std::optional<std::vector<boost::json::value>>>) {
            m.*D.pointer = std::vector<boost::json::value>{
                boost::json::object{{"ID", "OnSpawn"}, {"PawnLivingID", 5}},
                boost::json::string(R"({"ID":"DebutPawn","LivingID":6})")};
          } else {
            Fill(m.*D.pointer, seed);
          }
        }
      });
}

// Serial numbers are the sender's own; everything else must come back.
void DropSerialNumbers(boost::json::value& v) {
  // Goes down through objects and arrays, since a variable map can sit at any depth. The key is
  // erased before the loop starts, so no iterator is invalidated. Numbers stored inside a text are
  // left alone.
  if (auto* o = v.if_object()) {
    o->erase("SerialNo");
    for (auto& e : *o) DropSerialNumbers(e.value());
  } else if (auto* a = v.if_array()) {
    for (auto& e : *a) DropSerialNumbers(e);
  }
}

// The map is built once for the suite and is static, so it stays in place for each test that
// decodes a frame.
class NetMessageTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { NetMessage::CreateIDMap<IClientMessage>(); }
};

// Compares the JSON of the original with the JSON of the copy, so the message classes need no
// equality operator. A field that the reader drops shows up as its default in the second text.
template <class C>
void RoundTrip(const char* name) {
  SCOPED_TRACE(name);
  C original;
  int seed = 0;
  FillMessage(original, seed);
  // Set before writing, because a new message has only a provisional negative index. The check on
  // the copy then shows that the index travelled with the text.
  original.SetMessageIndex(42);
  const std::string text = original.Serialize();
  boost::json::value written = boost::json::parse(text);
  ASSERT_EQ(written.at("ID"), boost::json::value(name));
  std::shared_ptr<C> back;
  // Messages for the client go the whole way through DeSerialize, and the cast proves that the id
  // led to the right class. Requests are not in the id map, so DeSerialize gives null for them and
  // their codec's reader is called directly.
  if constexpr (std::is_base_of_v<IClientMessage, C>) {
    std::shared_ptr<NetMessage> decoded = NetMessage::DeSerialize(std::string_view(text));
    back = std::dynamic_pointer_cast<C>(decoded);
    ASSERT_TRUE(back) << "decoded to the wrong class: " << text;
  } else {
    EXPECT_EQ(NetMessage::DeSerialize(std::string_view(text)), nullptr) << "a request is never decoded";
    back = std::make_shared<C>();
    detail::MessageCodecs()[static_cast<std::size_t>(original.ID)].read(written, *back);
    // Copied over by hand on this path, which goes around DeSerialize.
    back->SetMessageIndex(static_cast<int32_t>(written.at("MessageIndex").as_int64()));
  }
  EXPECT_EQ(back->MessageIndex(), 42);
  EXPECT_EQ(back->Timestamp, original.Timestamp);
  boost::json::value again = boost::json::parse(back->Serialize());
  // Cleaned on both sides: a variable map that is read gets a serial number of its own, so the two
  // texts would differ there even when the copy is right.
  DropSerialNumbers(written);
  DropSerialNumbers(again);
  EXPECT_EQ(again, written) << text;
}

// StartLobbyTimer cannot make the trip because its constructor throws, which the last line checks.
// It is still counted, so the total covers the whole list, and a class added to the list needs a
// new total here.
TEST_F(NetMessageTest, EveryMessageClassRoundTrips) {
  int32_t classes = 0;
#define CORVANE_ROUND_TRIP(Name)                                   \
  if constexpr (!std::is_same_v<Name, StartLobbyTimer>) {          \
    RoundTrip<Name>(#Name);                                        \
  }                                                                \
  ++classes;
  CORVANE_BATTLE_MESSAGES(CORVANE_ROUND_TRIP)
#undef CORVANE_ROUND_TRIP
  EXPECT_EQ(classes, 145);
  EXPECT_THROW(StartLobbyTimer(), std::logic_error);
}

// The readers and writers are filled by groups: none of the classes is
// missing, and each sits at its own id.
TEST_F(NetMessageTest, EveryMessageClassHasItsCodec) {
  // Starts as the number of filled codec entries and loses one for each listed class. Zero at the
  // end means that no entry is left over; an extra one would leave 1.
  int32_t classes = 0;
  for (const detail::MessageCodec& codec : detail::MessageCodecs()) classes += codec.make != nullptr;
// The entry is looked up by the class's id and its name compared with the class's own, which
// catches a codec stored at another class's place.
#define CORVANE_HAS_CODEC(Name)                                                               \
  {                                                                                           \
    const auto& codec = detail::MessageCodecs()[static_cast<std::size_t>(NetMessage::IDs::Name)]; \
    EXPECT_EQ(codec.name, #Name);                                                             \
    EXPECT_EQ(codec.isClient, (std::is_base_of_v<IClientMessage, Name>)) << #Name;            \
    EXPECT_TRUE(codec.make && codec.read && codec.write) << #Name;                            \
    --classes;                                                                                \
  }
  CORVANE_BATTLE_MESSAGES(CORVANE_HAS_CODEC)
#undef CORVANE_HAS_CODEC
  EXPECT_EQ(classes, 0) << "every entry belongs to a listed class";
}

TEST_F(NetMessageTest, IdMapHoldsExactlyTheClientMessages) {
  EXPECT_EQ(NetMessage::IdMapCount(), 119);  // 118 server to client, and UserTimeoutRequest
  NetMessage::CreateIDMap<IClientMessage>();
  // A second build, even for the requests' base class, must neither add entries nor replace the
  // map.
  NetMessage::CreateIDMap<IServerMessage>();
  EXPECT_EQ(NetMessage::IdMapCount(), 119) << "building the map again changes nothing";
  const char* neverDecoded[] = {
      // ids without a class in the client
      "RestartRejoin", "PlayMoonlightEffects", "DisplayArenaMessage", "FinishDefense", "Countdown", "PreSpellCast",
      "ShadowstrikePawn", "TrampleAnimation", "ArmorPawn", "DauntlessPawn", "EndMatch", "RequestEnableOrDisableTrick",
      "PawnSpawnComplete", "DebutGraphComplete", "QueryState", "ClearNotesControl", "EnableActionControl",
      "NoteControl", "VoiceControl", "AddToDeckControl", "ClearDeckControl", "AdjustPlayerControl",
      "AdjustBBVarControl", "AddToSeedControl", "ForceWayriderPowerControl", "QueryStateControl", "Progress",
      "AddGraphCompleteTask", "SubgraphMessage",
      // the server-side record
      "EventTracker",
      // requests the client sends
      "JoinGame", "ReJoinGame", "StartLobbyTimer", "LeftMatch", "QuitMatch", "DeclinedToRejoinMatch",
      "PlaySpellRequest", "PlayCreatureRequest", "PlayArtifactRequest", "PlayWayriderAuraRequest", "MoveToNextState",
      "ToggleAttacker", "ActivateArtifact", "RequestEmote", "DefendAttacker", "UserTargetResponse", "RequestPlayTrick",
      "MulliganInput", "FinalizeMulligan", "ReadyToStart", "SendInspect", "SendInspectDismiss", "RequestProceed",
      "RequestSkip", "HardCrashDedi"};
  // Of the 174 ids 119 can be decoded, so 55 names must stand above: 29 without a class,
  // EventTracker, and 25 requests.
  EXPECT_EQ(std::size(neverDecoded), 174u - 119u);
  for (const char* name : neverDecoded) {
    SCOPED_TRACE(name);
    auto id = NetMessage::IdFromName(name);
    ASSERT_TRUE(id);
    EXPECT_FALSE(NetMessage::IdMapHas(*id));
    // A known name that is not in the map gives null and no error. An unknown name is a different
    // case and throws, as the test of bad frames shows.
    EXPECT_EQ(NetMessage::DeSerialize(std::string_view(std::string(R"({"ID":")") + name + R"(","MessageIndex":3})")),
              nullptr);
  }
  // The one request that is also decoded, because it travels in both directions.
  EXPECT_TRUE(NetMessage::IdMapHas(NetMessage::IDs::UserTimeoutRequest));
}

// Hand-written frames as the server sends them.
TEST_F(NetMessageTest, FramesDecodeToTheirFields) {
  // The checks cast by reference, so a frame decoded to the wrong class throws and fails the test
  // instead of passing a null along.
  struct Case {
    const char* name;
    const char* frame;
    std::function<void(const NetMessage&)> check;
  };
  // A frame may name its message by text or by number: 82 and "SpawnPawn" lead to the same class.
  const Case cases[] = {
      {"id by name", R"({"ID":"SpawnPawn","Timestamp":1700000000123,"MessageIndex":17,"Definition":"d1","Health":2,
          "MaxHealth":3,"Power":4,"LivingID":31,"PlayerLivingID":1,"FieldIndex":2,"CardLivingID":null,
          "IsPerformingUndead":false,"graphIds":["g1","g2"],"TurnSpawned":5,
          "BBVariables":{"VariablesMap":{"Power":3,"KeyWords":[],"Ratio":0.5},"SerialNo":12,"KeyDescription":"KeyWords, Power"}})",
       [](const NetMessage& m) {
         const auto& p = dynamic_cast<const SpawnPawn&>(m);
         EXPECT_EQ(p.Timestamp, 1700000000123);
         EXPECT_EQ(p.MessageIndex(), 17);
         EXPECT_EQ(p.Subject(), 31);
         EXPECT_EQ(p.graphIds, (std::vector<std::string>{"g1", "g2"}));
         EXPECT_FALSE(p.CardLivingID);
         ASSERT_TRUE(p.BBVariables);
         // any_cast accepts only the exact stored type, so these two lines fix that a whole JSON
         // number is kept as int64_t and one with a fraction as double.
         EXPECT_TRUE(std::any_cast<int64_t>(p.BBVariables->VariablesMap.find("Power")));
         EXPECT_TRUE(std::any_cast<double>(p.BBVariables->VariablesMap.find("Ratio")));
         EXPECT_NE(p.BBVariables->SerialNo(), 12) << "a map read keeps its own serial number";
         // The description is made from the keys that were read and not taken from the frame,
         // whose text leaves out "Ratio".
         EXPECT_EQ(p.BBVariables->KeyDescription(), "KeyWords, Power, Ratio");
       }},
      {"id by number", R"({"ID":82,"LivingID":9,"MessageIndex":4})",
       [](const NetMessage& m) { EXPECT_EQ(dynamic_cast<const SpawnPawn&>(m).LivingID, 9); }},
      {"unknown members ignored", R"({"ID":"CoinToss","CoinTossWinnerID":7,"Shiny":true,"MessageIndex":1})",
       [](const NetMessage& m) { EXPECT_EQ(dynamic_cast<const CoinToss&>(m).CoinTossWinnerID, 7); }},
      {"no index keeps a provisional one", R"({"ID":"OutOfActions"})",
       [](const NetMessage& m) { EXPECT_LT(m.MessageIndex(), 0); }},
      {"locations by name", R"({"ID":"MoveCard","LivingID":3,"MoveFrom":"Deck","MoveTo":"Hand","CardIndex":null})",
       [](const NetMessage& m) {
         const auto& c = dynamic_cast<const MoveCard&>(m);
         EXPECT_EQ(c.MoveFrom, SharedConstants::CardLocation::Deck);
         EXPECT_EQ(c.MoveTo, SharedConstants::CardLocation::Hand);
         EXPECT_FALSE(c.CardIndex);
       }},
      {"integer-keyed map and lower-case names",
       R"({"ID":"BeginDefense","PhaseStep":3,"AttackingPawns":[11,12],"DefendPawnDict":{"21":[11],"22":[]}})",
       [](const NetMessage& m) {
         const auto& d = dynamic_cast<const BeginDefense&>(m);
         // JSON keys are always text, so "21" has to become the number 21. Defender 22 keeps its
         // entry although its list is empty.
         EXPECT_EQ(d.DefendPawnDict.at(21), (std::vector<int32_t>{11}));
         EXPECT_TRUE(d.DefendPawnDict.at(22).empty());
       }},
      {"EndDefense keeps its lower-case d", R"({"ID":"EndDefense","PlayerLivingId":2,"DefensivePawns":[5]})",
       [](const NetMessage& m) { EXPECT_EQ(dynamic_cast<const EndDefense&>(m).PlayerLivingId, 2); }},
      {"flag enums take any combination", R"({"ID":"AssignLocalPlayer","PlayerLivingID":1,"DeckColor":10,"MulliganType":6,
          "GameId":"0f8fad5b-d9cb-469f-a165-70867728950e"})",
       [](const NetMessage& m) {
         const auto& a = dynamic_cast<const AssignLocalPlayer&>(m);
         // 10 need not be a named colour: the number is kept as sent, since a flag value may
         // combine several bits.
         EXPECT_EQ(static_cast<int32_t>(a.DeckColor), 10);
         EXPECT_EQ(a.MulliganType, SharedConstants::MulliganType::RejectNGetNRandomCards);
       }},
      {"stat buffs", R"({"ID":"UpdatePawn","LivingID":4,"StatBuffs":[{"Power":2,"Health":-1,"Timer":3,"TimerTickType":3,
          "TimerTickTiming":1,"IsPermanent":true,"IsUnique":false,"Source":12,"RemoveWithSourceDeath":true}]})",
       [](const NetMessage& m) {
         const auto& u = dynamic_cast<const UpdatePawn&>(m);
         ASSERT_EQ(u.StatBuffs.size(), 1u);
         EXPECT_EQ(u.StatBuffs[0].Health, -1);
         EXPECT_EQ(u.StatBuffs[0].TimerTickTiming, SharedConstants::TurnBoundary::End);
       }},
      {"stat buffs read as constructed", R"({"ID":"UpdatePawn","StatBuffs":[{"Power":1,"Timer":0}]})",
       [](const NetMessage& m) {
         const auto& b = dynamic_cast<const UpdatePawn&>(m).StatBuffs.at(0);
         EXPECT_EQ(b.Timer, -1) << "a timer of 0 means none";
         EXPECT_EQ(static_cast<int32_t>(b.TimerTickType), 3) << "no tick type: both sides";
         EXPECT_EQ(b.Source, 0);
       }},
      {"graph message with nested objects and texts",
       R"({"ID":"PlayClientGraph","LivingID":8,"GraphTrigger":"OnSpellCastBehaviour","SerializedTaskMessages":[
          {"ID":"SendNodeMessage","OwnerLivingId":8,"GraphId":"g","NodeIndex":2,"Results":[true,false]},
          "{\"ID\":\"SendTaskMessage\",\"TaskId\":\"t\",\"Message\":{\"ID\":\"CoinToss\"}}",
          {"ID":"Countdown"}, "not json", 7]})",
       [](const NetMessage& m) {
         const auto& g = dynamic_cast<const PlayClientGraph&>(m);
         auto nested = g.DecodeSerializedTaskMessages();
         // Of the five elements the object and the JSON text survive, in their order. "Countdown"
         // has no class, "not json" does not parse, and 7 is neither an object nor a text.
         ASSERT_EQ(nested.size(), 2u) << "undecodable elements are skipped";
         EXPECT_EQ(dynamic_cast<const SendNodeMessage&>(*nested[0]).Results, (std::vector<bool>{true, false}));
         const auto& task = dynamic_cast<const SendTaskMessage&>(*nested[1]);
         EXPECT_EQ(task.TaskId, "t");
         // The inner message stays plain JSON inside the task message until it is decoded by a
         // call of its own.
         ASSERT_TRUE(NetMessage::DeSerialize(task.Message));
       }},
      {"graph message without nested messages", R"({"ID":"DebutPawn","LivingID":1,"SerializedTaskMessages":null})",
       [](const NetMessage& m) {
         EXPECT_TRUE(dynamic_cast<const GraphMessage&>(m).DecodeSerializedTaskMessages().empty());
       }},
      {"the largest stream index", R"({"ID":"OutOfActions","MessageIndex":2147483646})",
       [](const NetMessage& m) { EXPECT_EQ(m.MessageIndex(), 2147483646); }},
      {"both directions", R"({"ID":"UserTimeoutRequest","MessageIndex":2})",
       [](const NetMessage& m) { EXPECT_NE(dynamic_cast<const IUserInputTimeout*>(&m), nullptr); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::shared_ptr<NetMessage> m = NetMessage::DeSerialize(std::string_view(c.frame));
    ASSERT_TRUE(m);
    c.check(*m);
  }
}

// Texts the server may send as null read as absent, and the requests write
// an unset text as null: a null text never costs the whole message.
TEST_F(NetMessageTest, NullTextsReadAsAbsentAndUnsetOnesWriteAsNull) {
  using Text = std::optional<std::string>;
  // The expected value is itself optional, so a null or missing text is told apart from an empty
  // one, which must come back as "".
  struct Case {
    const char* frame;
    std::function<Text(const NetMessage&)> text;
    Text expected;
  };
  const auto voKey = [](const NetMessage& m) { return dynamic_cast<const DisplayMessage&>(m).VOKey; };
  const auto inspected = [](const NetMessage& m) { return dynamic_cast<const ReceiveInspect&>(m).CardGuid; };
  const auto dismissed = [](const NetMessage& m) { return dynamic_cast<const ReceiveInspectDismiss&>(m).CardGuid; };
  const auto source = [](const NetMessage& m) { return dynamic_cast<const CopyGraphFromBundle&>(m).GUIDToCopyFrom; };
  const Case cases[] = {
      {R"({"ID":"DisplayMessage","MessageKey":"k","UseVFX":true,"VOKey":null})", voKey, std::nullopt},
      {R"({"ID":"DisplayMessage","MessageKey":"k","UseVFX":true})", voKey, std::nullopt},
      {R"({"ID":"DisplayMessage","MessageKey":"k","VOKey":""})", voKey, ""},
      {R"({"ID":"DisplayMessage","MessageKey":"k","VOKey":"Play_Banner"})", voKey, "Play_Banner"},
      {R"({"ID":"ReceiveInspect","LivingId":4,"CardGuid":null})", inspected, std::nullopt},
      {R"({"ID":"ReceiveInspect","LivingId":4,"CardGuid":"c-1"})", inspected, "c-1"},
      {R"({"ID":"ReceiveInspectDismiss","LivingId":4,"CardGuid":null})", dismissed, std::nullopt},
      {R"({"ID":"CopyGraphFromBundle","GUIDToCopyFrom":null,"TargetLivingId":3})", source, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    std::shared_ptr<NetMessage> m = NetMessage::DeSerialize(std::string_view(c.frame));
    ASSERT_TRUE(m);
    EXPECT_EQ(c.text(*m), c.expected);
  }

  SendInspect inspect;
  SendInspectDismiss dismiss;
  EXPECT_TRUE(boost::json::parse(inspect.Serialize()).at("CardGuid").is_null()) << "no card: null, not \"\"";
  EXPECT_TRUE(boost::json::parse(dismiss.Serialize()).at("CardGuid").is_null());
  dismiss.CardGuid = "c-2";
  EXPECT_EQ(boost::json::parse(dismiss.Serialize()).at("CardGuid"), boost::json::value("c-2"));
}

// Each construction from plain values sets the fields it names, as written
// on the wire; the fields it does not name keep their defaults.
TEST_F(NetMessageTest, ValueConstructionsFillTheirFields) {
  using boost::json::array;
  using boost::json::object;
  using Loc = SharedConstants::CardLocation;
  // The same object serves as constructor argument and as expected value further down, so both
  // sides carry the same timestamp and provisional index. A second CoinToss would have an index of
  // its own.
  CoinToss nested(3);
  GameHistoryEvent entry;
  entry.UIPrefab = "PlayerTurnBegin";
  entry.OriginPlayerLivingId = 2;
  struct Case {
    std::shared_ptr<NetMessage> message;
    object fields;
  };
  // Some constructors set more than they are given, and the tables record it: MoveMultipleCards
  // counts its three ids into TotalCards, PlayCardRejected sets IsDisabled, and
  // RemoveGraphFromObject wraps its single graph id in a list. An argument passed as nullopt is
  // written as null and not left out.
  const Case cases[] = {
      {std::make_shared<CoinToss>(7), {{"CoinTossWinnerID", 7}}},
      {std::make_shared<StartBattleMessage>(true, 4), {{"HasInitialScenario", true}, {"StartingTurn", 4}}},
      {std::make_shared<RejoinPlayerInfo>("Ann", "wr-1", "wr-2"),
       {{"DisplayName", "Ann"}, {"WRId", "wr-1"}, {"RemoteWRId", "wr-2"}}},
      {std::make_shared<DediError>("errKey", "why", true),
       {{"ErrorMessage", "errKey"}, {"ReasonMessage", "why"}, {"HardCrashTheDedi", true}}},
      {std::make_shared<EventTracker>(5, SharedConstants::QuestGoal::WRGainMana, object{{"amount", 2}}),
       {{"PlayerLivingID", 5}, {"QuestGoal", "WRGainMana"}, {"Parameters", object{{"amount", 2}}}}},
      {std::make_shared<HardCrashDedi>("errKey"), {{"Error", "errKey"}}},
      {std::make_shared<BeginMainPhase>(9), {{"PhaseStep", 9}}},
      {std::make_shared<AddTurnTimer>(2.5f), {{"TimeToAdd", 2.5}}},
      {std::make_shared<UpdateTurnTimer>(30.0f, 5.5f, 6),
       {{"TurnTimerLength", 30.0}, {"UrgentTime", 5.5}, {"GlobalTurn", 6}}},
      {std::make_shared<DefendAttacker>(11, 12), {{"AttackerID", 11}, {"DefenderID", 12}}},
      {std::make_shared<ShowAttacker>(13, true, false, true),
       {{"PawnLivingID", 13},
        {"IsAttacking", true},
        {"UpdateForOwner", false},
        {"ForceAttackPosition", true}}},
      {std::make_shared<DrawBlockerReticle>(14, 15), {{"AttackerLivingID", 14}, {"DefenderLivingID", 15}}},
      {std::make_shared<PawnDefenseRejected>(16, 17), {{"DefenderLivingID", 16}, {"AttackerLivingID", 17}}},
      {std::make_shared<CleanupMulligan>(SharedConstants::MulliganType::PickFrom3Containers,
                                         std::vector<int32_t>{1, 2}, true),
       {{"MulliganType", 5}, {"CardsChosen", array{1, 2}}, {"IsEndGame", true}}},
      {std::make_shared<RequestUserChoiceDiscard>(std::vector<int32_t>{21, 22}, 2, 1, 12.5f),
       {{"Target", array{21, 22}}, {"PlayerLivingID", 2}, {"NumTargets", 1}, {"UserRequestTimeout", 12.5}}},
      {std::make_shared<DisplayMessage>("key", true, 1.5f, false, true, false, "vo"),
       {{"MessageKey", "key"},
        {"UseVFX", true},
        {"WaitTime", 1.5},
        {"WaitTillDone", false},
        {"WaitForOtherMessages", true},
        {"UseSwirl", false},
        {"VOKey", "vo"}}},
      {std::make_shared<DisplayMessage>("key", false, 0.0f, true, false, true, std::nullopt),
       {{"WaitTillDone", true}, {"UseSwirl", true}, {"VOKey", nullptr}}},
      {std::make_shared<SendGameHistory>(std::vector<GameHistoryEvent>{entry}),
       {{"GameHistoryEvents", array{object{{"UIPrefab", "PlayerTurnBegin"},
                                           {"RawData", object{}},
                                           {"StringData", object{}},
                                           {"OriginPlayerLivingId", 2}}}}}},
      {std::make_shared<MoveMultipleCards>(std::vector<int32_t>{31, 32, 33}, 2, Loc::Deck, Loc::Board, 0.5f),
       {{"CardLivingIDs", array{31, 32, 33}},
        {"PlayerLivingID", 2},
        {"MoveFrom", "Deck"},
        {"MoveTo", "Board"},
        {"ShowAt", nullptr},
        {"TotalCards", 3},
        {"WaitDuration", 0.5}}},
      {std::make_shared<AddUnboundGraph>(41, "g-1", "Shield", "OnTurnEnd"),
       {{"TargetLivingID", 41},
        {"GraphId", "g-1"},
        {"UnboundGraphName", "Shield"},
        {"GraphTrigger", "OnTurnEnd"}}},
      {std::make_shared<RemoveGraphFromObject>(42, "g-2", true),
       {{"LivingId", 42}, {"GraphIdsToRemove", array{"g-2"}}, {"PerformImmediately", true}}},
      {std::make_shared<SendTaskMessage>("t-1", "g-3", 43, nested, 2),
       {{"TaskId", "t-1"},
        {"GraphId", "g-3"},
        {"OwnerLivingId", 43},
        {"RunCount", 2},
        {"Message", nested.ToJsonObject()}}},
      {std::make_shared<PlayCardRejected>(44, 3, 1),
       {{"LivingID", 44}, {"IsDisabled", true}, {"StandardMana", 3}, {"TemporaryMana", 1}}},
      {std::make_shared<UserTargetResponse>(std::vector<int32_t>{45}), {{"Targets", array{45}}}},
      {std::make_shared<ActivateArtifact>(46, 47), {{"TargetLivingID", 46}, {"ArtifactLivingID", 47}}},
      {std::make_shared<ActivateArtifact>(std::nullopt, 47),
       {{"TargetLivingID", nullptr}, {"ArtifactLivingID", 47}}},
      {std::make_shared<RequestEmote>(3), {{"EmoteIndex", 3}}},
      {std::make_shared<EmoteRequested>(4), {{"EmoteIndex", 4}}},
      {std::make_shared<SendInspect>(48, std::nullopt), {{"LivingId", 48}, {"CardGuid", nullptr}}},
      {std::make_shared<ReceiveInspect>(49, "c-1"), {{"LivingId", 49}, {"CardGuid", "c-1"}}},
      {std::make_shared<SendInspectDismiss>(50, "c-2"), {{"LivingId", 50}, {"CardGuid", "c-2"}}},
      {std::make_shared<ReceiveInspectDismiss>(51, std::nullopt), {{"LivingId", 51}, {"CardGuid", nullptr}}},
  };
  for (const Case& c : cases) {
    const boost::json::value written = boost::json::parse(c.message->Serialize());
    SCOPED_TRACE(boost::json::serialize(written));
    EXPECT_LT(c.message->MessageIndex(), 0) << "a new message has a provisional index";
    // Only the listed fields are compared; others in the message are ignored. A listed field that
    // was not written makes at() throw, which fails the test too.
    for (const auto& [name, value] : c.fields) EXPECT_EQ(written.at(name), value) << name;
  }
}

TEST_F(NetMessageTest, BadFramesFailWithAnError) {
  // Each frame breaks one rule: not an object, no ID, an unknown ID, a field of the wrong type, an
  // index out of range or an unknown location. 174 and -1 lie just outside the valid ids 0 to 173.
  // The index 2147483647 still fits in 32 bits but is refused, while 2147483646 is accepted in the
  // test of good frames.
  const char* frames[] = {"not json", "[1,2]", R"({"Health":3})", R"({"ID":"NoSuchMessage"})", R"({"ID":174})",
                          R"({"ID":-1})", R"({"ID":true})", R"({"ID":"CoinToss","CoinTossWinnerID":"seven"})",
                          R"({"ID":"CoinToss","MessageIndex":"3"})", R"({"ID":"CoinToss","MessageIndex":3000000000})",
                          R"({"ID":"CoinToss","MessageIndex":2147483647})", R"({"ID":"CoinToss","MessageIndex":-2147483649})",
                          R"({"ID":"MoveCard","MoveTo":"Nowhere"})"};
  for (const char* frame : frames) {
    SCOPED_TRACE(frame);
    // All of them must end in the same exception type, so that a caller needs only one handler for
    // a bad frame.
    EXPECT_THROW(NetMessage::DeSerialize(std::string_view(frame)), NetMessageDecodeError);
  }
}

TEST_F(NetMessageTest, FramesPastTheLimitsAreRefused) {
  std::string deep = R"({"ID":"SendTaskMessage","Message":)";
  // Seventy arrays inside each other, closed properly: the text is valid JSON, so only its depth
  // can be the reason for the refusal.
  for (int i = 0; i < 70; ++i) deep += "[";
  for (int i = 0; i < 70; ++i) deep += "]";
  deep += "}";
  EXPECT_THROW(NetMessage::DeSerialize(std::string_view(deep)), NetMessageDecodeError);
  // The key alone has 4194304 characters, which the rest of the frame takes past 4 MiB. Otherwise
  // it is an ordinary message, so its size must be what is refused.
  std::string big = R"({"ID":"DisplayMessage","MessageKey":")" + std::string(4 * 1024 * 1024, 'x') + R"("})";
  EXPECT_THROW(NetMessage::DeSerialize(std::string_view(big)), NetMessageDecodeError);

  // Graph messages nested deeper than eight levels: the deepest are skipped.
  std::function<boost::json::value(int)> nest = [&](int level) -> boost::json::value {
    // Builds a chain of twelve graph messages, each holding the next, which is longer than the
    // decoder will follow.
    boost::json::object o{{"ID", "OnSpawn"}, {"PawnLivingID", level}};
    if (level < 12) o["SerializedTaskMessages"] = boost::json::array{nest(level + 1)};
    return o;
  };
  auto outer = NetMessage::DeSerialize(nest(1));
  // The outer message is level 1. Each pass hands its level to the decoder and steps to the
  // message inside. At level 8 the decoder returns an empty list although the data holds a ninth
  // message, so the loop stops with 8.
  int32_t depth = 1;
  std::shared_ptr<NetMessage> current = outer;
  while (auto* graph = dynamic_cast<GraphMessage*>(current.get())) {
    auto nested = graph->DecodeSerializedTaskMessages(depth);
    if (nested.empty()) break;
    current = nested[0];
    ++depth;
  }
  EXPECT_EQ(depth, 8);
}

TEST_F(NetMessageTest, IndicesAndWireForms) {
  CoinToss a;
  CoinToss b;
  EXPECT_LT(a.MessageIndex(), 0);
  // Holds only because nothing else makes a message between the two constructions: the counter is
  // shared, and each new message takes the next lower number.
  EXPECT_EQ(b.MessageIndex(), a.MessageIndex() - 1) << "provisional indices count down";
  a.SetMessageIndex(5);
  // The first real index stays: setting 9 after 5 changes nothing. Only a provisional index can be
  // replaced, as b shows next.
  a.SetMessageIndex(9);
  EXPECT_EQ(a.MessageIndex(), 5);
  b.SetMessageIndex(9);
  EXPECT_EQ(b.MessageIndex(), 9);
  // The tolerance allows for a slow run between the construction and this check.
  EXPECT_NEAR(static_cast<double>(a.Timestamp), static_cast<double>(NetMessage::Now()), 5000.0);

  // Card locations are written by name, and one that is not set as null. The match end reason
  // below is written as a number, so the form belongs to the field and not to enums in general.
  MoveCard move;
  move.MoveTo = SharedConstants::CardLocation::Hand;
  boost::json::value moveJson = boost::json::parse(move.Serialize());
  EXPECT_EQ(moveJson.at("MoveTo"), boost::json::value("Hand"));
  EXPECT_TRUE(moveJson.at("MoveFrom").is_null());
  GameOver over;
  over.Reason = SharedConstants::MatchEndReason::Quit;
  EXPECT_EQ(boost::json::parse(over.Serialize()).at("Reason"), boost::json::value(3));

  // Must come before the request is made, since AppVersion is put together during construction.
  JoinGame::SetFullBuildVersion("b42");
  JoinGame join;
  EXPECT_EQ(join.AppVersion, "b42 " + engine::Application::version() + " " +
                                 std::string(engine::PlatformName(engine::Application::platform())));
  // The build version is static and outlives this test, so "b42" is taken out again. The request
  // made above keeps the text it already has.
  JoinGame::SetFullBuildVersion("");
  boost::json::value joinJson = boost::json::parse(join.Serialize());
  EXPECT_EQ(joinJson.at("LastMessageReceived"), boost::json::value(-1));
  EXPECT_EQ(joinJson.at("FromPlayerView"), boost::json::value(-1));
  EXPECT_LT(joinJson.at("MessageIndex").as_int64(), 0);

  BBVariables map;
  // Set in the order Power, KeyWords, but described as "KeyWords, Power": the description does not
  // follow the order of insertion.
  map.SetValue("Power", 3);
  map.SetValue("KeyWords", platform::graph::ListRef<int32_t>(std::make_shared<std::vector<int32_t>>()));
  boost::json::value mapJson = platform::json::ToValue(map);
  EXPECT_EQ(mapJson.at("KeyDescription"), boost::json::value("KeyWords, Power"));
  EXPECT_EQ(mapJson.at("SerialNo"), boost::json::value(map.SerialNo()));

  SendBlackboard sb;
  EXPECT_TRUE(boost::json::parse(sb.Serialize()).at("FlagMessage").is_null());
  // The known keys come first in their fixed order, whatever order they arrive in, and a key the
  // sort does not know goes to the end, so "x" moves from first to last.
  std::vector<std::string> keys = {"x", "DestroyMessages", "OnCombatMessages"};
  SendBlackboard::SortMessageKeys(keys);
  EXPECT_EQ(keys, (std::vector<std::string>{"OnCombatMessages", "DestroyMessages", "x"}));
}

}  // namespace
}  // namespace Corvane
