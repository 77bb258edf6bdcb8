/*
 * Fills the first column of the deck editor and opens the hero's dialog on a click. SetUi sets up
 * the land slot at once, then waits for the hero's sprite to load. The stored hero id links the
 * two methods: OnPointerClick does nothing until SetUi has stored one.
 */
#include "decks/WayriderColumn.h"

#include <memory>
#include <stdexcept>
#include <utility>

#include "app/AssetLoader.h"
#include "cards/view/WayriderSelectionInspectDialog.h"
#include "common/DynamicRef.h"
#include "common/Log.h"
#include "engine/TypeRegistration.h"
#include "engine/render/Sprite.h"
#include "ui/StandardDialogs.h"

ENGINE_TYPE(Corvane::WayriderColumn, engine::Behaviour);

namespace Corvane {

engine::Routine WayriderColumn::SetUi(std::string wayriderId, std::optional<CardPreviewData> landEntry,
                                      DeckRow::OnInspect onInspect) {
  engine::Ref<WayriderColumn> self(this);
  // Stored before the load, so a click can open the dialog even if the sprite is missing.
  _wayriderId = wayriderId;
  if (_land) {
    if (landEntry) {
      DeckEditCardSlot::InspectAction inspect;
      // Without a callback the action stays empty; otherwise it holds its own copy of the land.
      if (onInspect) inspect = [onInspect, land = *landEntry] { onInspect(land); };
      _land->SetCard(*landEntry, std::move(inspect));
    } else {
      _land->SetEmpty();
    }
  }
  engine::Ref<AssetLoader> loader = DynamicRef<>::FindByType<AssetLoader>();
  if (!loader) co_return;
  std::shared_ptr<AssetLoader::Request<engine::Sprite>> load;
  try {
    load = loader->LoadAsync<engine::Sprite>(AssetLoader::MirelleAssetBundle::WayriderUiSprites, wayriderId);
  } catch (const std::runtime_error& e) {
    Tolvar::Log::Warn("WayriderColumn",
                      std::string("The hero column has no sprite for ") + wayriderId + ": " + e.what());
    co_return;
  }
  co_await load;
  // The column may have been destroyed during the wait, so self is tested before its members are
  // touched.
  if (!self) co_return;
  if (self->_wayrider) self->_wayrider->SetSprite(load->Result());
}

void WayriderColumn::OnPointerClick(engine::PointerEventData&) {
  if (_wayriderId.empty() || !_wayriderDialogTemplate) return;
  if (engine::Ref<WayriderSelectionInspectDialog> d = ShowOnAppStack(*_wayriderDialogTemplate, true))
    d->Present(_wayriderId, {}, false);
}

}  // namespace Corvane
