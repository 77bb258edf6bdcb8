/*
 * Turns JSON text into NetMessage objects and back, and checks what must hold on the way: field
 * values, lifetimes, refusals, indices and times. The fixture first builds the static id map that
 * decoding looks classes up in, and the tests then pass literal frames to NetMessage::DeSerialize.
 * A result comes back in one of three ways: a message, null for a known id that has no class in
 * the map, or a thrown NetMessageDecodeError. Checks reach the concrete type through dynamic_cast,
 * mostly to a reference, so a wrong class throws std::bad_cast and fails the test. The lifetime
 * tests drop the frame and the message before they read what was taken from them, so the order of
 * their statements matters.
 */
#include "battle/protocol/NetMessage.h"

#include <any>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include "battle/protocol/BattleMessages.h"
#include "engine/Application.h"
#include "platform/json/Json.h"

namespace Corvane {
namespace {

class NetMessageTest : public ::testing::Test {
 protected:
  // GoogleTest runs this once, before the first test of the suite. The map is static state of
  // NetMessage, so one build serves the whole suite, and a test can be run alone without building
  // it itself.
  static void SetUpTestSuite() { NetMessage::CreateIDMap<IClientMessage>(); }
};

// The classes of the message list that the client decodes (the messages the
// server sends, and UserTimeoutRequest).
constexpr int32_t ClientDecodedClasses() {
// Each name in the list expands to a term of 1 or 0, so the function body becomes "0 +(1) +(0)
// ..." and folds to a constant. Classes are counted by their base, so a message added to the list
// changes the expected count without an edit here.
#define CORVANE_COUNT_CLIENT(Name) +(std::is_base_of_v<IClientMessage, Name> ? 1 : 0)
  return 0 CORVANE_BATTLE_MESSAGES(CORVANE_COUNT_CLIENT);
#undef CORVANE_COUNT_CLIENT
}

TEST_F(NetMessageTest, IdMapHoldsExactlyTheClientMessages) {
  // The second and third calls below must leave the count alone. The call with IServerMessage
  // matters most: if it added or replaced entries, requests that the client only sends would
  // become decodable.
  EXPECT_EQ(NetMessage::IdMapCount(), ClientDecodedClasses());
  NetMessage::CreateIDMap<IClientMessage>();
  NetMessage::CreateIDMap<IServerMessage>();
  EXPECT_EQ(NetMessage::IdMapCount(), ClientDecodedClasses()) << "building the map again changes nothing";
  // Together with the decodable classes, these names have to account for the whole id range. A new
  // id therefore needs either a class derived from IClientMessage or an entry here, or the size
  // check below fails.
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
  EXPECT_EQ(static_cast<int32_t>(std::size(neverDecoded)), NetMessage::IdCount - ClientDecodedClasses());
  for (const char* name : neverDecoded) {
    SCOPED_TRACE(name);
    auto id = NetMessage::IdFromName(name);
    // This has to be an ASSERT, since the id is dereferenced on the next line. It also catches a
    // misspelt name in the list above, which would otherwise look like an id with no class.
    ASSERT_TRUE(id);
    EXPECT_FALSE(NetMessage::IdMapHas(*id));
    // A known id without a class gives null and does not throw, so a caller can pass over such a
    // message. A name that is no id at all throws instead, as BadFramesFailWithAnError shows with
    // "NoSuchMessage".
    EXPECT_EQ(NetMessage::DeSerialize(std::string_view(std::string(R"({"ID":")") + name + R"(","MessageIndex":3})")),
              nullptr);
  }
  // This message is a request, yet it is also decoded, so it must be in the map although its
  // fellow requests above are not.
  EXPECT_TRUE(NetMessage::IdMapHas(NetMessage::IDs::UserTimeoutRequest));
}

// Hand-written frames as the server sends them.
TEST_F(NetMessageTest, FramesDecodeToTheirFields) {
  struct Case {
    const char* name;
    const char* frame;
    // The check is given the base class and casts down by itself. An ASSERT inside it returns from
    // the lambda only, so the loop goes on to the next case.
    std::function<void(const NetMessage&)> check;
  };
  const Case cases[] = {
      {"id by name", R"({"ID":"SpawnPawn","Timestamp":1700000000123,"MessageIndex":17,"Definition":"d1","Health":2,
          "MaxHealth":3,"Power":4,"LivingID":31,"PlayerLivingID":1,"FieldIndex":2,"CardLivingID":null,
          "IsPerformingUndead":false,"graphIds":["g1","g2"],"TurnSpawned":5,
          "BBVariables":{"VariablesMap":{"Power":3,"KeyWords":[],"Ratio":0.5},"SerialNo":12,"KeyDescription":"KeyWords, Power"}})",
       [](const NetMessage& m) {
         const auto& p = dynamic_cast<const SpawnPawn&>(m);
         EXPECT_EQ(p.Timestamp, 1700000000123);
         EXPECT_EQ(p.MessageIndex(), 17);
         // The frame carries both LivingID 31 and PlayerLivingID 1; the subject is the pawn, not
         // its player.
         EXPECT_EQ(p.Subject(), 31);
         EXPECT_EQ(p.graphIds, (std::vector<std::string>{"g1", "g2"}));
         EXPECT_FALSE(p.CardLivingID);
         ASSERT_TRUE(p.BBVariables);
         const VariableValue* power = p.BBVariables->VariablesMap.find("Power");
         const VariableValue* ratio = p.BBVariables->VariablesMap.find("Ratio");
         // The JSON number's own form picks the stored type: 3 is held as int64_t and 0.5 as
         // double. Code that reads a variable with get_if must ask for the matching one.
         EXPECT_TRUE(power && power->get_if<int64_t>());
         EXPECT_TRUE(ratio && ratio->get_if<double>());
         EXPECT_NE(p.BBVariables->SerialNo(), 12) << "a map read keeps its own serial number";
         // The description is worked out from the keys and not taken from the frame. The frame
         // says "KeyWords, Power" and omits Ratio, while the map holds Power, KeyWords and Ratio
         // and lists them in alphabetical order.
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
         // JSON object keys are texts, so "21" has to be converted to the integer 21. The empty
         // list under "22" must stay as an entry, because at() throws for a missing key.
         EXPECT_EQ(d.DefendPawnDict.at(21), (std::vector<int32_t>{11}));
         EXPECT_TRUE(d.DefendPawnDict.at(22).empty());
       }},
      {"EndDefense keeps its lower-case d", R"({"ID":"EndDefense","PlayerLivingId":2,"DefensivePawns":[5]})",
       [](const NetMessage& m) { EXPECT_EQ(dynamic_cast<const EndDefense&>(m).PlayerLivingId, 2); }},
      {"flag enums take any combination", R"({"ID":"AssignLocalPlayer","PlayerLivingID":1,"DeckColor":10,"MulliganType":6,
          "GameId":"0f8fad5b-d9cb-469f-a165-70867728950e"})",
       [](const NetMessage& m) {
         const auto& a = dynamic_cast<const AssignLocalPlayer&>(m);
         // The value 10 is 8 + 2, two bits at once, and must come through unchanged and not be
         // refused for lacking a single name.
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
         // Five elements go in and two come out. The object and the text holding JSON both decode;
         // Countdown is an id without a class, "not json" does not parse, and 7 is neither an
         // object nor a text. The survivors keep their order, which the indices below rely on.
         auto nested = g.DecodeSerializedTaskMessages();
         ASSERT_EQ(nested.size(), 2u) << "undecodable elements are skipped";
         EXPECT_EQ(dynamic_cast<const SendNodeMessage&>(*nested[0]).Results, (std::vector<bool>{true, false}));
         const auto& task = dynamic_cast<const SendTaskMessage&>(*nested[1]);
         EXPECT_EQ(task.TaskId, "t");
         // The Message member of a task stays undecoded JSON inside the decoded task. Whoever
         // needs the inner message has to call DeSerialize on it as a further step.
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
    // Every frame in the table must yield a message, so null ends the whole test here, before the
    // dereference.
    ASSERT_TRUE(m);
    c.check(*m);
  }
}

// A decoded message keeps its untyped parts (nested frames, the variable
// map's lists) in storage of its own: they outlive the frame's text, and
// copies taken from them (and the variable map) outlive the message and can
// still grow.
TEST_F(NetMessageTest, UntypedPartsOutliveTheFrameAndTheMessage) {
  auto frame = std::make_unique<std::string>(
      R"({"ID":"PlayClientGraph","LivingID":8,"BBVariables":{"VariablesMap":{"Target":[11,12],)"
      R"("KeyWords":[{"KeyWord":3,"Timer":-1}]}},"SerializedTaskMessages":[)"
      R"({"ID":"SendTaskMessage","TaskId":"a task id longer than any small text","Message":{"ID":"CoinToss"}}]})");
  std::shared_ptr<NetMessage> message = NetMessage::DeSerialize(std::string_view(*frame));
  // Assigning the same length writes over the existing buffer, so anything still pointing into the
  // text would now read x's. The reset that follows frees the buffer as well, which lets a memory
  // checker report a late read.
  frame->assign(frame->size(), 'x');
  frame.reset();
  ASSERT_TRUE(message);
  auto& graph = dynamic_cast<PlayClientGraph&>(*message);
  ASSERT_TRUE(graph.SerializedTaskMessages && graph.BBVariables);
  // Everything needed later is taken here, before message.reset(). The reference graph points into
  // the message and must not be used after that. The JSON value is a copy, while the variable map
  // is shared by pointer.
  boost::json::value nested = graph.SerializedTaskMessages->at(0);
  std::shared_ptr<BBVariables> variables = graph.BBVariables;
  std::vector<std::shared_ptr<NetMessage>> decoded = graph.DecodeSerializedTaskMessages();
  message.reset();

  // Adding a member makes the copied object allocate. That works only if the copy's memory does
  // not belong to the message that has just been destroyed.
  nested.as_object()["Extra"] = boost::json::array{1, 2, 3};
  EXPECT_EQ(nested.at("TaskId").as_string(), "a task id longer than any small text");
  EXPECT_EQ(nested.at("Message").at("ID").as_string(), "CoinToss");
  EXPECT_EQ(nested.at("Extra").as_array().size(), 3u);
  auto targets = variables->GetValue<platform::graph::ListRef<int32_t>>("Target");
  ASSERT_TRUE(targets);
  EXPECT_EQ(*targets, (std::vector<int32_t>{11, 12}));
  // Twenty new keys with texts of 40 characters force the map and its values to take new memory
  // after the message is gone. Target is read again afterwards to show that growing did not
  // disturb an older entry.
  for (int i = 0; i < 20; ++i) variables->SetValue("Added" + std::to_string(i), std::string(40, 'a' + i));
  EXPECT_EQ(variables->GetValue<std::string>("Added19"), std::string(40, 'a' + 19));
  EXPECT_EQ(*variables->GetValue<platform::graph::ListRef<int32_t>>("Target"),
            (std::vector<int32_t>{11, 12}));
  ASSERT_EQ(decoded.size(), 1u);
  const auto& task = dynamic_cast<const SendTaskMessage&>(*decoded[0]);
  EXPECT_EQ(task.TaskId, "a task id longer than any small text");
  EXPECT_TRUE(NetMessage::DeSerialize(task.Message));
}

// A graph message's list of nested messages, copied out of the message,
// outlives it however the frame was read: its elements still decode and
// write as they did.
TEST_F(NetMessageTest, ANestedMessageListOutlivesItsMessage) {
  // The list mixes both forms an element may take: a nested object first, then a text that itself
  // holds JSON. Decode(0) and Decode(1) below cover one each.
  const std::string frame =
      R"({"ID":"PlayClientGraph","LivingID":8,"SerializedTaskMessages":[{"ID":"SendTaskMessage",)"
      R"("TaskId":"a task id longer than any small text","Message":{"ID":"CoinToss"}},"{\"ID\":\"CoinToss\"}"]})";
  // Both entry points must give a list with the same lifetime, so the same checks run over the
  // text route and the document route.
  const std::function<std::shared_ptr<NetMessage>()> ways[] = {
      [&] { return NetMessage::DeSerialize(std::string_view(frame)); },
      [&] { return NetMessage::DeSerializeThroughDocument(frame); },
  };
  for (const auto& decode : ways) {
    std::shared_ptr<NetMessage> message = decode();
    ASSERT_TRUE(message);
    const auto& graph = dynamic_cast<const GraphMessage&>(*message);
    // The list's JSON is recorded while the message still lives and compared again at the end of
    // the loop, after the message is gone and both elements have been decoded. Decoding must not
    // alter the list.
    const std::string written =
        boost::json::serialize(boost::json::value_from(graph.SerializedTaskMessages->Values()));
    std::optional<TaskMessageList> list = graph.SerializedTaskMessages;
    message.reset();
    ASSERT_TRUE(list);
    std::shared_ptr<NetMessage> first = list->Decode(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(dynamic_cast<const SendTaskMessage&>(*first).TaskId, "a task id longer than any small text");
    EXPECT_TRUE(list->Decode(1));
    EXPECT_EQ(boost::json::serialize(boost::json::value_from(list->Values())), written);
  }
}

