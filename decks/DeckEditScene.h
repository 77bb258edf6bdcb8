#pragma once

#include "engine/Scene.h"

namespace engine {
class GameObject;
}

namespace Corvane {

// The deck editor, built from its built-in template "DeckEdit": the
// editor's screen over the deck grid with the hero column, the deck details
// with the hero's rule counter, and the card list with its add and remove
// strips; the editor's model with the deck validation, crafting and
// influence models it reads, each findable by type. The close button saves
// and leaves; the rules button opens the hero's deck rules. A client without
// the template gets a root with an error line.
struct DeckEditScene {
  static constexpr const char* Name = "DeckEdit";
  // The child of the screen whose button opens the deck rules dialog.
  static constexpr const char* RulesButtonName = "Rules";
  static void Build(engine::Scene scene);
  // Makes a built editor's models and screen findable and binds its close
  // button.
  static void Wire(engine::GameObject& root);
};

}  // namespace Corvane
