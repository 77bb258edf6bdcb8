// The main road played twice on one data folder against the local servers:
// a fresh install (content download, a new guest) and the next start (the
// cached content, the saved session), the first through the menu tutorial of
// a new player and its tutorial battle, each through hero and deck selection, a matched battle
// played by pointer input, the rewards and back.
#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/Localization.h"
#include "app/MainRoadTestSupport.h"
#include "battle/link/ClientStateBehaviour.h"
#include "battle/state/ClientPlayer.h"
#include "client/CorvaneApp.h"
#include "common/TempFolderTestSupport.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextGraphic.h"
#include "net/UserData.h"
#include "tools/battle-server/BattleServer.h"
#include "tools/gateway/NueStore.h"
#include "tools/identity/AccountIdentityService.h"
#include "ui/DialogStack.h"
#include "ui/PlayerData.h"

namespace Corvane::Test {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// The log's last lines, for a road that did not come to its end.
std::string LastLines(const std::vector<std::string>& lines, std::size_t count = 60) {
  std::string out;
  for (std::size_t i = lines.size() > count ? lines.size() - count : 0; i < lines.size(); ++i)
    out += lines[i].substr(0, 300) + "\n";
  return out;
}

// Whether a shown text has the shape of a text key rather than of a text
// for the player: a word that is a card's name or description key, the
// empty-key marker, a camelCase, dotted or underscored name; or a whole text
// that is a PascalCase run of words ("PlayButtonEnabled") or a lone lowercase
// word ("pass"). Words of the texts table's values are the player's.
bool LooksLikeRawKey(const std::string& text, const std::set<std::string>& valueWords) {
  static const std::regex kKeyWord(
      "[^\\s]*_(Name|Desc)|[^\\s]*XX_EmptyKey_XX[^\\s]*|[a-z]+([A-Z][a-z0-9]*)+|"
      "[A-Za-z][A-Za-z0-9]*([._][A-Za-z0-9-]+)+");
  static const std::regex kKeyText("([A-Z][a-z0-9]+){2,}|[a-z]{3,}");
  if (!valueWords.contains(text) && std::regex_match(text, kKeyText)) return true;
  std::istringstream words(text);
  for (std::string word; words >> word;) {
    while (!word.empty() && std::string_view(".,:;!?").find(word.back()) != std::string_view::npos)
      word.pop_back();
    if (!valueWords.contains(word) && std::regex_match(word, kKeyWord)) return true;
  }
  return false;
}

// The texts shown at each picture moment of a road (active, enabled, not
// faded out) that look like keys left unlooked-up, as "moment: text (path)".
// The players' names are theirs to choose, whatever their shape: the names
// of the records the hub shows and of the battle's players are not keys.
class RawKeyWatch {
 public:
  RawKeyWatch() {
    _token = PlayerData::OnReceivedUserData.Add([this](const UserData& d) { _names.insert(d.DisplayName); });
  }
  ~RawKeyWatch() { PlayerData::OnReceivedUserData.Remove(_token); }
  RawKeyWatch(const RawKeyWatch&) = delete;
  RawKeyWatch& operator=(const RawKeyWatch&) = delete;

  PictureWriter Picture() {
    PictureWriter writer;
    writer.draw = [this](const std::string& moment) { Look(moment); };
    return writer;
  }
  const std::vector<std::string>& found() const { return _found; }

 private:
  void Look(const std::string& moment) {
    for (const engine::Ref<ClientStateBehaviour>& hub : engine::FindObjectsOfType<ClientStateBehaviour>())
      for (const std::shared_ptr<ClientPlayer>& player : {hub->LocalPlayer(), hub->RemotePlayer()})
        if (player) _names.insert(player->DisplayName());
    std::set<std::string> values;
    const auto addWithWords = [&](const std::string& text) {
      values.insert(text);
      std::istringstream words(text);
      for (std::string word; words >> word;) values.insert(word);
    };
    for (const std::string& name : _names) addWithWords(name);
    if (const engine::Ref<CorvaneApp> app = CorvaneApp::Instance())
      if (const engine::Ref<Localization> loc = app->gameObject().GetComponentInChildren<Localization>(true))
        for (const auto& [key, text] : loc->table()) addWithWords(text);
    engine::detail::VisitLoadedRoots([&](engine::GameObject& root) {
      for (const engine::Ref<engine::TextGraphic>& text :
           root.GetComponentsInChildren<engine::TextGraphic>(false)) {
        if (!text->enabled() || engine::CanvasGroup::GroupAlpha(text->gameObject()) <= 0.0f) continue;
        if (text->shownColor().a <= 0.0f) continue;
        const std::string& shown = text->GetParsedText();
        if (!LooksLikeRawKey(shown, values)) continue;
        std::string path = text->gameObject().name();
        for (const engine::Transform* t = text->gameObject().transform().parent(); t; t = t->parent())
          path = t->gameObject().name() + "/" + path;
        const std::string line = moment + ": \"" + shown + "\" (" + path + ")";
        if (std::find(_found.begin(), _found.end(), line) == _found.end()) _found.push_back(line);
      }
      return false;
    });
  }

