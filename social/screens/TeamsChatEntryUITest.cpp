/*
 * Checks how a team chat row turns messages into what the player reads. RowTextsFixture installs
 * fixed wording for the localization keys, and RowFixture adds a row on a test stage with its text
 * parts wired by hand. The tests pass messages, roster entries and duel or deck records to the
 * row's Init methods and then read texts, bar fills and height back from the parts. Several tests
 * reuse one row for several messages, so they also check that old text is replaced.
 */
#include "social/screens/TeamsChatEntryUI.h"

#include <gtest/gtest.h>

#include "decks/ManaCurve.h"
#include "engine/ui/Image.h"

#include "app/LocalizationTestSupport.h"
#include "app/StageTestSupport.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"
#include "social/DuelRequestBlock.h"
#include "social/SystemMessages.h"
#include "social/TeamRecords.h"
#include "social/screens/TeamsChatDuelRequestUI.h"

namespace {

using namespace Corvane::Net;
using Corvane::UI::Teams::TeamsChatEntryUI;
using Rank = Corvane::GameConstants::TeamRank;

// The expected strings in the tests are these templates with their placeholders filled, so a
// change of wording here must be matched there. In the demotion text {0} is the one who acts and
// {1} the one affected.
struct RowTextsFixture : ::testing::Test {
  Corvane::Test::ScopedTextSource texts{
      {"teamChatPlayerDemoted", "{0} demoted {1} to {2}"},
      {"teamChatPlayerPromoted", "{0} promoted {1} to {2}"},
      {"teamChatPlayerJoined", "{0} joined"},
      {"teamChatPlayerLeft", "{0} left"},
      {"teamChatPlayerKicked", "{0} kicked {1}"},
      {"teamChatMultiplePlayersPromoted", "{0} promoted {1}"},
      {"teamChatMultiplePlayersDemoted", "{0} demoted {1}"},
      {"teamChatTwoNameList", "{0} and {1}"},
      {"teamChatXNameRepeating", "{0}, "},
      {"teamChatXNameList", "{0}{1} and {2}"},
      {"teamAdmin", "Admin"},
      {"teamOfficer", "Officer"},
      {"teamMember", "Member"},
      {"cannotReachChatServers", "Offline"},
      {"teamChatBlockedMessage", "Blocked"},
      {"teamChatYou", "You"},
      {"teamLevel", "Lv {0}"},
  };
};

// The affected player comes first and the initiator second, the reverse of the order in the texts:
// a demotion built from "Bo", "Al" reads "Al demoted Bo".
template <class T>
std::shared_ptr<T> Line(const std::string& player, const std::string& initiator = "") {
  auto m = std::make_shared<T>();
  m->Player = {player, player};
  // The check runs at compile time, so message types without an Initiator member still compile; an
  // initiator passed for such a type is dropped.
  if constexpr (requires { m->Initiator; }) m->Initiator = {initiator, initiator};
  return m;
}

std::shared_ptr<ConsolidatedMessage> Merged(std::vector<ChannelMessagePtr> lines) {
  auto run = std::make_shared<ConsolidatedMessage>();
  run->Messages = std::move(lines);
  return run;
}

TEST_F(RowTextsFixture, SystemAndMergedLinesReadTheirKeys) {
  auto demoted = Line<PlayerDemotedMessage>("Bo", "Al");
  demoted->NewRank = Rank::Member;
  auto adminPromoted = Line<AdminPlayerPromotedMessage>("Bo");
  adminPromoted->NewRank = Rank::Officer;
  struct Case {
    const char* name;
    ChannelMessagePtr message;
    std::optional<std::string> text;
  };
  // Four kicks show how a long list fits the templates: A and B go through "{0}, " to make "A, B,
  // ", and the list text joins that prefix with C and D to give "A, B, C and D". Two names use the
  // shorter "{0} and {1}".
  const Case cases[] = {
      {"demotion", demoted, "Al demoted Bo to Member"},
      {"admin promotion", adminPromoted, "Admin promoted Bo to Officer"},
      {"join", Line<PlayerJoinedMessage>("Cy"), "Cy joined"},
      {"admin kick", Line<AdminPlayerKickedMessage>("Cy"), "Admin kicked Cy"},
      {"offline", std::make_shared<ChatOfflineMessage>(), "Offline"},
      {"two joins", Merged({Line<PlayerJoinedMessage>("A"), Line<PlayerJoinedMessage>("B")}),
       "A and B joined"},
      {"four kicks",
       Merged({Line<PlayerKickedMessage>("A", "Al"), Line<PlayerKickedMessage>("B", "Al"),
               Line<PlayerKickedMessage>("C", "Al"), Line<PlayerKickedMessage>("D", "Al")}),
       "Al kicked A, B, C and D"},
      {"admin demotions",
       Merged({Line<AdminPlayerDemotedMessage>("A"), Line<AdminPlayerDemotedMessage>("B")}),
       "Admin demoted A and B"},
      {"a run of an unknown kind", Merged({std::make_shared<InviteUpdatedMessage>()}), std::nullopt},
      {"a duel line", std::make_shared<DuelRequestMessage>(), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TeamsChatEntryUI::SystemText(*c.message), c.text);
  }
}

struct RowFixture : RowTextsFixture {
  RowFixture() {
    engine::Ref<engine::GameObject> g = engine::GameObject::Create("Row");
    root = g->AddComponent<engine::RectTransform>();
    root->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, 100);
    auto text = [&](const char* name) {
      engine::Ref<engine::GameObject> t = engine::GameObject::Create(name);
      t->transform().SetParent(&g->transform(), false);
      t->AddComponent<engine::RectTransform>();
      return engine::Ref<engine::TextGraphic>(t->AddComponent<engine::UiMeshText>().get());
    };
    row = g->AddComponent<TeamsChatEntryUI>();
    row->_rootTransform = root;
    row->_baseElementHeight = 100;
    row->_username = text("You");
    row->_rank = text("Rank");
    row->_message = text("Message");
    row->_playerUsername = text("Name");
    row->_playerRank = text("PlayerRank");
    row->_playerLevel = text("Level");
    row->_playerMessage = text("PlayerMessage");
    row->_systemMessage = text("System");
    row->_fitter = row->_playerMessage;
    row->LocalPlayerId = "me";
  }
  // Declared before the two references, so it exists before the constructor body creates objects
  // and is destroyed after the references are released.
  Corvane::Test::Stage stage;
  engine::Ref<engine::RectTransform> root;
  engine::Ref<TeamsChatEntryUI> row;
};

