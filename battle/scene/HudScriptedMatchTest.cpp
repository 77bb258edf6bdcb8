// The HUD of a running battle, read each frame through a scripted match that
// sends banners, a tooltip, notes, voice lines, history entries and emotes.
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/board/ClientBoard.h"
#include "battle/board/VezovavaraBannerRefs.h"
#include "battle/link/ClientStateBehaviour.h"
#include "battle/link/HeadlessBattle.h"
#include "battle/link/ScriptedMatchTestSupport.h"
#include "battle/scene/BattleHud.h"
#include "battle/scene/BattleHudViews.h"
#include "battle/scene/GameHistory.h"
#include "battle/scene/PhaseButton.h"
#include "battle/scene/TurnProgressBar.h"
#include "battle/state/ClientPlayer.h"
#include "common/Log.h"
#include "common/Wayrider.h"
#include "engine/DataAsset.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/audio/AudioMiddleware.h"
#include "engine/input/InputDriver.h"
#include "engine/ui/BaseInputModule.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/TextGraphic.h"
#include "platform/graph/Blackboard.h"
#include "tutorial/RecordingGameplayNue.h"

namespace Corvane {
namespace {

// Reads, once a frame, what the HUD shows and notes each change as a line of
// its kind: the turn's pass button and timer when its countdown starts, each
// banner and tooltip text as it appears, each sound posted, each new history
// entry (with the entry it is under and its variables), the opponent's emote,
// each note the tutorial controller got, and each warning the HUD's pieces
// logged. Each kind keeps its order; kinds interleave as frames fall.
class HudReader {
 public:
  HudReader(ClientStateBehaviour& hub, engine::Ref<BattleHud> hud) : _hub(hub), _hud(std::move(hud)) {
    Tolvar::Log::RegisterCallback(Tolvar::Log::LogCallback(
        this, [this](Tolvar::Log::Level level, const std::string& tag, const std::string& message) {
          if (level == Tolvar::Log::Level::Warn &&
              (tag == "battlehud" || tag == "gamehistory" || tag == "Banner"))
            warnings.push_back(tag + ": " + message);
        }));
  }
  ~HudReader() { Tolvar::Log::DeRegisterCallback(Tolvar::Log::LogCallback(this, {})); }
  HudReader(const HudReader&) = delete;
  HudReader& operator=(const HudReader&) = delete;

  void Read() {
    ReadTurn();
    ReadShown(_hud->Banner->CustomMessage.SceneObject.get(), _hud->Banner->CustomMessage.TextMesh->text(),
              banners, _banner);
    ReadShown(
        _hud->Board->_startingGameMessageObj ? &_hud->Board->_startingGameMessageObj->gameObject() : nullptr,
        _hud->Board->_startingGameMessagingText->text(), tooltips, _tooltip);
    const auto& posted = engine::AudioMiddleware::history();
    for (; _sounds < posted.size(); ++_sounds)
      sounds.push_back(posted[_sounds].eventName + " on " + posted[_sounds].emitterName);
    const auto& items = _hud->GameHistory->Items();
    for (; _items < items.size(); ++_items) history.push_back(Describe(*items[_items]));
    if (_hud->OpponentEmote() != _emote) {
      _emote = _hud->OpponentEmote();
      emotes.push_back(_emote.value_or(-1));
    }
    if (const auto* nue = dynamic_cast<const RecordingGameplayNue*>(_hub.GameplayNue())) {
      for (; _nueCalls < nue->Calls().size(); ++_nueCalls) {
        const std::string& call = nue->Calls()[_nueCalls];
        if (call.starts_with("Note") || call.starts_with("Clear")) notes.push_back(call);
      }
    }
  }

  std::vector<std::string> turns, banners, tooltips, sounds, history, notes, warnings;
  std::vector<int32_t> emotes;

