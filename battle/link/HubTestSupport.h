#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <boost/json/object.hpp>
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include "battle/link/ClientStateBehaviour.h"
#include "battle/link/ProcessMessageTool.h"
#include "battle/link/RecordingBattlePresentation.h"
#include "battle/protocol/BBVariables.h"
#include "battle/protocol/IClientMessage.h"
#include "battle/state/ClientPawn.h"
#include "battle/state/ClientPlayer.h"
#include "common/GraphNames.h"
#include "common/Log.h"
#include "engine/Clock.h"
#include "engine/ComponentOps.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace Corvane::Test {

// A battle hub on an engine with a virtual clock, without a socket: frames
// go straight into the link's receive handler, requests stay in the link's
// pending list, the hub shows the battle through a recording (`show`), and
// log lines are recorded. Header-only: each folder's test
// executable links only its own support sources.
class HubWorld {
 public:
  struct Line {
    Tolvar::Log::Level level;
    std::string tag;
    std::string message;
  };

  HubWorld() {
    Tolvar::Log::ResetForTesting();
    Tolvar::Log::RegisterCallback(Tolvar::Log::LogCallback(
        this, [this](Tolvar::Log::Level level, const std::string& tag, const std::string& message) {
          lines.push_back({level, tag, message});
        }));
    Tolvar::Log::Initialize(std::this_thread::get_id());
    NetMessage::CreateIDMap<IClientMessage>();
    engine::EngineConfig config;
    config.clock = std::make_shared<engine::VirtualClock>();
    engine_ = std::make_unique<engine::Engine>(std::move(config));
    engine_->StepFrame(0.0f);
    hub = engine::GameObject::Create("ClientStateBehaviour")->AddComponent<ClientStateBehaviour>();
    hub->Presentation().ShowAllThrough(show);
    dialog = engine::GameObject::Create("Dialog")->AddComponent<Host>();
    Frame();
  }
  ~HubWorld() {
    if (hub) hub->Link().Shutdown();  // a test may have destroyed it
    engine_.reset();
    Tolvar::Log::ResetForTesting();
  }
  HubWorld(const HubWorld&) = delete;
  HubWorld& operator=(const HubWorld&) = delete;

  // A plain host for routines that outlive the hub's own (the options
  // dialog's concession, a test's handler runs).
  class Host final : public engine::Behaviour {};

  void Frame(float seconds = 0.05f) { engine_->StepFrame(seconds); }
  void Frames(int32_t count, float seconds = 0.05f) {
    for (int32_t i = 0; i < count; ++i) Frame(seconds);
  }

  // One frame as the server sends it.
  static std::string Wire(std::string_view id, int32_t index, boost::json::object fields = {}) {
    fields["ID"] = id;
    fields["Timestamp"] = 1700000000000;
    if (index >= 0) fields["MessageIndex"] = index;
    return boost::json::serialize(fields);
  }
  void Receive(std::string_view id, int32_t index, boost::json::object fields = {}) {
    hub->Link().OnMessage(Wire(id, index, std::move(fields)));
  }
  // Runs one message's handler to its end on the test's host, as the pump
  // would (nested messages, the guard, the watchdog).
  engine::RoutineHandle Run(std::string_view id, boost::json::object fields = {}) {
    std::shared_ptr<NetMessage> message =
        NetMessage::DeSerialize(std::string_view(Wire(id, -1, std::move(fields))));
    return dialog->StartCoroutine(ProcessMessageTool::Process(message, hub.get(), "MessageStartEnd"));
  }
  // Runs it and steps frames until it has ended (at most `frames`).
  void RunToEnd(std::string_view id, boost::json::object fields = {}, int32_t frames = 2000) {
    engine::RoutineHandle h = Run(id, std::move(fields));
    for (int32_t i = 0; i < frames && h.running(); ++i) Frame();
  }

  // Two players, 1 local and 2 remote, bound as the opening messages bind them.
  void TwoPlayers() {
    RunToEnd("CreatePlayer", {{"PlayerLivingID", 1}, {"Health", 25}, {"WayriderID", "hero-a"}});
    RunToEnd("CreatePlayer", {{"PlayerLivingID", 2}, {"Health", 25}, {"WayriderID", "hero-b"}});
    RunToEnd("AssignLocalPlayer", {{"PlayerLivingID", 1}, {"MulliganType", 3}});
  }
  // A pawn of the player on the ground with its board view; `ready` pawns
  // can attack in Main.
  std::shared_ptr<ClientPawn> Pawn(int32_t id, ClientPlayer& owner, bool ready) {
    auto pawn = hub->NetState().CreateNetObject<ClientPawn>(id);
    pawn->SetPlayer(std::static_pointer_cast<NetPlayer>(owner.shared_from_this()));
    pawn->BBVariables = std::make_shared<BBVariables>();
    pawn->BBVariables->SetValue(SharedConstants::TurnSpawned, std::any(int32_t{-1}));
    pawn->BBVariables->SetValue(SharedConstants::OverrideCanAttack, std::any(ready));
    pawn->SetClientState(hub);
    pawn->PawnBehavior =
        engine::GameObject::Create("Pawn " + std::to_string(id))->AddComponent<PawnBoardView>();
    owner.PawnGround.push_back(pawn);
    return pawn;
  }
  ClientPlayer& Local() { return *hub->LocalPlayer(); }
  ClientPlayer& Remote() { return *hub->RemotePlayer(); }

  // The requests sent (kept until acknowledged), as JSON objects.
  std::vector<boost::json::object> Sent() const {
    std::vector<boost::json::object> out;
    for (const std::string& text : hub->Link().PendingTexts())
      out.push_back(boost::json::parse(text).as_object());
    return out;
  }
  std::vector<std::string> SentIds() const {
    std::vector<std::string> out;
    for (const auto& o : Sent()) out.emplace_back(o.at("ID").as_string());
    return out;
  }
  // The recorded presentation lines starting with the prefix.
  std::vector<std::string> Calls(std::string_view prefix) const { return show.CallsStartingWith(prefix); }
  int32_t LinesAt(Tolvar::Log::Level level) const {
    int32_t n = 0;
    for (const Line& l : lines) n += l.level == level ? 1 : 0;
    return n;
  }

  // Declared before the engine: the hub's last calls reach it as the engine ends.
  RecordingBattlePresentation show;
  engine::Ref<ClientStateBehaviour> hub;
  engine::Ref<Host> dialog;
  std::vector<Line> lines;

 private:
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace Corvane::Test
