/*
 * Fills a store dialog that lists what a bundle contains before the player buys it. Show opens a
 * dialog and hands it the SKU; Start then runs Fill, which awaits the header art, turns the SKU's
 * metadata into sorted contents, and adds text rows, a hero portrait and card previews. The price
 * comes after the contents, and the fade-in last, so the dialog appears once it is filled. The SKU
 * must be in place before Start, because Fill reads it from the member.
 */
#include "store/BundleConfirmationDialog.h"

#include <algorithm>

#include "app/WayriderContainer.h"
#include "cards/view/WayriderSelectionInspectDialog.h"
#include "common/DynamicRef.h"
#include "common/LocalizationSource.h"
#include "common/Log.h"
#include "engine/Instantiate.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/ui/Button.h"
#include "platform/json/Json.h"
#include "store/StoreWidgets.h"
#include "store/items/SkuLoader.h"
#include "ui/StandardDialogs.h"

ENGINE_TYPE(Corvane::BundleConfirmationItemText, engine::Behaviour);
ENGINE_TYPE(Corvane::BundleConfirmationWrPortrait, engine::Behaviour);
ENGINE_TYPE(Corvane::BundleConfirmationDialog, Corvane::StoreConfirmationDialogBase);

namespace Corvane {

namespace {

constexpr const char* kBundleDialogTag = "BundleConfirmationDialog";

using Harrowfen::Localization::LocalizationSource;

// Visits the whole subtree, because setting the layer on an object here covers that object alone
// and an instantiated prefab brings children with it.
void SetLayerDeep(engine::GameObject& g, int32_t layer) {
  g.SetLayer(layer);
  engine::Transform& t = g.transform();
  for (int32_t i = 0; i < t.childCount(); ++i) SetLayerDeep(t.GetChild(i).gameObject(), layer);
}

}  // namespace

void BundleConfirmationWrPortrait::Init(engine::Ref<engine::Sprite> portraitSprite,
                                        const std::string& wayriderId) {
  if (WrPortrait) WrPortrait->SetSprite(std::move(portraitSprite));
  wrId = wayriderId;
}

// The click handler reads wrId only when pressed, so Init may run before or after this hookup.
void BundleConfirmationWrPortrait::Start() {
  if (engine::Ref<engine::Button> button = gameObject().GetComponent<engine::Button>())
    button->onClick.AddListener(this, &BundleConfirmationWrPortrait::InspectWayrider);
}

void BundleConfirmationWrPortrait::InspectWayrider() {
  if (!_wrInspectDialog) return;
  if (engine::Ref<WayriderSelectionInspectDialog> d = ShowOnAppStack(*_wrInspectDialog, true))
    d->Present(wrId, {}, false);
}

// Const because the object it is called on serves as the template; the SKU goes to the returned
// dialog, and the result is null when none could be shown.
engine::Ref<BundleConfirmationDialog> BundleConfirmationDialog::Show(const StoreSku& sku) const {
  engine::Ref<BundleConfirmationDialog> d = ShowOnAppStack(*this, true);
  if (d) d->_storeSku = sku;
  return d;
}

void BundleConfirmationDialog::Start() {
  StoreConfirmationDialogBase::Start();
  StartCoroutine(Fill());
}

// Merges repeated cards by Id and keeps the order of first appearance: a, b, a becomes a with
// count 2, then b with count 1. The variation is taken from the first copy, so later copies with
// another variation still add to the same count.
std::vector<BundleConfirmationDialog::CardPreview> BundleConfirmationDialog::GroupFaceUpCards(
    const std::vector<SingleCardMetaData>& cards) {
  std::vector<CardPreview> out;
  for (const SingleCardMetaData& card : cards) {
    auto it = std::find_if(out.begin(), out.end(), [&](const CardPreview& p) { return p.Id == card.Id; });
    if (it == out.end()) {
      out.push_back({card.Id, card.VariationId, 1});
    } else {
      ++it->Count;
    }
  }
  return out;
}

engine::Routine BundleConfirmationDialog::Fill() {
  if (_headerArtLocation) {
    auto load = SkuLoader::InstantiateSkuItem(
        _storeSku.SkuData, engine::Ref<engine::Transform>(&_headerArtLocation->transform()),
        SkuSpecification::SkuContext::Store);
    engine::EnumPtr wait = load;
    co_await wait;
  }
  // Assigned only if the whole conversion succeeds. After an exception it keeps its default
  // contents, and the dialog goes on with those.
  BundleMetaData meta;
  try {
    meta = platform::json::FromValue<BundleMetaData>(_storeSku.SkuData.MetaData);
  } catch (const std::exception& e) {
    // The contents cannot be listed; the price and the art still show.
    Tolvar::Log::Error(kBundleDialogTag,
                       "The bundle " + _storeSku.ID + " lists no readable contents: " + e.what());
  }
  try {
    // Sorting can throw on a single bad item, and then the listing as a whole is given up, not
    // just that item. A failed emplace leaves no value behind, so the handler has to emplace again
    // before the dereference below.
    _sortedData.emplace(&meta);
  } catch (const std::exception& e) {
    Tolvar::Log::Error(kBundleDialogTag,
                       "The bundle " + _storeSku.ID + " holds an unreadable item: " + e.what());
    _sortedData.emplace(nullptr);
  }
  const SortedBundleSkuData& data = *_sortedData;
  // Each AddTextRow call puts its row above the earlier ones, so the screen order is the reverse
  // of the order here. A bundle with gems, gold and a random mythic reads mythic, gold, gems from
  // top to bottom.
  if (!data.Gems.empty()) AddTextRow(StoreGem, data.Gems.front().Count);
  if (!data.Gold.empty()) AddTextRow(Gold, data.Gold.front().Count);
  if (!data.Packs.empty()) AddTextRow(PacksStoreSection, data.Packs.front().Count);
  if (data.MythicCount > 0) AddTextRow(RandomMythicCard, data.MythicCount);
  if (data.EpicCount > 0) AddTextRow(RandomEpicCard, data.EpicCount);
  if (data.RareCount > 0) AddTextRow(RandomRareCard, data.RareCount);
  if (data.CommonCount > 0) AddTextRow(RandomCommonCard, data.CommonCount);

  if (!data.Wayriders.empty()) {
    // The grid is switched on only when there is a portrait or a card to put in it.
    if (_gridTransform) _gridTransform->SetActive(true);
    engine::Routine portrait = AddHeroPortrait(data.Wayriders.front().Id);
    co_await portrait;
  }
  if (!data.FaceupCards.empty() && _gridTransform) {
    _gridTransform->SetActive(true);
    for (const CardPreview& card : GroupFaceUpCards(data.FaceupCards)) {
      // Without the prefab no slot can be built, so the loop ends at the first card.
      if (!_cardPreviewPrefab) break;
      engine::Ref<engine::GameObject> slot =
          engine::Instantiate(*_cardPreviewPrefab, &_gridTransform->transform());
      slot->SetName(card.Id);
      slot->SetActive(true);
      if (auto text = slot->GetComponent<BundleConfirmationItemText>()) {
        StoreWidgets::SetText(text->ItemNameText, card.Id);
        StoreWidgets::SetText(text->ItemCountText, std::to_string(card.Count));
      }
    }
  }
  // Either a description or a details link is enough to bring up the banner.
  if (!_storeSku.DescriptionLocKey.empty() || !_storeSku.DetailsLink.empty())
    InitDropRateBanner(false, _storeSku.DescriptionLocKey, {}, _storeSku.DetailsLink);
  if (_purchaseButton) {
    engine::Routine price = _purchaseButton->SetStoreData(_storeSku, false);
    co_await price;
  }
  // Set once the contents and the price have been awaited, but before the fade has run.
  _filled = true;
  engine::Routine fade = FadeIn();
  co_await fade;
}

void BundleConfirmationDialog::AddTextRow(const char* titleKey, int32_t count) {
  if (!_textObjectPrefab || !_contentTransform) return;
  engine::Ref<BundleConfirmationItemText> row =
      engine::Instantiate(*_textObjectPrefab, &_contentTransform->transform());
  // The row takes the layer of its container, which may differ from the one saved in the prefab.
  SetLayerDeep(row->gameObject(), _contentTransform->layer());
  row->gameObject().SetActive(true);
  // Moves the new row to the top of the container, which makes the calling order in Fill matter.
  row->transform().SetAsFirstSibling();
  StoreWidgets::SetText(row->ItemNameText, LocalizationSource::GetText(titleKey));
  StoreWidgets::SetText(row->ItemCountText, std::to_string(count));
}

// The id is taken by value because it is used again after the awaits. An empty id or an unset
// prefab or grid ends the routine with no portrait.
engine::Routine BundleConfirmationDialog::AddHeroPortrait(std::string wayriderId) {
  if (wayriderId.empty() || !_wrPortraitPrefab || !_gridTransform) co_return;
  engine::Ref<WayriderContainer> heroes = DynamicRef<>::FindByType<WayriderContainer>();
  if (!heroes) co_return;
  auto model = heroes->GetWayriderAsync(wayriderId);
  engine::EnumPtr wait = model;
  co_await wait;
  // The dialog may have been torn down during the wait, so the grid is checked again after each
  // await before it is used. An unknown wayrider gets no portrait at all.
  if (!model->Result() || !_gridTransform) co_return;
  // Looked up afresh because the container found before the await may be gone. If it is, the
  // portrait is still added, with a null sprite.
  heroes = DynamicRef<>::FindByType<WayriderContainer>();
  engine::Ref<engine::Sprite> sprite;
  if (heroes) {
    auto icon = heroes->GetUISprite(wayriderId, WayriderContainer::WRSprite::Icon);
    engine::EnumPtr loaded = icon;
    co_await loaded;
    sprite = icon->Result();
  }
  if (!_gridTransform) co_return;
  engine::Ref<BundleConfirmationWrPortrait> portrait =
      engine::Instantiate(*_wrPortraitPrefab, &_gridTransform->transform());
  // Prefers the layer of the text container so that portrait and rows match, and uses the grid's
  // own layer when there is no such container.
  SetLayerDeep(portrait->gameObject(),
               _contentTransform ? _contentTransform->layer() : _gridTransform->layer());
  portrait->gameObject().SetActive(true);
  portrait->Init(sprite, wayriderId);
}

}  // namespace Corvane
