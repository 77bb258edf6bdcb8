// The match entry as the scenes the battle leaves for: the end of the game
// and the heroes' sound banks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "battle/link/HubTestSupport.h"
#include "battle/scene/BattleSceneUIEnabler.h"
#include "engine/GameObject.h"
#include "engine/audio/AudioMiddleware.h"
#include "matchmaking/Matchmaker.h"

namespace Corvane {
namespace {

// An asleep match entry (it would start a match) in a world with the sound
// tables of one paired banter.
class MatchmakerScenesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::AudioInitSettings settings;
    settings.eventTable = R"({"events": {"Click": 0}, "banks": ["Init", "PairedBanter_A_B"]})";
    ASSERT_EQ(engine::AudioMiddleware::Init(settings), engine::AudioResult::Success);
    holder = engine::GameObject::Create("BattleScene");
    holder->SetActive(false);
    entry = holder->AddComponent<Matchmaker>();
  }
  void TearDown() override { engine::AudioMiddleware::Term(); }

  bool Warned(const std::string& text) const {
    return std::any_of(w.lines.begin(), w.lines.end(), [&](const Test::HubWorld::Line& l) {
      return l.level == Tolvar::Log::Level::Warn && l.message.find(text) != std::string::npos;
    });
  }

  Test::HubWorld w;
  engine::Ref<engine::GameObject> holder;
  engine::Ref<Matchmaker> entry;
};

TEST_F(MatchmakerScenesTest, TheGameEndTurnsOffTheBattleScenesOutroObjects) {
  entry->ShowGameEnded();  // without the scene's registry: nothing to turn off

  engine::Ref<BattleSceneUIEnabler> enabler =
      engine::GameObject::Create("BattleSceneUI")->AddComponent<BattleSceneUIEnabler>();
  engine::Ref<engine::GameObject> history = engine::GameObject::Create("GameHistory");
  engine::Ref<engine::GameObject> stays = engine::GameObject::Create("Stays");
  enabler->_turnOffDuringOutro = {history};
  entry->_battleSceneUIEnabler = enabler;
  entry->ShowGameEnded();
  EXPECT_FALSE(history->activeSelf());
  EXPECT_TRUE(stays->activeSelf());
}

TEST_F(MatchmakerScenesTest, SoundBanksLoadAndUnloadThroughTheMiddlewareAndAFailedLoadIsAWarning) {
  entry->LoadSoundBank("PairedBanter_A_B");
  entry->LoadSoundBank("PairedBanter_B_A");  // the tables list no such bank
  w.Frame();
  EXPECT_TRUE(engine::AudioMiddleware::IsBankLoaded("PairedBanter_A_B"));
  EXPECT_TRUE(Warned("Sound bank PairedBanter_B_A did not load"));
  EXPECT_FALSE(Warned("PairedBanter_A_B"));

  entry->UnloadSoundBank("PairedBanter_A_B");
  entry->UnloadSoundBank("PairedBanter_B_A");  // never loaded: nothing to undo
  w.Frame();
  EXPECT_FALSE(engine::AudioMiddleware::IsBankLoaded("PairedBanter_A_B"));
  EXPECT_TRUE(engine::AudioMiddleware::LoadedBanks().empty());

  // Without the middleware the battle goes on silent.
  engine::AudioMiddleware::Term();
  entry->LoadSoundBank("PairedBanter_A_B");
  w.Frame();
  EXPECT_FALSE(engine::AudioMiddleware::IsBankLoaded("PairedBanter_A_B"));
}

}  // namespace
}  // namespace Corvane
