/*
 * Exercises the replacement of keyword tags in card texts by formatted labels, and the way the
 * keywords an object holds decide which tags stay, go or are appended. The fixture installs a
 * small text table and a preferences asset, then Utils::Init builds the static tables from both;
 * tests that change tags or labels call Init again before they check anything. Most tests run a
 * table of cases through one call and name the case with SCOPED_TRACE. The tables, the asset in
 * use and the text source outlive a single test, so the fixture resets them on both sides.
 */
#include "battle/state/KeywordsUtils.h"

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include "battle/protocol/BBVariables.h"
#include "battle/state/BattleStateTestSupport.h"
#include "common/GraphNames.h"
#include "common/LocalizationSource.h"
#include "common/Preferences.h"
#include "common/TextTableTestSupport.h"
#include "platform/graph/Blackboard.h"
#include "platform/json/Json.h"

namespace Corvane {
namespace {

using Keywords::KeywordTextError;
using Keywords::Utils;
using KW = SharedConstants::KeyWords;
using Corvane::Test::BattleWorld;
using Corvane::Test::KeywordListOf;
using Grants = std::vector<Corvane::Test::KeywordGrant>;
using TextList = platform::graph::ListRef<std::string>;

// Default tags, the standard format "[" "]", labels for a few keywords, and
// the tables built. Armor's label shows its magnitude; the infinite
// Spellward label holds the plain Spellward tag.
class KeywordTextTest : public ::testing::Test {
 protected:
  KeywordTextTest() {
    // Must come before the asset is created: the first asset enabled is the one in use, so a
    // leftover from elsewhere would keep _prefs from taking effect.
    Utils::ResetForTesting();
    _table.table = {{"<Flying>", "Flies"},
                    {"<Haste>", "Quick"},
                    {"<Armor>", "Armor {0}"},
                    {"<Spellward>", "Ward"},
                    {"<Spellward:Infinite>", "<Spellward> for ever"},
                    {"<Flying:Infinite>", "Soars"},
                    {"fire", "Fire"}};
    Harrowfen::Localization::LocalizationSource::SetSource(&_table);
    _prefs = engine::DataAsset::CreateInstance<KeywordsTagsPreferences>();  // becomes the asset in use
    _prefs->StandardKeywordFormat = {"[", "]"};
  }
  ~KeywordTextTest() override {
    // The source was given the address of _table, so it is withdrawn while that member still
    // exists.
    Harrowfen::Localization::LocalizationSource::Reset(&_table);
    Utils::ResetForTesting();
  }

  // Runs after the constructor, so the tables are built from the finished labels and asset.
  void SetUp() override { Utils::Init(); }

  // A variable map holding the grants under "KeyWords".
  static std::shared_ptr<BBVariables> MapWith(const Grants& grants) {
    auto map = std::make_shared<BBVariables>();
    map->SetValue(SharedConstants::KeyWordsKey, std::make_shared<KeywordList>(KeywordListOf(grants)));
    return map;
  }