// Frames are parsed into storage that the next frame reuses: what a message
// keeps must not be there. Each way in decodes a frame with untyped parts,
// then frames of the same shape and other texts (and a frame that fails);
// the first message must still read as it did. Decoding a parsed object
// leaves the object whole.
TEST_F(NetMessageTest, AMessagesPartsOutliveTheFramesDecodedAfterIt) {
  // Only the word differs between frames, and callers pass words of equal length, so every part of
  // a later frame falls at the same place as in the first. A part left behind in reused storage
  // would then show the other word. The word is inserted without escaping, so it must hold no
  // quotes or backslashes.
  const auto frame = [](const std::string& word) {
    return R"({"ID":"PlayClientGraph","LivingID":8,"BBVariables":{"VariablesMap":{"ID":")" + word +
           R"(","Target":[11,12],"KeyWords":[{"KeyWord":3,"Note":")" + word + R"("}]}},)" +
           R"("GraphTrigger":")" + word +
           R"(","SerializedTaskMessages":[{"ID":"SendTaskMessage","TaskId":")" + word +
           R"(","Message":{"ID":"CoinToss"}},")" + R"({\"ID\":\"CoinToss\"}"]})";
  };
  const std::string first(40, 'a');
  const auto check = [&](const NetMessage& message) {
    const auto& graph = dynamic_cast<const PlayClientGraph&>(message);
    EXPECT_EQ(graph.GraphTrigger, first);
    ASSERT_TRUE(graph.BBVariables && graph.SerializedTaskMessages);
    EXPECT_EQ(graph.BBVariables->GetValue<std::string>("ID"), first);
    EXPECT_EQ(*graph.BBVariables->GetValue<platform::graph::ListRef<int32_t>>("Target"),
              (std::vector<int32_t>{11, 12}));
    const VariableValue* keyWords = graph.BBVariables->VariablesMap.find("KeyWords");
    ASSERT_TRUE(keyWords && keyWords->get_if<platform::graph::JsonArrayRef>());
    // The first list has a keyword object inside it and is kept as a JSON array, unlike Target,
    // whose plain integers are read as a list of int32_t. Both forms have to survive the later
    // frames.
    EXPECT_EQ(keyWords->get_if<platform::graph::JsonArrayRef>()->Document().at(0).at("Note"),
              boost::json::value(first));
    ASSERT_EQ(graph.SerializedTaskMessages->size(), 2u);
    EXPECT_EQ(graph.SerializedTaskMessages->at(0).at("TaskId"), boost::json::value(first));
    EXPECT_EQ(graph.SerializedTaskMessages->at(1), boost::json::value(R"({"ID":"CoinToss"})"));
    const auto nested = graph.DecodeSerializedTaskMessages();
    ASSERT_EQ(nested.size(), 2u);
    EXPECT_EQ(dynamic_cast<const SendTaskMessage&>(*nested[0]).TaskId, first);
  };
  // The object and value routes below capture this document by reference. It must outlive the
  // loop, and it is compared at the end with a fresh parse to show that decoding did not move
  // parts out of it.
  const boost::json::value parsedFirst = boost::json::parse(frame(first));
  // The four routes are frame text, a parsed object, a parsed value, and a JSON string value that
  // contains the frame text. In the first and last the source is a temporary that dies with the
  // return statement, so the message cannot lean on it.
  const std::function<std::shared_ptr<NetMessage>()> ways[] = {
      [&] { return NetMessage::DeSerialize(std::string_view(frame(first))); },
      [&] { return NetMessage::DeSerialize(parsedFirst.as_object()); },
      [&] { return NetMessage::DeSerialize(parsedFirst); },
      [&] { return NetMessage::DeSerialize(boost::json::value(frame(first))); },
  };
  for (std::size_t i = 0; i < std::size(ways); ++i) {
    SCOPED_TRACE("way " + std::to_string(i));
    std::shared_ptr<NetMessage> message = ways[i]();
    ASSERT_TRUE(message);
    for (char c : std::string("bcd")) {
      const std::string other(first.size(), c);
      ASSERT_TRUE(NetMessage::DeSerialize(std::string_view(frame(other))));
      // The extra "x" after the closing brace makes the parse fail only at the very end, when the
      // storage has already been filled with the other word. A failed frame must disturb earlier
      // messages no more than a good one.
      EXPECT_THROW(NetMessage::DeSerialize(std::string_view(frame(other) + "x")), NetMessageDecodeError);
    }
    check(*message);
  }
  EXPECT_EQ(parsedFirst, boost::json::parse(frame(first))) << "a decoded object is left as it was";
}

