/*
 * Backs the input tests with a host that logs requests and a small 3D scene whose colliders are
 * hit through simulated touches, so a test drives a finger and then reads the trace.
 */
#include "battle/input/InputTestSupport.h"

#include <boost/json.hpp>

#include "battle/input/BoardObjectInput.h"
#include "engine/Camera.h"
#include "engine/Transform.h"
#include "engine/input/InputDriver.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/BaseRaycaster.h"

namespace Corvane::Test {

void RecordingInputHost::SendMessage(NetMessage& m) {
  Trace.push_back("send " + m.Serialize());
  Sent.push_back(m.ToJsonObject());
}

// Keeps the trace's order and cuts the five characters of "send ", leaving each message's
// serialized text.
std::vector<std::string> RecordingInputHost::SentLines() const {
  std::vector<std::string> out;
  for (const auto& line : Trace)
    if (line.rfind("send ", 0) == 0) out.push_back(line.substr(5));
  return out;
}

BoardScene::BoardScene() {
  auto camGo = engine::GameObject::Create("Camera");
  camGo->transform().SetPosition({0, 0, -10});
  camera = camGo->AddComponent<engine::Camera>();
  camGo->AddComponent<engine::PhysicsRaycaster>();
  MakeEventSystem();
}

engine::Ref<engine::GameObject> BoardScene::Box(const std::string& name, engine::Vector3 at,
                                                engine::Vector3 size,
                                                std::optional<std::pair<int32_t, int32_t>> tag) {
  auto g = engine::GameObject::Create(name);
  g->transform().SetPosition(at);
  g->AddComponent<engine::BoxCollider>()->SetSize(size);
  if (tag) {
    auto t = g->AddComponent<BoardObjectTag>();
    t->LivingID = tag->first;
    t->OwnerLivingID = tag->second;
  }
  return g;
}

// Projects a point at z = 0, so boxes placed at another depth may appear elsewhere on screen.
engine::Vector2 BoardScene::Screen(float x, float y) const {
  auto p = camera->WorldToScreenPoint({x, y, 0});
  return {p.x, p.y};
}

// The extra frame after lifting lets the release be processed before the caller checks results.
void BoardScene::Hold(engine::Vector2 at, int frames) {
  driver().TouchDown(0, at);
  Frames(frames);
  driver().TouchUp(0);
  Frame();
}

}  // namespace Corvane::Test
