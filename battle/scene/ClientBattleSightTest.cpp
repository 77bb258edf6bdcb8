// What a player sees of whole scripted matches on the battle views the
// client itself installs (ClientBattleViews, as `corvane-client --battle`
// composes them), against the local battle server: at every change of a
// side's mana or health, and at every message, each side's widgets show the
// state the battle holds; and the board's own moves as each message comes.
#include <gtest/gtest.h>

#include <boost/describe/enum_to_string.hpp>
#include <boost/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Scripts/User/PlayerDisplayName.h"
#include "battle/board/BattleBoard.h"
#include "battle/board/BezierCurveAnimation.h"
#include "battle/board/CreaturePawn.h"
#include "battle/board/ManaBondGem.h"
#include "battle/board/PawnLayout.h"
#include "battle/board/PawnOnTheBench.h"
#include "battle/board/Player.h"
#include "battle/board/PlayerHealthText.h"
#include "battle/board/PlayerManaBar.h"
#include "battle/board/PlayerManaText.h"
#include "battle/board/Popup.h"
#include "battle/board/SpringFollow.h"
#include "battle/board/VFXPopup.h"
#include "battle/graphs/CardBehaviourTree.h"
#include "battle/graphs/ClientProxy.h"
#include "battle/input/BattleInput.h"
#include "battle/link/ClientStateBehaviour.h"
#include "battle/link/HeadlessBattle.h"
#include "battle/link/ScriptedMatchTestSupport.h"
#include "battle/protocol/NetMessage.h"
#include "battle/scene/AuraUIHandler.h"
#include "battle/scene/AuraWidgets.h"
#include "battle/scene/GameHistory.h"
#include "battle/scene/PhaseButton.h"
#include "battle/scene/QuitGameButton.h"
#include "battle/state/ClientPawn.h"
#include "battle/state/ClientPlayer.h"
#include "cards/view/CardBehaviour.h"
#include "cards/view/CardDetail.h"
#include "cards/view/CardTweaker.h"
#include "cards/view/CardViews.h"
#include "client/ClientBattleViews.h"
#include "common/CardColors.h"
#include "common/ColorContrastTestSupport.h"
#include "common/GraphNames.h"
#include "common/LogCaptureTestSupport.h"
#include "common/MetaGameEnums.h"
#include "common/UIPreferences.h"
#include "common/Wayrider.h"
#include "engine/AssetBundle.h"
#include "engine/DataAsset.h"
#include "engine/GameObject.h"
#include "engine/RegularFile.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/input/InputDriver.h"
#include "engine/input/InputScript.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"
#include "platform/graph/Blackboard.h"
#include "platform/graph/GraphReader.h"
#include "tools/battle-server/BattleServer.h"

namespace Corvane {
namespace {

using Corvane::Test::ScriptedMatchTest;
using Corvane::Test::SourcePath;

// A card graph as the content writes one, whose effect fails on its host.
constexpr const char* kFizzlingGraph = R"({"graphId": "fixture.fizzle", "trigger": "OnSpawnBehaviour",
  "nodes": [{"type": "Sequencer", "children": [1]}, {"type": "ActionNode", "task": {"class": "PlayFizzleVFX"}}]})";

// The fizzles playing in the scenes.
std::vector<engine::Ref<engine::ParticleSystem>> PlayingFizzles() {
  std::vector<engine::Ref<engine::ParticleSystem>> out;
  for (const engine::Ref<engine::ParticleSystem>& ps :
       engine::FindObjectsOfType<engine::ParticleSystem>(false))
    if (ps->isPlaying() && ps->gameObject().name().starts_with("FizzleVFX") && !ps->transform().parent())
      out.push_back(ps);
  return out;
}

// Gives a side the power widget of its hero, from the hero's bundle in the
// content, as the road's hero container gives it (a battle run alone has
// none). Returns the template read, to be destroyed after the run.
engine::Ref<engine::GameObject> GiveHeroWidget(BattleBoard& board, const ClientPlayer& player, bool local) {
  const std::string path =
      SourcePath("content/downloadable/wr" + player.Definition() + "/AuraPrefab.template.json");
  engine::RegularFile::Error error;
  const std::optional<std::string> text = engine::RegularFile::ReadAll(path, {1 << 20}, &error);
  if (!text) {
    ADD_FAILURE() << path << ": " << error.text;
    return {};
  }
  std::string why;
  engine::Ref<engine::GameObject> widget = engine::Template::Parse(*text, "AuraPrefab", &why);
  const engine::Ref<Player> side = board.SideOf(player.LivingID());
  if (!widget || !side || !side->AuraUIHandler) {
    ADD_FAILURE() << path << ": " << (widget ? "the side has no widget holder" : why);
    return widget;
  }
  auto info = engine::DataAsset::CreateInstance<WayriderInfo>();
  info->WayriderId = player.Definition();
  EXPECT_TRUE(side->AuraUIHandler->AssignCurrentAuraUI(*widget, *info, local, true)) << path;
  return widget;
}