TEST_F(RowFixture, PlayerLinesShowAsTypedInTheirThreeForms) {
  ChatMessage line;
  // Markup, a control character and a byte that is not valid UTF-8 must reach the text part
  // unchanged; with rich text off, the tags appear as typed characters.
  line.Message = "<color=red>hi</color>\x01\xff";
  TeamRosterEntry mate;
  mate.ExternalPlayerId = "mate";
  mate.DisplayName = "<b>Mate</b>";
  mate.Rank = Rank::Officer;
  mate.Level = 7;

  line.SenderExternalPlayerId = "mate";
  row->Init(line, &mate, "");
  EXPECT_EQ(row->_playerUsername->text(), "<b>Mate</b>");
  EXPECT_FALSE(row->_playerUsername->richText());
  EXPECT_EQ(row->_playerMessage->text(), line.Message);
  EXPECT_FALSE(row->_playerMessage->richText());
  EXPECT_EQ(row->_playerRank->text(), "Officer");
  EXPECT_EQ(row->_playerLevel->text(), "Lv 7");

  // The copied roster name is still Mate's, yet the row must read "You": the player's own line
  // takes its name from the text key. The fixture's LocalPlayerId makes this sender the player.
  TeamRosterEntry me = mate;
  me.ExternalPlayerId = "me";
  me.Rank = Rank::Member;
  line.SenderExternalPlayerId = "me";
  row->Init(line, &me, "");
  EXPECT_EQ(row->_username->text(), "You");
  EXPECT_EQ(row->_rank->text(), "Member");

  // With no roster entry the name comes from the third argument. Rank and level read "Officer" and
  // "Lv 7" on this same row earlier, so the empty strings show that they are cleared.
  line.SenderExternalPlayerId = "gone";
  row->Init(line, nullptr, "Former");
  EXPECT_EQ(row->_playerUsername->text(), "Former");
  EXPECT_EQ(row->_playerRank->text(), "");
  EXPECT_EQ(row->_playerLevel->text(), "");
}

