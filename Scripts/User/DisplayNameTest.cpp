// Display names as players see and send them: the styling of every shown
// name, and the send button against the local gateway.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Scripts/User/AuthAndLogin.h"
#include "Scripts/User/CreateDisplayNameButton.h"
#include "Scripts/User/IsDeveloperSettings.h"
#include "Scripts/User/LoginTestSupport.h"
#include "app/CorvaneApp.h"
#include "app/Localization.h"
#include "app/MirelleInputFieldHandler.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TextColorGradient.h"
#include "engine/ui/TextGraphic.h"
#include "platform/json/Json.h"
#include "tools/gateway/GatewayServer.h"
#include "ui/Toaster.h"

namespace Corvane::Test {
namespace {

TEST(IsDeveloperSettingsTest, BlankNamesShowGuestAndTheDeveloperGradientWinsOverTheBetaOne) {
  LoginClient client;  // the built-in texts
  ASSERT_TRUE(client.Start());
  engine::Ref<IsDeveloperSettings> settings = engine::DataAsset::CreateInstance<IsDeveloperSettings>();
  settings->_developerGradient = engine::DataAsset::CreateInstance<engine::TextColorGradient>();
  settings->_betaUserGradient = engine::DataAsset::CreateInstance<engine::TextColorGradient>();
  struct Case {
    const char* name;
    std::string displayName;
    bool developer, beta;
    std::string shown;
    engine::Ref<engine::TextColorGradient> gradient;  // none: the gradient is off
  };
  const std::string guest = Localization::GetLocalizedString("guest");
  const std::vector<Case> cases = {
      {"plain", "Robin", false, false, "Robin", {}},
      {"three spaces", "   ", false, false, guest, {}},
      {"empty", "", false, true, guest, settings->_betaUserGradient},
      {"beta user", "Robin", false, true, "Robin", settings->_betaUserGradient},
      {"developer and beta user", "Robin", true, true, "Robin", settings->_developerGradient},
  };
  engine::Ref<engine::UiMeshText> text =
      engine::GameObject::Create("Name")->AddComponent<engine::UiMeshText>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const engine::Color red(1.0f, 0.0f, 0.0f, 1.0f);
    text->SetColor(red);
    settings->SetDisplayNameOnText(*text, c.displayName, c.developer, c.beta);
    EXPECT_EQ(text->text(), c.shown);
    EXPECT_EQ(text->enableVertexGradient(), static_cast<bool>(c.gradient));
    if (c.gradient) {
      EXPECT_EQ(text->colorGradientPreset().get(), c.gradient.get());
      EXPECT_EQ(text->color(), engine::Color(1.0f, 1.0f, 1.0f, 1.0f))
          << "the gradient alone colours the glyphs";
    } else {
      EXPECT_EQ(text->color(), red) << "the colour is kept";
    }
  }
}

TEST(CreateDisplayNameButtonTest, ANameIsSentTrimmedOnceAndRefusedOnesRaiseOneToast) {
  LoginClient client;
  ASSERT_TRUE(client.Start());
  client.Login()->LoginAnonymously();
  ASSERT_TRUE(client.RunToMenu());
  engine::Ref<engine::GameObject> object = engine::GameObject::Create("NameButton");
  // Under the application object, which outlives scene changes.
  object->transform().SetParent(&client.h.App()->transform(), false);
  engine::Ref<MirelleInputFieldHandler> field = object->AddComponent<MirelleInputFieldHandler>();
  field->InputField = object->AddComponent<engine::UiMeshInputField>();
  engine::Ref<Toaster> toaster = client.h.App()->Toaster;
  ASSERT_TRUE(toaster);
  auto toasts = [&] {
    return static_cast<int>(toaster->gameObject().GetComponentsInChildren<Toast>(true).size());
  };

  struct Case {
    const char* name;
    std::string typed;
    int status;        // the gateway's answer
    const char* sent;  // none: nothing is sent
    bool toast;
    bool triesAgain;  // the button takes another name after it
  };
  const std::vector<Case> cases = {
      {"blank", "    ", 200, nullptr, false, true},
      {"ten thousand characters", std::string(10000, 'x'), 200, nullptr, true, true},
      {"invalid UTF-8 (the field keeps a replacement character)", "Rob\xFF\xFF", 400, "Rob\uFFFD\uFFFD", true,
       true},
      {"a control character", "Rob\x01in", 200, nullptr, true, true},
      {"the gateway refuses", "Taken", 400, "Taken", true, true},
      {"accepted, with blanks around it", "  Robin Hood  ", 200, "Robin Hood", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Ref<CreateDisplayNameButton> button = object->AddComponent<CreateDisplayNameButton>();
    button->inputField = field;
    client.h.gateway->Script(
        "/displayName",
        gateway::ScriptedReply::Json(R"({"success": true, "payload": {}, "error": null})", c.status));
    client.h.gateway->ClearRequests();
    const int toastsBefore = toasts();
    field->SetText(c.typed);
    button->SetDisplayName();
    if (button->Sending()) button->SetDisplayName();  // pressed again while it sends: still one send
    // Toasts last a while: the most seen at once after the press is the count.
    int newToasts = toasts() - toastsBefore;
    auto settled = [&] {
      newToasts = std::max(newToasts, toasts() - toastsBefore);
      return !button->Sending() || !client.h.gateway->RequestsTo("/displayName").empty();
    };
    ASSERT_TRUE(client.RunUntil(settled));
    ASSERT_TRUE(client.RunUntil([&] {
      settled();
      return !button->SendRunning();
    }));
    client.h.Frames(2);
    settled();
    const auto requests = client.h.gateway->RequestsTo("/displayName");
    if (c.sent) {
      ASSERT_EQ(requests.size(), 1u);
      EXPECT_EQ(platform::json::Parse(requests[0].body).as_object().at("displayName"), c.sent);
    } else {
      EXPECT_TRUE(requests.empty());
    }
    EXPECT_EQ(newToasts, c.toast ? 1 : 0);

    EXPECT_EQ(!button->Sending(), c.triesAgain);
    engine::DestroyImmediate(engine::Ref<engine::Object>(button.get()));
  }
}

}  // namespace
}  // namespace Corvane::Test
