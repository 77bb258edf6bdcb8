/*
 * Compiles the JSON reader and writer of six meta record types into this object file, so that test
 * units including the shared header link to them instead of generating their own. Each statement
 * is an explicit instantiation definition that answers an extern template declaration in that
 * header. The two must agree in type and signature, and such a definition may stand in only one
 * source of a program.
 */
#include "store/items/SkuRecordsTestSupport.h"

// The meta records of packs, bundles, chests and heroes.
template Corvane::UnopenedPackMetaData platform::json::Read<Corvane::UnopenedPackMetaData>(
    std::string_view, const platform::json::ReadOptions&);
// Read and Write are separate templates, so a type needs both statements; instantiating one does
// not bring the other.
template std::string platform::json::Write<Corvane::UnopenedPackMetaData>(
    const Corvane::UnopenedPackMetaData&, const platform::json::WriteOptions&);
template Corvane::OpenedPackMetaData platform::json::Read<Corvane::OpenedPackMetaData>(
    std::string_view, const platform::json::ReadOptions&);
template std::string platform::json::Write<Corvane::OpenedPackMetaData>(const Corvane::OpenedPackMetaData&,
                                                                        const platform::json::WriteOptions&);
// A bundle holds nested SkuDescriptor items, but this defines only the bundle's own Read;
// Read<SkuDescriptor> comes from SkuStoreRecordsTestSupport.cpp.
template Corvane::BundleMetaData platform::json::Read<Corvane::BundleMetaData>(
    std::string_view, const platform::json::ReadOptions&);
template std::string platform::json::Write<Corvane::BundleMetaData>(const Corvane::BundleMetaData&,
                                                                    const platform::json::WriteOptions&);
template Corvane::LeagueChestMetaData platform::json::Read<Corvane::LeagueChestMetaData>(
    std::string_view, const platform::json::ReadOptions&);
template std::string platform::json::Write<Corvane::LeagueChestMetaData>(const Corvane::LeagueChestMetaData&,
                                                                         const platform::json::WriteOptions&);
template Corvane::WayriderSkuMetaData platform::json::Read<Corvane::WayriderSkuMetaData>(
    std::string_view, const platform::json::ReadOptions&);
template std::string platform::json::Write<Corvane::WayriderSkuMetaData>(const Corvane::WayriderSkuMetaData&,
                                                                         const platform::json::WriteOptions&);
template Corvane::MultiPacksItemMetaData platform::json::Read<Corvane::MultiPacksItemMetaData>(
    std::string_view, const platform::json::ReadOptions&);
template std::string platform::json::Write<Corvane::MultiPacksItemMetaData>(
    const Corvane::MultiPacksItemMetaData&, const platform::json::WriteOptions&);