TEST_F(RowFixture, ARowKeepsTheTemplateHeightAndGrowsWithLongText) {
  ChatMessage line;
  line.SenderExternalPlayerId = "gone";
  line.Message = "short";
  row->Init(line, nullptr, "");
  EXPECT_FLOAT_EQ(root->rect().height, 100);
  line.Message = std::string(10'000, 'w');
  row->Init(line, nullptr, "");
  const float textHeight = row->_playerMessage->preferredHeight();
  // Guards the next check: if the long text needed no more than 100, the row could pass without
  // having grown. The row adds 40 to the text's height, so a text 300 high gives a row of 340.
  EXPECT_GT(textHeight + 40, 100);
  EXPECT_FLOAT_EQ(root->rect().height, textHeight + 40);
}

TEST_F(RowFixture, ADuelLineAndTheBlockedLineOverwriteARecycledRow) {
  row->InitSystem(*Line<PlayerJoinedMessage>("Cy"));
  EXPECT_EQ(row->_systemMessage->text(), "Cy joined");
  // A duel request has no system text, so the row must blank out "Cy joined" instead of keeping it
  // from the last use.
  row->InitSystem(DuelRequestMessage());
  EXPECT_EQ(row->_systemMessage->text(), "");
  row->InitMuted(ChatMessage());
  EXPECT_EQ(row->_systemMessage->text(), "Blocked");
}

// The chat's rows are copies of their templates: a copied duel row sets up
// its own duel part, never the template's.
TEST_F(RowFixture, ACopiedDuelRowShowsItsDuelOnItsOwnDuelPart) {
  auto duel = row->gameObject().AddComponent<Corvane::UI::Teams::TeamsChatDuelRequestUI>();
  engine::Ref<engine::GameObject> name = engine::GameObject::Create("Challenger");
  name->transform().SetParent(&row->transform(), false);
  duel->_username = engine::Ref<engine::TextGraphic>(name->AddComponent<engine::UiMeshText>().get());
  // The reference points inside the template's own object, so the copy must have it redirected to
  // the copy's matching part.
  row->duelRequestUI = duel;
  engine::Ref<engine::GameObject> copy = engine::Instantiate(row->gameObject());
  auto copied = copy->GetComponent<TeamsChatEntryUI>();
  ASSERT_TRUE(copied->duelRequestUI);
  ASSERT_NE(copied->duelRequestUI.get(), duel.get());
  DuelRequestBlock block;
  block.DuelID = "duel-1";
  block.DisplayName = "Ann";
  copied->Init(block);
  EXPECT_EQ(copied->duelRequestUI->_username->text(), "Ann");
  EXPECT_EQ(duel->_username->text(), "") << "the template is left as it was";
}

TEST_F(RowFixture, TheViewDeckButtonOpensTheDeckSetUpOnTheRow) {
  std::vector<std::string> opened;
  row->OnViewDeck();
  EXPECT_TRUE(opened.empty());
  auto curve = engine::GameObject::Create("Curve")->AddComponent<Corvane::ManaCurve>();
  for (auto* bar : {&curve->Cost1, &curve->Cost2, &curve->Cost3, &curve->Cost4, &curve->Cost5, &curve->Cost6,
                    &curve->Cost7, &curve->Cost8}) {
    *bar = engine::GameObject::Create("Bar")->AddComponent<engine::Image>();
    (*bar)->SetType(engine::Image::Type::Filled);
  }
  row->_manaCurve = curve;
  row->_sharedDeckWRImage = engine::GameObject::Create("Hero")->AddComponent<engine::Image>();
  Corvane::ChatSharedDeck deck;
  deck.Name = "Aggro";
  deck.WayriderId = "no-such-hero";
  // Cost 1 has four cards and cost 2 has two, so with the tallest bar as the scale they fill to
  // 4/4 = 1.0 and 2/4 = 0.5.
  deck.CostToCount = {{1, 4}, {2, 2}};
  row->Init(DeckShareMessage(), deck, nullptr, "Former",
            [&](const Corvane::ChatSharedDeck& d) { opened.push_back(d.Name); });
  EXPECT_FLOAT_EQ(curve->Cost1->fillAmount(), 1.0f) << "the deck's curve, tallest bar full";
  EXPECT_FLOAT_EQ(curve->Cost2->fillAmount(), 0.5f);
  EXPECT_FALSE(row->_sharedDeckWRImage->sprite()) << "a hero picture that does not load stays empty";
  // A single entry afterwards also shows that the press before Init recorded nothing and that Init
  // did not call the callback by itself.
  row->OnViewDeck();
  EXPECT_EQ(opened, std::vector<std::string>{"Aggro"}) << "the row stays usable";
}

}  // namespace
