#include "store/StoreSkuContainer.h"

#include <cctype>

#include <boost/describe/enum_to_string.hpp>

#include "app/Format.h"
#include "app/LocalizationSource.h"
#include "engine/TypeRegistration.h"

ENGINE_TYPE(Corvane::StoreSkuContainer, engine::Behaviour);

namespace Corvane {

namespace {

using Harrowfen::Localization::LocalizationSource;

// Whether fmt is a format that takes exactly one argument: every
// placeholder is "{0}" or "{0:spec}", braces are doubled elsewhere.
bool TakesOneArgument(std::string_view fmt) {
  for (std::size_t i = 0; i < fmt.size(); ++i) {
    const char c = fmt[i];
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
    std::string_view inside = fmt.substr(i + 1, close - i - 1);
    inside = inside.substr(0, inside.find(':'));
    while (!inside.empty() && inside.back() == ' ') inside.remove_suffix(1);
    if (inside.empty()) return false;
    for (char d : inside)
      if (!std::isdigit(static_cast<unsigned char>(d))) return false;
    if (inside.find_first_not_of('0') != std::string_view::npos) return false;  // only argument 0 exists
    i = close;
  }
  return true;
}

}  // namespace

std::string StoreSkuContainer::FormatSalesText(const std::string& text, int32_t amount) {
  const std::string key = amount >= 2 ? text + PluralSuffix : text;
  const std::string localized = LocalizationSource::GetText(key);
  if (!TakesOneArgument(localized)) return key;
  return Format(localized, amount);
}

std::string StoreSkuContainer::GetSoldOutString() { return LocalizationSource::GetText("store_sold_out"); }

std::string StoreSkuContainer::GetRichTextCurrencyString(const StoreSku& storeSku) {
  if (storeSku.SoldOut) return GetSoldOutString();
  if (storeSku.PriceCurrencyAmount == 0) return LocalizationSource::GetText("store_free_cost");
  const char* name = boost::describe::enum_to_string(storeSku.PriceCurrencyType, nullptr);
  const std::string currency = name ? name : std::to_string(static_cast<int32_t>(storeSku.PriceCurrencyType));
  return Format("<sprite=\"Custom\" name=\"{0}\"> {1}", currency, storeSku.PriceCurrencyAmount);
}

bool StoreSkuContainer::ConfirmsAtOnce(const StoreSku& storeSku) {
  const std::string& asset = storeSku.SkuData.UiAsset;
  if (storeSku.PriceCurrencyAmount > 0 && asset != SingleCardSkuAsset) return false;
  return asset == SingleCardSkuAsset || asset == CurrencySkuAsset || asset == CraftingCurrencySkuAsset;
}

bool StoreSkuContainer::IsPurchasable() const {
  return !_storeSku.SoldOut && _purchaseButton && _purchaseButton->CanPurchase() && !_isLoading;
}

void StoreSkuContainer::SetLoading(StoreSku storeSku, bool loading) {
  _storeSku = std::move(storeSku);
  _isLoading = loading;
}

}  // namespace Corvane
