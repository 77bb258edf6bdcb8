/*
 * Switches a slot between its filled and hidden looks and hands the card to the slot's tile, which
 * does the loading.
 */
#include "battle/board/DeckCardSlot.h"

#include <string>
#include <utility>

#include "battle/board/DeckCardPreview.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"

namespace Corvane {
void DeckCardSlot::SetCard(std::string id, int32_t count,
                           std::function<void(const platform::graph::Blackboard&)> onInspect) {
  if (_emptyPortrait) _emptyPortrait->SetActive(false);
  if (_filledPortrait) _filledPortrait->SetActive(true);
  IsFull = true;
  // A slot without a tile still counts as full.
  if (!_portraitPreview) return;
  _portraitPreview->Id = std::move(id);
  _portraitPreview->Count = count;
  _portraitPreview->OnInspect = std::move(onInspect);
  // Comes last because UpdateUi reads the fields set above. A tile that has not started yet picks
  // up its Id in Start.
  if (_portraitPreview->isActiveAndEnabled()) _portraitPreview->StartCoroutine(_portraitPreview->UpdateUi());
}

void DeckCardSlot::SetInvisible() {
  if (_emptyPortrait) _emptyPortrait->SetActive(false);
  if (_filledPortrait) _filledPortrait->SetActive(false);
}

}  // namespace Corvane

ENGINE_TYPE(Corvane::DeckCardSlot, engine::Behaviour);