 private:
  void ReadTurn() {
    const int32_t turn = _hub.NetState().GlobalTurnCount;
    if (turn == _turn || !_hud->TurnTimerRunning()) return;
    _turn = turn;
    const auto& local = _hub.LocalPlayer();
    const PhaseButton& button = *_hud->PhaseButton;
    turns.push_back(std::to_string(turn) + " " + (local->IsActivePlayer ? "local" : "remote") +
                    ": button \"" + button.ButtonText->text() + "\" " + (button.Active() ? "shown" : "away") +
                    " " + (button.Button->interactable() ? "on" : "off") + ", timer " +
                    (_hud->TurnProgressBar->Local() ? "local " : "remote ") +
                    std::to_string(static_cast<int>(std::ceil(_hud->TurnTimeLeft()))) + "s urgent at " +
                    std::to_string(static_cast<int>(std::lround(_hud->UrgentTime()))) + "s");
  }
  static void ReadShown(const engine::GameObject* shown, const std::string& text,
                        std::vector<std::string>& into, std::string& last) {
    if (!shown || !shown->activeInHierarchy()) {
      last.clear();
      return;
    }
    if (text == last) return;
    last = text;
    into.push_back(text);
  }
  // "PlayCard under turn 2 of 2 card StoneWarden": the template, the turn
  // start it is under, its player and its variables.
  static std::string Describe(const GameHistoryUIItem& item) {
    std::string line = item.gameObject().name();
    line = line.substr(0, line.find("(Clone)"));
    const engine::Transform* parent = item.transform().parent();
    if (const auto* turnStart =
            parent ? parent->gameObject().GetComponent<GameHistoryUIItem>().get() : nullptr)
      line += " under" + Variables(*turnStart);
    return line + " of " + std::to_string(item.OriginPlayerLivingID) + Variables(item);
  }
  static std::string Variables(const GameHistoryUIItem& item) {
    std::string out;
    if (!item.Blackboard) return out;
    if (const int32_t* turn = item.Blackboard->GetValue<int32_t>("TurnNumber"))
      out += " turn " + std::to_string(*turn);
    if (const std::string* card = item.Blackboard->GetValue<std::string>("CardID")) out += " card " + *card;
    return out;
  }

