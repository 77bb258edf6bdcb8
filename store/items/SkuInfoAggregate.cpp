/*
 * Reads single values out of a descriptor's untyped meta object, as whole numbers or as text, and
 * falls back to the caller's default. Both getters find the value through Property; the integer
 * one then converts it through Whole, which takes numbers and decimal strings alike. The JSON code
 * of the two crafting aggregate records is instantiated at the end.
 */
#include "store/items/SkuInfoAggregate.h"
#include "platform/json/Json.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

namespace Corvane::Scripts::Rewards {

namespace {

const boost::json::value* Property(std::string_view name, const SkuDescriptor* sku) {
  if (!sku) return nullptr;
  const boost::json::object* meta = sku->MetaData.if_object();
  if (!meta) return nullptr;
  auto it = meta->find(name);  // exact: the server writes meta keys as listed
  return it == meta->end() ? nullptr : &it->value();
}

std::optional<int32_t> Whole(const boost::json::value& v) {
  if (const auto* i = v.if_int64()) {
    // A number out of range falls through to nullopt: 2147483648 gives the default, not a wrapped
    // negative.
    if (std::in_range<int32_t>(*i)) return static_cast<int32_t>(*i);
  } else if (const auto* u = v.if_uint64()) {
    if (std::in_range<int32_t>(*u)) return static_cast<int32_t>(*u);
  } else if (const auto* d = v.if_double()) {
    // 3.0 is taken as 3, while 3.5 is refused. The range is tested before the cast because
    // converting an out-of-range double is undefined.
    if (std::isfinite(*d) && std::floor(*d) == *d && *d >= std::numeric_limits<int32_t>::min() &&
        *d <= std::numeric_limits<int32_t>::max()) {
      return static_cast<int32_t>(*d);
    }
  } else if (const auto* s = v.if_string()) {
    int32_t out = 0;
    const char* end = s->data() + s->size();
    // from_chars does not accept a leading plus, so it is stepped over: "+5" reads as 5.
    const char* begin = s->data() + (!s->empty() && s->front() == '+' ? 1 : 0);
    auto [ptr, ec] = std::from_chars(begin, end, out);
    // Stopping before the end refuses the text, so "12a" gives no number rather than 12.
    if (ec == std::errc() && ptr == end && begin != end) return out;
  }
  return std::nullopt;
}

}  // namespace

int32_t SkuInfoAggregate::GetIntPropertyFromMeta(std::string_view propertyName, const SkuDescriptor* sku,
                                                 int32_t defaultReturn) {
  const boost::json::value* v = Property(propertyName, sku);
  if (!v) return defaultReturn;
  return Whole(*v).value_or(defaultReturn);
}

std::string SkuInfoAggregate::GetStringPropertyFromMeta(std::string_view propertyName,
                                                        const SkuDescriptor* sku, std::string defaultReturn) {
  const boost::json::value* v = Property(propertyName, sku);
  if (!v) return defaultReturn;
  if (const auto* s = v->if_string()) return std::string(*s);
  if (const auto* i = v->if_int64()) return std::to_string(*i);
  if (const auto* u = v->if_uint64()) return std::to_string(*u);
  // Other kinds come back as JSON text: true gives "true" and null gives "null".
  return boost::json::serialize(*v);
}

}  // namespace Corvane::Scripts::Rewards

PLATFORM_JSON_INSTANTIATE(Corvane::Scripts::Rewards::CraftingCurrencySku::CraftingCurrencyMetaAggregate);
PLATFORM_JSON_INSTANTIATE(Corvane::Scripts::Rewards::CraftingCurrencySku::MultiVexilCurrencyMetaAggregate);
