/*
 * Reads the setting once at start and writes it to the TextGraphic on the same object, so a name
 * stored later does not reach a label already started.
 */
#include "decks/DeckTag.h"

#include <string>

#include "app/PlayerPreferences.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "engine/ui/TextGraphic.h"

ENGINE_TYPE(Corvane::DeckTag, engine::Behaviour);

namespace Corvane {

void DeckTag::Start() {
  const std::string name = PlayerPreferences::GetString(DeckNameKey, "");
  if (name.empty()) return;
  if (engine::Ref<engine::TextGraphic> label = gameObject().GetComponent<engine::TextGraphic>()) {
    label->SetRichText(false);
    label->SetText(name);
  }
}

}  // namespace Corvane
