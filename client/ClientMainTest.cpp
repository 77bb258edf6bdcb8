#include "client/ClientMain.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/ClientVersion.h"
#include "engine/Application.h"

namespace Corvane {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

class ClientMainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "client-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    root = tmpl;
    std::ofstream(root / "plain-file") << "x";
    fs::create_directories(root / "content");
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  fs::path root;
};

TEST_F(ClientMainTest, UnusableFoldersStopTheClientAtStartWithTheirName) {
  const struct {
    const char* what;
    fs::path dataDir;
    fs::path streamingAssets;
    std::string message;
  } cases[] = {
      {"data folder under a file", root / "plain-file" / "data", root / "content",
       "corvane-client: the data folder '" + (root / "plain-file" / "data").string() +
           "' cannot be used: it cannot be created"},
      {"data folder is a file", root / "plain-file", root / "content",
       "corvane-client: the data folder '" + (root / "plain-file").string() + "' cannot be used: "},
      {"no streaming assets", root / "data", root / "missing",
       "corvane-client: the streaming-assets folder '" + (root / "missing").string() + "' does not exist"},
      {"streaming assets is a file", root / "data", root / "plain-file",
       "corvane-client: the streaming-assets folder '" + (root / "plain-file").string() + "' does not exist"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::ostringstream out, err;
    const int status = ClientMain(
        {"--data-dir", c.dataDir.string(), "--streaming-assets", c.streamingAssets.string(), "--frames", "1"},
        out, err, "unused");
    EXPECT_EQ(status, 1);
    EXPECT_THAT(err.str(), HasSubstr(c.message));
    EXPECT_EQ(out.str(), "");
  }
  // The probe leaves nothing behind in a folder that passed.
  EXPECT_TRUE(fs::is_empty(root / "data"));
}

TEST_F(ClientMainTest, ACommandLineItDoesNotUnderstandGivesTheUsage) {
  std::ostringstream out, err;
  EXPECT_EQ(ClientMain({"--frames", "many"}, out, err, (root / "content").string()), 2);
  EXPECT_THAT(err.str(), HasSubstr("usage: corvane-client"));
  std::ostringstream helpOut, helpErr;
  EXPECT_EQ(ClientMain({"--help"}, helpOut, helpErr, (root / "content").string()), 0);
  EXPECT_THAT(helpOut.str(), HasSubstr("usage: corvane-client"));
}

// The road's battle needs someone to play it: without a seeded player in the
// build, --play asks for the written moves before anything starts.
TEST_F(ClientMainTest, TheRoadWithoutASeededPlayerOrInputIsRefused) {
  std::ostringstream out, err;
  EXPECT_EQ(
      ClientMain({"--play", "--data-dir", (root / "data").string()}, out, err, (root / "content").string()),
      2);
  EXPECT_THAT(err.str(),
              HasSubstr("--play: this build has no seeded player; give the battle's moves with --input"));
  EXPECT_FALSE(fs::exists(root / "data")) << "refused before the data folder is made";
}

// The road itself is a tool the client program links: a build without it
// refuses --play as early.
TEST_F(ClientMainTest, TheRoadIsRefusedByABuildWithoutIt) {
  std::ostringstream out, err;
  EXPECT_EQ(ClientMain({"--play", "--input", "m.input", "--data-dir", (root / "data").string()}, out, err,
                       (root / "content").string()),
            2);
  EXPECT_THAT(err.str(), HasSubstr("--play: this build has no road to play"));
  EXPECT_FALSE(fs::exists(root / "data")) << "refused before the data folder is made";
}

// The client gives the application the version its build was made with:
// the options menu shows it and a battle join sends it.
TEST_F(ClientMainTest, TheApplicationCarriesTheBuildsVersion) {
  EXPECT_THAT(ClientVersion(), ::testing::MatchesRegex("[0-9]+\\.[0-9]+\\.[0-9]+"));
  engine::Application::SetVersion("");
  std::ostringstream out, err;
  EXPECT_EQ(ClientMain({"--data-dir", (root / "plain-file" / "data").string()}, out, err,
                       (root / "content").string()),
            1);
  EXPECT_EQ(engine::Application::version(), ClientVersion());
  engine::Application::SetVersion("");
}

// --pictures needs a drawer in the build, and a folder it can write to;
// both are checked before the road starts.
TEST_F(ClientMainTest, PicturesNeedADrawerAndAFolder) {
  const std::string data = (root / "data").string();
  const std::string content = (root / "content").string();
  const PictureWriterFactory drawer = [](const std::string&, std::ostream&) { return PictureWriter(); };
  // The road is not reached: the folder is refused first.
  const RoadRunner unplayedRoad = [](engine::Engine&, const ClientOptions&, std::ostream&, std::ostream&,
                                     const BattlePlayerFactory&, const PictureWriterFactory&,
                                     const std::function<engine::Ref<CorvaneApp>()>&) { return 0; };
  {
    std::ostringstream out, err;
    EXPECT_EQ(ClientMain({"--play", "--input", "m.input", "--pictures", (root / "shots").string(),
                          "--data-dir", data},
                         out, err, content),
              2);
    EXPECT_THAT(err.str(), HasSubstr("--pictures: this build draws no pictures"));
  }
  {
    std::ostringstream out, err;
    const std::string onAFile = (root / "plain-file" / "shots").string();
    EXPECT_EQ(ClientMain({"--play", "--input", "m.input", "--pictures", onAFile, "--data-dir", data,
                          "--streaming-assets", content},
                         out, err, content, "", {}, drawer, unplayedRoad),
              1);
    EXPECT_THAT(err.str(), HasSubstr("the pictures folder '" + onAFile + "' cannot be made"));
  }
}

}  // namespace
}  // namespace Corvane
