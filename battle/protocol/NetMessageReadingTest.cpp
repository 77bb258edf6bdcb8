#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "battle/protocol/BattleMessages.h"
#include "battle/protocol/NetMessage.h"
#include "platform/json/Json.h"
#include "tools/source-tree/SourceTree.h"

namespace Corvane {
namespace {

// What one reading of a frame gives: its error, nothing, or the class and
// written form of the message (without what differs between two readings of
// one frame: blackboard serial numbers, a provisional index, the time of
// reading for a frame without one), and the same for each message nested in
// a graph message, as deep as the pump reads them.
std::string Outcome(const std::function<std::shared_ptr<NetMessage>()>& read, int32_t depth = 1) {
  std::shared_ptr<NetMessage> m;
  try {
    m = read();
  } catch (const NetMessageDecodeError& e) {
    return std::string("error: ") + e.what();
  }
  if (!m) return "nothing";
  std::function<void(boost::json::value&)> drop = [&](boost::json::value& v) {
    if (boost::json::object* o = v.if_object()) {
      o->erase("SerialNo");
      for (auto& kv : *o) drop(kv.value());
    } else if (boost::json::array* a = v.if_array()) {
      for (auto& e : *a) drop(e);
    }
  };
  const NetMessage& message = *m;
  // The nested messages first, as the pump reads them: writing the message
  // makes the values of what a reading from tokens keeps as tokens.
  std::string nested;
  const auto* graph = dynamic_cast<const GraphMessage*>(&message);
  if (graph != nullptr && graph->SerializedTaskMessages && depth < NetMessage::Limits().maxGraphNesting) {
    for (std::size_t i = 0; i < graph->SerializedTaskMessages->size(); ++i)
      nested += " / " + Outcome([&] { return graph->SerializedTaskMessages->Decode(i); }, depth + 1);
  }
  try {
    boost::json::value written = boost::json::parse(message.Serialize());
    drop(written);
    written.as_object().erase("Timestamp");
    if (message.MessageIndex() < 0) written.as_object().erase("MessageIndex");
    return typeid(message).name() + std::string(" ") + boost::json::serialize(written) + nested;
  } catch (const platform::json::JsonError& e) {
    return typeid(message).name() + std::string(" unwritable: ") + e.what() + nested;
  }
}

void ExpectAlike(std::string_view frame) {
  const std::string direct = Outcome([&] { return NetMessage::DeSerialize(frame); });
  const std::string reference = Outcome([&] { return NetMessage::DeSerializeThroughDocument(frame); });
  EXPECT_EQ(direct, reference);
}

// Frames are read straight from their tokens where they can be, and through a
// document otherwise; both give one result, or one error, for every frame.
TEST(NetMessageReadingTest, EveryFrameReadsAlikeFromItsTokensAndFromADocument) {
  NetMessage::CreateIDMap<IClientMessage>();
  const std::filesystem::path& root = source_tree::Folder();
  // The scripted matches: each frame, and each frame a directive carries.
  std::vector<std::string> frames;
  std::function<void(const boost::json::value&)> collect = [&](const boost::json::value& v) {
    if (const boost::json::object* o = v.if_object()) {
      if (o->contains("ID")) frames.push_back(boost::json::serialize(v));
      for (const auto& kv : *o) collect(kv.value());
    } else if (const boost::json::array* a = v.if_array()) {
      for (const auto& e : *a) collect(e);
    }
  };
  for (const char* file : {"content/battles/duel.jsonl", "battle/link/testdata/concede.jsonl",
                           "battle/link/testdata/graphsync.jsonl"}) {
    std::ifstream in(root / file);
    ASSERT_TRUE(in) << file;
    for (std::string line; std::getline(in, line);) {
      if (!line.empty()) collect(boost::json::parse(line));
    }
  }
  ASSERT_GT(frames.size(), 50u);
  const uint64_t leftBefore = NetMessage::FramesReadThroughDocument();
  for (const std::string& frame : frames) {
    SCOPED_TRACE(frame);
    ExpectAlike(frame);
  }
  EXPECT_EQ(NetMessage::FramesReadThroughDocument(), leftBefore)
      << "every scripted frame is read from its tokens";

  const std::string longEscaped = R"({"ID":"DisplayMessage","MessageKey":")" + std::string(6000, 'a') +
                                  R"(\n\u00e9)" + std::string(6000, 'b') + R"("})";
  std::string manyNames = R"({"ID":"SendBlackboard","LivingId":4,"BbVariables":{"VariablesMap":{)";
  for (int i = 0; i < 40; ++i) manyNames += "\"v" + std::to_string(i) + "\":" + std::to_string(i) + ",";
  manyNames += R"("v7":"again"}}})";
  // Past the size read from tokens: read through a document alone.
  std::string largeMap = R"({"ID":"SendBlackboard","LivingId":5,"BbVariables":{"VariablesMap":{)";
  for (int i = 0; i < 8000; ++i) largeMap += "\"name" + std::to_string(i) + "\":[" + std::to_string(i) + "],";
  largeMap += R"("last":null}}})";
  const std::string edges[] = {
      // members named twice: a document keeps the last value
      R"({"ID":"CoinToss","CoinTossWinnerID":7,"CoinTossWinnerID":8})",
      R"({"ID":"NoSuchMessage","ID":"CoinToss","CoinTossWinnerID":1})",
      R"({"ID":"CoinToss","ID":"NoSuchMessage"})",
      R"({"ID":"CoinToss","MessageIndex":4,"MessageIndex":"x"})",
      R"({"ID":"CoinToss","MessageIndex":"x","MessageIndex":5})",
      R"({"ID":"SendBlackboard","LivingId":4,"BbVariables":{"VariablesMap":{"a":1,"b":[1],"a":{"c":2}}}})",
      R"({"ID":"SendBlackboard","BbVariables":{"VariablesMap":{"a":1},"VariablesMap":{"b":2}}})",
      R"({"ID":"SendBlackboard","BbVariables":{"VariablesMap":{"a":1},"VariablesMap":null}})",
      R"({"ID":"SendBlackboard","BbVariables":{"VariablesMap":{"a":1}},"BbVariables":null})",
      R"({"ID":"PlayClientGraph","SerializedTaskMessages":[{"ID":"CoinToss","x":1,"x":[2,{"y":3,"y":4}]}]})",
      R"({"ID":"MoveCard","MoveTo":"Hand","MoveTo":"Deck"})",
      R"({"ID":"BeginDefense","DefendPawnDict":{"21":[11],"21":[12]}})",
      R"({"ID":"UpdatePawn","StatBuffs":[{"Power":1}],"StatBuffs":[{"Health":2}]})",
      manyNames,
      largeMap,
      // escapes in ids, member names, texts and variable names
      R"({"ID":"Coin\u0054oss","CoinToss\u0057innerID":3})",
      R"({"ID":"DisplayMessage","MessageKey":"line\nbreak \ud83d\ude00 \"quoted\""})",
      R"({"ID":"SendBlackboard","BbVariables":{"VariablesMap":{"na\u006De":"v\u00e9","\n":[]}}})",
      longEscaped,
      // numbers in every form, in and out of range
      R"({"ID":"CoinToss","CoinTossWinnerID":7.0})",
      R"({"ID":"CoinToss","CoinTossWinnerID":7.5})",
      R"({"ID":"CoinToss","CoinTossWinnerID":1e2,"MessageIndex":3.0})",
      R"({"ID":"CoinToss","CoinTossWinnerID":-0})",
      R"({"ID":"CoinToss","CoinTossWinnerID":18446744073709551615})",
      R"({"ID":"CoinToss","CoinTossWinnerID":2147483648})",
      R"({"ID":"CoinToss","MessageIndex":18446744073709551615})",
      R"({"ID":82.0,"LivingID":9})",
      R"({"ID":18446744073709551615})",
      R"({"ID":"SendBlackboard","BbVariables":{"VariablesMap":{"u":18446744073709551615,"d":1e400,"n":-1.5e-7}}})",
      // kinds that do not fit
      R"({"ID":"CoinToss","CoinTossWinnerID":null})",
      R"({"ID":"CoinToss","CoinTossWinnerID":[1]})",
      R"({"ID":"SpawnPawn","graphIds":"g1"})",
      R"({"ID":"SpawnPawn","graphIds":[1]})",
      R"({"ID":"SpawnPawn","BBVariables":[]})",
      R"({"ID":"SpawnPawn","BBVariables":{"VariablesMap":[]}})",
      R"({"ID":"MoveCard","MoveTo":7})",
      R"({"ID":"MoveCard","MoveTo":"hand"})",
      R"({"ID":"PlayClientGraph","SerializedTaskMessages":{}})",
      R"({"ID":"BeginDefense","DefendPawnDict":{"x":[11]}})",
      // bare and unusual frames
      R"({"ID":"CoinToss"})",
      R"({"ID":"CoinToss","Timestamp":-5,"Extra":{"deep":[[[[{}]]]]}})",
      R"({"ID":"Countdown","MessageIndex":3})",
      R"( {"ID":"CoinToss"} )",
      R"({"ID":"CoinToss"} x)",
      R"({"ID":"CoinToss",})",
      "{\"ID\":\"DisplayMessage\",\"MessageKey\":\"bad \xff\"}",
      "{\"ID\":\"DisplayMessage\",\"MessageKey\":\"raw \xc3\xa9\"}",
      "{\"ID\":\"DisplayMessage\",\"MessageKey\":\"cut \xc3\"}",
      R"({"ID":"SendBlackboard","BbVariables":{"VariablesMap":{"a":1})",
  };
  for (const std::string& frame : edges) {
    SCOPED_TRACE(frame.substr(0, 200));
    ExpectAlike(frame);
  }
}