// What one run showed: every difference between a side's widgets and the
// battle's state, and the values the widgets went through.
struct SightRecord {
  int32_t checks = 0;
  int32_t popups = 0;  // health changes whose popup was checked
  std::vector<std::string> differences;
  std::set<std::string> health[2], mana[2];  // [0] local, [1] remote
};

class ClientBattleSightTest : public ScriptedMatchTest {
 protected:
  void TearDown() override {
    PopupPreferences::SetActive(nullptr);
    CardTweaker::SetActive(nullptr);
    ScriptedMatchTest::TearDown();
  }
  // What a test reads of the views as each message arrives (the state is
  // the one the messages before it left).
  using BeforeMessage =
      std::function<void(ClientBattleViews&, ClientStateBehaviour&, const NetMessage& next)>;

  // Plays the script's match with the input (none when empty) on the
  // client's views, checking both sides after each mana and health change
  // and at each message; `player` ticks before each frame.
  SightRecord Play(const std::string& script, const std::string& input,
                   std::optional<SharedConstants::MatchType> matchType, const BeforeMessage& before = {},
                   const HeadlessBattle::Options::Player& player = {}) {
    Start(SourcePath(script));
    std::ostringstream out, err;
    ClientBattleViews views(SourcePath("content"), err, matchType);
    SightRecord sight;
    std::string last = "before the first message";
    bool watching = false;
    const int status = RunHeadlessBattle(
        server_->Url(), out, err,
        [&](HeadlessBattle& battle) {
          views.ShowOn(battle);
          ClientStateBehaviour& hub = battle.Hub();
          hub.OnMessageReceived.Add(&sight, [&](const NetMessage& message) {
            if (before) before(views, hub, message);
            Compare(views, hub, "at " + last, sight);
            last = "after message " + std::to_string(message.MessageIndex()) + " (" +
                   boost::describe::enum_to_string(message.ID, "?") + ")";
            // Once both sides exist, each of their changes is checked right
            // after the widgets had theirs.
            if (!watching && hub.LocalPlayer() && hub.RemotePlayer()) {
              watching = true;
              for (ClientPlayer* side : {hub.LocalPlayer().get(), hub.RemotePlayer().get()}) {
                side->OnHealthChanged.Add(&sight, [&, side](int32_t difference) {
                  Compare(views, hub, "on a health change " + last, sight);
                  Popped(views, *side, difference, "on a health change " + last, sight);
                });
                side->Mana().OnManaChanged.Add(
                    &sight, [&] { Compare(views, hub, "on a mana change " + last, sight); });
              }
            }
          });
        },
        input.empty() ? std::string() : SourcePath(input), player);
    EXPECT_EQ(status, 0) << err.str();
    EXPECT_EQ(server_->Failure(), "");
    EXPECT_TRUE(watching) << "both sides were made";
    return sight;
  }

  // One side's widgets against its player, each difference a line.
  static void Compare(ClientBattleViews& views, ClientStateBehaviour& hub, const std::string& when,
                      SightRecord& sight) {
    BattleBoard* board = views.Board();
    if (!board) return;
    for (const bool local : {true, false}) {
      const std::shared_ptr<ClientPlayer> player = local ? hub.LocalPlayer() : hub.RemotePlayer();
      if (!player) continue;
      const engine::Ref<Player> side = board->SideOf(player->LivingID());
      if (!side) continue;  // not bound yet
      ++sight.checks;
      const std::string who = std::string(local ? "local" : "remote") + " side " + when + ": ";
      const auto differs = [&](const std::string& what, const std::string& shown, const std::string& held) {
        if (shown != held)
          sight.differences.push_back(who + what + " shows '" + shown + "', the state " + held);
      };
      const engine::Ref<PlayerHealthText> health = side->GetComponentInChildren<PlayerHealthText>(true);
      const engine::Ref<PlayerManaText> numbers = side->GetComponentInChildren<PlayerManaText>(true);
      const engine::Ref<PlayerManaBar> bar = side->GetComponentInChildren<PlayerManaBar>(true);
      if (!health || !health->Text() || !numbers || !numbers->_text || !numbers->_textDenominator || !bar) {
        sight.differences.push_back(who + "the mana or health widgets are missing");
        continue;
      }
      const ClientMana& mana = player->Mana();
      const std::string healthText = health->Text()->text();
      differs("the health", healthText, std::to_string(player->Health()));
      differs("the mana", numbers->_text->text(),
              std::to_string(local ? mana.Available() : mana.Unreserved()));
      differs("the gem count", numbers->_textDenominator->text(), std::to_string(mana.Gems()));
      const int32_t n = static_cast<int32_t>(bar->_manaSlots.size());
      const std::vector<ManaBondGem::ManaType> expected = PlayerManaBar::GemTypes(
          n, mana.Standard(), mana.Temporary(), mana.Reserved(), mana.Gems(), mana.Unreserved(), local);
      std::string shownGems, heldGems;
      for (int32_t i = 0; i < n; ++i) {
        const engine::Ref<ManaBondGem>& gem = bar->_manaSlots[static_cast<size_t>(i)];
        shownGems += gem ? std::to_string(static_cast<int>(gem->Shown())) : "?";
        heldGems += std::to_string(static_cast<int>(expected[static_cast<size_t>(i)]));
      }
      differs("the gems", shownGems, heldGems);
      const engine::Ref<PlayerDisplayName> name = side->GetComponentInChildren<PlayerDisplayName>(true);
      const engine::Ref<engine::UiMeshText> nameText =
          name ? name->gameObject().GetComponent<engine::UiMeshText>() : engine::Ref<engine::UiMeshText>();
      if (!nameText || nameText->text().find(player->DisplayName()) == std::string::npos)
        differs("the name", nameText ? nameText->text() : "nothing", player->DisplayName());
      sight.health[local ? 0 : 1].insert(healthText);
      sight.mana[local ? 0 : 1].insert(numbers->_text->text() + "/" + numbers->_textDenominator->text());
    }
  }

