/*
 * Checks the settings report end to end: volumes are saved as preferences, read back, posted
 * through the game's web manager to a local test server, and compared with the JSON that arrived.
 * The fixture supplies the server and a configuration holding only the one path this report needs.
 */
#include "client/GameServices.h"
#include "telemetry/BiApiService.h"

#include <gtest/gtest.h>
#include <boost/json/parse.hpp>

#include "engine/PlayerPrefs.h"
#include "net/GatewayTestSupport.h"
#include "net/MirelleWebManager.h"
#include "net/webmanager/WebCall.h"
#include "telemetry/SettingsUpdatedRequest.h"

namespace Corvane {
namespace {

class BiReports : public Test::ManagerTest {
 protected:
  void SetUp() override {
    ManagerTest::SetUp();
    // Values left by an earlier test would break the checks for the default of 100.
    engine::PlayerPrefs::DeleteAll();
    StartManager(
        R"({"Version":"v1","Timeout":5000,"MaxRetries":1,"Paths":{"bi_send_settings_update_v2.0":")" +
        server.Url("/bi/settings") + R"("}})");
  }
};

// Music gets 30 and effects 80, which differ from each other and from the default, so swapping
// those two keys fails the test.
TEST_F(BiReports, TheSettingsReportCarriesEachVolumeFromItsOwnKey) {
  const Net::BiOtherSettings untouched = Net::BiOtherSettings::GetSavedPrefs();
  EXPECT_EQ(untouched.MasterVol, 100);
  EXPECT_EQ(untouched.CrowdVol, 100);
  engine::PlayerPrefs::SetInt("MusicVolume", 30);
  engine::PlayerPrefs::SetInt("SFXVolume", 80);

  Net::SettingsUpdatedRequest request;
  request.OsName = "LinuxPlayer";
  request.GraphicsSetting = "HighQuality";
  request.Fullscreen = true;
  request.OtherSettings = Net::BiOtherSettings::GetSavedPrefs();
  RunCall(Services().BiApiService->ReportSettingsUpdated(request));
  const auto posts = server.RequestsTo("/bi/settings");
  // An assertion rather than an expectation, because posts[0] is read next and must exist.
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].method, "POST");
  const auto body = boost::json::parse(posts[0].body).as_object();
  EXPECT_EQ(body.at("osName"), "LinuxPlayer");
  EXPECT_EQ(body.at("graphicsSetting"), "HighQuality");
  EXPECT_EQ(body.at("fullscreen"), true);
  const auto& other = body.at("otherSettings").as_object();
  EXPECT_EQ(other.at("master"), 100);
  EXPECT_EQ(other.at("music"), 30);
  EXPECT_EQ(other.at("sfx"), 80);
  EXPECT_EQ(other.at("vo"), 100);
  EXPECT_EQ(other.at("crowd"), 100);
  // Only the key's presence is checked, as this test does not set the background audio preference.
  EXPECT_TRUE(other.contains("audioMinimized"));
}

}  // namespace
}  // namespace Corvane