// A decoded message's parts are freed with the message, all at once; what
// was taken from it before (a variable map, one of its lists, the map's JSON
// form, a copy of the message) stays whole after the message is gone.
TEST_F(NetMessageTest, WhatIsTakenFromAMessageOutlivesIt) {
  const std::string word(40, 'w');
  const std::string text = R"({"ID":"PlayClientGraph","LivingID":8,"BBVariables":{"VariablesMap":{"ID":")" +
                           word + R"(","Target":[11,12],"Buff":{"Power":2,"Note":")" + word +
                           R"("},"KeyWords":[{"KeyWord":3,"Note":")" + word +
                           R"("}]}},"SerializedTaskMessages":[{"ID":"SendTaskMessage","TaskId":")" + word +
                           R"(","Message":{"ID":"CoinToss"}}]})";
  std::shared_ptr<NetMessage> message = NetMessage::DeSerialize(std::string_view(text));
  ASSERT_TRUE(message);
  const auto& graph = dynamic_cast<const PlayClientGraph&>(*message);
  std::shared_ptr<BBVariables> map = graph.BBVariables;
  ASSERT_TRUE(map);
  // The values are held as std::any, without the map in sight, so the list and object inside must
  // keep their own backing storage alive.
  const std::any keyWords = map->VariablesMap.find("KeyWords")->ToAny();
  const std::any buff = map->VariablesMap.find("Buff")->ToAny();
  const boost::json::value written = platform::json::ToValue(*map);
  const std::shared_ptr<BBVariables> deepCopy = ImmutableBBVariables::CreateDeepCopy(*map);
  const auto copy = std::make_shared<PlayClientGraph>(graph);
  // Boost.JSON answers true when the value does not share ownership of its memory resource and
  // deallocating does nothing. This has to be asked before message.reset(), as graph refers into
  // the message.
  EXPECT_TRUE(graph.SerializedTaskMessages->at(0).storage().is_not_shared_and_deallocate_is_trivial())
      << "the message's JSON parts are freed with its arena, never node by node";
  message.reset();
  // The map is a second owner of part of the message, so it has to go too. From here on only the
  // two std::any values, the written JSON, the deep copy and the copied message are left.
  map.reset();
  for (int i = 0; i < 50; ++i) ASSERT_TRUE(NetMessage::DeSerialize(std::string_view(text)));

  const boost::json::value list = std::any_cast<platform::graph::JsonArrayRef>(keyWords).Document();
  EXPECT_EQ(list.at(0).at("Note"), boost::json::value(word));
  EXPECT_EQ(std::any_cast<platform::graph::JsonObjectRef>(buff).Document().at("Note"),
            boost::json::value(word));
  EXPECT_EQ(written.at("VariablesMap").at("KeyWords").at(0).at("Note"), boost::json::value(word));
  EXPECT_EQ(written.at("VariablesMap").at("Buff").at("Power"), boost::json::value(2));
  EXPECT_EQ(*deepCopy->GetValue<platform::graph::ListRef<int32_t>>("Target"), (std::vector<int32_t>{11, 12}));
  EXPECT_EQ(deepCopy->GetValue<std::string>("ID"), word);
  ASSERT_TRUE(copy->BBVariables && copy->SerializedTaskMessages);
  EXPECT_EQ(copy->SerializedTaskMessages->at(0).at("TaskId"), boost::json::value(word));
  const auto nested = copy->DecodeSerializedTaskMessages();
  ASSERT_EQ(nested.size(), 1u);
  EXPECT_EQ(dynamic_cast<const SendTaskMessage&>(*nested[0]).TaskId, word);
  // The copied message is also written out and parsed again, which shows that its nested list can
  // still be serialized and not merely read.
  EXPECT_EQ(boost::json::parse(copy->Serialize()).at("SerializedTaskMessages").at(0).at("TaskId"),
            boost::json::value(word));
}

