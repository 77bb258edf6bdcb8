#pragma once

#include "engine/Object.h"
#include "engine/Scene.h"

namespace engine {
class GameObject;
}

namespace Corvane {

class InsufficientFundsDialog;

// The store island of the main-menu hub, built from its built-in template
// "Store": the island's HUD references, the store screen with its section,
// tile and confirmation templates, the store findable by type (so that other
// screens can jump to its sections), and the confirmation given the client's
// insufficient-funds dialog. A client without the template gets a root with
// an error line.
struct StoreScene {
  static constexpr const char* Name = "Store";
  static void Build(engine::Scene scene);
  // Gives a built island its insufficient-funds dialog and makes its store
  // findable by type.
  static void Wire(engine::GameObject& root, engine::Ref<InsufficientFundsDialog> funds);
};

}  // namespace Corvane
