/*
 * Tests CheckReferences by writing small content folders to disk and comparing the lines it
 * returns. A constant map from relative path to file text describes one folder in which every name
 * resolves, and the first test expects no line for it. The second test copies that map for each
 * case, makes one edit or removes one file, and expects exactly one line. That count means
 * something only while the unedited folder yields none, so a new kind of reference belongs in the
 * map as well as in the case table. The last test runs the check on real content.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "common/TempFolderTestSupport.h"
#include "tools/packer/References.h"
#include "tools/source-tree/SourceTree.h"

namespace {

namespace fs = std::filesystem;

// A small content folder in which every kind of reference is made once and
// resolves: a card with its graph, a card template, a hero with its record,
// its character asset and its bundle, a match, the gateway's offers, forge,
// events, chest track and a deck.
const std::map<std::string, std::string> kRefFixture = {
    {"Preferences/CardSetSettings.json", R"({"SetSettings": [{"Set": "Base"}, {"Set": "Kelmar"}]})"},
    {"Preferences/CardRarityPreferences.json",
     R"({"CardSets": [{"Set": "Kelmar", "Rarities": [{"Rarity": "Common", "Cell": [1, 0]}, {"Rarity": "Epic", "Cell": [3, 0]}]}]})"},
    {"cards/Spark.card.json",
     R"({"ID": "spark", "Rarity": "Common", "SetID": "Kelmar", "Graphs": ["Spark_Play"]})"},
    {"cards/Spark_Play.graph.json", R"({"graphId": "spark.play", "nodes": []})"},
    {"downloadable/cards/c-1.template.json", R"({"name": "Spark", "components": []})"},
    {"downloadable/wayrider_info/hero-a.asset.json",
     R"({"type": "WayriderInfo", "fields": {"WayriderId": "hero-a", "CharacterID": {"$asset": "CH_A"}}})"},
    {"downloadable/wayrider_info/CH_A.asset.json", R"({"type": "CharacterID"})"},
    {"downloadable/wrhero-a/WayriderGraph.template.json", R"({"name": "WayriderGraph"})"},
    {"downloadable/wrhero-a/ArenaPrefab.template.json", R"({"name": "ArenaPrefab"})"},
    {"downloadable/wrhero-a/PortraitPrefab.template.json", R"({"name": "PortraitPrefab"})"},
    {"downloadable/wrhero-a/AuraPrefab.template.json", R"({"name": "AuraPrefab"})"},
    {"downloadable/wrhero-a/WRUIObjectLocal.template.json", R"({"name": "WRUIObjectLocal"})"},
    {"downloadable/wrhero-a/WRUIObjectRemote.template.json",
     R"({"name": "WRUIObjectRemote", "components": [{"type": "Image", "fields": {"sprite": {"$asset": "Glow"}}}]})"},
    {"downloadable/wrhero-a/.bundle.json", R"({"dependencies": ["art"]})"},
    {"downloadable/art/Glow.sprite.json", R"({"rect": [0, 0, 4, 4]})"},
    {"downloadable/skus/CardItem.asset.json", R"({"type": "SkuSpecification"})"},
    {"battles/m.jsonl",
     "{\"ID\":\"CreatePlayer\",\"PlayerLivingID\":1,\"WayriderID\":\"hero-a\"}\n"
     "{\"ID\":\"CardInfo\",\"LivingID\":101,\"Definition\":\"spark\"}\n"
     "\n"
     "{\"$final\":{\"Objects\":[{\"Kind\":\"ClientPlayer\",\"Definition\":\"hero-a\"},"
     "{\"Kind\":\"ClientCard\",\"Definition\":\"Spark\"},{\"Kind\":\"ClientCard\",\"Definition\":\"\"}]}}\n"},
    {"gateway/meta.json", R"({
  "sections": [{"name": "Featured", "skus": [[
    {"id": "offer-card", "skuData": {"SkuId": "s1", "UiAsset": "CardItem", "MetaData": {"Type": "SingleCardMetaData", "Id": "c-1"}}},
    {"id": "offer-hero", "skuData": {"SkuId": "s2", "MetaData": {"Type": "WayriderMetaData", "Id": "hero-a"}}}]]}],
  "forge": {"ForgeOptions": [{"Sku": {"MetaData": {"Rarities": ["Epic"]}}}]},
  "lockers": [{"type": "CardPack", "sku": {"MetaData": {"cardVariations": [{"cardId": "spark"}]}}}],
  "events": {"activeEvents": [{"eventData": {"availableWayriderIds": ["hero-a"], "bannedWayriderIds": []}}]},
  "leagues": [{"name": "league-bronze"}, {"name": "league-silver"}],
  "chests": {"leagueName": "league-bronze"}
})"},
    {"gateway/decks.json",
     R"({"decks": [{"wayriderId": "hero-a", "land": {"cardId": "spark"}, "cards": [{"cardId": "c-1", "count": 2}]}],
  "recipes": [{"cardId": "Spark", "costs": []}]})"},
};

// Writes each entry as a file beneath a new folder and returns that folder, which the caller
// removes. The keys must be relative paths, since an absolute one would replace the root when
// joined to it.
fs::path WriteRefFixture(const std::map<std::string, std::string>& files) {
  const fs::path root = Corvane::Test::MakeUniqueTempFolder("corvane-references");
  for (const auto& [name, text] : files) {
    fs::create_directories((root / name).parent_path());
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the checker reads it. Binary mode keeps each newline a single byte on every
    // platform.
    std::ofstream(root / name, std::ios::binary) << text;
  }
  return root;
}

TEST(ContentReferencesTest, AFolderWhoseNamesAllResolvePasses) {
  // Card ids appear in three forms in gateway/decks.json: "spark" is the card's ID, "Spark" the
  // card file's name up to the first dot, and "c-1" comes from a template's file name. The empty
  // "Definition" in battles/m.jsonl must pass without a line too.
  const fs::path root = WriteRefFixture(kRefFixture);
  EXPECT_THAT(packer::CheckReferences(root), testing::IsEmpty());
  fs::remove_all(root);
}

// One broken reference of each kind fails with one line naming the file, the
// field and the name no file holds.
TEST(ContentReferencesTest, EachBrokenReferenceIsOneLineNamingFileFieldAndId) {
  struct Case {
    const char* file;
    const char* from;  // replaced in the file by `to`; a null `to` removes the file
    const char* to;
    const char* line;
  };
  const Case cases[] = {
      {"cards/Spark.card.json", "\"Common\"", "\"Shiny\"",
       R"(cards/Spark.card.json: "Rarity" names no rarity 'Shiny')"},
      {"cards/Spark.card.json", "\"Kelmar\"", "\"Nowhere\"",
       R"(cards/Spark.card.json: "SetID" names no card set 'Nowhere')"},
      {"cards/Spark.card.json", "\"Common\"", "\"Rare\"",
       R"(cards/Spark.card.json: "Rarity" names no rarity 'Rare' in set 'Kelmar' of Preferences/CardRarityPreferences.json)"},
      {"cards/Spark.card.json", "Spark_Play", "Spark_Gone",
       R"(cards/Spark.card.json: "Graphs" names no graph 'Spark_Gone')"},
      {"battles/m.jsonl", "\"Definition\":\"spark\"", "\"Definition\":\"ghost\"",
       R"(battles/m.jsonl:2: "Definition" names no card 'ghost')"},
      {"battles/m.jsonl", "\"WayriderID\":\"hero-a\"", "\"WayriderID\":\"hero-z\"",
       R"(battles/m.jsonl:1: "WayriderID" names no hero 'hero-z')"},
      {"battles/m.jsonl", "\"Definition\":\"Spark\"", "\"Definition\":\"Sparkle\"",
       R"(battles/m.jsonl:4: "Definition" names no card 'Sparkle')"},
      {"battles/m.jsonl", "\"ClientPlayer\",\"Definition\":\"hero-a\"",
       "\"ClientPlayer\",\"Definition\":\"hero-q\"",
       R"(battles/m.jsonl:4: "Definition" names no hero 'hero-q')"},
      {"downloadable/wayrider_info/hero-a.asset.json", "CH_A\"}", "CH_B\"}",
       R"(downloadable/wayrider_info/hero-a.asset.json: "fields/CharacterID" names no asset 'CH_B')"},
      {"downloadable/wrhero-a/WRUIObjectRemote.template.json", "Glow", "Shine",
       R"(downloadable/wrhero-a/WRUIObjectRemote.template.json: "components/0/fields/sprite" names no asset 'Shine')"},
      {"downloadable/wrhero-a/ArenaPrefab.template.json", "", nullptr,
       R"(downloadable/wayrider_info/hero-a.asset.json: "WayriderId" names no template 'ArenaPrefab' in the hero's bundle downloadable/wrhero-a)"},
      {"gateway/meta.json", "\"Id\": \"c-1\"", "\"Id\": \"c-9\"",
       R"(gateway/meta.json: "sections/0/skus/0/0/skuData/MetaData/Id" names no card 'c-9')"},
      {"gateway/meta.json", "\"Id\": \"hero-a\"", "\"Id\": \"hero-b\"",
       R"(gateway/meta.json: "sections/0/skus/0/1/skuData/MetaData/Id" names no hero 'hero-b')"},
      {"gateway/meta.json", "\"CardItem\"", "\"PackItem\"",
       R"(gateway/meta.json: "sections/0/skus/0/0/skuData/UiAsset" names no item display in downloadable/skus 'PackItem')"},
      {"gateway/meta.json", "{\"cardId\": \"spark\"}", "{\"cardId\": \"spork\"}",
       R"(gateway/meta.json: "lockers/0/sku/MetaData/cardVariations/0/cardId" names no card 'spork')"},
      {"gateway/meta.json", "\"Epic\"", "\"Glorious\"",
       R"(gateway/meta.json: "forge/ForgeOptions/0/Sku/MetaData/Rarities" names no rarity 'Glorious')"},
      {"gateway/meta.json", "[\"hero-a\"]", "[\"hero-c\"]",
       R"(gateway/meta.json: "events/activeEvents/0/eventData/availableWayriderIds" names no hero 'hero-c')"},
      {"gateway/meta.json", "\"leagueName\": \"league-bronze\"", "\"leagueName\": \"league-tin\"",
       R"(gateway/meta.json: "chests/leagueName" names no league 'league-tin')"},
      {"gateway/decks.json", "\"wayriderId\": \"hero-a\"", "\"wayriderId\": \"hero-d\"",
       R"(gateway/decks.json: "decks/0/wayriderId" names no hero 'hero-d')"},
      {"gateway/decks.json", "{\"cardId\": \"spark\"}", "{\"cardId\": \"moor\"}",
       R"(gateway/decks.json: "decks/0/land/cardId" names no card 'moor')"},
      {"gateway/decks.json", "\"c-1\"", "\"c-7\"",
       R"(gateway/decks.json: "decks/0/cards/0/cardId" names no card 'c-7')"},
      {"gateway/decks.json", "\"Spark\"", "\"Spork\"",
       R"(gateway/decks.json: "recipes/0/cardId" names no card 'Spork')"},
      {"gateway/decks.json", "{\"decks\"", "{{\"decks\"", "gateway/decks.json: not JSON"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // A fresh copy per case keeps one case's edit out of the next.
    std::map<std::string, std::string> files = kRefFixture;
    if (!c.to) {
      // The search text is not used here. With ArenaPrefab.template.json gone, the expected line
      // names the hero record that needs it, not the missing file.
      files.erase(c.file);
    } else {
      // A reference, so the replacement below changes the copy that is written out. at() throws
      // for a name the fixture lacks, where [] would add an empty file.
      std::string& text = files.at(c.file);
      const std::size_t at = text.find(c.from);
      // Stops when the fixture's wording no longer matches the table; replace at npos would throw
      // without saying which text was missing.
      ASSERT_NE(at, std::string::npos) << c.from;
      text.replace(at, std::string(c.from).size(), c.to);
    }
    const fs::path root = WriteRefFixture(files);
    const std::vector<std::string> problems = packer::CheckReferences(root);
    // One mistake must not bring follow-on lines: the unknown set 'Nowhere' is reported for
    // "SetID" alone, with no second line about a rarity icon in that set. Stopping here also
    // protects problems[0] below, which an empty result does not have.
    ASSERT_EQ(problems.size(), 1u) << testing::PrintToString(problems);
    // Compares only the beginning, which leaves room for further detail after a text such as "not
    // JSON".
    EXPECT_THAT(problems[0], testing::StartsWith(c.line));
    fs::remove_all(root);
  }
}

// The repository's own content: every name it gives resolves (the build
// runs the same check and fails otherwise).
TEST(ContentReferencesTest, TheShippedContentResolves) {
  // An edit to a content file alone can make this fail; the printed lines then name the file and
  // field to look at.
  EXPECT_THAT(packer::CheckReferences(source_tree::Path("content")), testing::IsEmpty());
}

}  // namespace