// Texts the server may send as null read as absent, and the requests write
// an unset text as null: a null text never costs the whole message.
TEST_F(NetMessageTest, NullTextsReadAsAbsentAndUnsetOnesWriteAsNull) {
  using Text = std::optional<std::string>;
  struct Case {
    const char* frame;
    std::function<Text(const NetMessage&)> text;
    // An optional is needed to tell three inputs apart: null and a missing member both give
    // nullopt, while "" gives a present but empty text.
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
  const auto moved =
      NetMessage::DeSerialize(std::string_view(R"({"ID":"MoveMultipleCards","CardLivingIDs":null,"MoveTo":"Hand"})"));
  ASSERT_TRUE(moved) << "a list the server may send as null reads as absent too";
  EXPECT_FALSE(dynamic_cast<const MoveMultipleCards&>(*moved).CardLivingIDs);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    std::shared_ptr<NetMessage> m = NetMessage::DeSerialize(std::string_view(c.frame));
    ASSERT_TRUE(m);
    EXPECT_EQ(c.text(*m), c.expected);
  }

  // The unset texts here are written by messages built in code, the opposite direction from the
  // frames above. The member must be present and null; at() throws if it is left out.
  SendInspect inspect;
  SendInspectDismiss dismiss;
  EXPECT_TRUE(boost::json::parse(inspect.Serialize()).at("CardGuid").is_null()) << "no card: null, not \"\"";
  EXPECT_TRUE(boost::json::parse(dismiss.Serialize()).at("CardGuid").is_null());
  dismiss.CardGuid = "c-2";
  EXPECT_EQ(boost::json::parse(dismiss.Serialize()).at("CardGuid"), boost::json::value("c-2"));
}

