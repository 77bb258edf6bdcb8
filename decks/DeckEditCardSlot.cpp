/*
 * Switches a deck tile between a card picture, an empty frame and nothing, reusing the picture
 * where it can. SetCard cancels the load in progress and starts Load, while SetEmpty and
 * SetInvisible cancel it and set the portraits at once. Load builds a new preview only when
 * ShouldReload asks for one or none is held, then refreshes count, warning and decorators either
 * way. _instance and _loadedCard carry the result from one load to the next, and _cardLoad is the
 * handle through which a newer call stops an older one.
 */
#include "decks/DeckEditCardSlot.h"
#include "common/Log.h"
#include "decks/DeckValidationManager.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "app/AssetLoader.h"
#include "common/App.h"
#include "common/DynamicRef.h"
#include "decks/DeckWidgets.h"
#include "engine/Instantiate.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/ui/EventData.h"

ENGINE_TYPE(Corvane::DeckEditCardSlot, engine::Behaviour);

namespace Corvane {
namespace {

// Walks the whole subtree, so nested parts of a preview land on the given layer along with its
// root.
void SetLayerRecursively(engine::Transform& t, int32_t layer) {
  t.gameObject().SetLayer(layer);
  for (int32_t i = 0; i < t.childCount(); ++i) SetLayerRecursively(t.GetChild(i), layer);
}

}  // namespace

// The earlier load is stopped before the new one starts, so two loads never write to the same
// tile. The old picture is not hidden here: Load decides whether it can stay.
void DeckEditCardSlot::SetCard(CardPreviewData card, InspectAction onInspect, LoadComplete onLoadComplete) {
  EmptySlot = false;
  DeckWidgets::Show(_emptyPortrait, false);
  _onInspect = std::move(onInspect);
  StopCardLoad();
  engine::Ref<Tolvar::App> app = Tolvar::App::Instance();
  if (!app) {
    Tolvar::Log::Warn("DeckEditCardSlot",
                      "A card tile cannot load its preview without the application object");
    return;
  }
  _cardLoad = app->StartCoroutine(
      Load(engine::Ref<DeckEditCardSlot>(this), std::move(card), std::move(onLoadComplete)));
}

// _instance and _loadedCard are kept, so showing the same card again later needs no new load.
void DeckEditCardSlot::SetEmpty() {
  EmptySlot = true;
  _onInspect = nullptr;
  StopCardLoad();
  ShowDecorators(false);
  DeckWidgets::Show(_filledPortrait, false);
  DeckWidgets::Show(_emptyPortrait, true);
}

void DeckEditCardSlot::SetInvisible() {
  EmptySlot = true;
  StopCardLoad();
  ShowDecorators(false);
  DeckWidgets::Show(_emptyPortrait, false);
  DeckWidgets::Show(_filledPortrait, false);
}

void DeckEditCardSlot::StopCardLoad() {
  if (_cardLoad) _cardLoad.Stop();
  _cardLoad = {};
}

// Count and warning are left out on purpose of the comparison: going from 2 to 3 copies of the
// same id and finish returns false, and Load then just updates the number.
bool DeckEditCardSlot::ShouldReload(const std::optional<CardPreviewData>& oldCard,
                                    const std::optional<CardPreviewData>& newCard) {
  static const CardPreviewData none{};
  const CardPreviewData& a = oldCard ? *oldCard : none;
  const CardPreviewData& b = newCard ? *newCard : none;
  return a.Id != b.Id || a.Variant != b.Variant;
}

// Without an inspect action the event is left unused.
void DeckEditCardSlot::OnPointerClick(engine::PointerEventData& eventData) {
  if (!_onInspect) return;
  // Copy first: the action may reset this tile.
  InspectAction action = _onInspect;
  action();
  eventData.Use();
}

void DeckEditCardSlot::InspectButtonClicked() {
  if (!_onInspect) return;
  InspectAction action = _onInspect;
  action();
}

void DeckEditCardSlot::ShowDecorators(bool show) {
  for (const engine::Ref<engine::GameObject>& decorator : _classCardDecorators)
    DeckWidgets::Show(decorator, show);
}

engine::Routine DeckEditCardSlot::Load(engine::Ref<DeckEditCardSlot> slot, CardPreviewData card,
                                       LoadComplete onLoadComplete) {
  if (!slot) co_return;
  if (ShouldReload(slot->_loadedCard, card) || !slot->_instance) {
    slot->ShowDecorators(false);
    DeckWidgets::Show(slot->_filledPortrait, false);
    if (slot->_filledPortrait) {
      engine::Transform& parent = slot->_filledPortrait->transform();
      // Detaching lowers childCount at once, so the loop ends even if Destroy removes the object
      // later.
      while (parent.childCount() > 0) {
        engine::Ref<engine::GameObject> child(&parent.GetChild(0).gameObject());
        child->transform().SetParent(nullptr);
        engine::Destroy(child);
      }
    }
    // Cleared before the wait: if the load is stopped or fails midway, the next SetCard finds no
    // instance and loads again, even for the same card.
    slot->_instance = {};
    slot->_loadedCard.reset();
    engine::Ref<AssetLoader> loader = DynamicRef<>::FindByType<AssetLoader>();
    if (!loader) {
      Tolvar::Log::Warn("DeckEditCardSlot", "A card tile found no asset loader for " + card.Id);
      co_return;
    }
    std::shared_ptr<AssetLoader::Request<engine::GameObject>> load;
    try {
      load = loader->LoadAsync<engine::GameObject>(
          AssetLoader::MirelleAssetBundle::CardPreviews,
          CardPreview::GetAddressableName(card.Id, card.Variant, slot->_previewType));
    } catch (const std::runtime_error& e) {
      Tolvar::Log::Warn("DeckEditCardSlot",
                        std::string("A card tile cannot load ") + card.Id + ": " + e.what());
    }
    // Also reached after the exception above, which leaves load null.
    if (!load) {
      slot->_cardLoad = {};
      co_return;
    }
    co_await load;
    // The routine does not run on the tile, so the tile may have been destroyed during the wait.
    if (!slot) co_return;
    engine::Ref<engine::GameObject> prefab = load->Result();
    engine::Ref<CardPreview> preview =
        prefab ? prefab->GetComponent<CardPreview>() : engine::Ref<CardPreview>();
    if (!preview) {
      // The tile stays without a picture rather than showing another card.
      Tolvar::Log::Warn("DeckEditCardSlot", "No card preview for " + card.Id + " " + card.Variant);
      slot->_cardLoad = {};
      co_return;
    }
    // Without a filled portrait the preview hangs directly under the tile.
    engine::Transform* parent =
        slot->_filledPortrait ? &slot->_filledPortrait->transform() : &slot->transform();
    engine::Ref<engine::GameObject> made = engine::Instantiate(*prefab, parent);
    SetLayerRecursively(made->transform(), parent->gameObject().layer());
    slot->_instance = made->GetComponent<CardPreview>();
    // The printed subtypes come from the player's card records.
    if (engine::Ref<DeckValidationManager> cards = DynamicRef<>::FindByType<DeckValidationManager>())
      if (auto subTypes = cards->GetCardSubTypes(card.Id)) slot->_instance->SubTypes = std::move(*subTypes);
  }
  // Both paths meet here, with a fresh preview or the one kept from before.
  slot->_loadedCard = card;
  slot->_instance->SetCount(card.Count, slot->_previewType == CardPreview::Mode::List);
  slot->_instance->SetWarning(card.HasWarning);
  // The preview lets pointer events through, so that clicks reach the tile's own handler.
  slot->_instance->SetRaycastTarget(false);
  DeckWidgets::Show(slot->_filledPortrait, true);
  // Read only after the player's records have been copied in, since the Class subtype decides
  // whether the decorators show.
  const auto& subTypes = slot->_instance->SubTypes;
  slot->ShowDecorators(std::find(subTypes.begin(), subTypes.end(), SharedConstants::SubType::Class) !=
                       subTypes.end());
  // Runs for a reused preview too, but not after a failed load.
  if (onLoadComplete) onLoadComplete(slot->_instance);
  slot->_cardLoad = {};
}

}  // namespace Corvane
