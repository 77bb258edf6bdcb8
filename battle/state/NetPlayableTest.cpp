/*
 * Checks the stats, keywords and tooltips of a battle object on a test pawn, and the text
 * descriptions that objects and attributes print. The tests change the pawn through its public
 * calls, then read the outcome from its getters or straight from its variable map, where buffs and
 * tooltips are stored. The fixture is built anew for each test, so a test may drop the map or
 * overwrite a list without affecting the next one. Table-driven tests reuse one pawn across their
 * cases, so each case first rewrites the values it depends on. The description tests use no
 * fixture and compare exact text or parse it back as JSON.
 */
#include "battle/state/NetPlayable.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/protocol/StatBuff.h"
#include "battle/state/BattleStateTestSupport.h"
#include "battle/state/TooltipModel.h"
#include "common/GraphNames.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Utf8.h"
#include "platform/graph/Blackboard.h"
#include "platform/json/Json.h"

namespace Corvane {
namespace {

using KW = SharedConstants::KeyWords;
using PlayerType = SharedConstants::PlayerType;
using TurnBoundary = SharedConstants::TurnBoundary;
using TooltipList = platform::graph::ListRef<std::shared_ptr<TooltipModel>>;

// The parts of a buff that the stat sums depend on; SetStatBuffs fills the remaining constructor
// arguments with fixed values.
struct StatBuffValues {
  int32_t power, health;
  bool permanent;
};

// Stores a newly built list under the buff key, replacing the previous one, so buffs never pile up
// from case to case. The object must have a variable map, since the list is written through it.
void SetStatBuffs(NetPlayable& o, const std::vector<StatBuffValues>& buffs) {
  auto list = std::make_shared<BuffList<StatBuff>>();
  for (const auto& b : buffs)
    list->push_back(std::make_shared<StatBuff>(b.power, b.health, -1, PlayerType::None,
                                               TurnBoundary::Beginning, b.permanent, false, -1, false));
  o.BBVariables->SetValue(SharedConstants::StatBuffs, list);
}

class NetPlayableTest : public ::testing::Test {
 protected:
  Corvane::Test::TestGameState state;
  std::shared_ptr<NetPlayer> player = state.AddPlayer(1);
  std::shared_ptr<Corvane::Test::TestPawn> pawn = state.AddPawn(*player, 10, "pawn-guid", 0, 0);