TEST_F(NetMessageTest, BadFramesFailWithAnError) {
  // Valid ids run from 0 to IdCount - 1, so this number is the first one past the range. The
  // string is a local because the array below keeps only its c_str().
  const std::string pastTheLastId = R"({"ID":)" + std::to_string(NetMessage::IdCount) + "}";
  const char* frames[] = {"not json",
                          "",
                          R"({"ID":"CoinToss","CoinTossWinnerID":)",
                          "{\"ID\":\"DisplayMessage\",\"MessageKey\":\"bad \xff\xfe text\"}",
                          "[1,2]",
                          R"({"Health":3})",
                          R"({"ID":"NoSuchMessage"})",
                          pastTheLastId.c_str(),
                          R"({"ID":-1})",
                          R"({"ID":true})",
                          R"({"ID":"CoinToss","CoinTossWinnerID":"seven"})",
                          R"({"ID":"CoinToss","MessageIndex":"3"})",
                          R"({"ID":"CoinToss","MessageIndex":3000000000})",
                          R"({"ID":"CoinToss","MessageIndex":2147483647})",
                          R"({"ID":"CoinToss","MessageIndex":-2147483649})",
                          R"({"ID":"MoveCard","MoveTo":"Nowhere"})"};
  // The index cases mark the edges of int32_t: 3000000000 and -2147483649 do not fit, and
  // 2147483647 fits but is refused too, which makes 2147483646 the largest index accepted. Texts
  // are not converted either, so "3" fails as an index.
  for (const char* frame : frames) {
    SCOPED_TRACE(frame);
    EXPECT_THROW(NetMessage::DeSerialize(std::string_view(frame)), NetMessageDecodeError);
  }
}

