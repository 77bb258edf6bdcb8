#pragma once

#include "engine/Scene.h"

namespace engine {
class GameObject;
}

namespace Corvane {

// The deck feed island of the main-menu hub, built from its built-in
// template "DeckFeed": the island's references over the featured deck's
// entry, the suggested decks' list and the refresh countdown, with the deck
// feed's model findable by type. A client without the template gets a root
// with an error line.
struct DeckFeedScene {
  static constexpr const char* Name = "DeckFeed";
  static void Build(engine::Scene scene);
  // Makes a built island's feed model findable.
  static void Wire(engine::GameObject& root);
};

}  // namespace Corvane
