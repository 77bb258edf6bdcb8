#pragma once

#include "engine/Scene.h"

namespace engine {
class GameObject;
}

namespace Corvane::UI::Teams {

// The teams island of the main-menu hub, built from its built-in template
// "Teams": the island's references and header over the no-team, roster and
// chat views, their dialogs, and the team, chat, presence, profile and
// crafting view models, each findable by type. The view models show the
// gateway's errors in the client's built-in dialogs. A client without the
// template gets a root with an error line.
struct TeamsScene {
  static constexpr const char* Name = "Teams";
  static void Build(engine::Scene scene);
  // Gives a built island its dialogs and makes its view models findable.
  static void Wire(engine::GameObject& root);
};

}  // namespace Corvane::UI::Teams
