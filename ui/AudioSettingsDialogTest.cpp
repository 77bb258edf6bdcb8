// The audio settings dialog: its groups from the store, the settings report
// when it closes changed, and closing with the match.
#include "ui/AudioSettingsDialog.h"

#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <boost/json/parse.hpp>

#include "audio/AudioTestSupport.h"
#include "battle/link/ClientStateBehaviour.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Template.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextGraphic.h"
#include "engine/ui/Toggle.h"
#include "tools/gateway/GatewayServer.h"
#include "ui/DialogStack.h"
#include "ui/ToggleBase.h"
#include "ui/VolumeController.h"

namespace Corvane::Test {
namespace {

using Audio = engine::AudioMiddleware;

// The started client whose gateway takes settings reports at "/bi/settings",
// with SFX stored at 40 and muted, and an audio settings template of five
// groups and the background toggle.
class AudioSettings : public ::testing::Test {
 protected:
  // The callback reaches into c itself, so c.h must be constructed before it runs.
  AudioSettings()
      : c([this] {
          // The fragment ends in a comma because it is spliced in front of further members of the
          // configuration.
          c.h.ServeGatewayConfig(
              "", R"("bi_send_settings_update_v2.0":")" + c.h.gateway->Url("/bi/settings") + R"(",)");
          c.h.gateway->Script("/bi/settings",
                              gateway::ScriptedReply::Json(R"({"success":true,"payload":{}})"));
          // Only SFX gets stored values; the other four groups show what the dialog does with
          // defaults.
          engine::PlayerPrefs::SetInt("SFXMute", 1);
          engine::PlayerPrefs::SetInt("SFXVolume", 40);
        }) {
    std::string groups, fields;
    // Each pass adds one child object with its slider, mute toggle and text, and one dialog field
    // that refers to it. For "sfx" the references are "sfx/Slider", "sfx/Mute" and "sfx/Text", and
    // the field is "sfx": {"$ref": "sfx"}. The trailing commas are valid because the Background
    // child and the backgroundAudio field follow.
    for (const char* group : {"master", "sfx", "music", "crowd", "vo"}) {
      groups += R"({"name": ")" + std::string(group) +
                R"(", "components": [{"type": "VolumeController", "fields": {
          "volumeSlider": {"$ref": ")" +
                group + R"(/Slider"}, "muteToggle": {"$ref": ")" + group + R"(/Mute"},
          "volumeText": {"$ref": ")" +
                group + R"(/Text"}}}],
        "children": [{"name": "Slider", "components": [{"type": "Slider", "fields": {"maxValue": 100}}]},
                     {"name": "Mute", "components": [{"type": "ToggleGameObject"}]},
                     {"name": "Text", "components": [{"type": "UiMeshText"}]}]},)";
      fields += "\"" + std::string(group) + R"(": {"$ref": ")" + group + R"("}, )";
    }
    std::string error;
    engine::Ref<engine::GameObject> root =
        engine::Template::Parse(R"({"components": [{"type": "AudioSettingsDialog", "fields": {)" + fields +
                                    R"("backgroundAudio": {"$ref": "Background"}}}],
            "children": [)" + groups +
                                    R"({"name": "Background", "components": [{"type": "Toggle"}]}]})",
                                "AudioSettings", &error);
    // A failed parse is reported here with its reason; dialogTemplate then stays empty and Open
    // cannot be called.
    EXPECT_TRUE(root) << error;
    if (root) dialogTemplate = root->GetComponent<AudioSettingsDialog>();
  }

  // Show returns before the dialog's start routine has finished, so this runs the client until
  // IsSetUp. Tests can then read the controls and change them against a recorded baseline.
  engine::Ref<AudioSettingsDialog> Open(engine::Ref<ClientStateBehaviour> state = {}) {
    engine::Ref<AudioSettingsDialog> shown = dialogTemplate->Show(true, std::move(state));
    EXPECT_TRUE(shown);
    EXPECT_TRUE(c.RunUntil([&] { return shown && shown->IsSetUp(); }));
    return shown;
  }
  bool IsOpen(const engine::Ref<AudioSettingsDialog>& shown) const {
    // Compares by identity, so another dialog on the stack does not count as this one.
    for (const auto& d : c.h.App()->DialogStack->Dialogs())
      if (d.get() == shown.get()) return true;
    return false;
  }
  // Counts over the whole life of the gateway, so a test with several closings must compare with a
  // running total.
  int Reports() const { return static_cast<int>(c.h.gateway->CountTo("/bi/settings")); }

  AudioClient c;
  engine::Ref<AudioSettingsDialog> dialogTemplate;
};

