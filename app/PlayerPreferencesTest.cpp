/*
 * Checks that player settings are stored under keys prefixed with the environment, that they are
 * on disk right after each write, and that a logout empties the store. The prefix follows the
 * server preferences in force, which UseEnvironment changes in place. Those preferences and the
 * settings store are shared, engine-wide state, so the order of steps in a case matters. Cases
 * that need a live application load scene 0 and run frames until the loading screen has finished.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string_view>

#include "app/AppTestSupport.h"
#include "app/EnvHelper.h"
#include "app/PlayerPreferences.h"
#include "Scripts/User/AuthAndLogin.h"
#include "engine/PlayerPrefs.h"
#include "net/ServerPreferences.h"

namespace Corvane::Test {
namespace {

// Retunes the server preferences in force (the registry's copy once the
// application lives).
void UseEnvironment(Tolvar::Environment env) { ServerPreferences::Current()->Env = env; }

class PlayerSettings : public ::testing::Test {
 protected:
  // Boots the engine without loading a scene; a case that needs the application loads scene 0
  // itself.
  PlayerSettings() { h.Boot({"Startup", "LoadScreen", "HUD"}); }

  // Opens a copy of the store file as it is on disk now, in a fresh folder:
  // what the next run of the application would read.
  void ReopenFromDisk() {
    // Held in a local because each call of dataDirCopy names a new folder: a second call would
    // give a path that was not created.
    const auto fresh = dataDirCopy();
    std::filesystem::create_directories(fresh);
    // Copied before the store is opened anew and without a save, so a value that is still only in
    // memory is absent from the copy.
    std::filesystem::copy_file(engine::PlayerPrefs::filePath(), fresh / engine::PlayerPrefs::kFileName,
                               std::filesystem::copy_options::overwrite_existing);
    engine::PlayerPrefs::Open(fresh);
  }
  // Names a sibling of the data folder, fresh1 on the first call and fresh2 on the second, so
  // repeated reopens in a case do not share a folder.
  std::filesystem::path dataDirCopy() {
    return h.dataDir.parent_path() / ("fresh" + std::to_string(++_copies));
  }

  AppHarness h;
  int _copies = 0;
};

// Writes by plain name and reads the raw store by prefixed name to pin the key format; a name with
// spaces is kept as it is after the prefix.
TEST_F(PlayerSettings, KeysCarryTheEnvironmentAndEveryWriteIsOnDiskAtOnce) {
  UseEnvironment(Tolvar::Environment::prod);
  PlayerPreferences::SetString("DeckId", "abc");
  PlayerPreferences::SetInt("last chat seen", 42);
  PlayerPreferences::SetFloat("volume", 0.5f);
  EXPECT_EQ(engine::PlayerPrefs::GetString("prod_DeckId"), "abc");
  EXPECT_EQ(PlayerPreferences::StoredKey("last chat seen"), "prod_last chat seen");

  ReopenFromDisk();
  EXPECT_EQ(engine::PlayerPrefs::GetString("prod_DeckId"), "abc");
  // The environment is still prod here: reopening replaces the settings store, not the server
  // preferences, so the plain names resolve to the same keys.
  EXPECT_EQ(PlayerPreferences::GetString("DeckId", "none"), "abc");
  EXPECT_EQ(PlayerPreferences::GetInt("last chat seen", 0), 42);
  EXPECT_FLOAT_EQ(PlayerPreferences::GetFloat("volume", 1.0f), 0.5f);
  EXPECT_EQ(PlayerPreferences::GetInt("missing", 17), 17) << "the default, not 0";
  EXPECT_EQ(PlayerPreferences::GetString("missing", "dflt"), "dflt");
}

// The same plain name stands for staging_DeckId and then vq_prod_DeckId, so the second write
// cannot touch the first value.
TEST_F(PlayerSettings, SwitchingTheEnvironmentHidesTheOtherEnvironmentsKeys) {
  UseEnvironment(Tolvar::Environment::staging);
  PlayerPreferences::SetString("DeckId", "s1");
  EXPECT_TRUE(PlayerPreferences::HasKey("DeckId"));
  UseEnvironment(Tolvar::Environment::vq_prod);
  EXPECT_FALSE(PlayerPreferences::HasKey("DeckId"));
  PlayerPreferences::SetString("DeckId", "v1");
  EXPECT_EQ(PlayerPreferences::GetString("DeckId", ""), "v1");
  UseEnvironment(Tolvar::Environment::staging);
  EXPECT_EQ(PlayerPreferences::GetString("DeckId", ""), "s1") << "left untouched";
  EXPECT_EQ(engine::PlayerPrefs::GetString("vq_prod_DeckId"), "v1");
}

TEST_F(PlayerSettings, LogoutClearsEveryKeySavesAndRestarts) {
  engine::SceneManager::LoadScene(0);
  ASSERT_TRUE(h.RunUntil([&] { return h.App() && h.App()->LoadingScreenFinished; }));
  // Kept so that the last wait can tell the restarted application from this one, whose loading
  // screen has already finished and would end the wait at once.
  const auto old = h.App();
  UseEnvironment(Tolvar::Environment::prod);
  PlayerPreferences::SetString("DeckId", "abc");
  engine::PlayerPrefs::SetString("volume_unprefixed", "1");  // not saved on its own
  AuthAndLogin::Logout();
  // No frame runs between the logout and this copy, so the clearing has to be on disk by the time
  // Logout returns.
  ReopenFromDisk();
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("prod_DeckId"));
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("volume_unprefixed"));
  ASSERT_TRUE(h.RunUntil([&] { return h.App() && !(h.App() == old) && h.App()->LoadingScreenFinished; }));
}

TEST_F(PlayerSettings, TheEnvironmentIsTheRegistrysServerPreferencesWithItsOverride) {
  // Written before the scene loads, because overrides are applied when the registry makes its
  // runtime copies.
  h.WriteOverride("ServerPreferences", R"({"Env": "vq"})");
  engine::SceneManager::LoadScene(0);
  ASSERT_TRUE(h.RunUntil([&] { return h.App() && h.App()->LoadingScreenFinished; }));
  const engine::Ref<ServerPreferences> inRegistry = h.App()->Preferences->GetPreference<ServerPreferences>();
  ASSERT_TRUE(inRegistry);
  EXPECT_EQ(inRegistry->name(), "RuntimeServerPreferences");
  // The same object, not an equal copy; this is why the later write to Env through inRegistry
  // changes the prefix of the settings.
  EXPECT_TRUE(ServerPreferences::Current() == inRegistry);
  EXPECT_EQ(inRegistry->Env, Tolvar::Environment::vq);
  EXPECT_EQ(PlayerPreferences::StoredKey("DeckId"), "vq_DeckId");
  EXPECT_TRUE(Tolvar::EnvHelper::IsProductionOrStaging());
  PlayerPreferences::SetString("DeckId", "abc");
  EXPECT_EQ(engine::PlayerPrefs::GetString("vq_DeckId"), "abc");
  // A change of the asset in force switches the keys at once.
  inRegistry->Env = Tolvar::Environment::dev;
  EXPECT_FALSE(PlayerPreferences::HasKey("DeckId"));
  EXPECT_FALSE(Tolvar::EnvHelper::IsProductionOrStaging());
}

// A hyphen in the text stands for the underscore of the enumerator, and a number is accepted only
// if an environment has it: 22 gives vq, 99 throws. Names are case-sensitive. The sv literals
// carry their length, so the bytes after a NUL reach ValueOf instead of ending the text.
TEST(EnvHelper, ValueOfReadsNamesWithHyphensAndNumbers) {
  EXPECT_EQ(Tolvar::EnvHelper::ValueOf("vq-prod"), Tolvar::Environment::vq_prod);
  EXPECT_EQ(Tolvar::EnvHelper::ValueOf("prod"), Tolvar::Environment::prod);
  EXPECT_EQ(Tolvar::EnvHelper::ValueOf("22"), Tolvar::Environment::vq);
  using namespace std::string_view_literals;
  // A text with a NUL is no environment, whatever stands before it.
  for (std::string_view bad : {"Prod"sv, "nowhere"sv, ""sv, "99"sv, "-"sv, "prod\0junk"sv, "prod\0"sv,
                               "\0prod"sv, "7\0"sv}) {
    SCOPED_TRACE(std::string(bad));
    EXPECT_THROW(Tolvar::EnvHelper::ValueOf(bad), std::invalid_argument);
  }
}

// vq_prod does not count although vq and vq_prod_gapp do, so the answer cannot be derived from the
// name.
TEST(EnvHelper, ProductionOrStagingCoversFourEnvironments) {
  for (auto [env, expected] : std::vector<std::pair<Tolvar::Environment, bool>>{
           {Tolvar::Environment::staging, true}, {Tolvar::Environment::prod, true}, {Tolvar::Environment::vq, true},
           {Tolvar::Environment::vq_prod_gapp, true}, {Tolvar::Environment::vq_prod, false},
           {Tolvar::Environment::local, false}}) {
    UseEnvironment(env);
    EXPECT_EQ(Tolvar::EnvHelper::IsProductionOrStaging(), expected) << Tolvar::EnvironmentName(env);
  }
  // The loop leaves the environment at local in shared state; the reset keeps that from reaching
  // later tests.
  ServerPreferences::ResetForTesting();
}

}  // namespace
}  // namespace Corvane::Test
