// The match entry as the scenes the battle leaves for: the end of the game
// and the heroes' sound banks.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "battle/link/ClientStateBehaviour.h"
#include "battle/scene/BattleSceneUIEnabler.h"
#include "battle/scene/hero/WayriderLoader.h"
#include "client/ClientBattleViews.h"
#include "common/Log.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/audio/AudioMiddleware.h"
#include "matchmaking/Matchmaker.h"
#include "matchmaking/MatchmakingClient.h"
#include "progression/leagues/LeagueViewModel.h"

namespace Corvane {
namespace {

// An asleep match entry (it would start a match) in a world with the sound
// tables of one paired banter.
class MatchmakerScenesTest : public ::testing::Test {
 protected:
  struct Line {
    Tolvar::Log::Level level;
    std::string message;
  };

  void SetUp() override {
    Tolvar::Log::ResetForTesting();
    Tolvar::Log::RegisterCallback(Tolvar::Log::LogCallback(
        this, [this](Tolvar::Log::Level level, const std::string&, const std::string& m) {
          lines.push_back({level, m});
        }));
    Tolvar::Log::Initialize(std::this_thread::get_id());
    engine::EngineConfig config;
    config.clock = std::make_shared<engine::VirtualClock>();
    engine_ = std::make_unique<engine::Engine>(std::move(config));
    Frame();
    engine::AudioInitSettings settings;
    settings.eventTable = R"({"events": {"Click": 0}, "banks": ["Init", "PairedBanter_A_B"]})";
    ASSERT_EQ(engine::AudioMiddleware::Init(settings), engine::AudioResult::Success);
    holder = engine::GameObject::Create("BattleScene");
    holder->SetActive(false);
    entry = holder->AddComponent<Matchmaker>();
  }
  void TearDown() override {
    engine::AudioMiddleware::Term();
    engine_.reset();
    Tolvar::Log::ResetForTesting();
  }
  void Frame() { engine_->StepFrame(0.05f); }

  bool Warned(const std::string& text) const {
    return std::any_of(lines.begin(), lines.end(), [&](const Line& l) {
      return l.level == Tolvar::Log::Level::Warn && l.message.find(text) != std::string::npos;
    });
  }

  std::vector<Line> lines;
  std::unique_ptr<engine::Engine> engine_;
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
  Frame();
  EXPECT_TRUE(engine::AudioMiddleware::IsBankLoaded("PairedBanter_A_B"));
  EXPECT_TRUE(Warned("Sound bank PairedBanter_B_A did not load"));
  EXPECT_FALSE(Warned("PairedBanter_A_B"));

  entry->UnloadSoundBank("PairedBanter_A_B");
  entry->UnloadSoundBank("PairedBanter_B_A");  // never loaded: nothing to undo
  Frame();
  EXPECT_FALSE(engine::AudioMiddleware::IsBankLoaded("PairedBanter_A_B"));
  EXPECT_TRUE(engine::AudioMiddleware::LoadedBanks().empty());

  // Without the middleware the battle goes on silent.
  engine::AudioMiddleware::Term();
  entry->LoadSoundBank("PairedBanter_A_B");
  Frame();
  EXPECT_FALSE(engine::AudioMiddleware::IsBankLoaded("PairedBanter_A_B"));
}

}  // namespace
}  // namespace Corvane
