/*
 * Fills a store tile from an offer and decides what a tap on it does. SetStoreData keeps the
 * offer, dresses the tile, may wait for a custom preview item and leaves a tap action behind;
 * OnPurchaseClicked runs that action or else goes to the confirmation dialog. OpenConfirmation
 * asks IsPurchasable, refuses a second purchase while one runs, and buys at once where
 * ConfirmsAtOnce allows it. Card offers go through the inspect view, whose price button comes back
 * to OnPurchaseItem. _isLoading stays set across the waits of a fill, so a half-filled tile
 * refuses purchases.
 */
#include "store/StoreSkuContainer.h"

#include <algorithm>
#include <cctype>

#include <boost/describe/enum_to_string.hpp>

#include "audio/SoundComponents.h"
#include "cards/view/ICardContext.h"
#include "cards/view/InspectBuilder.h"
#include "cards/view/InspectViewSections.h"
#include "collection/CardCollectionInfo.h"
#include "common/App.h"
#include "common/Format.h"
#include "common/LocalizationSource.h"
#include "decks/ICardVariantData.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "store/BundleConfirmationDialog.h"
#include "store/StoreConfirmationDialog.h"
#include "store/items/SingleCardSkuAsset.h"
#include "store/items/SkuLoader.h"
#include "tutorial/FeatureControl.h"

ENGINE_TYPE(Corvane::StoreSkuContainer, engine::Behaviour);

