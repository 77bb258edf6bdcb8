#pragma once

#include "engine/Scene.h"

namespace engine {
class GameObject;
}

namespace Corvane {

// The collection island of the main-menu hub, built from its built-in
// template "Collection": the island's references over the card list with its
// filter bar, the player's decks and the crafting materials, the tab toggles
// that switch between them, and the collection, crafting and deck-validation
// models, each findable by type. A client without the template gets a root
// with an error line.
struct CollectionScene {
  static constexpr const char* Name = "Collection";
  static void Build(engine::Scene scene);
  // Binds a built island's tab toggles and makes its models findable.
  static void Wire(engine::GameObject& root);
};

}  // namespace Corvane
