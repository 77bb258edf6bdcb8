/*
 * Holds the compiled JSON reading and writing of five currency and card meta records and of
 * MultiVexilCurrencyMetaAggregate. Test units see these as extern templates, skip generating them
 * and leave the calls to the linker. Dropping a definition here while its declaration stays in the
 * header can leave a test that uses it with an unresolved symbol.
 */
#include "store/items/SkuRecordsTestSupport.h"

// The meta records of currencies and cards.
template Corvane::CurrencyMetaData platform::json::Read<Corvane::CurrencyMetaData>(
    std::string_view, const platform::json::ReadOptions&);
// The parameter types have to match the template and the extern declaration, options included; a
// signature that fits no template does not compile.
template std::string platform::json::Write<Corvane::CurrencyMetaData>(const Corvane::CurrencyMetaData&,
                                                                      const platform::json::WriteOptions&);
template Corvane::CraftingCurrencyMetaData platform::json::Read<Corvane::CraftingCurrencyMetaData>(
    std::string_view, const platform::json::ReadOptions&);
template std::string platform::json::Write<Corvane::CraftingCurrencyMetaData>(
    const Corvane::CraftingCurrencyMetaData&, const platform::json::WriteOptions&);
template Corvane::SingleCardMetaData platform::json::Read<Corvane::SingleCardMetaData>(
    std::string_view, const platform::json::ReadOptions&);
template std::string platform::json::Write<Corvane::SingleCardMetaData>(const Corvane::SingleCardMetaData&,
                                                                        const platform::json::WriteOptions&);
template Corvane::UnknownCardMetaData platform::json::Read<Corvane::UnknownCardMetaData>(
    std::string_view, const platform::json::ReadOptions&);
template std::string platform::json::Write<Corvane::UnknownCardMetaData>(const Corvane::UnknownCardMetaData&,
                                                                         const platform::json::WriteOptions&);
template Corvane::InfluenceSkuMetaData platform::json::Read<Corvane::InfluenceSkuMetaData>(
    std::string_view, const platform::json::ReadOptions&);
template std::string platform::json::Write<Corvane::InfluenceSkuMetaData>(
    const Corvane::InfluenceSkuMetaData&, const platform::json::WriteOptions&);
// The type lives in a deeper namespace, and with no using at global scope it is fully qualified
// each time, once as return type and once as template argument.
template Corvane::Scripts::Rewards::CraftingCurrencySku::MultiVexilCurrencyMetaAggregate
platform::json::Read<Corvane::Scripts::Rewards::CraftingCurrencySku::MultiVexilCurrencyMetaAggregate>(
    std::string_view, const platform::json::ReadOptions&);
template std::string
platform::json::Write<Corvane::Scripts::Rewards::CraftingCurrencySku::MultiVexilCurrencyMetaAggregate>(
    const Corvane::Scripts::Rewards::CraftingCurrencySku::MultiVexilCurrencyMetaAggregate&,
    const platform::json::WriteOptions&);