TEST_F(AudioSettings, OpeningShowsTheStoredGroupsAndClosingUnchangedSendsNoReport) {
  // Drops whatever was posted before the dialog opens, so the check below sees only what its setup
  // posts.
  Audio::ClearHistory();
  engine::Ref<AudioSettingsDialog> shown = Open();
  ASSERT_TRUE(shown);
  // Muting leaves the level alone: SFX is muted and still reads 40, not 0.
  EXPECT_EQ(shown->_sfx->_volumeText->text(), "40 / 100");
  EXPECT_TRUE(shown->_sfx->_muted());
  // Master has nothing stored by the fixture and comes up at full level, unmuted.
  EXPECT_EQ(shown->_master->_volumeText->text(), "100 / 100");
  EXPECT_FALSE(shown->_master->_muted());
  EXPECT_FALSE(shown->_backgroundAudio->gameObject().activeSelf()) << "the option is never shown";
  EXPECT_TRUE(AudioClient::Posted().empty()) << "setting up posts nothing";
  const Net::BiOtherSettings initial = shown->InitialSettings();
  EXPECT_EQ(initial.SfxVol, 40);
  EXPECT_EQ(initial.MasterVol, 100);

  shown->Dismiss();
  // Gives the dialog time to go and an unwanted report time to arrive before both are checked.
  c.Pass(0.5f);
  EXPECT_FALSE(IsOpen(shown));
  EXPECT_EQ(Reports(), 0);
}

TEST_F(AudioSettings, ClosingAfterAChangeSendsOneReportOfEveryGroupAndTheBackgroundSetting) {
  struct Case {
    const char* name;
    std::function<void(AudioSettingsDialog&)> change;
    // The SFX level and background setting expected in the report, then the audio events the
    // change itself must post.
    int sfx;
    bool background;
    std::vector<std::string> posted;
  };
  const std::vector<Case> cases = {
      {"the SFX slider moves",
       [](AudioSettingsDialog& d) {
         d._sfx->_volumeSlider->SetValueWithoutNotify(55);
         // The slider was moved without notifying, so this call is the one that applies the new
         // level. SFX starts muted, and moving it to 55 must also unmute it, hence the one event
         // expected below.
         d._sfx->ChangeVolume(55);
       },
       55,
       false,
       {"SFX_Unmute_Bus"}},
      {"the background toggle turns on",
       [](AudioSettingsDialog& d) { d._backgroundAudio->SetIsOn(true); },
       40,
       true,
       {}},
  };
  int expectedReports = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Both cases use the same client and store, so the starting values are put back; otherwise the
    // 55 of the first case could be the opening level of the second.
    engine::PlayerPrefs::SetInt("SFXMute", 1);
    engine::PlayerPrefs::SetInt("SFXVolume", 40);
    AudioPlayer::SetAudioInBackgroundPreference(false);
    engine::Ref<AudioSettingsDialog> shown = Open();
    ASSERT_TRUE(shown);
    // Cleared after opening, so only events caused by the change are compared.
    Audio::ClearHistory();
    k.change(*shown);
    EXPECT_EQ(AudioClient::Posted(), k.posted);
    EXPECT_EQ(AudioPlayer::AudioInBackgroundPreference(), k.background);
    shown->Dismiss();
    ++expectedReports;
    // The report travels to the gateway after the dialog is dismissed, so wait for it, then run on
    // a little so that a second one would be counted too.
    ASSERT_TRUE(c.RunUntil([&] { return Reports() >= expectedReports; }));
    c.Pass(0.2f);
    const auto posts = c.h.gateway->RequestsTo("/bi/settings");
    // The requests add up over the cases: one after the first, two after the second. The last is
    // the one this case caused.
    ASSERT_EQ(posts.size(), static_cast<std::size_t>(expectedReports)) << "one report per closing";
    const auto body = boost::json::parse(posts.back().body).as_object();
    // The whole object is compared, so a group reported under another's name fails. The first case
    // expects sfx 55 with audioMinimized false, the second sfx 40 with true. The mute state is not
    // part of it.
    EXPECT_EQ(body.at("otherSettings"), (boost::json::object{{"master", 100},
                                                             {"music", 100},
                                                             {"sfx", k.sfx},
                                                             {"vo", 100},
                                                             {"crowd", 100},
                                                             {"audioMinimized", k.background}}));
    // Only the presence of these two is checked, not their values.
    EXPECT_TRUE(body.contains("graphicsSetting"));
    EXPECT_TRUE(body.contains("fullscreen"));
  }
}

TEST_F(AudioSettings, TheDialogClosesWhenTheMatchEnds) {
  engine::Ref<ClientStateBehaviour> hub =
      engine::GameObject::Create("Hub")->AddComponent<ClientStateBehaviour>();
  // Measured rather than taken as zero, so handlers the hub may already have do not disturb the
  // counts.
  const std::size_t before = hub->GameEnded.size();
  engine::Ref<AudioSettingsDialog> shown = Open(hub);
  ASSERT_TRUE(shown);
  EXPECT_EQ(hub->GameEnded.size(), before + 1);
  // Raised by hand, with no battle running; the dialog's handler dismisses it.
  hub->GameEnded();
  c.Pass(0.2f);
  EXPECT_FALSE(IsOpen(shown));
  EXPECT_EQ(hub->GameEnded.size(), before) << "the subscription ends with the dialog";
  // Closing by the end of the match follows the same rule as closing by hand: nothing changed,
  // nothing reported.
  EXPECT_EQ(Reports(), 0);
}

}  // namespace
}  // namespace Corvane::Test
