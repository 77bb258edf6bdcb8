/*
 * Tests that the application of a lone battle serves heroes straight from content folders. One
 * test runs on the source tree's own content and expects every hero to be found without a word on
 * the error stream. The other copies a small content folder to the temporary directory, spoils one
 * hero in it and expects one line of error and one missing hero. Both reach the hero container by
 * type, as code outside the application would.
 */
#include "client/BattleRunApplication.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/StageTestSupport.h"
#include "app/WayriderContainer.h"
#include "client/CorvaneApp.h"
#include "common/DynamicRef.h"
#include "common/Wayrider.h"
#include "engine/GameObject.h"
#include "tools/source-tree/SourceTree.h"

namespace Corvane {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// The hero ids of a content folder's hero infos.
std::vector<std::string> ContentHeroes(const fs::path& content) {
  // The id is the file name up to its first dot, so "abc.kind.json" gives "abc"; names starting
  // with "CH_" are not taken as heroes. Sorting makes ids[0] and ids[1] the same heroes on every
  // run.
  std::vector<std::string> ids;
  for (const auto& item : fs::directory_iterator(content / "downloadable" / "wayrider_info")) {
    const std::string name = item.path().filename().string();
    if (!name.starts_with("CH_")) ids.push_back(name.substr(0, name.find('.')));
  }
  std::sort(ids.begin(), ids.end());
  return ids;
}

// Every hero of the content is found through the application's hero
// container with its template and its info, as the road's battles find them;
// nothing is said.
TEST(BattleRunApplicationTest, TheBattleFindsEveryHeroOfTheContentThroughTheHeroContainer) {
  ::Corvane::Test::Stage stage;
  const fs::path content = source_tree::Path("content");
  std::ostringstream err;
  BattleRunApplication application(content.string(), err);
  stage.Frames(2);
  EXPECT_EQ(err.str(), "");
  ASSERT_TRUE(application.App());
  const engine::Ref<WayriderContainer> heroes = DynamicRef<>::FindByType<WayriderContainer>();
  ASSERT_TRUE(heroes);
  const std::vector<std::string> ids = ContentHeroes(content);
  // Without a lower bound an empty list would skip the loop and let the test pass with nothing
  // checked.
  ASSERT_GE(ids.size(), 5u);
  for (const std::string& id : ids) {
    SCOPED_TRACE(id);
    EXPECT_TRUE(heroes->OpenWayrider(id));
    const engine::Ref<WayriderInfo> info = heroes->OpenWayriderInfo(id);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->WayriderId, id);
  }
  EXPECT_FALSE(heroes->OpenWayrider("no-such-hero")) << "a hero the content lacks is none, not a throw";
}

// A hero folder that does not read is one line naming its bundle; the other
// heroes are still found.
TEST(BattleRunApplicationTest, AHeroFolderThatDoesNotReadIsOneLineAndTheOthersStay) {
  ::Corvane::Test::Stage stage;
  const fs::path source = source_tree::Path("content");
  const fs::path content = fs::path(::testing::TempDir()) / "battle-run-content";
  // The temporary folder can still hold the copy of an earlier run, whose files would mix with
  // this one's.
  fs::remove_all(content);
  fs::create_directories(content / "downloadable");
  // These shared bundles are read by the constructor as well; leaving one out would add a line of
  // its own to err and break the count of one below.
  for (const char* folder : {"wayrider_info", "wayrider_ui_sprites", "cardinspect"})
    fs::copy(source / "downloadable" / folder, content / "downloadable" / folder,
             fs::copy_options::recursive);
  fs::copy(source / "Preferences", content / "Preferences", fs::copy_options::recursive);
  const std::vector<std::string> ids = ContentHeroes(source);
  ASSERT_GE(ids.size(), 2u);
  for (const std::string& id : {ids[0], ids[1]})
    fs::copy(source / "downloadable" / ("wr" + id), content / "downloadable" / ("wr" + id),
             fs::copy_options::recursive);
  // Too big to be a content file.
  std::ofstream(content / "downloadable" / ("wr" + ids[0]) / "Huge.asset.json") << std::string(2 << 20, ' ');
  std::ostringstream err;
  BattleRunApplication application(content.string(), err);
  const std::string said = err.str();
  // The spoiled file is 2 << 20 = 2097152 bytes against a limit of 1 << 20 = 1048576 for one
  // bundle file. One file over the limit rejects the whole folder, so the hero is lost but the
  // reader writes a single line.
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_THAT(said, HasSubstr("the heroes of bundle wr" + ids[0] + " show without their views"));
  const engine::Ref<WayriderContainer> heroes = DynamicRef<>::FindByType<WayriderContainer>();
  ASSERT_TRUE(heroes);
  EXPECT_FALSE(heroes->OpenWayrider(ids[0]));
  EXPECT_TRUE(heroes->OpenWayrider(ids[1]));
}

}  // namespace
}  // namespace Corvane