  ClientStateBehaviour& _hub;
  engine::Ref<BattleHud> _hud;
  int32_t _turn = -1;
  std::string _banner, _tooltip;
  std::size_t _sounds = 0, _items = 0, _nueCalls = 0;
  std::optional<int32_t> _emote;
};

class HudScriptedMatchTest : public ::Corvane::Test::ScriptedMatchTest {
 protected:
  void TearDown() override {
    GameplayNue::InNueMode = false;
    GameplayNue::GameMode = SharedConstants::MatchType::Default;
    ScriptedMatchTest::TearDown();
  }
};

TEST_F(HudScriptedMatchTest, EachTurnShowsItsButtonTimerHistoryAndEveryTextSoundAndNoteTheServerSent) {
  // Notes reach only a tutorial battle's controller; the rest shows alike.
  for (const bool tutorial : {false, true}) {
    SCOPED_TRACE(tutorial ? "a tutorial battle" : "a battle");
    Start(::Corvane::Test::SourcePath("content/battles/hud.jsonl"));
    auto client = NewClient();
    ClientStateBehaviour& hub = client->Hub();
    engine::AudioMiddleware::Init({});
    engine::AudioMiddleware::ClearHistory();
    engine::Ref<BattleHud> hud = ShowBattleHud(hub);
    hud->RemoteHero = engine::DataAsset::CreateInstance<WayriderInfo>();
    hud->RemoteHero->EmoteData.resize(3);
    if (tutorial) {
      hub.SetGameplayNuePrefab(
          engine::Template::NewRoot("GameplayNue")->AddComponent<RecordingGameplayNue>());
      hub.EnableNUE<GameplayNue>(SharedConstants::MatchType::TUTORIAL1);
    }
    HudReader reader(hub, hud);
    client->Enter();
    ASSERT_TRUE(client->RunUntil([&] {
      reader.Read();
      return client->GameEnded();
    })) << "last handled "
        << hub.LastMessageReceived();

    // Turn 1's timer comes without a refresh of the button (its caption is
    // set first by the urgency of that turn); turn 3's comes with one. The
    // time-out pressed the button, which then stays off until the next
    // refresh (the on-rails lesson leaves the switch to its own rules).
    const std::string pressed = tutorial ? "on" : "off";
    EXPECT_EQ(reader.turns,
              (std::vector<std::string>{
                  "1 local: button \"\" away on, timer local 30s urgent at 5s",
                  "2 remote: button \"pass\" away " + pressed + ", timer remote 30s urgent at 5s",
                  "3 local: button \"pass\" shown on, timer local 30s urgent at 5s",
              }));
    // Unknown keys show themselves; placeholders are shown, never filled.
    EXPECT_EQ(reader.banners, (std::vector<std::string>{"kickOff", "yourTurn", "hud.match.welcome",
                                                        "opponentTurn", "{0} of {1:N} %s%n {", "yourTurn",
                                                        "opponentTurn", "hud.match.last", "yourTurn"}));
    EXPECT_EQ(reader.tooltips, (std::vector<std::string>{"hud.tooltip.{0}%s"}));
    // The pass button's turn-end sound at each change of the acting side.
    EXPECT_EQ(reader.sounds, (std::vector<std::string>{
                                 "vo_crowd_cheer on Banner", "vo_narrator_intro on BattleHud",
                                 "combatShared_PlayerTurnEnd on PassButton", "vo_stone_taunt on BattleHud",
                                 "combatShared_PlayerTurnEnd on PassButton", "vo_ember_reply on BattleHud"}));
    // Each list walked last to first, entries under the newest turn start.
    EXPECT_EQ(reader.history, (std::vector<std::string>{
                                  "PlayerTurnBegin of 1 turn 1",
                                  "PlayerTurnBegin of 2 turn 2",
                                  "PlayCard under turn 2 of 2 card StoneWarden",
                                  "PlayerTurnBegin of 1 turn 3",
                                  "Combat under turn 3 of 1",
                                  "PlayCard under turn 3 of 1 card EmberBolt",
                                  "PlayerTurnBegin of 2 turn 4",
                              }));
    const std::vector<std::string> notes =
        // Each pass (here the time-out's press) clears the lesson's notes.
        tutorial ? std::vector<std::string>{"Note note.passButton",   "ClearAllNotes",
                                            "Note note.speech.{0}%d", "ClearAllNotes",
                                            "ClearPersistentText",    "ClearAllNotes"}
                 : std::vector<std::string>{};
    EXPECT_EQ(reader.notes, notes);
    EXPECT_EQ(reader.emotes, (std::vector<int32_t>{1})) << "emote 7 is outside the hero's three";
    EXPECT_EQ(reader.warnings,
              (std::vector<std::string>{
                  "battlehud: opponent emote 7 ignored: its hero has 3 emotes",
                  "gamehistory: history events skipped in part: no item template \"NoSuchEntry\""}));
    int32_t proceeds = 0;
    for (const auto& r : server_->Requests()) proceeds += r.id == "RequestProceed" ? 1 : 0;
    EXPECT_EQ(proceeds, 1) << "only the narrator's line has a delay";
    EXPECT_EQ(client->Summary(), final_);
    EXPECT_TRUE(client->Faults().empty()) << client->Faults().front();
  }
}

// The pass button takes a finger: in the local main phase a tap passes the
// step with one MoveToNextState, however many fingers tap it in that frame
// (two at once) or again in the frames after, and each local turn of the
// match ends by its tap long before the turn's timer would end it.
TEST_F(HudScriptedMatchTest, ATapOnThePassButtonPassesTheStepOnce) {
  Start(::Corvane::Test::SourcePath("content/battles/duel.jsonl"));
  auto client = NewClient();
  ClientStateBehaviour& hub = client->Hub();
  engine::Ref<BattleHud> hud = ShowBattleHud(hub);
  engine::Ref<engine::GameObject> events = engine::GameObject::Create("EventSystem");
  events->AddComponent<engine::EventSystem>();
  events->AddComponent<engine::StandaloneInputModule>();
  const auto passes = [this] {
    std::set<int32_t> sent;
    for (const auto& r : server_->Requests())
      if (r.id == "MoveToNextState") sent.insert(r.messageIndex);
    return sent.size();
  };
  client->Enter();
  for (int32_t turn = 1; turn <= 2; ++turn) {
    SCOPED_TRACE("local turn " + std::to_string(turn));
    ASSERT_TRUE(client->RunUntil([&] {
      return hub.MainPhase() == SharedConstants::MainStatePhase::Main && hub.LocalPlayer()->IsActivePlayer &&
             hud->PhaseButton->Button->interactable() && hud->TurnTimerRunning();
    }));
    const std::size_t before = passes();
    const int32_t pressed = hud->PhaseButton->PressesSent();
    const int64_t from = client->Frames();
    const engine::Vector3 at = hud->PhaseButton->transform().position();
    engine::InputDriver& fingers = engine::InputDriver::Main();
    // Two fingers in one frame, then the first again in the frames after.
    for (const int32_t finger : {0, 1, 0}) {
      fingers.TouchDown(finger, {at.x, at.y});
      fingers.TouchUp(finger);
    }
    // Counted where the press leaves the client: the server's receipt waits
    // on a socket, which a loaded machine slows by any number of frames.
    ASSERT_TRUE(client->RunUntil([&] { return hud->PhaseButton->PressesSent() > pressed; }));
    const int64_t passedAfter = client->Frames() - from;
    for (int32_t frame = 0; frame < 20; ++frame) {
      fingers.TouchDown(0, {at.x, at.y});
      fingers.TouchUp(0);
      ASSERT_TRUE(client->RunUntil([&, until = client->Frames() + 2] { return client->Frames() >= until; }));
    }
    ASSERT_TRUE(client->RunUntil([&] { return passes() > before; }));
    EXPECT_EQ(hud->PhaseButton->PressesSent(), pressed + 1);
    EXPECT_EQ(passes(), before + 1);
    EXPECT_LT(passedAfter, 60) << "the tap passed, not the 30 s timer (600 frames)";
  }
  ASSERT_TRUE(client->RunToGameOver()) << "last handled " << hub.LastMessageReceived();
  EXPECT_EQ(hud->PassesByTap(), 2);
  EXPECT_EQ(hud->PassesByTimeOut(), 0);
  EXPECT_EQ(client->Summary(), final_);
  EXPECT_TRUE(client->Faults().empty()) << client->Faults().front();
}

// A pause and resume in the middle of a local turn (the phone locked, a call
// taken) leaves the match as the server has it: the HUD still takes the tap
// that ends the turn, nothing is passed twice or by the timer, and the match
// ends as scripted.
TEST_F(HudScriptedMatchTest, APauseAndResumeMidTurnLeaveTheMatchAsTheServerHasIt) {
  Start(::Corvane::Test::SourcePath("content/battles/duel.jsonl"));
  auto client = NewClient();
  ClientStateBehaviour& hub = client->Hub();
  engine::Ref<BattleHud> hud = ShowBattleHud(hub);
  engine::Ref<engine::GameObject> events = engine::GameObject::Create("EventSystem");
  events->AddComponent<engine::EventSystem>();
  events->AddComponent<engine::StandaloneInputModule>();
  client->Enter();
  for (int32_t turn = 1; turn <= 2; ++turn) {
    SCOPED_TRACE("local turn " + std::to_string(turn));
    ASSERT_TRUE(client->RunUntil([&] {
      return hub.MainPhase() == SharedConstants::MainStatePhase::Main && hub.LocalPlayer()->IsActivePlayer &&
             hud->PhaseButton->Button->interactable() && hud->TurnTimerRunning();
    }));
    engine::Engine::current()->SetApplicationPause(true);
    ASSERT_TRUE(client->RunUntil([&, until = client->Frames() + 10] { return client->Frames() >= until; }));
    engine::Engine::current()->SetApplicationPause(false);
    const int32_t pressed = hud->PhaseButton->PressesSent();
    const engine::Vector3 at = hud->PhaseButton->transform().position();
    engine::InputDriver::Main().TouchDown(0, {at.x, at.y});
    engine::InputDriver::Main().TouchUp(0);
    ASSERT_TRUE(client->RunUntil([&] { return hud->PhaseButton->PressesSent() > pressed; }));
  }
  ASSERT_TRUE(client->RunToGameOver()) << "last handled " << hub.LastMessageReceived();
  EXPECT_EQ(hud->PassesByTap(), 2);
  EXPECT_EQ(hud->PassesByTimeOut(), 0);
  EXPECT_EQ(client->Summary(), final_);
  EXPECT_TRUE(client->Faults().empty()) << client->Faults().front();
}

}  // namespace
}  // namespace Corvane
