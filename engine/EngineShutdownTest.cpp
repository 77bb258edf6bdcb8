#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/Behaviour.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/TypeRegistration.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Writes a setting while the application quits, without saving it itself.
class QuitWriter : public Behaviour {
 public:
  void OnApplicationQuit() override { PlayerPrefs::SetString("lastExit", "clean"); }
  void OnDestroy() override { PlayerPrefs::SetInt("destroyed", 1); }
};

}  // namespace
}  // namespace engine

ENGINE_TYPE(engine::QuitWriter, engine::Behaviour);

namespace engine {
namespace {

TEST(EngineShutdown, SettingsWrittenWhileQuittingReachTheDisk) {
  std::string tmpl = (fs::temp_directory_path() / "shutdown-XXXXXX").string();
  ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
  {
    Engine engine(EngineConfig{std::make_shared<VirtualClock>(), tmpl, {}, -1, {}});
    GameObject::Create("writer")->AddComponent<QuitWriter>();
    engine.StepFrame(1.0f / 60);
  }
  // The process may end right here: what is on disk is all that survives.
  std::ifstream in(fs::path(tmpl) / PlayerPrefs::kFileName);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("\"lastExit\""), std::string::npos) << text;
  EXPECT_NE(text.find("\"destroyed\""), std::string::npos) << text;
  PlayerPrefs::Open({});
  fs::remove_all(tmpl);
}

// Reads a whole file ("" when absent).
std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(EngineShutdown, SavesOnlyChangesAndAnswersWhetherTheSaveWorked) {
  std::string tmpl = (fs::temp_directory_path() / "shutdown-XXXXXX").string();
  ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
  const fs::path file = fs::path(tmpl) / PlayerPrefs::kFileName;
  const std::string unreadable = R"({"version":1,"values":{"k":{"int":"text"}})";
  {
    // Nothing changed: the file is left as it is, even one that cannot be read.
    std::ofstream(file, std::ios::binary) << unreadable;
    Engine engine(EngineConfig{std::make_shared<VirtualClock>(), tmpl, {}, -1, {}});
    EXPECT_FALSE(PlayerPrefs::HasKey("k"));
    engine.StepFrame(1.0f / 60);
    EXPECT_TRUE(engine.Shutdown());
    EXPECT_EQ(ReadAll(file), unreadable);
  }
  {
    // A change whose save fails (the data folder became a plain file).
    Engine engine(EngineConfig{std::make_shared<VirtualClock>(), tmpl, {}, -1, {}});
    PlayerPrefs::SetInt("n", 1);
    fs::remove_all(tmpl);
    std::ofstream(tmpl) << "not a folder";
    EXPECT_FALSE(engine.Shutdown());
    EXPECT_FALSE(engine.Shutdown()) << "a later call answers the same";
  }
  PlayerPrefs::Open({});
  fs::remove_all(tmpl);
}

}  // namespace
}  // namespace engine