TEST_F(NetMessageTest, FramesPastTheLimitsAreRefused) {
  std::string deep = R"({"ID":"SendTaskMessage","Message":)";
  // Seventy arrays inside the object make 71 levels. The brackets balance, so the frame is valid
  // JSON and only its depth is at issue.
  for (int i = 0; i < 70; ++i) deep += "[";
  for (int i = 0; i < 70; ++i) deep += "]";
  deep += "}";
  EXPECT_THROW(NetMessage::DeSerialize(std::string_view(deep)), NetMessageDecodeError);
  // The key alone is 4,194,304 characters, and the surrounding members push the whole frame past 4
  // MiB.
  std::string big = R"({"ID":"DisplayMessage","MessageKey":")" + std::string(4 * 1024 * 1024, 'x') + R"("})";
  EXPECT_THROW(NetMessage::DeSerialize(std::string_view(big)), NetMessageDecodeError);

  // Graph messages nested deeper than eight levels: the deepest are skipped.
  std::function<boost::json::value(int)> nest = [&](int level) -> boost::json::value {
    // Builds a chain of twelve graph messages, each holding the next as its single nested element.
    // A std::function is used so that the lambda can call itself by name.
    boost::json::object o{{"ID", "OnSpawn"}, {"PawnLivingID", level}};
    if (level < 12) o["SerializedTaskMessages"] = boost::json::array{nest(level + 1)};
    return o;
  };
  auto outer = NetMessage::DeSerialize(nest(1));
  int32_t depth = 1;
  std::shared_ptr<NetMessage> current = outer;
  while (auto* graph = dynamic_cast<GraphMessage*>(current.get())) {
    // The caller passes the level of the message it holds. Starting at 1, each call yields the
    // message one level down: at 7 it gives the eighth, and at 8 it gives an empty list, so the
    // loop stops with depth at 8.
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
  // The two messages must be constructed back to back for this to hold, because any message made
  // in between would take an index as well.
  EXPECT_EQ(b.MessageIndex(), a.MessageIndex() - 1) << "provisional indices count down";
  // Only the first real index is kept: 5 replaces the provisional negative one, and the later 9 is
  // ignored. The second message, still provisional, does accept 9.
  a.SetMessageIndex(5);
  a.SetMessageIndex(9);
  EXPECT_EQ(a.MessageIndex(), 5);
  b.SetMessageIndex(9);
  EXPECT_EQ(b.MessageIndex(), 9);
  EXPECT_NEAR(static_cast<double>(a.Timestamp), static_cast<double>(NetMessage::Now()), 5000.0);

  MoveCard move;
  move.MoveTo = SharedConstants::CardLocation::Hand;
  boost::json::value moveJson = boost::json::parse(move.Serialize());
  // Enums do not share one wire form. A card location is written by its name, or as null while
  // unset, whereas the match end reason below is written as the number 3.
  EXPECT_EQ(moveJson.at("MoveTo"), boost::json::value("Hand"));
  EXPECT_TRUE(moveJson.at("MoveFrom").is_null());
  GameOver over;
  over.Reason = SharedConstants::MatchEndReason::Quit;
  EXPECT_EQ(boost::json::parse(over.Serialize()).at("Reason"), boost::json::value(3));

  // The build version is static, so it has to be set before the JoinGame is constructed, which
  // puts it into AppVersion. It is set again further down so that "b42" does not carry over to
  // JoinGame objects made later.
  JoinGame::SetFullBuildVersion("b42");
  JoinGame join;
  EXPECT_EQ(join.AppVersion, "b42 " + engine::Application::version() + " " +
                                 std::string(engine::PlatformName(engine::Application::platform())));
  JoinGame::SetFullBuildVersion("");
  boost::json::value joinJson = boost::json::parse(join.Serialize());
  EXPECT_EQ(joinJson.at("LastMessageReceived"), boost::json::value(-1));
  EXPECT_EQ(joinJson.at("FromPlayerView"), boost::json::value(-1));
  EXPECT_LT(joinJson.at("MessageIndex").as_int64(), 0);

  BBVariables map;
  // Power is set first, yet the description lists KeyWords first: the order comes from the keys'
  // names and not from the order of the calls.
  map.SetValue("Power", 3);
  map.SetValue("KeyWords", platform::graph::ListRef<int32_t>(std::make_shared<std::vector<int32_t>>()));
  boost::json::value mapJson = platform::json::ToValue(map);
  EXPECT_EQ(mapJson.at("KeyDescription"), boost::json::value("KeyWords, Power"));
  EXPECT_EQ(mapJson.at("SerialNo"), boost::json::value(map.SerialNo()));

  SendBlackboard sb;
  EXPECT_TRUE(boost::json::parse(sb.Serialize()).at("FlagMessage").is_null());
  std::vector<std::string> keys = {"x", "DestroyMessages", "OnCombatMessages"};
  // The order is a fixed precedence and not alphabetical: OnCombatMessages comes before
  // DestroyMessages, and the unrelated key "x" goes last.
  SendBlackboard::SortMessageKeys(keys);
  EXPECT_EQ(keys, (std::vector<std::string>{"OnCombatMessages", "DestroyMessages", "x"}));
}

TEST_F(NetMessageTest, IdsAreFoundByTheirExactNamesOnly) {
  // Walks the whole id range, so an id without a name, or two ids sharing one, fails here. The
  // lookup must undo IdName exactly.
  for (int32_t v = 0; v < NetMessage::IdCount; ++v) {
    const auto id = static_cast<NetMessage::IDs>(v);
    const std::string_view name = NetMessage::IdName(id);
    ASSERT_FALSE(name.empty()) << v;
    EXPECT_EQ(NetMessage::IdFromName(name), id) << name;
  }
  const std::string longName(300, 'A');
  // Near misses of real names: one letter short, one too many, wrong case, a leading space, a
  // changed last letter. "SpawnPawn" has 9 letters, so a length of 10 takes in the trailing zero
  // byte, which a comparison that stops at the terminator would miss.
  for (const std::string& name :
       {std::string(), std::string("ID"), std::string("SpawnPaw"), std::string("SpawnPawnX"),
        std::string("spawnpawn"), std::string("SpawnPawn\0", 10), std::string(" SpawnPawn"),
        std::string("CoinTosS"), longName, std::string("\xff\xfe")})
    EXPECT_FALSE(NetMessage::IdFromName(name)) << name;
}

// A frame that gives its time keeps exactly that time, whatever the value;
// one without it takes the clock's, and so does every message made after a
// frame was read, however the reading ended.
TEST_F(NetMessageTest, AFrameKeepsItsOwnTimeAndOneWithoutTakesTheClock) {
  struct Case {
    const char* frame;
    std::optional<int64_t> time;  // none: the clock's
  };
  // Zero and the smallest int64_t are real times here, so neither can serve as a mark for "no time
  // given". When the member appears twice the later one wins: 5, then 6, gives 6.
  const Case cases[] = {
      {R"({"ID":"CoinToss","Timestamp":1700000000123,"CoinTossWinnerID":7})", 1700000000123},
      {R"({"ID":"CoinToss","Timestamp":0})", 0},
      {R"({"ID":"CoinToss","Timestamp":-9223372036854775808})", std::numeric_limits<int64_t>::min()},
      {R"({"Timestamp":5,"ID":"CoinToss","Timestamp":6})", 6},
      {R"({"ID":"CoinToss","CoinTossWinnerID":7})", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    const std::shared_ptr<NetMessage> m = NetMessage::DeSerialize(std::string_view(c.frame));
    ASSERT_NE(m, nullptr);
    if (c.time) {
      EXPECT_EQ(m->Timestamp, *c.time);
    } else {
      EXPECT_NEAR(static_cast<double>(m->Timestamp), static_cast<double>(NetMessage::Now()), 5000.0);
    }
    // A message built right after the read must take the clock's time. Were the frame's time to
    // linger in shared state, this one would get 0 after the second case.
    CoinToss after;
    EXPECT_NEAR(static_cast<double>(after.Timestamp), static_cast<double>(NetMessage::Now()), 5000.0);
  }
  // A frame refused after its message was made (a time that is no number,
  // a member of the wrong kind) leaves the clock read for the next message.
  for (const char* refused :
       {R"({"ID":"CoinToss","Timestamp":null})", R"({"ID":"CoinToss","Timestamp":"soon"})",
        R"({"ID":"CoinToss","Timestamp":1,"CoinTossWinnerID":"x"})"}) {
    SCOPED_TRACE(refused);
    // Unlike the optional texts, a null time is refused and not read as absent. The third frame
    // fails after a usable time of 1 was given, so that 1 must not turn up in the message made
    // next.
    EXPECT_THROW(NetMessage::DeSerialize(std::string_view(refused)), NetMessageDecodeError);
    CoinToss after;
    EXPECT_NEAR(static_cast<double>(after.Timestamp), static_cast<double>(NetMessage::Now()), 5000.0);
  }
}

}  // namespace
}  // namespace Corvane
