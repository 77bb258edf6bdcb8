// The battle HUD's pieces as the shipped client composes them (the views
// ClientBattleViews installs) and a scripted match fills them: the game
// history's toggle, its bar of thumbnails and their inspects, the team
// badge beside each player's name, and the hero-power widget each content
// hero brings.
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <boost/json.hpp>

#include "battle/board/BattleBoard.h"
#include "battle/board/PawnOnTheBench.h"
#include "battle/board/Player.h"
#include "battle/input/BattleInput.h"
#include "battle/input/WayriderHover.h"
#include "battle/link/ClientStateBehaviour.h"
#include "battle/link/HeadlessBattle.h"
#include "battle/link/ScriptedMatchTestSupport.h"
#include "battle/scene/AuraUIHandler.h"
#include "battle/scene/AuraWidgets.h"
#include "battle/scene/BattleHud.h"
#include "battle/scene/GameHistory.h"
#include "battle/scene/GameHistoryThumbnails.h"
#include "battle/state/ClientPlayer.h"
#include "client/ClientBattleViews.h"
#include "common/Wayrider.h"
#include "engine/DataAsset.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/RegularFile.h"
#include "engine/Template.h"
#include "engine/input/InputScript.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"
#include "platform/graph/Blackboard.h"
#include "social/screens/PlayerTeamBadge.h"

namespace Corvane {
namespace {

using Test::SourcePath;

constexpr const char* kShippedHudOpponentHero = "0943717c-e0c4-47b1-8bc2-8fc987bd1222";

// The HUD match with the opponent's hero power recorded beside the local
// player's combat.
battle_server::Script HudMatchWithHeroPowerEntry() {
  battle_server::Script script =
      battle_server::Script::LoadJsonLinesFile(SourcePath("content/battles/hud.jsonl"));
  boost::json::object entry{{"UIPrefab", "ActivateWRPower"},
                            {"RawData", boost::json::object()},
                            {"StringData", {{"Name", kShippedHudOpponentHero}}},
                            {"OriginPlayerLivingId", 2}};
  const std::string power = boost::json::serialize(entry) + ",";
  const std::string combat = R"({"UIPrefab":"Combat")";
  for (std::string& line : script.frames)
    if (const std::size_t at = line.find(combat); at != std::string::npos) line.insert(at, power);
  return script;
}

// The moves match with the local hero's power cost on each of its updates,
// counting up from 0, as the widget of kind `type` shows it.
battle_server::Script MovesWithPowerCost(int type) {
  battle_server::Script script =
      battle_server::Script::LoadJsonLinesFile(SourcePath("content/battles/moves.jsonl"));
  int32_t cost = 0;
  for (std::string& line : script.frames) {
    boost::json::value v = boost::json::parse(line);
    boost::json::object& o = v.as_object();
    const boost::json::value* id = o.if_contains("ID");
    if (!id || !id->is_string() || id->as_string() != "UpdatePlayer" || o.at("LivingID").as_int64() != 1)
      continue;
    boost::json::object& variables = o.at("BBVariables").as_object().at("VariablesMap").as_object();
    variables["AuraUIType"] = type;
    variables["AuraUIAutoUpdateVar"] = "AuraCost";
    variables["AuraCost"] = cost++;
    line = boost::json::serialize(v);
  }
  return script;
}

// A content hero's widget template, as its bundle holds it.
engine::Ref<engine::GameObject> ContentHeroWidget(const std::string& heroId, std::string& why) {
  const std::string path = SourcePath("content/downloadable/wr" + heroId + "/AuraPrefab.template.json");
  engine::RegularFile::Error error;
  const std::optional<std::string> text = engine::RegularFile::ReadAll(path, {1 << 20}, &error);
  if (!text) {
    why = error.text;
    return {};
  }
  return engine::Template::Parse(*text, "AuraPrefab", &why);
}

// A client of the started match with the shipped client's views over it,
// playing the moves match's written input when given `movesInput`.
struct ShippedHudClient {
  static HeadlessBattle::Options OptionsFor(const std::string& url, bool movesInput) {
    HeadlessBattle::Options options;
    options.url = url;
    if (movesInput)
      options.input = std::make_shared<engine::InputScript>(
          engine::InputScript::Load(SourcePath("content/battles/moves.input")));
    return options;
  }
  ShippedHudClient(const std::string& url, bool movesInput)
      : views(SourcePath("content"), problems, std::nullopt), client(OptionsFor(url, movesInput)) {
    views.ShowOn(client);
  }