namespace Corvane {

namespace {

using Harrowfen::Localization::LocalizationSource;

// Whether fmt is a format that takes exactly one argument: every
// placeholder is "{0}" or "{0:spec}", braces are doubled elsewhere.
bool TakesOneArgument(std::string_view fmt) {
  for (std::size_t i = 0; i < fmt.size(); ++i) {
    const char c = fmt[i];
    // A doubled closing brace is a literal one and is skipped as a pair; a single one outside a
    // placeholder makes the format malformed, as in "} {0}".
    if (c == '}') {
      if (i + 1 < fmt.size() && fmt[i + 1] == '}') {
        ++i;
        continue;
      }
      return false;
    }
    if (c != '{') continue;
    if (i + 1 < fmt.size() && fmt[i + 1] == '{') {
      ++i;
      continue;
    }
    const std::size_t close = fmt.find('}', i);
    if (close == std::string_view::npos) return false;
    // Reduces the placeholder to its index: "{0 :N2}" loses the part from the colon on, then the
    // trailing blank, and leaves "0".
    std::string_view inside = fmt.substr(i + 1, close - i - 1);
    inside = inside.substr(0, inside.find(':'));
    while (!inside.empty() && inside.back() == ' ') inside.remove_suffix(1);
    if (inside.empty()) return false;
    for (char d : inside)
      if (!std::isdigit(static_cast<unsigned char>(d))) return false;
    if (inside.find_first_not_of('0') != std::string_view::npos) return false;  // only argument 0 exists
    // Continues behind the closing brace, which the next round would otherwise reject as a stray
    // one.
    i = close;
  }
  // A text without placeholders also gets here, so "Packs" is accepted and shown without its
  // amount.
  return true;
}

}  // namespace

std::string StoreSkuContainer::FormatSalesText(const std::string& text, int32_t amount) {
  // An amount of 3 turns "pack_bundle" into "pack_bundle_Plural"; 1, 0 and negative amounts keep
  // the plain key.
  const std::string key = amount >= 2 ? text + PluralSuffix : text;
  const std::string localized = LocalizationSource::GetText(key);
  // Checked before formatting because the text comes from localisation data. The fallback is the
  // key that was looked up, with its suffix if one was added.
  if (!TakesOneArgument(localized)) return key;
  return Format(localized, amount);
}

std::string StoreSkuContainer::GetSoldOutString() { return LocalizationSource::GetText("store_sold_out"); }

std::string StoreSkuContainer::GetRichTextCurrencyString(const StoreSku& storeSku) {
  // Sold out is tested before the price, so a free offer that is gone reads as sold out and not as
  // free.
  if (storeSku.SoldOut) return GetSoldOutString();
  if (storeSku.PriceCurrencyAmount == 0) return LocalizationSource::GetText("store_free_cost");
  // A currency value without a described enumerator gives null here and is then shown by its
  // number.
  const char* name = boost::describe::enum_to_string(storeSku.PriceCurrencyType, nullptr);
  const std::string currency = name ? name : std::to_string(static_cast<int32_t>(storeSku.PriceCurrencyType));
  return Format("<sprite=\"Custom\" name=\"{0}\"> {1}", currency, storeSku.PriceCurrencyAmount);
}

bool StoreSkuContainer::ConfirmsAtOnce(const StoreSku& storeSku) {
  const std::string& asset = storeSku.SkuData.UiAsset;
  // Stops every offer with a positive price except cards: a currency at 500 needs the visible
  // dialog, a card at 500 does not. Free offers still have to pass the list of assets below, which
  // leaves out bundles.
  if (storeSku.PriceCurrencyAmount > 0 && asset != SingleCardSkuAsset) return false;
  return asset == SingleCardSkuAsset || asset == CurrencySkuAsset || asset == CraftingCurrencySkuAsset;
}

bool StoreSkuContainer::IsPurchasable() const {
  // The two references count differently when absent: without _control nothing holds the tile
  // back, without _purchaseButton the tile cannot be bought from.
  return !_storeSku.SoldOut && (!_control || _control->Interactable()) && _purchaseButton &&
         _purchaseButton->CanPurchase() && !_isLoading;
}

const SaleTypeToTextureMap::TextureInfo* SaleTypeToTextureMap::Find(const std::string& key) const {
  // The lists are filled separately and may differ in length; entries without a partner are
  // ignored. The returned pointer refers into Values, so it lasts only until that list changes.
  const std::size_t n = std::min(Keys.size(), Values.size());
  for (std::size_t i = 0; i < n; ++i)
    if (Keys[i] == key) return &Values[i];
  return nullptr;
}

namespace {

bool Listed(const std::vector<std::string>& list, const std::string& name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

}  // namespace

engine::Routine StoreSkuContainer::SetStoreData(StoreSku storeSku) {
  // Set before the first wait and cleared as the last step, so IsPurchasable is false for the
  // whole fill.
  _isLoading = true;
  _storeSku = std::move(storeSku);
  // Drops the tap action of the previous offer. A tile that is reused for a plain offer would
  // otherwise still open the old card or bundle.
  _storeItemClickHandler = nullptr;
  _cornerBannerText = {};
  // These refer to the member, since the parameter has just been moved from.
  const StoreSku& sku = _storeSku;
  const std::string& asset = sku.SkuData.UiAsset;
  if (_control) _control->SetGuid(sku.SkuData.Id);

  engine::Ref<engine::Sprite> background = _defaultBackground;
  if (sku.Rarity) {
    const std::size_t n = std::min(_backgroundRarities.size(), _backgroundImages.size());
    for (std::size_t i = 0; i < n; ++i) {
      // The first entry of a rarity decides, even when its image is null; the default background
      // then stays.
      if (_backgroundRarities[i] != *sku.Rarity) continue;
      if (_backgroundImages[i]) background = _backgroundImages[i];
      break;
    }
  }
  OnRarityBackgroundSet(background);

  // A listed asset hides the label and raises no text event; other assets get the label switched
  // on again, as an earlier offer may have hidden it.
  if (Listed(_uiAssetSalesTextBlacklist, asset)) {
    if (_saleText) _saleText->gameObject().SetActive(false);
  } else {
    if (_saleText) _saleText->gameObject().SetActive(true);
    const std::string text = FormatSalesText(sku.SaleText, sku.SaleCount);
    if (_saleText) _saleText->SetText(text);
    OnStoreTypeTextSet(text);
  }

  if (_previewLocation) {
    _previewLocation->gameObject().SetActive(true);
    engine::Transform& preview = _previewLocation->transform();
    // Runs backwards because DestroyImmediate takes the child out at once, which would shift the
    // indices of a forward loop.
    for (int32_t i = preview.childCount() - 1; i >= 0; --i)
      engine::Object::DestroyImmediate(engine::Ref<engine::Object>(&preview.GetChild(i).gameObject()));
  }
  if (asset == BundleSkuAsset) {
    // Adds the offer's own texts and picture name to the bundle's data. This must come before the
    // load below, which is given SkuData. Data of another JSON kind is replaced by an empty object
    // first, because as_object throws on it.
    boost::json::value& meta = _storeSku.SkuData.MetaData;
    if (!meta.is_object()) meta = boost::json::object{};
    meta.as_object()["DisplayNameLocKey"] = sku.DisplayNameLocKey;
    meta.as_object()["DescriptionLocKey"] = sku.DescriptionLocKey;
    meta.as_object()["TextureName"] = sku.TextureName;
  }
  if (Listed(_uiAssetUseCustomSkuPrefab, asset) && _previewLocation) {
    auto load = SkuLoader::InstantiateSkuItem(_storeSku.SkuData,
                                              engine::Ref<engine::Transform>(&_previewLocation->transform()),
                                              SkuSpecification::SkuContext::Store);
    // The wait uses a converted handle, while load keeps its type so that the result can be read
    // afterwards.
    engine::EnumPtr wait = load;
    co_await wait;
    // A load without a result leaves the tap action unset, which the card rule further down relies
    // on.
    if (engine::Ref<SkuAsset> item = load->Result()) {
      item->gameObject().SetActive(true);
      if (auto rect = item->gameObject().GetComponent<engine::RectTransform>()) {
        // Anchors at the corners of the parent with zero offsets make the item fill the preview
        // area.
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
        rect->SetOffsetMin({0, 0});
        rect->SetOffsetMax({0, 0});
      }
      if (asset == BundleSkuAsset) {
        _storeItemClickHandler = [this] { OnBundlePurchaseClicked(); };
      } else if (auto card = item->gameObject().GetComponent<Corvane::SingleCardSkuAsset>()) {
        // Copies the id and the variation, so the action does not reach back into the item, which
        // the next fill destroys.
        std::function<void()> inspect = [this, id = card->CardMetaData().Id,
                                         variant = card->CardMetaData().VariationId] {
          OpenCardInspect(id, variant);
        };
        _storeItemClickHandler = inspect;
        card->OverrideClickHandler = inspect;
      }
    }
    // The custom item takes the place of the sale picture, which is hidden even when the load gave
    // nothing.
    if (_saleImage) _saleImage->gameObject().SetActive(false);
  } else if (const SaleTypeToTextureMap::TextureInfo* picture = _typeTextureMap.Find(sku.TextureName)) {
    OnStoreTypeImageSet(picture->Texture);
    OnStoreTypeImageRectSet(picture->UvRect);
    if (_saleImage) _saleImage->gameObject().SetActive(true);
  } else if (_saleImage) {
    _saleImage->gameObject().SetActive(false);
  }

  // A card offer is confirmed where the player sees the card and its
  // price; a tap never buys it unseen, also when no card display was made.
  if (asset == SingleCardSkuAsset && !_storeItemClickHandler)
    _storeItemClickHandler = [this] { OpenConfirmation(false); };
  SetBadge(sku.Badge);
  if (_purchaseButton) {
    // Waited for before the loading flag is cleared, so no tap can buy until the price button has
    // finished its own fill.
    engine::Routine price = _purchaseButton->SetStoreData(_storeSku, true);
    co_await price;
  }
  _isLoading = false;
}

void StoreSkuContainer::SetBadge(const std::string& badge) {
  if (badge.empty()) {
    if (_cornerBanner) _cornerBanner->gameObject().SetActive(false);
    return;
  }
  if (_cornerBanner) _cornerBanner->gameObject().SetActive(true);
  const std::string text = LocalizationSource::GetText(badge);
  // The text goes either to the held graphic or out through the event, never to both.
  if (_cornerBannerText) {
    _cornerBannerText->SetText(text);
  } else {
    OnCornerBannerTextSet(text);
  }
}

void StoreSkuContainer::Start() {
  if (engine::Ref<engine::Button> button = gameObject().GetComponent<engine::Button>())
    button->onClick.AddListener(this, &StoreSkuContainer::OnPurchaseClicked);
}

void StoreSkuContainer::OnPurchaseClicked() {
  if (_storeItemClickHandler) {
    _storeItemClickHandler();
    return;
  }
  OnPurchaseItem();
}

void StoreSkuContainer::OnPurchaseItem() { OpenConfirmation(true); }

void StoreSkuContainer::OpenConfirmation(bool allowAtOnce) {
  if (!IsPurchasable() || !_confirmationDialogPrefab) return;
  // One purchase of a tile at a time: a second press while the first one
  // runs (a double tap on the inspect view's price) buys nothing more.
  if (_lastConfirmation && _lastConfirmation->MakingPurchase()) return;
  engine::Ref<StoreConfirmationDialog> dialog = _confirmationDialogPrefab->Show(_storeSku, {}, nullptr);
  // Stored before the purchase starts, so that the MakingPurchase check above sees it on the next
  // press. A null dialog is stored as well and replaces the earlier one.
  _lastConfirmation = dialog;
  // With allowAtOnce false even a card offer stops here with its dialog visible, though
  // ConfirmsAtOnce is true for it.
  if (!dialog || !allowAtOnce || !ConfirmsAtOnce(_storeSku)) return;
  // Bought at once: the player never sees the dialog.
  if (engine::Ref<engine::Canvas> canvas = dialog->Canvas()) canvas->SetEnabled(false);
  dialog->OnBuyClicked();
}

void StoreSkuContainer::OpenCardInspect(std::string cardId, std::string variationId) {
  auto card = std::make_shared<CardVariantData>(std::move(cardId), std::move(variationId), 0);
  // The callback holds a Ref and not a bare this, and BuildStoreInspect tests it before use.
  engine::Ref<StoreSkuContainer> self(this);
  auto context = InspectBuilder::New([self, card](engine::Ref<InspectViewDialog> view) {
    return BuildStoreInspect(std::move(view), self, card);
  });
  if (engine::Ref<Tolvar::App> app = Tolvar::App::Instance())
    app->StartCoroutine(InspectViewDialog::OpenRoutine(std::move(context), nullptr, true));
}

engine::Routine StoreSkuContainer::BuildStoreInspect(engine::Ref<InspectViewDialog> view,
                                                     engine::Ref<StoreSkuContainer> container,
                                                     std::shared_ptr<ICardVariantData> card) {
  if (!view || !container || !card) co_return;
  auto context = std::make_shared<OwnedCardContext>(card->Id(), card->Variant(), card->Count());
  // A shared slot for the card section: the callback fills it while the section loads, and this
  // routine reads it after the waits.
  auto loaded = std::make_shared<engine::Ref<InspectViewCardSection>>();
  std::function<void(engine::Ref<InspectViewCardSection>)> keep =
      [loaded](engine::Ref<InspectViewCardSection> c) { *loaded = c; };
  // Started in order so that the sections take their wrappers top to
  // bottom; the tooltips go to the secondary area.
  std::vector<engine::RoutineHandle> started;
  started.push_back(view->StartCoroutine(
      InspectBuilder::AddCardSection(view->AddSection(InspectViewDialog::Area::Main), context, keep)));
  started.push_back(view->StartCoroutine(
      InspectBuilder::AddCollectionDetailsSection(view->AddSection(InspectViewDialog::Area::Main), context)));
  // Sampled once, and only for the choice of sound. The buy action asks again through
  // OpenConfirmation when it is pressed.
  const bool purchasable = container->IsPurchasable();
  std::function<void()> buy = [container] {
    if (container) container->OnPurchaseItem();
  };
  std::shared_ptr<InspectViewDialog::Section> action = view->AddSection(InspectViewDialog::Area::Main);
  started.push_back(view->StartCoroutine(InspectBuilder::AddSimpleActionSection(
      action, GetRichTextCurrencyString(container->Offer()), buy, true)));
  // Content is read right after the start, without waiting, so the sound is set only if the
  // section's routine has filled it by then.
  if (action->Content) {
    if (auto* section = dynamic_cast<InspectViewSimpleActionSection*>(action->Content)) {
      if (auto sound = section->gameObject().GetComponent<ButtonSoundByContext>())
        sound->Context = (purchasable ? UIContext::StoreSkuPurchaseSound : UIContext::StoreSkuSoldOut);
    }
  }
  started.push_back(view->StartCoroutine(
      InspectBuilder::AddTooltipSection(view->AddSection(InspectViewDialog::Area::Secondary), context)));
  // All sections are already running, so waiting for them in turn only ensures that the last one
  // is done before the frame swap is enabled.
  for (const engine::RoutineHandle& handle : started)
    if (handle) co_await handle;
  if (*loaded) (*loaded)->SetEnableFrameSwapClick(true);
}

void StoreSkuContainer::OnBundlePurchaseClicked() {
  if (!IsPurchasable() || !_bundleConfirmationDialog) return;
  _bundleConfirmationDialog->Show(_storeSku);
}

// Sets the offer and the flag only; the texts, the pictures and the tap action stay as they were.
void StoreSkuContainer::SetLoading(StoreSku storeSku, bool loading) {
  _storeSku = std::move(storeSku);
  _isLoading = loading;
}

}  // namespace Corvane