  // Hands back a reference to the stored list rather than a copy, and reads through the map, so it
  // can't be used after a test has set BBVariables to null.
  TooltipList Tooltips() const {
    return pawn->BBVariables->GetValue<TooltipList>(SharedConstants::TooltipList);
  }
};

// Base values add the permanent buffs to the canon value and current values add the temporary ones
// as well. In the second case power goes 2 + 1 = 3 as base and 3 + 2 = 5 as current, while health
// goes 3 + 1 = 4 and then 4 - 1 = 3.
TEST_F(NetPlayableTest, StatsAddBuffsAndCapPowerOnly) {
  struct Case {
    const char* name;
    int32_t canonPower, canonHealth;
    std::vector<StatBuffValues> buffs;
    int32_t basePower, power, baseMaxHealth, maxHealth;
  };
  // Where the cap applies shows in the two cases with 500 + 600 = 1100: a permanent buff leaves
  // base power at 1100 while current power stops at 999. There is no lower limit either, as 1 - 4
  // gives a power of -3.
  const Case cases[] = {
      {"no buffs", 2, 3, {}, 2, 2, 3, 3},
      {"permanent and temporary", 2, 3, {{1, 1, true}, {2, -1, false}}, 3, 5, 4, 3},
      {"power capped at 999", 500, 1, {{600, 0, false}}, 500, 999, 1, 1},
      {"base power not capped", 500, 1, {{600, 0, true}}, 1100, 999, 1, 1},
      {"max health has no cap", 1, 2000, {{0, 5000, false}}, 1, 1, 2000, 7000},
      {"negative buffs", 1, 1, {{-4, -3, false}}, 1, -3, 1, -2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    pawn->SetCanonPower(c.canonPower);
    pawn->SetCanonHealth(c.canonHealth);
    SetStatBuffs(*pawn, c.buffs);
    EXPECT_EQ(pawn->BasePower(), c.basePower);
    EXPECT_EQ(pawn->Power(), c.power);
    EXPECT_EQ(pawn->BaseMaxHealth(), c.baseMaxHealth);
    EXPECT_EQ(pawn->MaxHealth(), c.maxHealth);
  }
  pawn->BBVariables = nullptr;  // no map: no buff terms
  // The last case left power at -3 through its buff; with the map gone the same pawn is back to
  // its canon 1.
  EXPECT_EQ(pawn->Power(), pawn->CanonPower());
}

// Neither zero nor the maximum of 3 limits the stored value: -5 and 40 both come back as they were
// set.
TEST_F(NetPlayableTest, HealthIsStoredUnclamped) {
  pawn->SetCanonHealth(3);
  for (int32_t h : {-5, 0, 3, 40}) {
    pawn->SetHealth(h);
    EXPECT_EQ(pawn->Health(), h);
  }
}

// Runs the same variables through both overloads to pin down how they treat a missing one. The map
// form overwrites canon values with 0, while the blackboard form leaves the earlier 9 and 7 in
// place. In both, "Health" stands in for a missing "CanonHealth", but "CanonHealth" alone leaves
// current health at 8.
TEST_F(NetPlayableTest, StatsFromMapAndFromBlackboard) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, int32_t>> vars;
    int32_t canonHealth, health, canonPower;        // map form
    int32_t bbCanonHealth, bbHealth, bbCanonPower;  // blackboard form
  };
  // Before each case: canon health 9, health 8, canon power 7.
  const Case cases[] = {
      {"only Health", {{"Health", 4}}, 4, 4, 0, 4, 4, 7},
      {"only CanonHealth", {{"CanonHealth", 4}}, 4, 8, 0, 4, 8, 7},
      {"both healths", {{"CanonHealth", 4}, {"Health", 2}}, 4, 2, 0, 4, 2, 7},
      {"Power alone", {{"Power", 3}}, 0, 8, 3, 9, 8, 3},
      {"CanonPower wins", {{"Power", 3}, {"CanonPower", 5}}, 0, 8, 5, 9, 8, 5},
      {"nothing", {}, 0, 8, 0, 9, 8, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BBVariables map;
    // Declared inside the loop so that each case starts with an empty blackboard; a variable left
    // from an earlier case would count as present.
    Corvane::Test::BattleWorld world;
    auto& bb = world.NewBlackboard();
    for (const auto& [k, v] : c.vars) {
      map.SetValue(k, v);
      bb.AddVariable(k, v);
    }
    // Needed before each of the two calls, because both write to the same pawn and the second
    // would otherwise start from the results of the first.
    auto reset = [&] {
      pawn->SetCanonHealth(9);
      pawn->SetHealth(8);
      pawn->SetCanonPower(7);
    };
    reset();
    pawn->SetStatsFromBlackboard(map);
    EXPECT_EQ(pawn->CanonHealth(), c.canonHealth);
    EXPECT_EQ(pawn->Health(), c.health);
    EXPECT_EQ(pawn->CanonPower(), c.canonPower);
    reset();
    pawn->SetStatsFromBlackboard(bb);
    EXPECT_EQ(pawn->CanonHealth(), c.bbCanonHealth);
    EXPECT_EQ(pawn->Health(), c.bbHealth);
    EXPECT_EQ(pawn->CanonPower(), c.bbCanonPower);
  }
}

// The cost follows the same rule as the other canon stats: an empty map turns 3 into 0, while an
// empty blackboard keeps 6. With both names present, "CanonManaCost" wins over "ManaCost", giving
// 2 and not 5.
TEST_F(NetPlayableTest, CardCostFromStatsKeepsOrDefaults) {
  auto card = state.AddCard(*player, 20, "card");
  card->SetCanonManaCost(6);
  BBVariables map;
  map.SetValue("ManaCost", 3);
  card->SetStatsFromBlackboard(map);
  EXPECT_EQ(card->CanonManaCost(), 3);
  card->SetStatsFromBlackboard(BBVariables{});
  EXPECT_EQ(card->CanonManaCost(), 0);
  Corvane::Test::BattleWorld world;
  auto& bb = world.NewBlackboard();
  card->SetCanonManaCost(6);
  card->SetStatsFromBlackboard(bb);
  EXPECT_EQ(card->CanonManaCost(), 6);
  bb.AddVariable("CanonManaCost", int32_t{2});
  bb.AddVariable("ManaCost", int32_t{5});
  card->SetStatsFromBlackboard(bb);
  EXPECT_EQ(card->CanonManaCost(), 2);
}

// An empty list gives opposite answers: having all of no keywords is true, having any of them is
// false.
TEST_F(NetPlayableTest, KeywordQueries) {
  pawn->AddKeyword(KW::Flying, 3, -1, PlayerType::None, TurnBoundary::Beginning, false, false, 0, false,
                   false);
  pawn->AddKeyword(KW::Haste, 3, -1, PlayerType::None, TurnBoundary::Beginning, false, false, 0, false,
                   false);
  EXPECT_TRUE(pawn->HasKeyWord(KW::Flying));
  EXPECT_FALSE(pawn->HasKeyWord(KW::Reach));
  EXPECT_TRUE(pawn->HasKeyWords({}));
  EXPECT_TRUE(pawn->HasKeyWords({KW::Flying, KW::Haste}));
  EXPECT_FALSE(pawn->HasKeyWords({KW::Flying, KW::Reach}));
  EXPECT_FALSE(pawn->HasAnyKeyWords({}));
  EXPECT_TRUE(pawn->HasAnyKeyWords({KW::Reach, KW::Haste}));
  // Queries and changes differ without a map: a query answers false, whereas a removal throws, so
  // a caller can't mistake a lost change for one that had nothing to do.
  pawn->BBVariables = nullptr;
  EXPECT_FALSE(pawn->HasKeyWord(KW::Flying));
  EXPECT_THROW(pawn->RemoveKeyword(KW::Flying, 3), std::logic_error);
}

// The second grant is infinite, so it gets the other tooltip id and switches the plain tooltip
// off. The retired entry stays in the list, which is why the size is 2 and readers have to look at
// Active.
TEST_F(NetPlayableTest, AddingAKeywordAddsItsTooltipAndRetiresTheOldOne) {
  EXPECT_TRUE(pawn->AddKeyword(KW::Flying, 3, -1, PlayerType::None, TurnBoundary::Beginning, false, false, 0,
                               false, false));
  // The pawn already has the keyword, so the call returns false, yet its tooltip is still added.
  EXPECT_FALSE(pawn->AddKeyword(KW::Flying, 4, -1, PlayerType::None, TurnBoundary::Beginning, false, true, 0,
                                false, false));
  auto list = Tooltips();
  ASSERT_EQ(list->size(), 2u);
  EXPECT_EQ((*list)[0]->LocsID, "Flying_Tooltip");
  EXPECT_FALSE((*list)[0]->Active);
  EXPECT_EQ((*list)[1]->LocsID, "Flying_Infinite_Tooltip");
  EXPECT_TRUE((*list)[1]->Active);
  // The granting object's id is kept as decimal text under "from", the form that
  // RemoveTooltipBySource compares with.
  EXPECT_EQ(*(*list)[1]->Data->at("from"), std::vector<std::string>{"4"});
}

// With a permanent entry of the same id in the list, AddToolTip adds nothing and leaves that entry
// active. Comparing the list handles also shows that the stored list was not swapped for a new
// one.
TEST_F(NetPlayableTest, APermanentTooltipBlocksNewOnes) {
  auto list = std::make_shared<std::vector<std::shared_ptr<TooltipModel>>>();
  list->push_back(std::make_shared<TooltipModel>("Haste_Tooltip", true));
  pawn->BBVariables->SetValue(SharedConstants::TooltipList, list);
  pawn->AddToolTip("Haste_Tooltip", KW::Haste, 5);
  auto stored = Tooltips();
  EXPECT_EQ(stored, list);
  ASSERT_EQ(stored->size(), 1u);
  EXPECT_TRUE((*stored)[0]->Active);
}

TEST_F(NetPlayableTest, RemovingByItselfConsumesByOthersRemoves) {
  // A permanent grant: consumed by its own object, taken out by another.
  pawn->AddKeyword(KW::Armor, 7, -1, PlayerType::None, TurnBoundary::Beginning, true, true, 2, false, false);
  EXPECT_FALSE(pawn->RemoveKeyword(KW::Armor, pawn->LivingID()));  // infinite: consuming leaves it
  EXPECT_TRUE(pawn->HasKeyWord(KW::Armor));
  // Source 7 is not the pawn itself, so this takes the removal path, which takes out even an
  // infinite grant. A repeat finds nothing left and returns false.
  EXPECT_TRUE(pawn->RemoveKeyword(KW::Armor, 7));
  EXPECT_FALSE(pawn->HasKeyWord(KW::Armor));
  EXPECT_FALSE(pawn->RemoveKeyword(KW::Armor, 7));
  // Permanent but not infinite this time, so the pawn can consume it: the keyword stops counting
  // as held although its model stays in the list.
  pawn->AddKeyword(KW::Haste, 7, -1, PlayerType::None, TurnBoundary::Beginning, true, false, 0, false, false);
  EXPECT_TRUE(pawn->RemoveKeyword(KW::Haste, pawn->LivingID()));
  EXPECT_FALSE(pawn->HasKeyWord(KW::Haste));
  EXPECT_EQ(KeywordExtensions::Get(*KeywordExtensions::GetKeywords(*pawn->BBVariables), KW::Haste).size(), 1u)
      << "a permanent grant is consumed, not taken out";
  auto list = Tooltips();
  ASSERT_FALSE(list->empty());
  // The plain tooltip id only: the infinite tooltip stays.
  for (const auto& t : *list) {
    SCOPED_TRACE(*t->LocsID);
    EXPECT_EQ(t->Active, *t->LocsID == "Armor_Infinite_Tooltip");
  }
}

// The source id 99 does not filter anything here: the first entry carries no "from" text and is
// retired all the same. An entry is skipped if its id differs, if it is permanent or if it already
// has a "remove" key.
TEST_F(NetPlayableTest, RemoveToolTipMarksAllButPermanentAndRemoved) {
  auto t = [](const char* id, bool permanent, bool removed) {
    auto m = std::make_shared<TooltipModel>(id, permanent);
    // An entry counts as already removed through the presence of the "remove" key; the list stored
    // under it may be empty.
    if (removed) m->Data = TooltipModel::DataMap{{"remove", std::make_shared<std::vector<std::string>>()}};
    return m;
  };
  auto list =
      std::make_shared<std::vector<std::shared_ptr<TooltipModel>>>(std::vector<std::shared_ptr<TooltipModel>>{
          t("A", false, false), t("A", true, false), t("A", false, true), t("B", false, false)});
  (*list)[2]->Active = true;
  pawn->BBVariables->SetValue(SharedConstants::TooltipList, list);
  pawn->RemoveToolTip("A", 99);
  EXPECT_FALSE((*list)[0]->Active);
  // Retiring an entry does two things, clearing Active and adding the "remove" key, and the entry
  // itself stays in the list.
  EXPECT_TRUE((*list)[0]->Data->contains("remove"));
  EXPECT_TRUE((*list)[1]->Active);
  EXPECT_FALSE((*list)[1]->Data->contains("remove"));  // got an empty data map only
  EXPECT_TRUE((*list)[2]->Active);
  EXPECT_TRUE((*list)[3]->Active);

  pawn->BBVariables->SetValue(SharedConstants::TooltipList, int32_t{3});  // not a list: the key goes
  pawn->RemoveToolTip("A", 99);
  EXPECT_FALSE(pawn->BBVariables->ContainsKey(SharedConstants::TooltipList));
  pawn->RemoveToolTip("A", 99);  // no key: nothing happens
  EXPECT_FALSE(pawn->BBVariables->ContainsKey(SharedConstants::TooltipList));
}

// Only the first "from" text is compared with the source id written as decimal, so {"13", "12"}
// does not match 12. An empty or absent "from" matches no source, and a permanent tooltip stays
// even when its source matches.
TEST_F(NetPlayableTest, RemoveTooltipBySourceMatchesTheFirstFromText) {
  struct Case {
    const char* name;
    std::optional<std::vector<std::string>> from;
    bool permanent;
    bool retired;
  };
  const Case cases[] = {
      {"matching source", std::vector<std::string>{"12"}, false, true},
      {"other source", std::vector<std::string>{"13", "12"}, false, false},
      {"empty from", std::vector<std::string>{}, false, false},
      {"no from", std::nullopt, false, false},
      {"permanent", std::vector<std::string>{"12"}, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto m = std::make_shared<TooltipModel>("Haste_Tooltip", c.permanent);
    // Data is optional and starts out here as an empty map, so the "no from" case tests a missing
    // key rather than missing data.
    m->Data.emplace();
    if (c.from) (*m->Data)["from"] = std::make_shared<std::vector<std::string>>(*c.from);
    auto list = std::make_shared<std::vector<std::shared_ptr<TooltipModel>>>(1, m);
    pawn->BBVariables->SetValue(SharedConstants::TooltipList, list);
    pawn->RemoveTooltipBySource("Haste_Tooltip", 12);
    EXPECT_EQ(m->Active, !c.retired);
    EXPECT_EQ(m->Data->contains("remove"), c.retired);
  }
}

// Attribute values are written as quoted text, with "N/A" for an empty optional and "False" for a
// bool, but a variable map goes in as a nested JSON object. AttributeString differs in leaving its
// number unquoted.
TEST(NetObjectTest, DescriptionsAreOneLineJson) {
  using Attrs = std::vector<std::shared_ptr<NetObject::AbstractAttribute>>;
  EXPECT_EQ(NetObject::JsonAttributes({}), "{}");
  auto map = std::make_shared<BBVariables>();
  map->SetValue("Health", int32_t{3});
  const Attrs attrs = {
      std::make_shared<NetObject::Attribute<int32_t>>("LivingID", 12),
      std::make_shared<NetObject::Attribute<std::optional<int32_t>>>("Player", std::nullopt),
      std::make_shared<NetObject::Attribute<bool>>("CanBlock", false),
      std::make_shared<NetObject::Attribute<std::shared_ptr<BBVariables>>>("BBVariables", map),
  };
  EXPECT_EQ(NetObject::JsonAttributes(attrs),
            R"({"LivingID": "12","Player": "N/A","CanBlock": "False","BBVariables": {"Health":3}})");
  EXPECT_EQ(NetObject::Attribute<int32_t>("Marks", 5).ToString(), R"("Marks": "5")");
  EXPECT_EQ(NetObject::Attribute<SharedConstants::CardLocation>("Zone", SharedConstants::CardLocation::Hand)
                .ToString(),
            R"("Zone": "Hand")");
  // Texts are escaped so the line stays JSON; plain texts come out unchanged.
  EXPECT_EQ(NetObject::Attribute<std::string>("Name", "Ann \"Q\" \\ \n").ToString(),
            R"("Name": "Ann \"Q\" \\ \n")");
  EXPECT_EQ(NetObject::Attribute<std::string>("Name", "Grove Keeper").ToString(),
            R"("Name": "Grove Keeper")");
  EXPECT_EQ(NetObject::AttributeString("Speed", 3), R"("Speed": 3)");

  Corvane::Test::TestPawn pawn;
  pawn.SetLivingID(7);
  EXPECT_EQ(pawn.ToString(), R"({ "LivingID": 7, "Name": "N/A" })");
  pawn.SetDefinition("abc");
  EXPECT_EQ(pawn.ToString(), R"({ "LivingID": 7, "Name": "abc" })");
  EXPECT_EQ(pawn.TargetType(), SharedConstants::TargetType::Creature);
  const std::vector<std::shared_ptr<NetObject>> objects = {std::make_shared<Corvane::Test::TestPawn>(),
                                                           std::make_shared<Corvane::Test::TestArtifact>()};
  objects[0]->SetLivingID(4);
  objects[1]->SetLivingID(2);
  // Ids come back in the order of the objects, not sorted.
  EXPECT_EQ(NetObject::GetLivingIDList(objects), (std::vector<int32_t>{4, 2}));
}

// Whatever its texts hold, a description is one line that a JSON reader
// reads back to the same texts; an ill-formed UTF-8 sequence reads as
// U+FFFD, and a number JSON has no form for as null.
TEST(NetObjectTest, DescriptionsStayOneLineOfJsonWhateverTheirTextsHold) {
  struct Case {
    std::string name;
    std::string text;
    std::string reads;  // the text as the JSON reader gets it back
  };
  // The control case passes its length of 6 because the text holds a zero byte that would
  // otherwise end it. Replacement follows the ill-formed pieces: a stray 0xFF and a cut two-byte
  // sequence give one U+FFFD each, while the three bytes of an encoded surrogate give three.
  const std::vector<Case> cases = {
      {"a quote", "Ann \"Q\"", "Ann \"Q\""},
      {"a backslash", "C:\\x", "C:\\x"},
      {"line breaks", "one\ntwo\r\n", "one\ntwo\r\n"},
      {"controls", std::string("a\0b\x01\x1F\x7F", 6), std::string("a\0b\x01\x1F\x7F", 6)},
      {"a closing brace and quote", "\" }, \"x\": \"", "\" }, \"x\": \""},
      {"UTF-8, line separator and an emoji", "\xC3\xA9\xE2\x80\xA8\xF0\x9F\x82\xA1",
       "\xC3\xA9\xE2\x80\xA8\xF0\x9F\x82\xA1"},
      {"stray and cut sequences", "a\xFF\xE2\x82", "a\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"a surrogate", "\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
  };
  // Line breaks are looked for in the raw text before parsing, since JSON allows them between
  // tokens and a parser alone would accept a description that spans lines.
  auto oneLine = [](const std::string& line) -> boost::json::value {
    EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
    return platform::json::Parse(line);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Corvane::Test::TestPawn pawn;
    pawn.SetLivingID(3);
    pawn.SetDefinition(c.text);
    const boost::json::value object = oneLine(pawn.ToString());
    EXPECT_EQ(object.at("Name").as_string(), c.reads);
    EXPECT_EQ(object.at("LivingID"), 3);

    auto inner = std::make_shared<Corvane::Test::TestPawn>();
    inner->SetDefinition(c.text);
    auto map = std::make_shared<BBVariables>();
    map->SetValue("Note", c.text);
    map->SetValue("Rate", std::nan(""));
    // The case text serves as title and as value, so both have to be escaped. The null entry must
    // be left out without leaving a stray comma, which would make the line invalid JSON.
    const std::vector<std::shared_ptr<NetObject::AbstractAttribute>> attrs = {
        std::make_shared<NetObject::Attribute<std::string>>(c.text, c.text), nullptr,
        std::make_shared<NetObject::Attribute<std::shared_ptr<Corvane::Test::TestPawn>>>("Object", inner),
        std::make_shared<NetObject::Attribute<std::shared_ptr<BBVariables>>>("BBVariables", map)};
    const boost::json::value described = oneLine(NetObject::JsonAttributes(attrs));
    ASSERT_EQ(described.as_object().size(), 3u) << "no member for the absent attribute";
    // Ill-formed text has two outcomes: attribute texts get U+FFFD in place of the bad bytes,
    // whereas a map holding such text is replaced as a whole by an error string. In a map that can
    // be written, the NaN under "Rate" becomes null.
    if (engine::utf8::IsValid(c.text)) {
      EXPECT_EQ(described.at("BBVariables").at("Note").as_string(), c.text);
      EXPECT_TRUE(described.at("BBVariables").at("Rate").is_null());
    } else {
      EXPECT_NE(described.at("BBVariables").as_string().find("unwritable"), std::string::npos)
          << "a map the writer refuses is described by its error";
    }
    EXPECT_EQ(described.at(c.reads).as_string(), c.reads) << "title and value";
    // An object inside an attribute is its own description stored as a string, so it is escaped
    // twice and has to be parsed a second time to reach its name.
    EXPECT_EQ(oneLine(std::string(described.at("Object").as_string())).at("Name").as_string(), c.reads)
        << "an object's description inside another";
    // AttributeString yields a bare member, so braces are added to make it a document that can be
    // parsed.
    EXPECT_EQ(oneLine("{" + NetObject::AttributeString(c.text, 2) + "}").at(c.reads), 2);
  }
  EXPECT_EQ(NetObject::JsonAttributes({nullptr}), "{}");
  EXPECT_EQ(NetObject::AttributeString("Speed", 1.5), R"("Speed": 1.5)");
  // JSON has no form for NaN or the infinities; the cast to float keeps them as they are, so both
  // overloads meet the same values.
  for (double bad : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
    EXPECT_EQ(NetObject::AttributeString("Speed", bad), R"("Speed": null)");
    EXPECT_EQ(NetObject::AttributeString("Speed", static_cast<float>(bad)), R"("Speed": null)");
  }
}

}  // namespace
}  // namespace Corvane
