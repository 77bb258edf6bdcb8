#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <boost/json.hpp>
#include "battle/input/BattleInputHost.h"

#include "battle/protocol/NetMessage.h"
#include "engine/GameObject.h"
#include "engine/ui/UiTestSupport.h"

namespace engine {
class Camera;
}

namespace Corvane::Test {

// Records what the input components ask of the hub, in one trace of lines
// ("send ToggleAttacker {...}", "creature 7 slot 2 replace -1", ...).
class RecordingInputHost final : public IBattleInputHost {
 public:
  MainStatePhase Phase = MainStatePhase::Main;
  bool LocalIsCurrent = true;
  int32_t LocalID = 1;
  bool Choosing = false;
  std::vector<std::string> Trace;
  // Each sent message's JSON members.
  std::vector<boost::json::object> Sent;
  int32_t DraggingBlocks = 0, MulliganBlocks = 0;

  MainStatePhase MainPhase() const override { return Phase; }
  bool LocalPlayerIsCurrent() const override { return LocalIsCurrent; }
  int32_t LocalPlayerLivingID() const override { return LocalID; }
  bool LocalPlayerIsChoosing() const override { return Choosing; }
  void SendMessage(NetMessage& m) override;
  void RequestPlayCreature(int32_t card, int32_t slot, int32_t replace) override {
    Trace.push_back("creature " + std::to_string(card) + " slot " + std::to_string(slot) + " replace " +
                    std::to_string(replace));
  }
  void RequestPlayArtifact(int32_t card, int32_t replace) override {
    Trace.push_back("artifact " + std::to_string(card) + " replace " + std::to_string(replace));
  }
  void RequestPlaySpell(int32_t card, std::optional<int32_t> target) override {
    Trace.push_back("spell " + std::to_string(card) + " target " +
                    (target ? std::to_string(*target) : "none"));
  }
  void EnableDisableTrick(int32_t card) override { Trace.push_back("trick " + std::to_string(card)); }
  void RequestPlayWayriderAuraPressAndHold() override { Trace.push_back("aura PressAndHold"); }
  void RequestPlayWayriderAuraTargeted(int32_t target) override {
    Trace.push_back("aura TargetedSpell " + std::to_string(target));
  }
  void RequestPlayWayriderAuraSpawn(int32_t slot, std::optional<int32_t> replace) override {
    Trace.push_back("aura SpawnCreature slot " + std::to_string(slot) + " replace " +
                    (replace ? std::to_string(*replace) : "none"));
  }
  // The pass button keeps a set of reasons: 1 while a reason holds it.
  void PreventPassButton(PassBlock reason) override {
    (reason == PassBlock::Dragging ? DraggingBlocks : MulliganBlocks) = 1;
  }
  void AllowPassButton(PassBlock reason) override {
    (reason == PassBlock::Dragging ? DraggingBlocks : MulliganBlocks) = 0;
  }
  void UpdatePassButton(std::optional<MainStatePhase>) override { Trace.push_back("pass refresh"); }
  void PhaseButtonPressed() override { Trace.push_back("pass"); }

  // The sent messages' lines only.
  std::vector<std::string> SentLines() const;
};

// The battle scene seen by a camera 10 units in front of the board plane
// (z = 0), with a physics raycaster and an event system: pointer input
// reaches the board objects as on a device.
class BoardScene : public engine::test::UiTest {
 public:
  BoardScene();
  // A box collider of this size at this world point, tagged with a battle
  // object (living id, owner) when given.
  engine::Ref<engine::GameObject> Box(const std::string& name, engine::Vector3 at, engine::Vector3 size,
                                      std::optional<std::pair<int32_t, int32_t>> tag = std::nullopt);
  // The screen point of a board point.
  engine::Vector2 Screen(float x, float y) const;
  // A finger held at the point for this many frames, then lifted.
  void Hold(engine::Vector2 at, int frames);

  engine::Ref<engine::Camera> camera;
};

}  // namespace Corvane::Test
