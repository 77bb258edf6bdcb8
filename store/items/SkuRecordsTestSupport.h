/*
 * Declares Read and Write of the store's record types as extern templates, so that a source
 * including this header emits calls to them and does not generate their bodies. The bodies come
 * from explicit instantiation definitions in the support sources, which include this header too; a
 * definition after its extern declaration is allowed and is what produces the code. A new record
 * type needs a Read and a Write here and the matching pair in exactly one support source, and a
 * test binary that uses it has to link that source.
 */
#pragma once

#include <string>
#include <string_view>

#include "net/FeatureConfigs.h"
#include "platform/json/Json.h"
#include "store/StoreInventory.h"
#include "store/items/SkuInfoAggregate.h"
#include "store/items/SkuMeta.h"

// Reading and writing the store's records is most of a test unit's compile
// time: they are compiled once, for every test that reads them, in
// SkuRecordsTestSupport.cpp (the meta records of currencies and cards),
// SkuPackRecordsTestSupport.cpp (of packs, bundles, chests and heroes) and
// SkuStoreRecordsTestSupport.cpp (descriptors, the catalogue, the purchase
// and the store's configuration).
extern template Corvane::CurrencyMetaData platform::json::Read<Corvane::CurrencyMetaData>(
    std::string_view, const platform::json::ReadOptions&);
// Write is a template of its own and needs its own declaration; without it, a test that writes the
// record would compile the body again and still link, so only the build time would show it.
extern template std::string platform::json::Write<Corvane::CurrencyMetaData>(
    const Corvane::CurrencyMetaData&, const platform::json::WriteOptions&);
extern template Corvane::CraftingCurrencyMetaData platform::json::Read<Corvane::CraftingCurrencyMetaData>(
    std::string_view, const platform::json::ReadOptions&);
extern template std::string platform::json::Write<Corvane::CraftingCurrencyMetaData>(
    const Corvane::CraftingCurrencyMetaData&, const platform::json::WriteOptions&);
// extern template only holds back the generated code; the template's definition and the complete
// record type still come from the included headers.
extern template Corvane::SingleCardMetaData platform::json::Read<Corvane::SingleCardMetaData>(
    std::string_view, const platform::json::ReadOptions&);
extern template std::string platform::json::Write<Corvane::SingleCardMetaData>(
    const Corvane::SingleCardMetaData&, const platform::json::WriteOptions&);
extern template Corvane::UnknownCardMetaData platform::json::Read<Corvane::UnknownCardMetaData>(
    std::string_view, const platform::json::ReadOptions&);
extern template std::string platform::json::Write<Corvane::UnknownCardMetaData>(
    const Corvane::UnknownCardMetaData&, const platform::json::WriteOptions&);
// This pair is defined in another source than those above, so a test that uses pack records links
// SkuPackRecordsTestSupport.cpp as well.
extern template Corvane::UnopenedPackMetaData platform::json::Read<Corvane::UnopenedPackMetaData>(
    std::string_view, const platform::json::ReadOptions&);
extern template std::string platform::json::Write<Corvane::UnopenedPackMetaData>(
    const Corvane::UnopenedPackMetaData&, const platform::json::WriteOptions&);
extern template Corvane::OpenedPackMetaData platform::json::Read<Corvane::OpenedPackMetaData>(
    std::string_view, const platform::json::ReadOptions&);
extern template std::string platform::json::Write<Corvane::OpenedPackMetaData>(
    const Corvane::OpenedPackMetaData&, const platform::json::WriteOptions&);
// A bundle's Skus are descriptors, yet this declaration covers the bundle alone; SkuDescriptor has
// its own pair further down, and the order of the two does not matter.
extern template Corvane::BundleMetaData platform::json::Read<Corvane::BundleMetaData>(
    std::string_view, const platform::json::ReadOptions&);
extern template std::string platform::json::Write<Corvane::BundleMetaData>(
    const Corvane::BundleMetaData&, const platform::json::WriteOptions&);
