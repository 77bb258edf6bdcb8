// A scripted match that creates and moves every kind of battle object the
// client handles: the client must end with the objects the script states,
// object by object, also when the connection is cut, frames come twice or
// out of order, or the client joins again mid-match.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include "battle/link/ClientStateBehaviour.h"
#include "battle/link/HeadlessBattle.h"
#include "battle/link/ScriptedMatchTestSupport.h"
#include "tools/battle-server/BattleServer.h"

namespace Corvane {
namespace {

using Corvane::Test::CountCalls;
using Corvane::Test::FaultsByConnection;
using Corvane::Test::ForEachSeededFaultRun;
using Corvane::Test::ScriptedMatchTest;
using Corvane::Test::SourcePath;

// Kept relative here; SourcePath resolves it both in the fixture's Start and in the tests that
// load the script themselves to rewrite it.
const std::string kMatch = "content/battles/objects.jsonl";
// The stream index at which the snapshot of the match is taken.
constexpr int32_t kSnapshotPoint = 35;

// Fixture for the whole-match tests. Its own Start plays the match as written, with optional
// connection faults. Declaring that name hides the base class's overloads, so the
// using-declaration brings them back for the tests that pass in an edited script.
class ObjectsMatchTest : public ScriptedMatchTest {
 protected:
  void Start(FaultsByConnection faults = {}) {
    ScriptedMatchTest::Start(SourcePath(kMatch), std::move(faults));
  }
  using ScriptedMatchTest::Start;
};

// Checks the summary format by itself, without server or client: a written summary must read back
// equal, and a malformed Objects value must throw with the path of the offending member at the
// front.
TEST(BattleSummaryObjects, ObjectsReadBackAsWrittenAndBadOnesNameTheMember) {
  BattleSummary s;
  s.GlobalTurnCount = 2;
  // One object has a zone and the other has none, so the round trip covers both states of the
  // optional last field.
  s.Objects = std::vector<BattleSummary::Object>{{101, "ClientCard", 1, "ember-whelp", "Board"},
                                                 {301, "ClientPawn", 1, "ember-whelp", std::nullopt}};
  EXPECT_EQ(BattleSummary::FromJson(s.ToJson()), s);
  // A reset leaves Objects without a value, which is a different state from an empty list; the
  // round trip has to keep it that way.
  s.Objects.reset();
  EXPECT_EQ(BattleSummary::FromJson(s.ToJson()), s) << "without Objects none are stated";
  // Left open on purpose: the loop appends the case and the closing brace, so [3] becomes
  // {"GlobalTurnCount":2,"Players":[],"Objects":[3]}.
  const std::string head = R"({"GlobalTurnCount":2,"Players":[],"Objects":)";
  // The cases in order: not an array, an element that is not an object, a missing Kind, an id out
  // of range, and a Zone of the wrong type. 4294967296 is 2^32, which would turn into 0 if it were
  // cut to 32 bits instead of being refused.
  for (const auto& [objects, member] : std::vector<std::pair<std::string, std::string>>{
           {R"({})", "summary.Objects"},
           {R"([3])", "summary.Objects"},
           {R"([{"LivingID":1,"Owner":1,"Definition":""}])", "summary.Objects.Kind"},
           {R"([{"LivingID":4294967296,"Kind":"ClientCard","Owner":1,"Definition":""}])",
            "summary.Objects.LivingID"},
           {R"([{"LivingID":1,"Kind":"ClientCard","Owner":1,"Definition":"","Zone":5}])",
            "summary.Objects.Zone"}}) {
    try {
      BattleSummary::FromJson(head + objects + "}");
      // Reached only when FromJson returns normally, so a bad value that is accepted fails the
      // test.
      ADD_FAILURE() << objects << " was read";
    } catch (const std::runtime_error& e) {
      // The colon makes the match exact. Without it, an error about summary.Objects.Kind would
      // also satisfy the cases that expect summary.Objects.
      EXPECT_TRUE(std::string(e.what()).starts_with(member + ":")) << e.what();
    }
  }
}

TEST_F(ObjectsMatchTest, EveryObjectEndsAsTheScriptStates) {
  Start();
  auto client = NewClient();
  client->Enter();
  // An ASSERT, because comparing the summary of an unfinished match would only bury the real
  // cause; the last handled index shows where the client stopped.
  ASSERT_TRUE(client->RunToGameOver()) << "last handled " << client->Hub().LastMessageReceived();
  EXPECT_EQ(client->Summary(true), final_) << client->Summary(true).ToJson();
  for (const std::string& fault : client->Faults()) ADD_FAILURE() << fault;
  // What the player saw of the cards: faces built where the server revealed
  // them, the opponent's drawn cards as backs, the discarded spell shown to
  // both players and then destroyed, the countered card's views recycled,
  // the trick shown unarmed, the remote play announced.
  for (const char* line :
       {"DetailView 101 1 ember-whelp", "EmptyView 201 2 DeckSlot deckScale", "Recycle 201 Empty",
        "TrickArmed 102 Off", "Present 103 1 Presentation", "Effect 103 SorceryCardDestroyVFX",
        "Recycle 103 Detail", "Present 201 2 Presentation", "Reaction OpponentPlayCard", "Recycle 201 Detail",
        "Display 1 101 0/1 Local"}) {
    // Exactly one call is required, so a view that is never shown fails, and so does one shown
    // twice.
    EXPECT_EQ(CountCalls(*client, line), 1) << line;
  }
  // The match presents a card for both players, 103 for player 1 and 201 for player 2. A total of
  // one therefore leaves no reaction over for the local play.
  EXPECT_EQ(CountCalls(*client, "Reaction OpponentPlayCard"), 1) << "the local play raises no reaction";
}

TEST_F(ObjectsMatchTest, CutsDuplicatesAndReorderingEndWithTheSameObjects) {
  // The faults arrive by value so that they can be moved into Start. An ASSERT inside the lambda
  // returns from the lambda only, not from the whole test.
  ForEachSeededFaultRun(
      {.runs = 20, .seedFactor = 6007u, .seedOffset = 29u, .lastCut = 53}, [&](FaultsByConnection faults) {
        Start(std::move(faults));
        auto client = NewClient();
        client->Enter();
        ASSERT_TRUE(client->RunToGameOver()) << "last handled " << client->Hub().LastMessageReceived();
        EXPECT_EQ(client->Summary(true), final_) << client->Summary(true).ToJson();
        // The first connection counts as one, so two or more proves that the cut took effect and
        // the run was not simply an undisturbed match.
        EXPECT_GE(server_->ConnectionCount(), 2) << "the cut made the client connect again";
        for (const std::string& fault : client->Faults()) ADD_FAILURE() << fault;
        // The client goes first, while the server it is connected to still exists; the next run
        // then starts with neither left over.
        client.reset();
        server_.reset();
      });
}

TEST_F(ObjectsMatchTest, ARejoinMidMatchEndsWithTheSameObjects) {
  Start();
  {
    // The inner block destroys the first client before the second is made, while the server keeps
    // running with the match part played.
    auto first = NewClient();
    first->Enter();
    // Uses >= rather than == so that the run still stops if the client has moved past index 35
    // between two checks.
    ASSERT_TRUE(first->RunUntil([&] { return first->Hub().LastMessageReceived() >= kSnapshotPoint; }));
  }
  auto client = NewClient();
  client->Rejoin();
  ASSERT_TRUE(client->RunToGameOver()) << "last handled " << client->Hub().LastMessageReceived();
  EXPECT_EQ(client->Summary(true), final_) << client->Summary(true).ToJson();
  for (const std::string& fault : client->Faults()) ADD_FAILURE() << fault;
  // The final objects alone would not show how the client got them; this makes sure that the
  // rejoin really delivered messages.
  EXPECT_FALSE(client->Hub().RejoinMessages().empty());
}

// Hostile frames in the middle of the match, once every kind of object is
// there (after the dead pawn's record): each is refused with a line naming
// its message, id and reason, and the match ends with the objects of the run
// without them. Ids past int32 are refused where the frame is read, before
// any handler (the card handler and battle match tests show it).
TEST_F(ObjectsMatchTest, HostileFramesMidMatchAreRefusedAndChangeNoObject) {
  constexpr int32_t kAfter = 50;  // the record of dead pawn 302
  // The frame omits Timestamp and MessageIndex, which are filled in when it is spliced into the
  // script. The refusal omits the prefix that the fault lines carry, which is added when the
  // expected list is built.
  struct Hostile {
    std::string frame;
    std::string refusal;
  };
  // Table order matters: it sets the message indexes and the order in which refusals are expected.
  // In the two frames with id lists, [102,998] and [205,401], the refused id comes second, so a
  // handler that acts on the first id before checking the rest could leave a changed object
  // behind.
  const std::vector<Hostile> hostile{
      {R"({"ID":"MoveCard","LivingID":999,"PlayerLivingID":1,"MoveTo":"Hand"})",
       "HandlerRefusal: MoveCard refused: object 999: no object has this id"},
      {R"({"ID":"MoveCard","LivingID":0,"PlayerLivingID":1,"MoveTo":"Hand"})",
       "HandlerRefusal: MoveCard refused: object 0: living ids start at 1"},
      {R"({"ID":"MoveCard","LivingID":102,"PlayerLivingID":1,"MoveTo":77})",
       "HandlerRefusal: MoveCard refused: object 102: unknown zone 77"},
      {R"({"ID":"MoveMultipleCards","PlayerLivingID":1,"CardLivingIDs":[102,998],"MoveTo":"Deck"})",
       "HandlerRefusal: MoveMultipleCards refused: object 998: no object has this id"},
      {R"({"ID":"PlayCard","LivingID":103,"PlayerLivingID":1})",
       "HandlerRefusal: PlayCard refused: object 103: the card has no face to play (a card back or a removed "
       "card)"},
      {R"({"ID":"CardInfo","LivingID":102,"PlayerLivingID":1,"Definition":"ember-ward",)"
       R"("BBVariables":{"VariablesMap":{}},"Location":1,"CardStatus":4})",
       "HandlerRefusal: CardInfo refused: object 102: unknown card status 4"},
      {R"({"ID":"DrawACard","PlayerLivingID":1,"LivingCardID":997})",
       "HandlerRefusal: DrawACard refused: object 997: no object has this id"},
      // Creations of ids the match has given.
      {R"({"ID":"CreateCard","LivingID":301,"PlayerLivingID":1,"Location":0})",
       "HandlerRefusal: CreateCard refused: object 301: is a ClientPawn, not a ClientCard"},
      {R"({"ID":"CreateCards","PlayerLivingID":2,"CardLivingIDs":[205,401],"CardLocations":[0,0]})",
       "HandlerRefusal: CreateCards refused: object 401: is a ClientArtifact, not a ClientCard"},
      {R"({"ID":"SpawnPawn","LivingID":101,"PlayerLivingID":1,"Definition":"ember-whelp",)"
       R"("BBVariables":{"VariablesMap":{"CardID":"ember-whelp"}}})",
       "HandlerRefusal: SpawnPawn refused: object 101: the id is taken by a ClientCard"},
      {R"({"ID":"SpawnArtifact","LivingID":401,"PlayerLivingID":1,"Definition":"ember-totem",)"
       R"("BBVariables":{"VariablesMap":{"CardID":"ember-totem"}}})",
       "HandlerRefusal: SpawnArtifact refused: object 401: the id is taken by a ClientArtifact"},
      {R"({"ID":"CreateLand","LivingID":601,"PlayerLivingID":2,"Definition":"stone-land",)"
       R"("BBVariables":{"VariablesMap":{"CardID":"stone-land"}}})",
       "HandlerRefusal: CreateLand refused: object 601: is a ClientEnchantment, not a ClientLand"},
      {R"({"ID":"CreateEnchantment","LivingID":601,"PlayerLivingID":2,"Definition":"stone-hex",)"
       R"("BBVariables":{"VariablesMap":{}}})",
       "HandlerRefusal: CreateEnchantment refused: object 601: Recreating an enchantment with different "
       "definition."},
      {R"({"ID":"CreateDeadObject","LivingID":302,"PlayerLivingID":2,"Definition":"stone-wall",)"
       R"("BBVariables":{"VariablesMap":{}}})",
       "HandlerRefusal: CreateDeadObject refused: object 302: the id is taken by a ClientPawn"},
      // Updates, transformations and removals of what is gone or never was.
      {R"({"ID":"UpdatePawn","LivingID":302,"Health":5,"MaxHealth":5,"Power":5})",
       "HandlerRefusal: UpdatePawn refused: object 302: the pawn is not on the board"},
      {R"({"ID":"UpdateArtifact","LivingID":996,"Health":1,"MaxHealth":1})",
       "HandlerRefusal: UpdateArtifact refused: object 996: no object has this id"},
      {R"({"ID":"UpdateCard","LivingID":401,"PlayerLivingID":1,"Location":1})",
       "HandlerRefusal: UpdateCard refused: object 401: is a ClientArtifact, not a ClientCard"},
      {R"({"ID":"TransformPawn","LivingID":301,"PlayerLivingID":1,"Definition":"no-such-card",)"
       R"("Power":9,"Health":9,"BBVariables":{"VariablesMap":{}},"graphIds":[]})",
       "HandlerRefusal: TransformPawn refused: object 301: no pawn template for \"no-such-card\""},
      {R"({"ID":"TransformPawn","LivingID":302,"PlayerLivingID":2,"Definition":"stone-wall",)"
       R"("Power":1,"Health":1,"BBVariables":{"VariablesMap":{}},"graphIds":[]})",
       "HandlerRefusal: TransformPawn refused: object 302: the pawn is not on the board"},
      {R"({"ID":"RemovePawn","PawnLivingID":302})",
       "HandlerRefusal: RemovePawn refused: object 302: the pawn has already left the board"},
      {R"({"ID":"RemoveArtifact","PawnLivingID":301})",
       "HandlerRefusal: RemoveArtifact refused: object 301: is a ClientPawn, not a ClientArtifact"},
      {R"({"ID":"DestroyCardDetailAndShowBack","LivingID":0})",
       "HandlerRefusal: DestroyCardDetailAndShowBack refused: object 0: living ids start at 1"},
  };
  // The table has 22 entries, so the hostile frames take indexes 51 to 72 and the message that was
  // 51 becomes 73.
  const int32_t count = static_cast<int32_t>(hostile.size());
  battle_server::Script script = battle_server::Script::LoadJsonLinesFile(SourcePath(kMatch));
  std::vector<std::string> frames;
  for (const std::string& line : script.frames) {
    boost::json::object o = boost::json::parse(line).as_object();
    if (auto* snapshot = o.if_contains("$snapshot")) {
      boost::json::value& resume = snapshot->as_object()["resumeAfter"];
      // A resume point of 50 or less keeps its value, because the messages up to there keep their
      // numbers; a later one moves along with the messages it refers to.
      if (resume.as_int64() > kAfter) resume = resume.as_int64() + count;
    }
    // Makes room for the inserted frames. Lines without a MessageIndex pass through with no
    // renumbering.
    if (auto* index = o.if_contains("MessageIndex"); index && index->as_int64() > kAfter)
      *index = index->as_int64() + count;
    frames.push_back(boost::json::serialize(o));
    // The index may already have been shifted, but a shifted one is at least 73, so only the
    // original message 50 matches. It has been pushed already, which puts the hostile frames right
    // behind it.
    if (o.contains("MessageIndex") && o.at("MessageIndex").as_int64() == kAfter) {
      for (int32_t i = 0; i < count; ++i) {
        boost::json::object h = boost::json::parse(hostile[static_cast<std::size_t>(i)].frame).as_object();
        h["Timestamp"] = 1700000000000;
        // Runs from 51 for the first entry to 72 for the last, so the stream stays numbered
        // without gaps or repeats.
        h["MessageIndex"] = kAfter + 1 + i;
        frames.push_back(boost::json::serialize(h));
      }
    }
  }
  script.frames = std::move(frames);
  Start(std::move(script));
  auto client = NewClient();
  // Must be set before the match runs: the refusal expected for transforming pawn 301 depends on
  // this definition having no template.
  client->Shown().MissingTemplates.insert("no-such-card");
  client->Enter();
  ASSERT_TRUE(client->RunToGameOver()) << "last handled " << client->Hub().LastMessageReceived();
  EXPECT_EQ(client->Summary(true), final_) << client->Summary(true).ToJson();
  std::vector<std::string> expected;
  for (const Hostile& h : hostile) expected.push_back("MessageStartEnd: Corvane::" + h.refusal);
  std::vector<std::string> refused;
  // Sorts the fault lines into refusals, kept in the order they were reported, and the rest, which
  // may only be failed object lookups.
  for (const std::string& line : client->Faults()) {
    if (line.starts_with("MessageStartEnd: "))
      refused.push_back(line);
    else
      EXPECT_TRUE(line.starts_with("ASSERT: Bad NetObject Find.")) << "only the lookups assert: " << line;
  }
  // Comparing whole lists catches a missing, extra, repeated or reordered refusal, as well as
  // wrong wording.
  EXPECT_EQ(refused, expected);
}

// A snapshot whose card messages name objects the match never had: each is
// refused with a line naming the message, the id and the reason, and the
// replay and the match go on to the stated end.
TEST_F(ObjectsMatchTest, ASnapshotNamingMissingObjectsIsReplayedWithoutThem) {
  battle_server::Script script = battle_server::Script::LoadJsonLinesFile(SourcePath(kMatch));
  // Three frames name unknown objects; the last names a real card, 102, but an unknown player, 9.
  // The line breaks inside the raw strings are plain JSON whitespace and disappear when the
  // snapshot is serialized again.
  const std::vector<std::string> missing{
      R"({"ID":"MoveCard","Timestamp":1700000000000,"LivingID":777,"PlayerLivingID":1,"MoveTo":"Hand"})",
      R"({"ID":"CardInfo","Timestamp":1700000000000,"LivingID":778,"PlayerLivingID":1,"Definition":"x",
          "BBVariables":{"VariablesMap":{}},"Location":1})",
      R"({"ID":"CardData","Timestamp":1700000000000,"LivingID":779,"Definition":"x",
          "BBVariables":{"VariablesMap":{}},"Location":1})",
      R"({"ID":"MoveCard","Timestamp":1700000000000,"LivingID":102,"PlayerLivingID":9,"MoveTo":"Hand"})",
  };
  for (std::string& line : script.frames) {
    boost::json::object o = boost::json::parse(line).as_object();
    if (auto* snapshot = o.if_contains("$snapshot")) {
      boost::json::array& frames = snapshot->as_object().at("frames").as_array();
      // Inserting at the front puts these ahead of the snapshot's own frames and reverses them:
      // the one for player 9 comes first and the one for 777 last.
      for (const std::string& m : missing) frames.insert(frames.begin(), boost::json::parse(m));
      // Written back through the reference, so only snapshot lines change and the others keep
      // their exact text.
      line = boost::json::serialize(o);
    }
  }
  Start(std::move(script));
  {
    // This client only plays the match forward to the snapshot point; the refusals are collected
    // from the second client, which rejoins.
    auto first = NewClient();
    first->Enter();
    ASSERT_TRUE(first->RunUntil([&] { return first->Hub().LastMessageReceived() >= kSnapshotPoint; }));
  }
  auto client = NewClient();
  client->Rejoin();
  ASSERT_TRUE(client->RunToGameOver()) << "last handled " << client->Hub().LastMessageReceived();
  EXPECT_EQ(client->Summary(true), final_) << client->Summary(true).ToJson();
  std::vector<std::string> refused;
  const std::string tag = "MessageStartEnd: Corvane::HandlerRefusal: ";
  for (const std::string& line : client->Faults())
    if (line.starts_with(tag)) refused.push_back(line.substr(tag.size()));
  // Sorting frees the check from replay order. The order is by text, so "object 777" comes before
  // "object 9".
  std::sort(refused.begin(), refused.end());
  EXPECT_EQ(refused, (std::vector<std::string>{"CardData refused: object 779: no object has this id",
                                               "CardInfo refused: object 778: no object has this id",
                                               "MoveCard refused: object 777: no object has this id",
                                               "MoveCard refused: object 9: player: no object has this id"}));
}

}  // namespace
}  // namespace Corvane
