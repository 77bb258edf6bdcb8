// The ids of the heroes.
#pragma once

#include "deckrules/Guid.h"

namespace MirelleCommon::Utils {

// These constants are the keys under which WayriderRuleSets files its rule sets. An id changed
// here no longer matches the same hero's id held elsewhere, and the lookup then falls back to the
// standard set without an error. Two equal ids would leave only one of their entries in that map.
struct WayriderData {
    // Being constexpr, each id is parsed during compilation, so text that Parse cannot turn into a
    // constant stops the build. Static constexpr members are also inline, so they need no
    // definition in a source file.
    static constexpr Guid RukanId = Guid::Parse("0943717c-e0c4-47b1-8bc2-8fc987bd1222");
    static constexpr Guid DolmakId = Guid::Parse("7c433850-0728-4c6d-8ea4-73a5761808e9");
    static constexpr Guid QuorimId = Guid::Parse("e5baecdd-f3f7-4926-ba9a-a9a8399e2d73");
    // Pyrelle, Halder, Miren, Sedrine and Imbrel share the default splash rule set.
    static constexpr Guid PyrelleId = Guid::Parse("3e7e50ca-5903-4981-814f-c40c90d7a3fa");
    // Orvane, Tarvik, Lioma, Aurel, Valcor and Tamsel each have a rule set of their own.
    static constexpr Guid OrvaneId = Guid::Parse("7cd777f1-b538-4a4d-87e5-122b6371048c");
    static constexpr Guid KeshelId = Guid::Parse("f07ccc52-9754-47ed-a3b3-9d720480716a");
    static constexpr Guid TarvikId = Guid::Parse("b4d2759b-5c76-49d9-b125-5edee17467a0");
    static constexpr Guid BroskId = Guid::Parse("42f51058-0729-4780-80c9-d2ed167258c0");
    static constexpr Guid HalderId = Guid::Parse("6882e63e-ec60-46f5-8e84-06477d89be38");
    static constexpr Guid MirenId = Guid::Parse("a47c56f3-c262-4b4e-bf78-a7e289be676c");
    static constexpr Guid VodrinId = Guid::Parse("41235a94-466a-4eee-80b3-4a09df979b1a");
    static constexpr Guid SuleiId = Guid::Parse("825ad1ae-f353-46fa-b879-05e7daeb09a6");
    static constexpr Guid NauviId = Guid::Parse("db1ef94a-0f74-483a-b84b-598950317a03");
    static constexpr Guid SedrineId = Guid::Parse("21cdc132-031b-4231-babd-a580aff73d7b");
    static constexpr Guid EzmarId = Guid::Parse("b044bca0-bb7a-4e41-815d-e6b393ed07ff");
    static constexpr Guid LiomaId = Guid::Parse("d0e8ca24-f83a-4960-bfe7-86bbcbb87412");
    static constexpr Guid OlkarId = Guid::Parse("828f5eab-f44e-439b-9584-a18e02302404");
    static constexpr Guid BelvastId = Guid::Parse("a9191981-0ef8-4a03-bc2b-814e817b6dc7");
    static constexpr Guid AurelId = Guid::Parse("03c547c9-4ff7-458d-b8b1-9ae626f0c760");
    static constexpr Guid ValcorId = Guid::Parse("4bef0d68-bb9b-4ca6-86ef-1c4f4ac80484");
    static constexpr Guid OskanId = Guid::Parse("fea28ea2-fb54-4661-aa7a-d5a5680f07e0");
    static constexpr Guid TamselId = Guid::Parse("397967f5-9195-4e45-9c91-c092c3bcf32a");
    static constexpr Guid ZhorraId = Guid::Parse("07b18386-7035-4253-80dd-80ad8725b0a8");
    static constexpr Guid ImbrelId = Guid::Parse("13f34f9f-4371-4317-ba2d-93190f5cd6ff");
};

} // namespace MirelleCommon::Utils
