// The desktop store's ticket text, the frame-rate counter and the safe-area
// helpers.
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/StageTestSupport.h"
#include "common/TempFolderTestSupport.h"
#include "device/DeviceInfo.h"
#include "device/SafeAreaHelpers.h"
#include "device/Steamy.h"
#include "device/TolvarFPS.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/SystemInfo.h"
#include "engine/Transform.h"
#include "engine/ui/TextGraphic.h"
#include "platform/signin/ScriptedSignIn.h"

namespace Corvane {
namespace {

TEST(SteamyTest, TicketsEncodeAsLowerCaseHexHighNibbleFirst) {
  struct Case {
    std::vector<uint8_t> bytes;
    std::string text;
  };
  // Each byte gives two digits. The bytes 0f f0 must read "0ff0": swapped nibbles would give
  // "f00f", and a dropped leading zero would shorten the text.
  const std::vector<Case> cases = {
      {{}, ""},
      {{0x00}, "00"},
      {{0x0f, 0xf0}, "0ff0"},
      {{0xde, 0xad, 0xbe, 0xef, 0x01}, "deadbeef01"},
      {{0xff, 0x7a, 0x10}, "ff7a10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Steamy::EncodeTicket(c.bytes), c.text);
  }
}

TEST(SteamyTest, ATicketRequestFailsAtOnceWithoutStoreAuthAndIsHexWithIt) {
  Corvane::Test::Stage stage;
  // The scripted tickets are reached through a static accessor and shared by the whole process, so
  // they are reset before and after the test.
  platform::signin::ScriptedSignIn::DesktopStoreTickets().Reset();
  engine::Ref<Steamy> steamy = engine::GameObject::Create("Steam")->AddComponent<Steamy>();
  // Adding the component is enough to make it the instance the manager returns. The cast compares
  // both as the same interface pointer.
  EXPECT_EQ(Steamworks::SteamManager::Steamy(), static_cast<ISteamy*>(steamy.get()));
  EXPECT_FALSE(steamy->IsValid());

  // Both callbacks write to one list, so the checks below also show that neither ran twice and
  // that a request never got both answers.
  std::vector<std::string> answers;
  auto ok = [&answers](const std::string& t) { answers.push_back("ok " + t); };
  auto failed = [&answers](const SteamException& e) { answers.push_back(std::string("failed ") + e.what()); };
  steamy->GetAuthSessionTicket(ok, failed);
  // Checked with no frame in between: without store sign-in the failure is reported inside the
  // call itself.
  EXPECT_THAT(answers, ::testing::ElementsAre("failed Skipping Steam Auth"));

  steamy->UseSteamAuth = true;
  // The explicit length of 4 keeps the zero byte and the byte after it. Built from the literal
  // alone, the string would end after two bytes.
  platform::signin::ScriptedSignIn::DesktopStoreTickets().Script(
      {platform::signin::Outcome::Success, std::string("\x01\xab\x00\x10", 4), "", 2});
  steamy->GetAuthSessionTicket(ok, failed);
  stage.Frames(3);
  EXPECT_THAT(answers, ::testing::ElementsAre("failed Skipping Steam Auth", "ok 01ab0010"));
  platform::signin::ScriptedSignIn::DesktopStoreTickets().Reset();
}

TEST(TolvarFPSTest, TheRateMovesTowardsTheFrameRateByItsWeightAndIgnoresEmptyFrames) {
  struct Case {
    float fps, d, expected;
  };
  // The expected value is fps + (1/d - fps) * d / (d + 0.5). A frame of 0.5 s has rate 2 and
  // weight 0.5, so 60 falls to 31. A frame of 1/30 s has weight 0.0625, so 60 falls only to
  // 58.125. A zero or negative time has no usable rate and leaves the value as it was.
  const std::vector<Case> cases = {
      {60.0f, 0.5f, 60.0f + (2.0f - 60.0f) * 0.5f},  // weight 0.5 / 1.0
      {60.0f, 1.0f / 30.0f, 60.0f + (30.0f - 60.0f) * (1.0f / 30.0f) / (1.0f / 30.0f + 0.5f)},
      {60.0f, 1.0f / 60.0f, 60.0f},  // already there
      {42.0f, 0.0f, 42.0f},          // no time: unchanged
      {42.0f, -0.1f, 42.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fps << " after " << c.d);
    EXPECT_FLOAT_EQ(Tolvar::TolvarFPS::Smooth(c.fps, c.d), c.expected);
  }
  using Digits = std::array<int32_t, 3>;
  // Digits come as hundreds, tens and ones. The fraction is cut, not rounded (9.99 shows 009), a
  // rate above 999 keeps its last three digits (1234 shows 234), and NaN shows zeros.
  EXPECT_EQ(Tolvar::TolvarFPS::Digits(60.0f), (Digits{0, 6, 0}));
  EXPECT_EQ(Tolvar::TolvarFPS::Digits(123.9f), (Digits{1, 2, 3}));
  EXPECT_EQ(Tolvar::TolvarFPS::Digits(9.99f), (Digits{0, 0, 9}));
  EXPECT_EQ(Tolvar::TolvarFPS::Digits(1234.0f), (Digits{2, 3, 4}));
  EXPECT_EQ(Tolvar::TolvarFPS::Digits(std::nanf("")), (Digits{0, 0, 0}));
}

TEST(TolvarFPSTest, TheDigitTextsFollowTheFramesAndKeepTheirValueOnAnEmptyFrame) {
  Corvane::Test::Stage stage;
  engine::Ref<engine::GameObject> root = engine::GameObject::Create("FPS");
  engine::Ref<Tolvar::TolvarFPS> fps = root->AddComponent<Tolvar::TolvarFPS>();
  std::array<engine::Ref<engine::TextGraphic>, 3> texts;
  for (int i = 0; i < 3; ++i) {
    engine::Ref<engine::GameObject> child = engine::GameObject::Create("Digit" + std::to_string(i));
    // Each text sits on its own child object, and the counter reaches it through the three fields
    // set below.
    child->transform().SetParent(&root->transform());
    texts[i] = child->AddComponent<engine::Text>();
  }
  fps->Hundreds = texts[0];
  fps->Tens = texts[1];
  fps->Ones = texts[2];
  stage.Frames(400, 0.01f);  // converges on 100 frames a second
  // At 0.01 s a frame the weight is 0.01 / 0.51, about 0.02, so 400 frames leave about 0.04
  // percent of the starting distance. The rate ends just under 100, and cutting the fraction shows
  // 099.
  EXPECT_EQ(texts[0]->text() + texts[1]->text() + texts[2]->text(), "099");
  const float before = fps->Fps;
  stage.Frame(0.0f);
  // An exact comparison is right here, since a frame without time must not touch the value at all.
  EXPECT_EQ(fps->Fps, before);
  EXPECT_EQ(texts[0]->text() + texts[1]->text() + texts[2]->text(), "099");
}

TEST(SafeAreaTest, ListedObjectsScaleWithTheSafeWidthAndTheSimulatedAreaIsTheInsideOfItsOffsets) {
  Corvane::Test::Stage stage;
  engine::Screen::SetResolution(1000, 500, true);
  engine::Ref<HarrowfenSafeArea> area = engine::GameObject::Create("Safe")->AddComponent<HarrowfenSafeArea>();
  engine::Ref<engine::GameObject> panel = engine::GameObject::Create("Panel");
  // The depth differs from the other two axes, so the checks can show that it is left alone.
  panel->transform().SetLocalScale({2.0f, 2.0f, 3.0f});
  area->ObjectsToScale = {&panel->transform()};
  area->ApplySafeArea({0.0f, 0.0f, 1000.0f, 500.0f});
  // The full width gives a factor of 1, which replaces the panel's own 2 instead of multiplying
  // it.
  EXPECT_EQ(panel->transform().localScale(), (engine::Vector3{1.0f, 1.0f, 3.0f}));
  area->ApplySafeArea({50.0f, 0.0f, 900.0f, 500.0f});
  // The factor is the safe width over the screen width: 900 / 1000 = 0.9.
  EXPECT_EQ(panel->transform().localScale(), (engine::Vector3{0.9f, 0.9f, 3.0f}));

  // The result is in fractions of the screen: x = 100 / 1000, y = 50 / 500, width = (1000 - 100 -
  // 200) / 1000 = 0.7 and height = (500 - 50 - 25) / 500 = 0.85.
  const engine::Rect inside =
      SafeAreaSimulationController::AreaInsideOffsets({100, 50}, {200, 25}, 1000, 500);
  EXPECT_FLOAT_EQ(inside.x, 0.1f);
  EXPECT_FLOAT_EQ(inside.y, 0.1f);
  EXPECT_FLOAT_EQ(inside.width, 0.7f);
  EXPECT_FLOAT_EQ(inside.height, 0.85f);
  // The way back to pixels multiplies by the same screen size, so 0.85 of 500 gives 425.
  const engine::Rect px = SafeAreaSimulationController::GetSafeAreaInPixels(inside, 1000, 500);
  EXPECT_FLOAT_EQ(px.x, 100.0f);
  EXPECT_FLOAT_EQ(px.width, 700.0f);
  EXPECT_FLOAT_EQ(px.height, 425.0f);
}

TEST(iPadShopScalerTest, OnlyAnIPadScalesTheShopDown) {
  for (auto [model, scale] : std::vector<std::pair<std::string, float>>{
           {"iPad13,4", 0.75f}, {"iPhone14,2", 1.0f}, {"Pixel 7", 1.0f}}) {
    SCOPED_TRACE(model);
    Corvane::Test::Stage stage;
    // The model is set before the component exists, so it is already known when the first frame
    // runs.
    engine::SystemInfo::SetDeviceModel(model);
    engine::Ref<iPadShopScaler> scaler = engine::GameObject::Create("Shop")->AddComponent<iPadShopScaler>();
    stage.Frame();
    EXPECT_EQ(scaler->transform().localScale(), (engine::Vector3{scale, scale, scale}));
  }
  // The model is static and outlives each stage, so it is reset for the tests that follow.
  engine::SystemInfo::SetDeviceModel("");
}

TEST(DeviceInfoTest, TheDeviceIdIsTheMachineIdsFirstLineWhenItIsOneWordOfLettersAndDigits) {
  const std::filesystem::path folder = Corvane::Test::MakeUniqueTempFolder("device-id");
  // The path is a static variable of the class; it is put back at the end so that other tests read
  // the usual file.
  const std::string saved = DeviceInfo::MachineIdPath;
  struct Case {
    std::optional<std::string> content;  // none: no file
    std::optional<std::string> id;
  };
  // The limit is 128 characters without the line end. An id of 129 is refused, not shortened, and
  // so is a file with no line end within the limit.
  const std::vector<Case> cases = {
      {"4f1c2a9be07d4c3f9a5e1b2c3d4e5f60\n", "4f1c2a9be07d4c3f9a5e1b2c3d4e5f60"},
      {"abc", "abc"},
      {std::nullopt, std::nullopt},
      {"", std::nullopt},
      {"\n", std::nullopt},
      {"has space\n", std::nullopt},
      {"id\xff\xfe\n", std::nullopt},
      {std::string(129, 'a'), std::nullopt},
      {std::string(128, 'a') + "\n", std::string(128, 'a')},
      {std::string(100000, 'b'), std::nullopt},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    // Each row has a file name of its own, so the row without a file cannot find one left by an
    // earlier row.
    DeviceInfo::MachineIdPath = (folder / ("machine-id-" + std::to_string(i))).string();
    // The temporary stream closes at the end of the statement, so the content is written out
    // before DeviceID reads it.
    if (cases[i].content) std::ofstream(DeviceInfo::MachineIdPath, std::ios::binary) << *cases[i].content;
    EXPECT_EQ(DeviceInfo::DeviceID(), cases[i].id);
  }
  DeviceInfo::MachineIdPath = saved;
  std::filesystem::remove_all(folder);
  (void)DeviceInfo::IsOnline();  // answers without failing whatever the machine's network
}

}  // namespace
}  // namespace Corvane
