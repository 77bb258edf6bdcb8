/*
 * Provides the compiled Read and Write of the descriptor, the two catalogue records, the purchase
 * request and the store configuration, which the header declares as extern templates. Tests of
 * these records carry only calls, and the linker binds them to the code made here. A second
 * definition of the same pair in another source of the binary would break the one-definition rule.
 */
#include "store/items/SkuRecordsTestSupport.h"

// The descriptors, the catalogue, the purchase and the store's configuration.
template Corvane::SkuDescriptor platform::json::Read<Corvane::SkuDescriptor>(
    std::string_view, const platform::json::ReadOptions&);
template std::string platform::json::Write<Corvane::SkuDescriptor>(const Corvane::SkuDescriptor&,
                                                                   const platform::json::WriteOptions&);
template Corvane::StoreInventory platform::json::Read<Corvane::StoreInventory>(
    std::string_view, const platform::json::ReadOptions&);
template std::string platform::json::Write<Corvane::StoreInventory>(const Corvane::StoreInventory&,
                                                                    const platform::json::WriteOptions&);
// A StoreInventory contains StoreSku items, but instantiating its Read does not define
// Read<StoreSku>, which a test reading a single item needs.
template Corvane::StoreSku platform::json::Read<Corvane::StoreSku>(std::string_view,
                                                                   const platform::json::ReadOptions&);
template std::string platform::json::Write<Corvane::StoreSku>(const Corvane::StoreSku&,
                                                              const platform::json::WriteOptions&);
template Corvane::PurchaseSkuRequest platform::json::Read<Corvane::PurchaseSkuRequest>(
    std::string_view, const platform::json::ReadOptions&);
template std::string platform::json::Write<Corvane::PurchaseSkuRequest>(const Corvane::PurchaseSkuRequest&,
                                                                        const platform::json::WriteOptions&);
template Corvane::StoreConfig platform::json::Read<Corvane::StoreConfig>(std::string_view,
                                                                         const platform::json::ReadOptions&);
template std::string platform::json::Write<Corvane::StoreConfig>(const Corvane::StoreConfig&,
                                                                 const platform::json::WriteOptions&);