  // The side's health popup shows the change.
  static void Popped(ClientBattleViews& views, const ClientPlayer& player, int32_t difference,
                     const std::string& when, SightRecord& sight) {
    const engine::Ref<Player> side = views.Board() ? views.Board()->SideOf(player.LivingID()) : nullptr;
    const engine::Ref<PlayerHealthText> health =
        side ? side->GetComponentInChildren<PlayerHealthText>(true) : engine::Ref<PlayerHealthText>();
    if (!health || difference == 0) return;
    const std::shared_ptr<DeltaVFXChange>& change = health->HealthValueChange();
    const std::string shown = change && change->PopUp ? change->PopUp->ShownText() : "no popup";
    if (shown != Popup::DeltaText(difference))
      sight.differences.push_back("the health popup " + when + " shows '" + shown + "', the change " +
                                  Popup::DeltaText(difference));
    ++sight.popups;
  }

  static std::string Lines(const std::vector<std::string>& lines) {
    std::string all;
    for (std::size_t i = 0; i < lines.size() && i < 20; ++i) all += lines[i] + "\n";
    return all;
  }
};

TEST_F(ClientBattleSightTest, TheMovesMatchShowsEachSidesManaAndHealthAsTheStateHoldsThem) {
  const SightRecord sight = Play("content/battles/moves.jsonl", "content/battles/moves.input", std::nullopt);
  EXPECT_GT(sight.checks, 100);
  EXPECT_TRUE(sight.differences.empty()) << sight.differences.size() << " differences:\n"
                                         << Lines(sight.differences);
  // The match moves them: the widgets went through more than one value.
  EXPECT_GT(sight.mana[0].size(), 1u) << "the local side spends and regains mana";
  EXPECT_GT(sight.health[0].size() + sight.health[1].size(), 2u) << "a hero was hit";
  EXPECT_GT(sight.popups, 0) << "and its health popped the change";
}

TEST_F(ClientBattleSightTest, TheTutorialMatchShowsEachSidesManaAndHealthAsTheStateHoldsThem) {
  const SightRecord sight = Play("content/battles/tutorial.jsonl", "content/battles/tutorial.input",
                                 SharedConstants::MatchType::TUTORIAL1);
  EXPECT_GT(sight.checks, 50);
  EXPECT_TRUE(sight.differences.empty()) << sight.differences.size() << " differences:\n"
                                         << Lines(sight.differences);
  EXPECT_GT(sight.mana[0].size(), 1u) << "the lessons spend the local side's mana";
}

// Each content card's cost by its definition id, as its card file gives it.
std::map<std::string, int64_t> ContentCardCosts() {
  std::map<std::string, int64_t> costs;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(SourcePath("content/cards"))) {
    const std::string name = entry.path().filename().string();
    if (name.size() < 10 || name.substr(name.size() - 10) != ".card.json") continue;
    std::ifstream in(entry.path());
    const boost::json::object card =
        boost::json::parse(std::string(std::istreambuf_iterator<char>(in), {})).as_object();
    if (const auto* id = card.if_contains("TolvarID"); id && id->is_string())
      if (const auto* cost = card.if_contains("ManaCost"); cost && cost->is_int64())
        costs[std::string(id->as_string())] = cost->as_int64();
  }
  return costs;
}