// This pair stands among the pack records but is defined in SkuRecordsTestSupport.cpp with the
// currencies and cards.
extern template Corvane::InfluenceSkuMetaData platform::json::Read<Corvane::InfluenceSkuMetaData>(
    std::string_view, const platform::json::ReadOptions&);
extern template std::string platform::json::Write<Corvane::InfluenceSkuMetaData>(
    const Corvane::InfluenceSkuMetaData&, const platform::json::WriteOptions&);
extern template Corvane::LeagueChestMetaData platform::json::Read<Corvane::LeagueChestMetaData>(
    std::string_view, const platform::json::ReadOptions&);
extern template std::string platform::json::Write<Corvane::LeagueChestMetaData>(
    const Corvane::LeagueChestMetaData&, const platform::json::WriteOptions&);
extern template Corvane::WayriderSkuMetaData platform::json::Read<Corvane::WayriderSkuMetaData>(
    std::string_view, const platform::json::ReadOptions&);
extern template std::string platform::json::Write<Corvane::WayriderSkuMetaData>(
    const Corvane::WayriderSkuMetaData&, const platform::json::WriteOptions&);
extern template Corvane::MultiPacksItemMetaData platform::json::Read<Corvane::MultiPacksItemMetaData>(
    std::string_view, const platform::json::ReadOptions&);
extern template std::string platform::json::Write<Corvane::MultiPacksItemMetaData>(
    const Corvane::MultiPacksItemMetaData&, const platform::json::WriteOptions&);
// Defined in SkuRecordsTestSupport.cpp as well; the pairs that follow this type come from
// SkuStoreRecordsTestSupport.cpp.
extern template Corvane::Scripts::Rewards::CraftingCurrencySku::MultiVexilCurrencyMetaAggregate
platform::json::Read<Corvane::Scripts::Rewards::CraftingCurrencySku::MultiVexilCurrencyMetaAggregate>(
    std::string_view, const platform::json::ReadOptions&);
extern template std::string
platform::json::Write<Corvane::Scripts::Rewards::CraftingCurrencySku::MultiVexilCurrencyMetaAggregate>(
    const Corvane::Scripts::Rewards::CraftingCurrencySku::MultiVexilCurrencyMetaAggregate&,
    const platform::json::WriteOptions&);
// The Descriptor helper in SkuRecordsTest.cpp calls this Read, so that test depends on the store
// records source even though it reads no catalogue.
extern template Corvane::SkuDescriptor platform::json::Read<Corvane::SkuDescriptor>(
    std::string_view, const platform::json::ReadOptions&);
extern template std::string platform::json::Write<Corvane::SkuDescriptor>(
    const Corvane::SkuDescriptor&, const platform::json::WriteOptions&);
extern template Corvane::StoreInventory platform::json::Read<Corvane::StoreInventory>(
    std::string_view, const platform::json::ReadOptions&);
extern template std::string platform::json::Write<Corvane::StoreInventory>(
    const Corvane::StoreInventory&, const platform::json::WriteOptions&);
// StoreSku appears inside StoreInventory but is also checked on its own in the golden test, hence
// a pair of its own.
extern template Corvane::StoreSku platform::json::Read<Corvane::StoreSku>(std::string_view,
                                                                          const platform::json::ReadOptions&);
extern template std::string platform::json::Write<Corvane::StoreSku>(const Corvane::StoreSku&,
                                                                     const platform::json::WriteOptions&);
extern template Corvane::PurchaseSkuRequest platform::json::Read<Corvane::PurchaseSkuRequest>(
    std::string_view, const platform::json::ReadOptions&);
extern template std::string platform::json::Write<Corvane::PurchaseSkuRequest>(
    const Corvane::PurchaseSkuRequest&, const platform::json::WriteOptions&);
extern template Corvane::StoreConfig platform::json::Read<Corvane::StoreConfig>(
    std::string_view, const platform::json::ReadOptions&);
// If the signature of Read or Write changes, these declarations and their definitions have to
// change together.
extern template std::string platform::json::Write<Corvane::StoreConfig>(const Corvane::StoreConfig&,
                                                                        const platform::json::WriteOptions&);