// A graph message's nested messages are kept as the frame's tokens and read
// from them when the message is handled: each gives what its JSON value
// read through a document gives (the message, nothing, or the same error),
// however the frame was read, and so do the messages nested in those.
TEST(NetMessageReadingTest, NestedMessagesReadFromTheFramesTokensAsFromTheirDocument) {
  NetMessage::CreateIDMap<IClientMessage>();
  const std::string elements[] = {
      R"({"ID":"SendTaskMessage","TaskId":"a task id longer than any small text","GraphId":"g",)"
      R"("OwnerLivingId":3,"RunCount":1,"MessageIndex":-1,"Message":{"ID":"UpdateMana","LivingID":1,"Mana":3}})",
      R"({"ID":"SendNodeMessage","OwnerLivingId":1,"GraphId":"g","NodeIndex":4,"Results":[true,false]})",
      R"({"ID":"AddTurnTimer","TimeToAdd":0.1,"MessageIndex":7})",
      R"({"ID":"AddTurnTimer","TimeToAdd":"soon"})",
      R"({"ID":"CoinToss","MessageIndex":4294967296})",
      R"({"ID":"CoinToss","ID":"CoinToss"})",
      R"({"ID":"NoSuchMessage"})",
      R"({"LivingID":1})",
      R"("{\"ID\":\"CoinToss\",\"MessageIndex\":3}")",
      R"("not a frame")",
      R"(17)",
      R"(null)",
      R"([{"ID":"CoinToss"}])",
      R"({"ID":"PlayClientGraph","LivingID":2,"SerializedTaskMessages":[{"ID":"CoinToss"},{"ID":"Nope"},)"
      R"({"ID":"AddTurnTimer","TimeToAdd":2.5e-1}]})",
      R"({"ID":"PlayClientGraph","LivingID":3,"SerializedTaskMessages":[{"ID":"CoinToss","MessageIndex":2},)"
      R"("{\"ID\":\"CoinToss\"}",[],{"ID":"SendTaskMessage","Message":{"ID":"CoinToss"}}]})",
  };
  // All of them; those without a fraction, which the tokens of the fast
  // parse read; one alone.
  std::string all;
  std::string integral;
  for (const std::string& element : elements) {
    all += (all.empty() ? "" : ",") + element;
    if (element.find("0.1") == std::string::npos && element.find("2.5e-1") == std::string::npos)
      integral += (integral.empty() ? "" : ",") + element;
  }
  for (const std::string& nested : {all, integral, std::string(elements[1])}) {
    const std::string frame =
        R"({"ID":"PlayClientGraph","LivingID":8,"SerializedTaskMessages":[)" + nested + "]}";
    SCOPED_TRACE(frame.substr(0, 120));
    const std::shared_ptr<NetMessage> fromTokens = NetMessage::DeSerialize(std::string_view(frame));
    const std::shared_ptr<NetMessage> throughDocument = NetMessage::DeSerializeThroughDocument(frame);
    ASSERT_TRUE(fromTokens && throughDocument);
    EXPECT_EQ(Outcome([&] { return fromTokens; }), Outcome([&] { return throughDocument; }));
    const auto& graph = dynamic_cast<const GraphMessage&>(*fromTokens);
    EXPECT_EQ(graph.SerializedTaskMessages->Values(),
              dynamic_cast<const GraphMessage&>(*throughDocument).SerializedTaskMessages->Values());
    EXPECT_THROW(graph.SerializedTaskMessages->Decode(graph.SerializedTaskMessages->size()),
                 std::out_of_range);
  }
}

// Frames too large to be read from their tokens are read through a document
// in the thread's scratch memory, which starts over for every frame: the
// hundredth such frame reads like the first.
TEST(NetMessageReadingTest, LargeFramesReadThroughADocumentOneAfterAnother) {
  NetMessage::CreateIDMap<IClientMessage>();
  std::string large = R"({"ID":"SendBlackboard","LivingId":5,"BbVariables":{"VariablesMap":{)";
  for (int i = 0; i < 8000; ++i) large += "\"name" + std::to_string(i) + "\":[" + std::to_string(i) + "],";
  large += R"("last":null}}})";
  ASSERT_GT(large.size(), 64u * 1024);
  const uint64_t before = NetMessage::FramesReadThroughDocument();
  for (int n = 0; n < 100; ++n) {
    std::shared_ptr<NetMessage> message;
    ASSERT_NO_THROW(message = NetMessage::DeSerialize(large)) << "frame " << n;
    ASSERT_TRUE(message);
  }
  EXPECT_EQ(NetMessage::FramesReadThroughDocument(), before + 100);
}

}  // namespace
}  // namespace Corvane