  // Declared first, so it is built before the table and the asset and destroyed after them.
  BattleWorld _world;
  Corvane::Test::TextTable _table;
  engine::Ref<KeywordsTagsPreferences> _prefs;
};

// Tags of keywords the object lacks are taken out, then held keywords without a tag in the text
// are appended on a new line. For "<Flying>, <Spellward>" with only Spellward, the first tag goes
// together with the ", " after it and "[Ward]" is left; with only Flying, nothing follows the
// second tag, so "[Flies], " keeps its separator. Plain and infinite tags count as different: an
// infinite Spellward removes "<Spellward>" from "Guard <Spellward>" and appends its own label.
TEST_F(KeywordTextTest, DescriptionsAgreeWithTheObjectsKeywords) {
  // Haste and Reach are exempt from the matching: their tags stay although no case with such a tag
  // grants the keyword, and a Haste grant adds no line.
  _prefs->NonDescriptionKeywordList = {KW::Haste};
  _prefs->InvisibleKeywordList = {KW::Reach};
  struct Case {
    const char* name;
    std::string text;
    Grants grants;
    std::string expected;
  } cases[] = {
      {"a gained keyword goes on a new last line", "Hits.", {{KW::Flying}}, "Hits.\n[Flies]"},
      {"an empty text gets no line break", "", {{KW::Flying}}, "[Flies]"},
      {"gained keywords are joined", "Hits.", {{KW::Flying}, {KW::Spellward}}, "Hits.\n[Flies], [Ward]"},
      {"a lost keyword before another goes with its separator",
       "<Flying>, <Spellward>",
       {{KW::Spellward}},
       "[Ward]"},
      {"a lost last keyword leaves the separator before it",
       "<Flying>, <Spellward>",
       {{KW::Flying}},
       "[Flies], "},
      {"an infinite grant replaces the plain tag",
       "Guard <Spellward>",
       {{KW::Spellward, -1, 0, false, true}},
       "Guard \n[Ward] for ever"},
      {"a plain grant replaces the infinite tag", "Up: <Flying:Infinite>", {{KW::Flying}}, "Up: \n[Flies]"},
      {"a consumed permanent grant does not count", "<Flying>", {{KW::Flying, -1, 0, true, false, true}}, ""},
      {"grants of one keyword are merged", "Hits.", {{KW::Flying}, {KW::Flying, 4}}, "Hits.\n[Flies]"},
      {"a non-description keyword is never appended", "Hits.", {{KW::Haste}}, "Hits."},
      {"a non-description tag stays and is expanded", "<Haste> hits.", {}, "[Quick] hits."},
      {"an invisible keyword's tag stays too", "<Reach>", {{KW::Flying}}, "[<Reach>]\n[Flies]"},
      {"the magnitudes of the grants fill the label",
       "",
       {{KW::Armor, -1, 1}, {KW::Armor, 7, 2}},
       "[Armor 3]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The Armor case sums the magnitudes of both grants, 1 + 2, before filling "Armor {0}", which
    // gives "[Armor 3]".
    EXPECT_EQ(Utils::ParseString(c.text, *MapWith(c.grants)), c.expected);
  }
}

TEST_F(KeywordTextTest, TagsBecomeTheirFormattedLabels) {
  // Custom formats are keyed by the keyword's name, not by its tag. Flying gets only an opening
  // text, so its label becomes "!Flies" with nothing after it.
  _prefs->CustomFormatKeywords = {{"Haste", {"(", ")"}}, {"Flying", {"!"}}};
  // Named locals, because the cases hold only pointers to these lists. The empty list and the null
  // pointer are separate cases with the same result: "{0}" stays.
  const KeywordList armor = KeywordListOf({{KW::Armor, -1, 2}});
  const KeywordList none;
  struct Case {
    const char* name;
    std::string text;
    const KeywordList* models;
    std::string expected;
  } cases[] = {
      {"every occurrence", "<Spellward> and <Spellward>", nullptr, "[Ward] and [Ward]"},
      {"a custom format wins", "<Haste>", nullptr, "(Quick)"},
      {"a short custom format counts as empty where it lacks a text", "<Flying>", nullptr, "!Flies"},
      {"the magnitude fills the label", "<Armor>", &armor, "[Armor 2]"},
      {"without models the placeholder stays", "<Armor>", nullptr, "[Armor {0}]"},
      {"models without the keyword leave it too", "<Armor>", &none, "[Armor {0}]"},
      {"the infinite label expands the tags it holds, unformatted", "<Spellward:Infinite>", nullptr,
       "[Ward] for ever"},
      {"a tag without a label shows its key", "<Reach>", nullptr, "[<Reach>]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Utils::ReplaceKeywordsFromText(c.text, c.models), c.expected);
  }
}

// Each format is applied to the result of the one before it. With "<kw>" listed first,
// "<kw>1</kw>" becomes "<b>1</b>" and the "<b>" entry then turns it into "*1*"; with "<b>" first,
// that entry has already run when the new "<b>" appears, so "<b>1</b>" remains.
TEST_F(KeywordTextTest, FormattingTagsKeepTheAssetsOrderAndCloseOnlyAfterOpening) {
  struct Case {
    const char* name;
    std::string formats;
    std::string text;
    std::string expected;
  } cases[] = {
      {"replaced in the listed order, markup included", R"({"<kw>":["<b>","</b>"],"<b>":["*","*"]})",
       "<kw>1</kw> <b>2</b>", "*1* *2*"},
      {"the other order", R"({"<b>":["*","*"],"<kw>":["<b>","</b>"]})", "<kw>1</kw> <b>2</b>",
       "<b>1</b> *2*"},
      {"a closing tag alone stays", R"({"<kw>":["<b>","</b>"]})", "1</kw>", "1</kw>"},
      {"keyword labels get their markup", R"({"<kw>":["<b>","</b>"]})", "<kw><Haste></kw>", "<b>[Quick]</b>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The formats go in as JSON through the override path because the order of the members is what
    // is being tested.
    boost::json::object members{{"CustomFormatTags", boost::json::parse(c.formats)}};
    // The result is 0 when the value is taken and 1 when it is refused, as the array below shows.
    // The test stops on a refusal, since the expected text depends on these formats.
    ASSERT_EQ(Tolvar::Preferences::ApplyOverride(*_prefs, members, "KeywordsTagsPreferences"), 0);
    EXPECT_EQ(Utils::ReplaceKeywordsFromText(c.text), c.expected);
  }
  // The asset writes the order back as it read it, and refuses a value
  // that is no object.
  const auto* field = engine::FieldTable::For<KeywordsTagsPreferences>().find("CustomFormatTags");
  ASSERT_TRUE(field && field->get);
  const auto written = field->get(_prefs.get());
  ASSERT_TRUE(written);
  // The asset still holds the formats of the last case, so the written JSON has to equal that
  // case's input.
  EXPECT_EQ(boost::json::serialize(*written), R"({"<kw>":["<b>","</b>"]})");
  boost::json::object bad{{"CustomFormatTags", boost::json::array{"<b>"}}};
  EXPECT_EQ(Tolvar::Preferences::ApplyOverride(*_prefs, bad, "KeywordsTagsPreferences"), 1);
  EXPECT_EQ(_prefs->CustomFormatTags.entries.size(), 1u) << "kept";
}

// A missing keyword list and an empty one differ: without a list both tags stay, while an empty
// list means the object has no keywords and both go. In the list of bare numbers, "x" and the
// number too large for 32 bits add nothing, and the other two still give Haste and Spellward.
TEST_F(KeywordTextTest, TheKeywordsOfAMapOrBlackboardDecideWhichTagsStay) {
  struct Case {
    const char* name;
    std::string map;
    std::string expected;
  } cases[] = {
      {"no keyword list keeps every tag", R"({"VariablesMap":{}})", "[Flies] and [Quick]"},
      {"an empty list takes every tag out", R"({"VariablesMap":{"KeyWords":[]}})", " and "},
      {"grants read from the wire", R"({"VariablesMap":{"KeyWords":[{"Keyword":2},{"Keyword":3}]}})",
       "[Flies] and \n[Ward]"},
      {"a list of keyword numbers", R"({"VariablesMap":{"KeyWords":[5,3,"x",99999999999]}})",
       " and [Quick]\n[Ward]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto map = platform::json::Read<std::shared_ptr<BBVariables>>(c.map);
    EXPECT_EQ(Utils::ParseString("<Flying> and <Haste>", *map), c.expected);
  }

  // The blackboard overload follows the same rules: no variable keeps the tags, a list filters
  // them.
  platform::graph::Blackboard& bb = _world.NewBlackboard();
  EXPECT_EQ(Utils::ParseString("<Flying> and <Haste>", bb), "[Flies] and [Quick]") << "no keyword variable";
  // Haste keeps its tag, Flying loses its own, and Armor, which the text does not mention, is
  // appended with its magnitude 4.
  bb.AddVariable("KeyWords", std::make_shared<KeywordList>(KeywordListOf({{KW::Haste}, {KW::Armor, 1, 4}})));
  EXPECT_EQ(Utils::ParseString("<Flying> and <Haste>", bb), " and [Quick]\n[Armor 4]");
}

// Parameters are looked up in the text table before they are filled in: "fire" becomes "Fire",
// while "2" has no entry and stays as it is. No case sets a keyword list, so "<Flying>" is always
// kept and expanded.
TEST_F(KeywordTextTest, DynamicTextsTakeTheLocalisedDynamicElseDefaultParameters) {
  struct Case {
    const char* name;
    std::optional<std::vector<std::string>> dynamic;
    std::optional<std::vector<std::string>> defaults;
    std::string text;
    std::string expected;
  } cases[] = {
      {"dynamic parameters, localised",
       {{"2", "fire"}},
       {{"9"}},
       "Deal {0} {1} <Flying>",
       "Deal 2 Fire [Flies]"},
      {"empty dynamic ones give way to the defaults", {{}}, {{"fire"}}, "{0}!", "Fire!"},
      {"missing dynamic ones too", std::nullopt, {{"fire"}}, "{0}!", "Fire!"},
      {"neither: the placeholder stays", std::nullopt, std::nullopt, "{0} <Flying>", "{0} [Flies]"},
      {"empty defaults: the placeholder stays", {{}}, {{}}, "{0}", "{0}"},
      {"too few parameters leave the rest", {{"fire"}}, std::nullopt, "{0} {1}", "Fire {1}"},
      {"a text that is not dynamic is not formatted", {{"fire"}}, std::nullopt, "{0", "{0"},
      {"braces in either order make it dynamic", {{"fire"}}, std::nullopt, "}{0}{", "}Fire{"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BBVariables map;
    platform::graph::Blackboard& bb = _world.NewBlackboard();
    // An optional without a value adds no variable at all, which is how the missing-parameter
    // cases are made.
    if (c.dynamic) {
      map.SetValue(SharedConstants::DynamicDescriptionParameters,
                   std::make_shared<std::vector<std::string>>(*c.dynamic));
      bb.AddVariable("DynamicParameters", TextList(std::make_shared<std::vector<std::string>>(*c.dynamic)));
    }
    if (c.defaults) {
      map.SetValue(SharedConstants::DefaultDescriptionParameters,
                   std::make_shared<std::vector<std::string>>(*c.defaults));
      bb.AddVariable("DefaultParameters", TextList(std::make_shared<std::vector<std::string>>(*c.defaults)));
    }
    // One expectation serves both overloads, so the map and the blackboard must pick and format
    // the parameters alike.
    EXPECT_EQ(Utils::ParseString(c.text, map), c.expected) << "map";
    EXPECT_EQ(Utils::ParseString(c.text, bb), c.expected) << "blackboard";
  }
  // A text is dynamic once it holds both an opening and a closing brace, in either order. That is
  // why "{0" above comes back unformatted and "}{0}{" does not.
  EXPECT_TRUE(Utils::IsDynamicText("}{"));
  EXPECT_FALSE(Utils::IsDynamicText("{{"));
  EXPECT_FALSE(Utils::IsDynamicText(""));
}

TEST_F(KeywordTextTest, TooltipsOfKeywordsOnTheHiddenListsAreNeverShown) {
  _prefs->NonTooltipKeywordList = {KW::Flying};
  _prefs->InvisibleKeywordList = {KW::Haste};
  // With its tag changed to "<Grab>", Reach is no longer found from the id "Reach_Tooltip", so
  // that tooltip is not hidden although the keyword is on the list.
  _prefs->KeywordsToTags["Reach"] = "<Grab>";
  _prefs->NonTooltipKeywordList.push_back(KW::Reach);
  // Needed for the changed tag of Reach to get into the tables.
  Utils::Init();
  // Every "_Tooltip" of the id is taken out, a repeated one too.
  struct Case {
    const char* id;
    bool hidden;
  } cases[] = {
      {"Flying_Tooltip", true},           {"Haste_Tooltip", true},
      {"Flying_Infinite_Tooltip", false}, {"Spellward_Tooltip", false},
      {"Nothing_Tooltip", false},         {"Reach_Tooltip", false},
      {"Fly_Tooltiping_Tooltip", true},   {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // "Fly_Tooltiping_Tooltip" loses both occurrences and becomes "Flying", which is hidden;
    // "Flying_Infinite_Tooltip" becomes "Flying_Infinite", which matches no listed keyword.
    EXPECT_EQ(Utils::TooltipIsOnDoNotShowList(c.id), c.hidden);
  }
}

TEST_F(KeywordTextTest, TheTablesComeFromTheAssetAndTheLocalisation) {
  // One entry per keyword: the infinite forms of the tags are not counted here.
  EXPECT_EQ(Utils::TagToKeyword().size(), 41u);
  EXPECT_EQ(Utils::KeywordToTag().at(KW::Paincast), "<Paincast>");
  // The first label is the plain one, the second the infinite one.
  EXPECT_EQ(Utils::KeywordToLabel().at(KW::Flying), (std::array<std::string, 2>{"Flies", "Soars"}));
  EXPECT_EQ(_prefs->KeywordsToTags.at("Deathtouch"), "<Deathtouch>") << "default tags are added to the asset";

  // A configured tag is kept; its label is the text under that tag.
  _prefs->KeywordsToTags["Flying"] = "{fly}";
  _table.table["{fly}"] = "Wings";
  _table.table["{fly:Infinite}"] = "Sky";
  Utils::Init();
  // The infinite form puts ":Infinite" before the tag's last character, so "{fly}" gives
  // "{fly:Infinite}". Its label is not wrapped in the standard format, hence "Sky" without
  // brackets, and "<Flying>" is ordinary text once the tag has changed.
  EXPECT_EQ(Utils::ReplaceKeywordsFromText("{fly} {fly:Infinite} <Flying>"), "[Wings] Sky <Flying>");
  EXPECT_EQ(Utils::GetTagForModel(*KeywordListOf({{KW::Flying, -1, 0, false, true}})[0]), "{fly:Infinite}");
}

TEST_F(KeywordTextTest, ConfigurationErrorsLeaveTheTablesEmpty) {
  struct Case {
    const char* name;
    std::map<std::string, std::string> tags;
  } cases[] = {
      {"two keywords with one tag", {{"Haste", "<Flying>"}}},
      {"an empty tag", {{"Haste", ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Replaces the whole map, default tags included. Init adds the missing defaults again, so
    // Haste's "<Flying>" collides with the default tag of Flying.
    _prefs->KeywordsToTags = c.tags;
    Utils::Init();
    EXPECT_TRUE(Utils::TagToKeyword().empty());
    EXPECT_EQ(Utils::ReplaceKeywordsFromText("<Flying>"), "<Flying>");
  }
  // These two errors only empty the tables; unlike a missing asset, they raise no assertion.
  EXPECT_TRUE(_world.assertions().empty());

  // Without an asset (none set, no application): the assertion, no tables.
  Utils::ResetForTesting();
  // _prefs still exists, but the reset has cleared it as the asset in use.
  Utils::Init();
  // Stops the test on a mismatch, because the next check reads the first entry.
  ASSERT_EQ(_world.assertions().size(), 1u);
  EXPECT_NE(_world.assertions()[0].find("Keyword Tag Preference is null, does asset not exist"),
            std::string::npos);
  EXPECT_TRUE(Utils::TagToKeyword().empty());
  // With no tables even the Haste grant appends nothing, and the text comes back unchanged.
  EXPECT_EQ(Utils::ParseString("<Flying> {0}", *MapWith({{KW::Haste}})), "<Flying> {0}");
}

TEST_F(KeywordTextTest, LabelsThatExpandForEverFailInsteadOfRunningAway) {
  // The infinite label holds its own tag.
  _table.table["<Flying:Infinite>"] = "<Flying:Infinite>!";
  Utils::Init();
  // Caught by hand rather than with EXPECT_THROW, because the message is checked too.
  try {
    (void)Utils::ReplaceKeywordsFromText("<Flying:Infinite>");
    FAIL() << "expanded";
  } catch (const KeywordTextError& e) {
    EXPECT_EQ(
        std::string(e.what()),
        "ReplaceKeywordsFromText recursive loop detected <Flying:Infinite>! probably needs a definition.");
  }

  // Each label holds the next keyword's tag twice: the text doubles at
  // every keyword.
  std::string all;
  for (const auto& [keyword, tag] : Utils::KeywordToTag()) all += tag;
  // Stops before the last keyword, whose label is left alone, so the chain has an end and no
  // cycle. With 41 keywords the first tag would still grow into 2^40 copies of the last one, so
  // the expansion has to give up on growth as well as on loops.
  for (auto it = Utils::KeywordToTag().begin(); std::next(it) != Utils::KeywordToTag().end(); ++it) {
    const std::string& next = std::next(it)->second;
    _table.table[it->second] = next + next;
  }
  Utils::Init();
  EXPECT_THROW((void)Utils::ReplaceKeywordsFromText(all), KeywordTextError);
}

TEST_F(KeywordTextTest, TheFirstAssetEnabledIsTheOneInUse) {
  auto second = engine::DataAsset::CreateInstance<KeywordsTagsPreferences>();
  EXPECT_TRUE(Utils::Preferences == _prefs);
  engine::Object::DestroyImmediate(_prefs);
  // second was enabled while _prefs was in use and does not move up when _prefs is destroyed; the
  // place goes to the next asset enabled.
  auto third = engine::DataAsset::CreateInstance<KeywordsTagsPreferences>();
  EXPECT_TRUE(Utils::Preferences == third) << "a destroyed asset counts as unset";
  // The keyword list can be read from an asset that is not the one in use.
  EXPECT_EQ(second->KeywordList().size(), 41u);
  EXPECT_EQ(second->KeywordList().front(), KW::Deathtouch);
  EXPECT_EQ(second->KeywordList().back(), KW::Paincast);
}

}  // namespace
}  // namespace Corvane