// The cost on every card face the road's matches show is the one the card's
// content gives it (the server's card variables carry it): no face of a
// costed card reads 0.
TEST_F(ClientBattleSightTest, TheRoadsMatchesShowEachCardsCostOnItsFace) {
  const std::map<std::string, int64_t> costs = ContentCardCosts();
  ASSERT_TRUE(costs.count("IronSentry") && costs.count("Quicksilver"));
  struct Case {
    std::string script, input;
    std::optional<SharedConstants::MatchType> type;
  };
  const std::vector<Case> cases = {
      {"content/battles/moves.jsonl", "content/battles/moves.input", std::nullopt},
      {"content/battles/tutorial.jsonl", "content/battles/tutorial.input",
       SharedConstants::MatchType::TUTORIAL1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    std::set<std::string> shown, wrong;
    Play(c.script, c.input, c.type, [&](ClientBattleViews&, ClientStateBehaviour&, const NetMessage&) {
      for (const engine::Ref<CardDetail>& detail : engine::FindObjectsOfType<CardDetail>()) {
        const std::shared_ptr<NetCard> card = detail->ClientCard();
        if (!card || !detail->_manaCostTextMesh || detail->ManaHidden()) continue;
        const auto cost = costs.find(card->Definition());
        if (cost == costs.end()) continue;
        const std::string text = detail->_manaCostTextMesh->text();
        shown.insert(card->Definition());
        if (text != std::to_string(cost->second))
          wrong.insert(card->Definition() + " shows " + text + ", its card costs " +
                       std::to_string(cost->second));
      }
    });
    EXPECT_FALSE(shown.empty()) << "card faces were shown";
    EXPECT_TRUE(wrong.empty()) << Lines({wrong.begin(), wrong.end()});
  }
}

// The pass button's caption reads on each face the button takes through the
// moves match (its colours for a step with moves, without, hurried, off).
TEST_F(ClientBattleSightTest, ThePassButtonsCaptionReadsOnEveryFaceItTakes) {
  std::set<std::string> faces, unreadable;
  Play("content/battles/moves.jsonl", "content/battles/moves.input", std::nullopt,
       [&](ClientBattleViews&, ClientStateBehaviour&, const NetMessage&) {
         for (const engine::Ref<PhaseButton>& button : engine::FindObjectsOfType<PhaseButton>()) {
           if (!button->ButtonText || !button->ButtonImage || button->ButtonText->text().empty() ||
               !button->ButtonText->gameObject().activeInHierarchy())
             continue;
           const engine::Color face = button->ButtonImage->color();
           const std::string seen = "'" + button->ButtonText->text() + "' on " + std::to_string(face.r) +
                                    " " + std::to_string(face.g) + " " + std::to_string(face.b);
           faces.insert(seen);
           if (Corvane::Test::ContrastRatio(button->ButtonText->color(), face) < 3.0) unreadable.insert(seen);
         }
       });
  EXPECT_FALSE(faces.empty()) << "the button showed a caption";
  EXPECT_TRUE(unreadable.empty()) << Lines({unreadable.begin(), unreadable.end()});
}

// The faces a player meets on the HUD and the board through the moves match
// each show a colour of their own whenever they are shown, never the plain
// white of an image nobody coloured: the corner buttons, the pass button,
// and a gem's socket and its full stone.
TEST_F(ClientBattleSightTest, TheHudsButtonsAndTheManaGemsShowColouredFaces) {
  using Faces = std::vector<engine::Ref<engine::Image>>;
  const auto shown = [](const engine::Ref<engine::Image>& image) {
    return image && image->enabled() && image->gameObject().activeInHierarchy();
  };
  const std::vector<std::pair<std::string, std::function<Faces()>>> faces = {
      {"options button",
       [] {
         Faces out;
         for (const engine::Ref<QuitGameButton>& b : engine::FindObjectsOfType<QuitGameButton>())
           out.push_back(b->GetComponent<engine::Image>());
         return out;
       }},
      {"history button",
       [] {
         Faces out;
         for (const engine::Ref<GameHistory>& h : engine::FindObjectsOfType<GameHistory>())
           if (engine::Transform* t = h->transform().Find("HistoryButton"))
             out.push_back(t->gameObject().GetComponent<engine::Image>());
         return out;
       }},
      {"pass button",
       [] {
         Faces out;
         for (const engine::Ref<PhaseButton>& b : engine::FindObjectsOfType<PhaseButton>())
           out.push_back(b->ButtonImage);
         return out;
       }},
      {"gem socket",
       [] {
         Faces out;
         for (const engine::Ref<ManaBondGem>& g : engine::FindObjectsOfType<ManaBondGem>())
           out.push_back(g->GetComponent<engine::Image>());
         return out;
       }},
      {"full gem",
       [] {
         Faces out;
         for (const engine::Ref<ManaBondGem>& g : engine::FindObjectsOfType<ManaBondGem>())
           out.push_back(g->_gemImage);
         return out;
       }},
  };
  // The pass button's faces as the application's tuning gives them (this
  // composition runs without an application).
  engine::Ref<UIPreferences> tuning = engine::DataAsset::CreateInstance<UIPreferences>();
  {
    std::ifstream file(SourcePath("content/Preferences/UIPreferences.json"));
    const boost::json::object read =
        boost::json::parse(std::string(std::istreambuf_iterator<char>(file), {})).as_object();
    const auto colour = [&](const char* key) {
      const boost::json::object& c = read.at(key).as_object();
      const auto f = [&](const char* k) { return static_cast<float>(c.at(k).to_number<double>()); };
      return engine::Color{f("r"), f("g"), f("b"), f("a")};
    };
    tuning->DefaultPassButtonColor = colour("DefaultPassButtonColor");
    tuning->DisabledPassButtonColor = colour("DisabledPassButtonColor");
    tuning->NoMovesPassButtonColor = colour("NoMovesPassButtonColor");
    tuning->HurryUpPassButtonColor = colour("HurryUpPassButtonColor");
  }
  std::set<std::string> seen, white;
  Play("content/battles/moves.jsonl", "content/battles/moves.input", std::nullopt,
       [&](ClientBattleViews&, ClientStateBehaviour&, const NetMessage&) {
         for (const engine::Ref<PhaseButton>& b : engine::FindObjectsOfType<PhaseButton>())
           if (!b->_uiPreferences) b->_uiPreferences = tuning;
         for (const auto& [name, find] : faces)
           for (const engine::Ref<engine::Image>& image : find()) {
             if (!shown(image)) continue;
             seen.insert(name);
             const engine::Color c = image->color();
             if (c.r > 0.98f && c.g > 0.98f && c.b > 0.98f)
               white.insert(name + " at " + image->gameObject().name());
           }
       });
  for (const auto& [name, find] : faces) EXPECT_TRUE(seen.contains(name)) << "the " << name << " was shown";
  EXPECT_TRUE(white.empty()) << Lines({white.begin(), white.end()});
}

// The board's own moves in the bench match, read as each message arrives:
// the mulligan's card views in both sides' rows and gone after it, a pawn
// substituted to its hero's bench (the sides show Halder's and Tarvik's
// widgets, as their heroes' content gives them) and back at the end of its
// row, with no line saying it found no bench, and the
// same pawn, of a creature without a pawn template, transformed into a
// starter creature: its view shows the new template's portrait.
TEST_F(ClientBattleSightTest, TheBenchMatchShowsTheMulligansRowsABenchedPawnAndATransformedOne) {
  std::set<std::string> seen;  // the checks that ran
  engine::Ref<CreaturePawn> viewBefore;
  // Where the pawn stood in the row, where it waited on the bench.
  engine::Vector3 rowPoint, benchPoint;
  // Each side's hero widget as its hero's content gives it.
  std::vector<engine::Ref<engine::GameObject>> widgets;
  engine::Ref<engine::GameObject> fizzle;
  engine::Ref<engine::ParticleSystem> fizzleEffect;
  float fizzledAt = 0.0f;  // the game time the fizzle began
  // The match's own input, held while the fizzle plays: the match would
  // otherwise end after however few frames the server's answer to the pass
  // takes, and the fizzle plays for a second of game time.
  engine::InputScript input = engine::InputScript::Load(SourcePath("content/battles/bench.input"));
  const auto fizzlePlaying = [&] { return fizzleEffect && fizzleEffect->IsAlive(true); };
  HeadlessBattle::Options::Player player;
  player.tick = [&] {
    if (!fizzlePlaying()) input.Advance(engine::InputDriver::Main());
  };
  player.stalled = [&] {
    return fizzlePlaying() && engine::Time::time - fizzledAt > 10.0f
               ? std::string("the fizzle to end (it played 10 s)")
               : std::string();
  };
  const auto cardView = [](ClientBattleViews& views, int32_t id) { return views.Cards().Views().View(id); };
  const auto pawnOf = [](ClientStateBehaviour& hub, int32_t id) {
    std::shared_ptr<ClientPawn> pawn;
    hub.NetState().TryFindNetObject<ClientPawn>(id, pawn);
    return pawn;
  };
  const BeforeMessage read = [&](ClientBattleViews& views, ClientStateBehaviour& hub,
                                 const NetMessage& next) {
    input.Notify(NetMessage::IdName(next.ID));
    BattleBoard* board = views.Board();
    if (!board) return;
    if (widgets.empty() && hub.LocalPlayer() && hub.RemotePlayer() &&
        board->SideOf(hub.RemotePlayer()->LivingID())) {
      widgets.push_back(GiveHeroWidget(*board, *hub.LocalPlayer(), true));
      widgets.push_back(GiveHeroWidget(*board, *hub.RemotePlayer(), false));
    }
    const std::string name = boost::describe::enum_to_string(next.ID, "?");
    SCOPED_TRACE("before message " + std::to_string(next.MessageIndex()) + " (" + name + ")");
    const engine::Ref<engine::Transform> localRow = board->MulliganRow(true, false);
    const engine::Ref<engine::Transform> remoteRow = board->MulliganRow(false, false);
    if (next.ID == NetMessage::IDs::CleanupMulligan) {
      // Dealt: each local card in the input's row in slot order, its view
      // under the board's row; the opponent's under the opponent's row.
      seen.insert("dealt");
      std::vector<int32_t> placed;
      for (const MulliganCardLayout::Placed& at : views.Input().Input()->CardClickLayout().Cards())
        placed.push_back(at.CardLivingID);
      EXPECT_EQ(placed, (std::vector<int32_t>{101, 102, 103}));
      for (int32_t id : {101, 102, 103}) {
        const engine::Ref<CardBehaviour> view = cardView(views, id);
        ASSERT_TRUE(view) << id;
        EXPECT_EQ(view->transform().parent(), localRow.get()) << "card " << id << " under the local row";
      }
      const engine::Ref<CardBehaviour> theirs = cardView(views, 201);
      ASSERT_TRUE(theirs);
      EXPECT_EQ(theirs->transform().parent(), remoteRow.get()) << "the opponent's card under its row";
    } else if (next.ID == NetMessage::IDs::StartNextTurn && seen.count("dealt")) {
      // Taken back: the rows hold nothing and no card view is under them.
      seen.insert("cleared");
      EXPECT_TRUE(views.Input().Input()->CardClickLayout().Cards().empty());
      for (int32_t id : {101, 102, 103, 201}) {
        const engine::Ref<CardBehaviour> view = cardView(views, id);
        if (!view) continue;
        EXPECT_NE(view->transform().parent(), localRow.get()) << "card " << id;
        EXPECT_NE(view->transform().parent(), remoteRow.get()) << "card " << id;
      }
    } else if (next.ID == NetMessage::IDs::SubstitutePawn) {
      viewBefore = board->ViewOfPawn(301);
      ASSERT_TRUE(viewBefore) << "the pawn stands on the board";
      rowPoint = viewBefore->transform().position();
      EXPECT_EQ(board->Side(true)->PawnGround->PawnCount(), 2);
      // A card graph whose effect fails fizzles on its pawn: the content's
      // fizzle plays where the pawn stands.
      const std::shared_ptr<ClientPawn> pawn = pawnOf(hub, 301);
      // A creature the content gives no pawn template keeps a graph host,
      // and its view no template's portrait.
      ASSERT_TRUE(pawn && pawn->ProxyObject);
      EXPECT_TRUE(pawn->Blackboard());
      ASSERT_TRUE(viewBefore->PortraitRenderer);
      const engine::Ref<engine::Material> untemplated = viewBefore->PortraitRenderer->sharedMaterial();
      EXPECT_FALSE(untemplated && untemplated->name().ends_with("_Portrait"));
      CardBehaviourTree* owner =
          ClientProxy::AddGraphOwner(pawn->ProxyObject->gameObject(), SharedConstants::OnSpawnBehaviour);
      ASSERT_TRUE(owner);
      owner->SetGraph(platform::graph::ReadGraph(kFizzlingGraph));
      owner->Initialize();
      owner->StartCoroutine(owner->PlayBehaviourTree());
      const std::vector<engine::Ref<engine::ParticleSystem>> shown = PlayingFizzles();
      ASSERT_EQ(shown.size(), 1u) << "one fizzle, playing";
      EXPECT_EQ(shown[0]->transform().position(), viewBefore->transform().position());
      fizzle = engine::Ref<engine::GameObject>(&shown[0]->gameObject());
      fizzleEffect = shown[0];
      fizzledAt = engine::Time::time;
      seen.insert("fizzled");
    } else if (next.ID == NetMessage::IDs::CleanupSubstitution) {
      // On the bench: the owner's benched pawn, off the row, greyed.
      seen.insert("benched");
      const std::shared_ptr<ClientPawn> pawn = pawnOf(hub, 301);
      ASSERT_TRUE(pawn && hub.LocalPlayer());
      EXPECT_EQ(hub.LocalPlayer()->PawnOnTheBench(), pawn);
      const PawnLayout& row = *board->Side(true)->PawnGround;
      EXPECT_EQ(row.PawnCount(), 1) << "off the row";
      const engine::Ref<CreaturePawn> view = board->ViewOfPawn(301);
      ASSERT_TRUE(view);
      EXPECT_TRUE(view->Desaturated());
      // Halder's widget has a bench: the pawn sprang to the widget's rest
      // point (the substitution waits for it to arrive) at the bench's scale.
      IAuraUI* widget =
          board->Side(true)->AuraUIHandler ? board->Side(true)->AuraUIHandler->CurrAuraUI : nullptr;
      ASSERT_TRUE(dynamic_cast<HalderAuraUI*>(widget)) << "the local side shows Halder's widget";
      auto* user = dynamic_cast<IPawnOnTheBenchUser*>(widget);
      ASSERT_TRUE(user && user->PawnOnTheBench()) << "whose power holds a bench";
      ASSERT_TRUE(view->SpringFollow);
      const engine::Ref<engine::Transform> rest = widget->ResetPosition();
      ASSERT_TRUE(rest);
      benchPoint = rest->position();
      EXPECT_NE(benchPoint, rowPoint) << "the bench is away from the row";
      EXPECT_EQ(view->SpringFollow->TargetPosition(), benchPoint);
      EXPECT_TRUE(view->SpringFollow->IsAtDestination()) << "the pawn sits at the bench";
      EXPECT_LT((view->transform().position() - benchPoint).magnitude(),
                (view->transform().position() - rowPoint).magnitude());
      EXPECT_LT(
          (view->transform().lossyScale() - user->PawnOnTheBench()->transform().lossyScale()).magnitude(),
          0.01f)
          << "at the bench's scale";
    } else if (next.ID == NetMessage::IDs::TransformPawn) {
      // Back: at the end of its row, in colour.
      seen.insert("unbenched");
      const std::shared_ptr<ClientPawn> pawn = pawnOf(hub, 301);
      ASSERT_TRUE(pawn && hub.LocalPlayer());
      EXPECT_FALSE(hub.LocalPlayer()->PawnOnTheBench());
      const PawnLayout& row = *board->Side(true)->PawnGround;
      ASSERT_EQ(row.PawnCount(), 2);
      EXPECT_EQ(row.PawnsOnTheBoard.back(), pawn) << "at the end of the row";
      const engine::Ref<CreaturePawn> view = board->ViewOfPawn(301);
      ASSERT_TRUE(view);
      EXPECT_FALSE(view->Desaturated());
      // It springs from the bench to the row's last slot.
      ASSERT_TRUE(view->SpringFollow);
      rowPoint = board->Side(true)->PawnGround->GetBoardWorldPosition(1, false);
      EXPECT_EQ(view->SpringFollow->TargetPosition(), rowPoint);
    } else if (next.ID == NetMessage::IDs::GameOver) {
      // Back in the row's last slot, left by the bench.
      const engine::Ref<CreaturePawn> back = board->ViewOfPawn(301);
      ASSERT_TRUE(back);
      ASSERT_TRUE(back->SpringFollow);
      EXPECT_EQ(back->SpringFollow->TargetPosition(),
                board->Side(true)->PawnGround->GetBoardWorldPosition(1, false));
      EXPECT_TRUE(back->SpringFollow->IsAtDestination()) << "the pawn is back in its slot";
      EXPECT_LT((back->transform().position() - rowPoint).magnitude(),
                (back->transform().position() - benchPoint).magnitude());
      EXPECT_FALSE(fizzle) << "the fizzle is put away once it has played";
      // Transformed: the pawn keeps its view and takes the new card.
      seen.insert("transformed");
      const std::shared_ptr<ClientPawn> pawn = pawnOf(hub, 301);
      ASSERT_TRUE(pawn);
      EXPECT_EQ(pawn->Definition(), "HaldersBrood");
      EXPECT_EQ(pawn->Health(), 3);
      const engine::Ref<CreaturePawn> view = board->ViewOfPawn(301);
      EXPECT_EQ(view, viewBefore) << "the pawn keeps its view";
      ASSERT_TRUE(view && view->PowerTextMesh && view->HealthTextMesh);
      EXPECT_EQ(view->PowerTextMesh->text() + "/" + view->HealthTextMesh->text(), "3/3")
          << "the view shows the new card's stats";
      const engine::Ref<platform::graph::Blackboard> bb = pawn->Blackboard();
      const std::string* card = bb ? bb->GetValue<std::string>("CardID") : nullptr;
      EXPECT_TRUE(card && *card == "HaldersBrood");
      // The new card's template gives the view its portrait, in the pawn's
      // blackboard too, and its colour.
      ASSERT_TRUE(view->PortraitRenderer);
      const engine::Ref<engine::Material> portrait = view->PortraitRenderer->sharedMaterial();
      ASSERT_TRUE(portrait) << "the view shows a portrait";
      EXPECT_EQ(portrait->name(), "HaldersBrood_Portrait");
      const engine::Ref<engine::Material>* held =
          bb ? bb->GetValue<engine::Ref<engine::Material>>("PortraitImage") : nullptr;
      ASSERT_TRUE(held);
      EXPECT_EQ(*held, portrait);
      ASSERT_TRUE(pawn->ProxyObject);
      EXPECT_EQ(pawn->ProxyObject->Color, SharedConstants::Color::Green);
    }
  };
  Corvane::Test::LogCapture log(Corvane::Test::LogCapture::Logger::Keep);
  const SightRecord sight = Play("content/battles/bench.jsonl", "", std::nullopt, read, player);
  for (const engine::Ref<engine::GameObject>& widget : widgets)
    if (widget) engine::Object::DestroyImmediate(engine::Ref<engine::Object>(widget));
  EXPECT_EQ(widgets.size(), 2u) << "both heroes' widgets were given";
  for (const std::string& line : log.Texts()) EXPECT_EQ(line.find("bench"), std::string::npos) << line;
  EXPECT_EQ(seen,
            (std::set<std::string>{"dealt", "cleared", "fizzled", "benched", "unbenched", "transformed"}));
  EXPECT_TRUE(input.Done()) << "the pass was pressed";
  EXPECT_TRUE(input.Refusals().empty()) << input.Refusals().front();
  EXPECT_TRUE(sight.differences.empty()) << sight.differences.size() << " differences:\n"
                                         << Lines(sight.differences);
}

// The objects match with one more draw: the opponent's card 202, which the
// opponent's turn has already put in the hand.
battle_server::Script ObjectsWithAnOpponentsDraw() {
  battle_server::Script script =
      battle_server::Script::LoadJsonLinesFile(SourcePath("content/battles/objects.jsonl"));
  std::vector<std::string> frames;
  int64_t shift = 0;
  for (const std::string& line : script.frames) {
    boost::json::value v = boost::json::parse(line);
    boost::json::object& o = v.as_object();
    boost::json::value* index = o.if_contains("MessageIndex");
    if (index && shift) *index = index->as_int64() + shift;
    frames.push_back(boost::json::serialize(v));
    const boost::json::value* id = o.if_contains("ID");
    if (id && id->is_string() && id->as_string() == "MoveMultipleCards" &&
        o.at("PlayerLivingID").as_int64() == 2) {
      frames.push_back(boost::json::serialize(boost::json::object{{"ID", "DrawACard"},
                                                                  {"Timestamp", 1700000000000},
                                                                  {"MessageIndex", index->as_int64() + 1},
                                                                  {"PlayerLivingID", 2},
                                                                  {"LivingCardID", 202},
                                                                  {"GoingToHand", true},
                                                                  {"RevealTime", -1.0},
                                                                  {"DrawInterval", -1.0}}));
      shift = 1;
    }
  }
  script.frames = std::move(frames);
  return script;
}

// The opponent's drawn card flies from the deck to its place in the fan on
// the hand's curve: off the straight line between its ends, grown to the
// hand's card scale, and the mover gone once it has arrived.
TEST_F(ClientBattleSightTest, TheOpponentsDrawFliesOnTheHandsCurveToItsPlaceInTheFan) {
  Start(ObjectsWithAnOpponentsDraw());
  std::ostringstream problems;
  ClientBattleViews views(SourcePath("content"), problems, std::nullopt);
  HeadlessBattle::Options options;
  options.url = server_->Url();
  HeadlessBattle client(options);
  views.ShowOn(client);
  engine::Ref<CardBehaviour> card;
  std::vector<engine::Vector3> path;
  bool arrived = false;
  engine::Vector3 place, scale;
  client.Enter();
  ASSERT_TRUE(client.RunUntil([&] {
    const std::vector<engine::Ref<BezierCurveAnimation>> movers =
        engine::FindObjectsOfType<BezierCurveAnimation>();
    if (!arrived && !movers.empty()) {
      card = movers.front()->gameObject().GetComponent<CardBehaviour>();
      if (card) path.push_back(card->transform().position());
    } else if (card && !arrived) {
      arrived = true;
      place = card->transform().position();
      scale = card->transform().localScale();
      EXPECT_LT(engine::Vector3::Distance(place, card->HomePosition), 1e-3f)
          << "the card is where the hand's layout has it";
    }
    return client.GameEnded();
  })) << client.Hub().LastMessageReceived();
  ASSERT_TRUE(arrived) << "a draw flew on a curve";
  ASSERT_GE(path.size(), 10u);
  EXPECT_EQ(card->Hand, views.Board()->Side(false)->PlayerHand.get()) << "the opponent's card";
  float bulge = 0.0f;
  const engine::Vector3 from = path.front(), along = (place - from).normalized();
  for (const engine::Vector3& at : path) {
    const engine::Vector3 off = at - from;
    bulge = std::max(bulge, (off - along * engine::Vector3::Dot(off, along)).magnitude());
  }
  EXPECT_GT(bulge, 0.5f) << "the flight bends toward the curve's control points";
  EXPECT_NEAR(scale.x, CardTweaker::Active().Scale, 1e-4f);
  EXPECT_TRUE(engine::FindObjectsOfType<BezierCurveAnimation>().empty()) << "the mover went with the move";
}

// Every starter creature has the pawn template the client copies for it:
// its identity, its portrait material and its three voice events.
TEST_F(ClientBattleSightTest, EveryStarterCreatureHasAPawnTemplateWithItsPortraitAndVoices) {
  std::ostringstream err;
  const engine::Ref<engine::AssetBundle> templates =
      ClientBattleViews::ReadPawnTemplates(SourcePath("content"), err);
  ASSERT_TRUE(templates) << err.str();
  int creatures = 0;
  for (const auto& file : std::filesystem::directory_iterator(SourcePath("content/cards/starter"))) {
    if (!file.path().string().ends_with(".card.json")) continue;
    std::ifstream in(file.path());
    std::stringstream text;
    text << in.rdbuf();
    const boost::json::object card = boost::json::parse(text.str()).as_object();
    const std::string id(card.at("TolvarID").as_string());
    SCOPED_TRACE(id);
    const engine::Ref<engine::GameObject> pawn = templates->LoadAsset<engine::GameObject>(id);
    if (card.at("CardType").as_int64() != 0) {
      EXPECT_FALSE(pawn) << "only creatures are pawns";
      continue;
    }
    ++creatures;
    ASSERT_TRUE(pawn);
    const engine::Ref<AgentProxy> proxy = pawn->GetComponent<AgentProxy>();
    const engine::Ref<platform::graph::Blackboard> bb = pawn->GetComponent<platform::graph::Blackboard>();
    ASSERT_TRUE(proxy && bb);
    EXPECT_EQ(proxy->TolvarID, id);
    EXPECT_EQ(static_cast<int64_t>(proxy->Color), card.at("Color").as_int64());
    const engine::Ref<engine::Material>* portrait =
        bb->GetValue<engine::Ref<engine::Material>>("PortraitImage");
    ASSERT_TRUE(portrait && *portrait);
    EXPECT_EQ((*portrait)->name(), id + "_Portrait");
    for (const char* voice : {"CombatVoiceEvent", "SpawnVoiceEvent", "DeathVoiceEvent"})
      EXPECT_TRUE(bb->FindVariable(voice)) << voice;
  }
  EXPECT_EQ(creatures, 18);
  EXPECT_EQ(err.str(), "");
  templates->Unload(true);
}

}  // namespace
}  // namespace Corvane