  std::ostringstream problems;
  ClientBattleViews views;
  HeadlessBattle client;
};

class ShippedBattleHudTest : public Test::ScriptedMatchTest {};

// Each content hero's widget, made by the local side from the hero's
// template, follows the power's value through the moves match: a cost number
// with a glow while usable, a cost on a background that greys out with no
// cost, a row of chevrons counting up to the summon (its spawn aura holding
// the pawn preview of the bench), or a targeted power's cost that shows at 1.
TEST_F(ShippedBattleHudTest, EachContentHerosWidgetShowsItsPowerThroughTheMovesMatch) {
  struct Case {
    std::string hero;
    SharedConstants::AuraUIType type;
    std::vector<std::string> looks;  // each change of the widget's look
    bool glows;                      // lights up while usable
  };
  using T = SharedConstants::AuraUIType;
  const std::vector<Case> cases = {
      {"7c433850-0728-4c6d-8ea4-73a5761808e9", T::Miren, {"0", "1", "2"}, true},
      {"0943717c-e0c4-47b1-8bc2-8fc987bd1222", T::Sulei, {"", "1", "2"}, false},
      {"3e7e50ca-5903-4981-814f-c40c90d7a3fa", T::Sulei, {"", "1", "2"}, false},
      {"6882e63e-ec60-46f5-8e84-06477d89be38", T::Halder, {"---", "o--", "oo-"}, false},
      {"b044bca0-bb7a-4e41-815d-e6b393ed07ff", T::Ezmar, {"cost hidden", "cost shown", "cost hidden"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hero);
    std::string why;
    const engine::Ref<engine::GameObject> widgetTemplate = ContentHeroWidget(c.hero, why);
    ASSERT_TRUE(widgetTemplate) << why;
    Start(MovesWithPowerCost(static_cast<int>(c.type)));
    ShippedHudClient shipped(server_->Url(), true);
    ClientBattleViews& views = shipped.views;
    HeadlessBattle& client = shipped.client;
    auto info = engine::DataAsset::CreateInstance<WayriderInfo>();
    info->WayriderId = c.hero;
    const engine::Ref<Player> side = views.Board()->Side(true);
    ASSERT_TRUE(side && side->AuraUIHandler);
    const engine::Ref<engine::GameObject> made =
        side->AuraUIHandler->AssignCurrentAuraUI(*widgetTemplate, *info, true, true);
    ASSERT_TRUE(made);
    const engine::Ref<IAuraUIContainer> container = made->GetComponent<IAuraUIContainer>();
    ASSERT_TRUE(container);
    EXPECT_EQ(container->AuraUiType, c.type);
    std::function<std::string()> look;
    engine::GameObject* glow = nullptr;
    engine::SpriteRenderer* background = nullptr;
    if (const auto miren = made->GetComponent<MirenAuraUI>()) {
      look = [text = miren->_manaCostText] { return text ? text->text() : "no cost text"; };
      glow = miren->_vfxToToggle ? &miren->_vfxToToggle->gameObject() : nullptr;
      ASSERT_TRUE(glow);
    } else if (const auto sulei = made->GetComponent<SuleiAuraUI>()) {
      look = [text = sulei->_manaCostText] { return text ? text->text() : "no cost text"; };
      background = sulei->_auraBackground.get();
      ASSERT_TRUE(background);
    } else if (const auto halder = made->GetComponent<HalderAuraUI>()) {
      ASSERT_EQ(halder->_chevrons.size(), 3u);
      ASSERT_TRUE(halder->PawnOnTheBench()) << "the spawn aura shows the bench's pawn";
      look = [halder] {
        std::string row;
        for (const AuraUIChevrons& ch : halder->_chevrons)
          row += ch.SpriteEnabled && ch.SpriteEnabled->gameObject().activeSelf()     ? 'o'
                 : ch.SpriteDisabled && ch.SpriteDisabled->gameObject().activeSelf() ? '-'
                                                                                     : '?';
        return row;
      };
    } else if (const auto ezmar = made->GetComponent<EzmarAuraUI>()) {
      ASSERT_TRUE(ezmar->_manaCost && !ezmar->_vfxToToggle.empty() && ezmar->_vfxToToggle[0]);
      look = [cost = ezmar->_manaCost] { return cost->activeSelf() ? "cost shown" : "cost hidden"; };
      glow = &ezmar->_vfxToToggle[0]->gameObject();
    }
    ASSERT_TRUE(look) << "the widget is one the content's heroes use";
    EXPECT_TRUE(side->AuraUIHandler->CurrAuraUI);

    std::vector<std::string> looks;
    std::vector<engine::Color> tints;
    bool glowed = false, updated = false;
    client.Enter();
    ASSERT_TRUE(client.RunUntil([&] {
      const engine::Ref<platform::graph::Blackboard> bb =
          client.Hub().LocalPlayer() ? client.Hub().LocalPlayer()->Blackboard() : nullptr;
      updated = updated || (bb && bb->GetValue<int32_t>("AuraCost"));
      if (updated && (looks.empty() || looks.back() != look())) {
        looks.push_back(look());
        if (background) tints.push_back(background->color());
      }
      glowed = glowed || (glow && glow->activeSelf());
      return client.GameEnded();
    })) << client.Hub().LastMessageReceived();
    EXPECT_TRUE(client.Faults().empty()) << client.Faults().front();
    EXPECT_EQ(looks, c.looks);
    EXPECT_EQ(glowed, c.glows);
    if (background) {
      EXPECT_EQ(tints, (std::vector<engine::Color>{
                           {0.5f, 0.5f, 0.5f, 1.0f}, engine::Color::white(), engine::Color::white()}));
    }
    engine::Object::DestroyImmediate(engine::Ref<engine::Object>(widgetTemplate));
  }
}

// The history starts folded; each entry of the match gets the thumbnail and
// the inspect of its kind; the toggle folds the bar out, and every
// thumbnail then draws: turn numbers, and frames in the colour of the
// entry's side. A hero power's inspect opens that hero's details; folding
// the bar closes them.
TEST_F(ShippedBattleHudTest, TheHistoryFillsFromTheMatchAndItsToggleShowsDrawnThumbnails) {
  Start(HudMatchWithHeroPowerEntry());
  ShippedHudClient shipped(server_->Url(), false);
  ClientBattleViews& views = shipped.views;
  HeadlessBattle& client = shipped.client;
  const std::vector<engine::Ref<BattleHud>> huds = engine::FindObjectsOfType<BattleHud>(true);
  ASSERT_EQ(huds.size(), 1u);
  ASSERT_TRUE(huds.front()->GameHistory);
  GameHistory& history = *huds.front()->GameHistory;
  ASSERT_TRUE(history._historyBar && history._gameHistoryButton && history._gameHistoryButtonInactive);
  ASSERT_TRUE(history.gameHistoryInspectManager);
  EXPECT_FALSE(history.Open());
  EXPECT_FALSE(history._historyBar->activeSelf());
  EXPECT_TRUE(history._gameHistoryButtonInactive->activeSelf());
  EXPECT_FALSE(history._gameHistoryButton->activeSelf());
  const engine::Ref<engine::Button> toggle =
      history._gameHistoryButton->transform().parent()->gameObject().GetComponent<engine::Button>();
  ASSERT_TRUE(toggle);

  const auto powerEntry = [&]() -> engine::Ref<GameHistoryUIItem> {
    for (const engine::Ref<GameHistoryUIItem>& item : history.Items())
      if (item->gameObject().GetComponent<GameHistoryInspectActivateWRPower>()) return item;
    return {};
  };
  client.Enter();
  ASSERT_TRUE(client.RunUntil([&] { return powerEntry() || client.GameEnded(); }));
  ASSERT_FALSE(client.GameEnded()) << "the hero power's entry arrived";

  // Folded out by the toggle, during the match, every thumbnail has drawn.
  toggle->Press();
  EXPECT_TRUE(history.Open());
  EXPECT_TRUE(history._historyBar->activeSelf());
  EXPECT_TRUE(history._gameHistoryButton->activeSelf());
  EXPECT_FALSE(history._gameHistoryButtonInactive->activeSelf());
  std::vector<std::string> turns;
  for (const engine::Ref<GameHistoryUIItem>& item : history.Items()) {
    SCOPED_TRACE(item->gameObject().name());
    EXPECT_TRUE(item->gameObject().activeInHierarchy());
    const engine::Ref<GameHistoryThumbnailBase> thumbnail =
        item->gameObject().GetComponent<GameHistoryThumbnailBase>();
    ASSERT_TRUE(thumbnail && thumbnail->_foregroundImage);
    EXPECT_NE(thumbnail->_localBackgroundColor, thumbnail->_remoteBackgroundColor);
    EXPECT_EQ(thumbnail->_foregroundImage->color(), item->OriginPlayerLivingID == 1
                                                        ? thumbnail->_localBackgroundColor
                                                        : thumbnail->_remoteBackgroundColor);
    if (const auto turn = item->gameObject().GetComponent<GameHistoryPlayerTurnBeginThumbnail>())
      turns.push_back(turn->_turnText->text() + " of " + std::to_string(item->OriginPlayerLivingID));
  }
  EXPECT_EQ(turns, (std::vector<std::string>{"1 of 1", "2 of 2", "3 of 1"}));

  // A tap on the hero power's entry opens the hero's details; folding the
  // bar closes them.
  BattleInput* input = views.Input().Input();
  ASSERT_TRUE(input);
  const engine::Ref<engine::Button> tap = powerEntry()->gameObject().GetComponent<engine::Button>();
  ASSERT_TRUE(tap);
  tap->Press();
  EXPECT_TRUE(input->LocalHero().DetailsOpen);
  EXPECT_EQ(input->LocalHero().DetailsHeroId, kShippedHudOpponentHero);
  toggle->Press();
  EXPECT_FALSE(history.Open());
  EXPECT_FALSE(history._historyBar->activeSelf());
  EXPECT_FALSE(input->LocalHero().DetailsOpen);

  ASSERT_TRUE(client.RunUntil([&] { return client.GameEnded(); })) << client.Hub().LastMessageReceived();
  EXPECT_TRUE(client.Faults().empty()) << client.Faults().front();
  // Each kind of entry with its thumbnail and inspect.
  std::map<std::string, int> kinds;
  for (const engine::Ref<GameHistoryUIItem>& item : history.Items()) {
    std::string kind = item->gameObject().name();
    kind = kind.substr(0, kind.find("(Clone)"));
    ++kinds[kind];
    SCOPED_TRACE(kind);
    engine::GameObject& object = item->gameObject();
    EXPECT_TRUE(item->InspectBase);
    if (kind == "PlayerTurnBegin") {
      EXPECT_TRUE(object.GetComponent<GameHistoryPlayerTurnBeginThumbnail>());
    } else if (kind == "PlayCard") {
      EXPECT_TRUE(object.GetComponent<GameHistoryPlayCardThumbnail>());
      EXPECT_TRUE(object.GetComponent<GameHistoryInspectPlayCard>());
    } else if (kind == "ActivateWRPower") {
      EXPECT_TRUE(object.GetComponent<GameHistoryActivateWRPowerThumbnail>());
    } else {
      EXPECT_EQ(kind, "Combat");
      EXPECT_TRUE(object.GetComponent<GameHistoryCombatThumbnail>());
    }
  }
  EXPECT_EQ(kinds, (std::map<std::string, int>{
                       {"ActivateWRPower", 1}, {"Combat", 1}, {"PlayCard", 2}, {"PlayerTurnBegin", 4}}));
}

// The moves match with the opponent in a team: its badge shows beside its
// name and follows the badge the server gives later; the local player, in
// no team, shows none.
TEST_F(ShippedBattleHudTest, TheTeamBadgeShowsBesideTheNameOfAPlayerInATeamOnly) {
  battle_server::Script script =
      battle_server::Script::LoadJsonLinesFile(SourcePath("content/battles/moves.jsonl"));
  std::string remoteName;
  for (std::string& line : script.frames) {
    boost::json::value v = boost::json::parse(line);
    boost::json::object& o = v.as_object();
    const boost::json::value* id = o.if_contains("ID");
    if (!id || !id->is_string() || id->as_string() != "CreatePlayer") continue;
    const bool remote = o.at("PlayerLivingID").as_int64() == 2;
    o["TeamBadgeID"] = remote ? "badge_oak" : "";
    if (remote) remoteName = boost::json::value_to<std::string>(o.at("DisplayName"));
    line = boost::json::serialize(v);
  }
  ASSERT_FALSE(remoteName.empty());
  Start(std::move(script));
  ShippedHudClient shipped(server_->Url(), true);
  HeadlessBattle& client = shipped.client;
  const std::vector<engine::Ref<PlayerTeamBadge>> badges = engine::FindObjectsOfType<PlayerTeamBadge>(true);
  ASSERT_EQ(badges.size(), 2u) << "one beside each side's name";
  // Whose badge it is: the name it stands beside.
  const auto nameOf = [](const PlayerTeamBadge& badge) {
    const engine::Transform* name = badge.transform().parent();
    const auto text = name ? name->gameObject().GetComponent<engine::UiMeshText>() : nullptr;
    return text ? text->text() : std::string();
  };
  std::map<std::string, bool> shown;
  // Once both show their first values: a badge the local player is given
  // later shows, and hides again when the team is left.
  std::vector<bool> later;
  client.Enter();
  ASSERT_TRUE(client.RunUntil([&] {
    for (const engine::Ref<PlayerTeamBadge>& badge : badges)
      if (badge->TeamBadgeContainer && !nameOf(*badge).empty())
        shown[nameOf(*badge)] = badge->TeamBadgeContainer->activeSelf();
    const std::shared_ptr<ClientPlayer> local = client.Hub().LocalPlayer();
    if (later.empty() && shown.count(remoteName) && shown[remoteName] && local) {
      for (const std::string& badgeId : {std::string("badge_pine"), std::string()}) {
        local->SetTeamBadgeID(badgeId);
        for (const engine::Ref<PlayerTeamBadge>& badge : badges)
          if (nameOf(*badge) != remoteName) later.push_back(badge->TeamBadgeContainer->activeSelf());
      }
    }
    return client.GameEnded();
  })) << client.Hub().LastMessageReceived();
  EXPECT_TRUE(client.Faults().empty()) << client.Faults().front();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_TRUE(shown[remoteName]);
  for (const auto& [name, on] : shown) {
    if (name != remoteName) {
      EXPECT_FALSE(on) << name;
    }
  }
  EXPECT_EQ(later, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace Corvane