  std::vector<std::string> _found;
  std::set<std::string> _names;
  engine::EventToken _token;
};

// The picture moments of a road drawn while the full-screen fader covered
// the screen, as "moment at alpha": such a picture shows the fade, not the
// screen the player last saw. Passes each moment on to the writer it wraps.
class FadedPictureWatch {
 public:
  PictureWriter Around(PictureWriter inner) {
    PictureWriter writer;
    writer.draw = [this, inner](const std::string& moment) {
      inner.draw(moment);
      Note(moment, Fade());
    };
    writer.keep = [this] { _kept = Fade(); };
    writer.drawKept = [this, inner](const std::string& moment) {
      inner.draw(moment);
      Note(moment, _kept);
    };
    return writer;
  }
  const std::vector<std::string>& covered() const { return _covered; }

 private:
  static float Fade() {
    const engine::Ref<CorvaneApp> app = CorvaneApp::Instance();
    return app && app->DialogStack ? app->DialogStack->ScreenFadeAlpha() : 0.0f;
  }
  void Note(const std::string& moment, float alpha) {
    if (alpha >= 0.5f) _covered.push_back(moment + " at " + std::to_string(alpha));
  }

  float _kept = 0.0f;
  std::vector<std::string> _covered;
};

TEST(MainRoadTest, RawKeyShapesAreToldFromPlayerTexts) {
  const std::set<std::string> values{"Pass", "EndGame", "hud.match"};
  const std::map<std::string, bool> cases{{"yourTurn", true},
                                          {"opponentTurn", true},
                                          {"pass", true},
                                          {"PlayButtonEnabled", true},
                                          {"CinderHound_Name", true},
                                          {"IronSentry_Desc", true},
                                          {"hud.match.welcome", true},
                                          {"XX_EmptyKey_XX", true},
                                          {"Your turn", false},
                                          {"Pass", false},
                                          {"EndGame", false},
                                          {"Robin", false},
                                          {"Watch Tower", false},
                                          {"+15", false},
                                          {"3", false},
                                          {"Dauntless.", false},
                                          {"Countermark", false},
                                          {"d", false},
                                          {"defaultDeck Rukan", true},
                                          {"bannerGroupName_Kelmar", true},
                                          {"Packs_StoreSection", true},
                                          {"matchmaking_dialog", true},
                                          {"Deal 3 damage to a hero.", false},
                                          {"Starter deck: Rukan", false},
                                          {"hud.match", false},
                                          {"<sprite=\"Custom\" name=\"Gold\"> 500", false}};
  for (const auto& [text, raw] : cases) EXPECT_EQ(LooksLikeRawKey(text, values), raw) << text;
}

// A start on the shipped tutorial, the player holding `tutorialTags`.
RoadClient::Setup Start(const fs::path& keptData, const fs::path& identityState,
                        std::vector<std::string> tutorialTags) {
  RoadClient::Setup setup;
  setup.keptData = keptData;
  setup.identityState = identityState;
  // A name a player may choose, of the shape of a key: the road shows it as
  // it is.
  setup.wallet = {{"displayName", "PlayButtonEnabled"}};
  setup.tutorial = true;
  setup.tutorialTags = std::move(tutorialTags);
  return setup;
}

TEST(MainRoadTest, AFreshInstallAndTheNextStartEachPlayTheRoadToTheMainMenuWithTheWinPaid) {
  const fs::path kept = MakeUniqueTempFolder("corvane-main-road");
  const fs::path identityState = kept / "identity-state.json";
  MainRoadReport first;
  std::vector<std::string> tags;
  // Every stage and battle turn of both roads shows the player texts, no key
  // left unlooked-up, and is drawn as the player saw it, not under a fade.
  RawKeyWatch rawKeys;
  FadedPictureWatch faded;
  MainRoad::Options options;
  options.picture = faded.Around(rawKeys.Picture());
  {
    RoadClient run(Start({}, identityState, {}));
    std::ostringstream out;
    first = run.Run(options, out);
    SCOPED_TRACE(out.str());
    ASSERT_TRUE(first.ok) << out.str() << "\n"
                          << run.battle->Failure() << "\n"
                          << LastLines(run.h.LogLines());
    EXPECT_EQ(run.battle->Failure(), "");
    EXPECT_GT(first.downloads, 0) << "a fresh folder downloads the content";
    EXPECT_TRUE(first.newGuest);
    EXPECT_FALSE(first.savedSession);
    EXPECT_EQ(run.model->GrantCount("persona"), 1);
    EXPECT_EQ(first.outcome, GameConstants::GameOverState::Won);
    // The won match's outro fills the league bar from the points before the
    // match towards those after it, with the gain beside it.
    // The gateway pays 40 to 55 points in the bronze league (threshold 0),
    // silver next at 100.
    ASSERT_EQ(first.outroLeagueBar.size(), 2u) << out.str() << LastLines(run.h.LogLines());
    EXPECT_FLOAT_EQ(first.outroLeagueBar[0], 0.40f);
    EXPECT_FLOAT_EQ(first.outroLeagueBar[1], 0.55f);
    EXPECT_EQ(first.outroLeagueGain, "+15");
    EXPECT_THAT(out.str(), ::testing::HasSubstr("road: outro")) << out.str();
    // One line per stage and the summary, in road order.
    const std::vector<std::string> lines = Lines(out.str());
    ASSERT_EQ(lines.size(), MainRoad::StageNames().size() + 1) << out.str();
    for (std::size_t i = 0; i < MainRoad::StageNames().size(); ++i)
      EXPECT_EQ(lines[i].rfind("road: " + MainRoad::StageNames()[i] + " ", 0), 0u) << lines[i];
    EXPECT_EQ(lines.back(), first.Summary());
    EXPECT_NE(first.questsAfter, first.questsBefore) << "the win moves the quests on";
    const MainRoadWallet paid = PaidForAWin();
    ASSERT_GT(paid.gold, 0);
    EXPECT_EQ(first.walletAfter.gold - first.walletBefore.gold, paid.gold) << "the win's gold is claimed";
    EXPECT_EQ(first.walletAfter.gems - first.walletBefore.gems, paid.gems) << "the win's gems are claimed";
    EXPECT_THAT(lines.back(), ::testing::HasSubstr("+" + std::to_string(paid.gold) + " gold"));
    ASSERT_TRUE(run.h.App() && run.h.App()->DialogStack);
    EXPECT_EQ(run.h.App()->DialogStack->Count(), 0) << "no dialog left open";
    // The new player's tutorial, passed through its own notes and the
    // control it pointed at, before the hero screen and play.
    EXPECT_EQ(first.tutorialNotes,
              (std::vector<std::string>{"nue.menu.welcome", "nue.menu.yourHeroes", "nue.menu.playHint"}));
    EXPECT_EQ(first.tutorialUnlocks, (std::vector<std::string>{"HeroesButton", "PlayPanel"}));
    // Play, where the tutorial pointed, opened the new player's intro, each
    // slide tapped through (the second has no narrator line), and the intro
    // led into the first tutorial battle, played by the lessons' written
    // input: the server fails the battle on any request the lessons
    // refused, so a win shows that the refused moves sent nothing.
    EXPECT_EQ(first.introLines,
              (std::vector<std::string>{Localization::GetLocalizedString("nue.intro.realm"), "",
                                        Localization::GetLocalizedString("nue.intro.call")}));
    EXPECT_THAT(out.str(), ::testing::HasSubstr("intro of 3 slides tapped"));
    EXPECT_EQ(first.tutorialBattle, "NUE1");
    EXPECT_EQ(first.tutorialOutcome, GameConstants::GameOverState::Won);
    ASSERT_TRUE(run.tutorialBattle);
    EXPECT_EQ(run.tutorialBattle->Failure(), "");
    EXPECT_THAT(out.str(), ::testing::HasSubstr("tutorial battle NUE1 Won"));
    // The win's tag comes before the tutorial's completion, which its next script saves.
    tags = run.h.tutorial->Tags();
    ASSERT_GE(tags.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(tags.begin(), tags.begin() + 3),
              (std::vector<std::string>{"HeroesSeen", "TUTORIAL1", "NUEComplete"}));
    run.KeepData(kept / "data");
  }

  RoadClient again(Start(kept / "data", identityState, tags));
  std::ostringstream out;
  const MainRoadReport second = again.Run(options, out);
  SCOPED_TRACE(out.str());
  ASSERT_TRUE(second.ok) << out.str() << "\n" << LastLines(again.h.LogLines());
  EXPECT_EQ(second.downloads, 0) << "the cached content verifies";
  EXPECT_TRUE(second.savedSession);
  EXPECT_EQ(again.model->GrantCount("persona"), 0) << "no second guest";
  EXPECT_THAT(out.str(), ::testing::HasSubstr("cached content, nothing downloaded"));
  EXPECT_THAT(out.str(), ::testing::HasSubstr("from the saved session"));
  // The main menu shows once the load screen is gone, before the post-match
  // sequence of the first arrival has made it ready for play.
  ASSERT_TRUE(second.menuShownMs && second.menuReadyMs) << out.str();
  EXPECT_LE(*second.menuShownMs, *second.menuReadyMs);
  EXPECT_GE(*second.menuShownMs, second.Stage("login")->ms);
  EXPECT_THAT(out.str(), ::testing::HasSubstr("road: tutorial ")) << "the stage comes on every road";
  EXPECT_TRUE(second.tutorialNotes.empty()) << "a completed tutorial shows nothing again";
  EXPECT_EQ(second.walletAfter, first.walletAfter) << "each start's gateway pays the same win";
  EXPECT_EQ(second.walletAfter.gold - second.walletBefore.gold, PaidForAWin().gold);
  EXPECT_EQ(second.questsAfter, first.questsAfter);
  std::string rawKeyLines;
  for (const std::string& line : rawKeys.found()) rawKeyLines += line + "\n";
  EXPECT_TRUE(rawKeys.found().empty()) << rawKeyLines;
  EXPECT_THAT(faded.covered(), ::testing::IsEmpty());
  std::error_code ec;
  fs::remove_all(kept, ec);
}

}  // namespace
}  // namespace Corvane::Test
