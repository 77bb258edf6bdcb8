// The shipped client's options menu against the local gateway: the main
// menu's settings button opens it with the build's version texts, and each of
// its buttons leads where a player expects.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Scripts/User/AccountConflictDialog.h"
#include "Scripts/User/AccountLinkingDialog.h"
#include "Scripts/User/AuthAndLogin.h"
#include "Scripts/User/AuthenticationDialog.h"
#include "app/ClientVersion.h"
#include "app/MainRoadTestSupport.h"
#include "app/PlayerPreferences.h"
#include "app/ScreenQueryTestSupport.h"
#include "client/ClientScenes.h"
#include "client/CorvaneApp.h"
#include "common/DynamicRef.h"
#include "common/HandshakeKeys.h"
#include "common/MirelleInputFieldHandler.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"
#include "matchmaking/IntroMatchMakingDialog.h"
#include "matchmaking/MatchmakeViaCodeDialog.h"
#include "tools/identity/AccountIdentityService.h"
#include "ui/DialogStack.h"
#include "ui/MainMenuDirector.h"
#include "ui/MainMenuHUDRefs.h"
#include "ui/MenuSlide.h"
#include "ui/OptionsMenuDialog.h"
#include "ui/PlayerData.h"
#include "ui/StandardDialogs.h"

namespace Corvane::Test {
namespace {

class OptionsMenuFlow : public ::testing::Test, protected KeptGuestsRoad {
 protected:
  OptionsMenuFlow() : KeptGuestsRoad("corvane-options-menu") {}

  bool RunToMainMenu() {
    const bool stands = client.RunToMainMenu();
    refs = DynamicRef<>::FindByType<MainMenuHUDRefs>();
    return stands;
  }
  template <class T>
  std::vector<engine::Ref<T>> Shown() const {
    std::vector<engine::Ref<T>> open;
    for (const auto& dialog : client.h.App()->DialogStack->Dialogs())
      if (auto* d = dynamic_cast<T*>(dialog.get())) open.emplace_back(d);
    return open;
  }
  template <class T>
  engine::Ref<T> Top() const {
    const auto& dialogs = client.h.App()->DialogStack->Dialogs();
    return dialogs.empty() ? engine::Ref<T>() : engine::Ref<T>(dynamic_cast<T*>(dialogs.back().get()));
  }
  void Tap(const engine::GameObject& object) {
    Corvane::Test::Tap(object, [this] { client.h.Frame(); });
  }
  static engine::Ref<engine::GameObject> Part(const engine::Component& owner, const char* path) {
    engine::Transform* t = owner.transform().Find(path);
    return t ? engine::Ref<engine::GameObject>(&t->gameObject()) : engine::Ref<engine::GameObject>();
  }
  static std::string TextAt(const engine::Component& owner, const char* path) {
    const engine::Ref<engine::GameObject> part = Part(owner, path);
    const engine::Ref<engine::TextGraphic> text = part ? part->GetComponent<engine::TextGraphic>() : nullptr;
    return text ? text->text() : "<none>";
  }
  // The options menu opened by a tap on the main menu's settings button.
  engine::Ref<OptionsMenuDialog> OpenMenu() {
    const engine::Ref<engine::GameObject> settings = Part(*refs, "SettingsButton");
    if (!settings) return {};
    Tap(*settings);
    engine::Ref<OptionsMenuDialog> menu;
    client.h.RunUntil(
        [&] {
          menu = Top<OptionsMenuDialog>();
          return menu && TextAt(*menu, "Panel/Title") == "Settings";
        },
        600);
    return menu;
  }

  engine::Ref<MainMenuHUDRefs> refs;
};

// The version texts, then each button as a player presses it: the logout
// question opens and closes in place, the quit and the leave-the-game links
// ask before anything happens and a No leaves the menu open, match by code
// replaces the menu by its dialog, close closes it, and a confirmed logout
// leaves for the login screen.
TEST_F(OptionsMenuFlow, TheSettingsButtonOpensTheMenuAndEachButtonLeadsWhereItSays) {
  ASSERT_TRUE(RunToMainMenu()) << ::testing::PrintToString(client.h.LogLines());
  engine::Ref<OptionsMenuDialog> menu = OpenMenu();
  ASSERT_TRUE(menu) << ::testing::PrintToString(client.h.LogLines());
  ASSERT_FALSE(ClientVersion().empty());
  EXPECT_EQ(TextAt(*menu, "Panel/BuildNumber"), "Build: " + ClientVersion());
  // The corner label of a build that does not talk to the production or
  // staging servers: which servers, and the version.
  EXPECT_EQ(TextAt(*menu, "Panel/BuildInfo/Environment"), TextAt(*menu, "Panel/Environment").substr(13));
  EXPECT_EQ(TextAt(*menu, "Panel/BuildInfo/Version"), ClientVersion());
  EXPECT_EQ(TextAt(*menu, "Panel/FullVersion"), "0.1.0-local")
      << "the full build version of the built-in asset";
  EXPECT_EQ(TextAt(*menu, "Panel/ProtocolVersion"),
            "Protocol: " + std::string(SharedConstants::ProtocolVersion));
  EXPECT_TRUE(TextAt(*menu, "Panel/Environment").starts_with("Environment: "))
      << TextAt(*menu, "Panel/Environment");
  EXPECT_GT(TextAt(*menu, "Panel/Environment").size(), std::string("Environment: ").size());
  EXPECT_EQ(TextAt(*menu, "Panel/MatchViaCode/Label"), "Match by code");

  // A question over the menu, answered No: the menu is on top again.
  const struct {
    const char* button;
    const char* header;  // the question's header once shown
  } questions[] = {
      {"Panel/Quit", "Quit"},
      {"Panel/Terms", ""},
      {"Panel/Privacy", ""},
  };
  for (const auto& q : questions) {
    SCOPED_TRACE(q.button);
    Tap(*Part(*menu, q.button));
    engine::Ref<CancelConfirmDialog> asked;
    ASSERT_TRUE(
        client.h.RunUntil([&] { return static_cast<bool>(asked = Top<CancelConfirmDialog>()); }, 600));
    if (*q.header) {
      ASSERT_TRUE(client.h.RunUntil([&] { return TextAt(*asked, "Panel/Header") == q.header; }, 300))
          << TextAt(*asked, "Panel/Header");
      EXPECT_EQ(TextAt(*asked, "Panel/Body"), "Do you want to leave the game?");
    } else {
      EXPECT_EQ(TextAt(*asked, "Panel/Body"), "This link opens in your browser, outside the game.");
    }
    Tap(*Part(*asked, "Panel/No"));
    ASSERT_TRUE(client.h.RunUntil([&] { return Top<OptionsMenuDialog>() == menu; }, 600));
  }

  // The logout question is the menu's own panel.
  const engine::Ref<engine::GameObject> logout = Part(*menu, "Panel/LogoutConfirm");
  ASSERT_TRUE(logout);
  EXPECT_FALSE(logout->activeSelf());
  Tap(*Part(*menu, "Panel/Logout"));
  EXPECT_TRUE(logout->activeInHierarchy());
  EXPECT_EQ(TextAt(*menu, "Panel/LogoutConfirm/Question"), "Log out of this account on this device?");
  Tap(*Part(*menu, "Panel/LogoutConfirm/No"));
  EXPECT_FALSE(logout->activeSelf());

  // The account: the player's name and a row per sign-in kind, each
  // offering a guest to link it; close goes back to the menu.
  Tap(*Part(*menu, "Panel/Account"));
  engine::Ref<AccountLinkingDialog> account;
  ASSERT_TRUE(
      client.h.RunUntil([&] { return static_cast<bool>(account = Top<AccountLinkingDialog>()); }, 600))
      << ::testing::PrintToString(client.h.LogLines());
  const engine::Ref<PlayerData> player = DynamicRef<>::FindByType<PlayerData>();
  ASSERT_TRUE(player);
  EXPECT_FALSE(player->UniquePlayerName.empty());
  EXPECT_EQ(TextAt(*account, "Panel/UserName"), player->UniquePlayerName);
  for (const char* row : {"Panel/Options/Publisher", "Panel/Options/Platform"}) {
    SCOPED_TRACE(row);
    EXPECT_EQ(TextAt(*account, (std::string(row) + "/Status").c_str()), "Sign in to link");
    EXPECT_TRUE(Part(*account, row)->GetComponent<engine::Button>()->interactable());
  }
  EXPECT_EQ(TextAt(*account, "Panel/Options/Publisher/Title"), "Zhet account");
  Tap(*Part(*account, "Panel/Close"));
  ASSERT_TRUE(client.h.RunUntil([&] { return Top<OptionsMenuDialog>() == menu; }, 600));

  // Match by code: the dialog shows the last code and the menu goes.
  PlayerPreferences::SetString(MatchmakeViaCodeDialog::SavedCodePrefName, "FRIEND42");
  Tap(*Part(*menu, "Panel/MatchViaCode"));
  engine::Ref<MatchmakeViaCodeDialog> byCode;
  ASSERT_TRUE(
      client.h.RunUntil([&] { return static_cast<bool>(byCode = Top<MatchmakeViaCodeDialog>()); }, 600));
  EXPECT_TRUE(Shown<OptionsMenuDialog>().empty()) << "the menu made way for the code dialog";
  EXPECT_EQ(byCode->_codeTextInput->Text(), "FRIEND42");
  EXPECT_EQ(TextAt(*byCode, "Panel/Match/Label"), "Play");
  Tap(*Part(*byCode, "Panel/Cancel"));
  ASSERT_TRUE(client.h.RunUntil([&] { return Shown<MatchmakeViaCodeDialog>().empty(); }, 600));

  // Close.
  menu = OpenMenu();
  ASSERT_TRUE(menu);
  Tap(*Part(*menu, "Panel/Close"));
  EXPECT_TRUE(client.h.RunUntil([&] { return Shown<OptionsMenuDialog>().empty(); }, 600));

  // Logout answered Yes leaves the hub for the login screen.
  menu = OpenMenu();
  ASSERT_TRUE(menu);
  Tap(*Part(*menu, "Panel/Logout"));
  Tap(*Part(*menu, "Panel/LogoutConfirm/Yes"));
  // A guest is told the account goes with the logout.
  engine::Ref<CancelConfirmDialog> warned;
  ASSERT_TRUE(client.h.RunUntil([&] { return static_cast<bool>(warned = Top<CancelConfirmDialog>()); }, 600))
      << ::testing::PrintToString(client.h.LogLines());
  EXPECT_EQ(TextAt(*warned, "Panel/Header"), "Warning");
  EXPECT_EQ(TextAt(*warned, "Panel/Yes/Label"), "Delete and log out");
  Tap(*Part(*warned, "Panel/Yes"));
  EXPECT_TRUE(client.h.RunUntil(
      [&] {
        const std::vector<std::string> scenes = client.h.LoadedSceneNames();
        return std::find(scenes.begin(), scenes.end(), ClientScenes::AuthScene) != scenes.end();
      },
      3000))
      << ::testing::PrintToString(client.h.LoadedSceneNames())
      << ::testing::PrintToString(client.h.LogLines());
}

// The dialogs are laid out for the screen's height, as the hub's islands
// are: the open menu follows the screen's size as it changes, and a wider
// screen than the game's shape keeps the layout's size.
TEST_F(OptionsMenuFlow, TheMenuScalesWithTheScreenItIsShownOn) {
  ASSERT_TRUE(RunToMainMenu()) << ::testing::PrintToString(client.h.LogLines());
  engine::Ref<OptionsMenuDialog> menu = OpenMenu();
  ASSERT_TRUE(menu);
  const engine::Ref<engine::GameObject> panel = Part(*menu, "Panel");
  const auto width = [&] {
    const auto corners = panel->GetComponent<engine::RectTransform>()->GetWorldCorners();
    return corners[2].x - corners[0].x;
  };
  const struct {
    int32_t width, height;
    float scale;
  } screens[] = {{3840, 2160, 2.0f}, {1280, 720, 2.0f / 3.0f}, {2400, 1080, 1.0f}, {1920, 1080, 1.0f}};
  for (const auto& screen : screens) {
    SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
    engine::Screen::SetResolution(screen.width, screen.height, true);
    EXPECT_TRUE(client.h.RunUntil([&] { return std::abs(width() - 900.0f * screen.scale) < 1.0f; }, 100))
        << "the panel is " << width() << " pixels wide";
  }
}

// The quit question answered Yes leaves the game.
TEST_F(OptionsMenuFlow, TheQuitQuestionsYesLeavesTheGame) {
  ASSERT_TRUE(RunToMainMenu()) << ::testing::PrintToString(client.h.LogLines());
  engine::Ref<OptionsMenuDialog> menu = OpenMenu();
  ASSERT_TRUE(menu);
  Tap(*Part(*menu, "Panel/Quit"));
  engine::Ref<CancelConfirmDialog> quit;
  ASSERT_TRUE(client.h.RunUntil([&] { return static_cast<bool>(quit = Top<CancelConfirmDialog>()); }, 600));
  EXPECT_FALSE(engine::Application::quitRequested());
  Tap(*Part(*quit, "Panel/Yes"));
  EXPECT_TRUE(engine::Application::quitRequested());
}

// A code typed into the dialog is kept for next time and Play starts the
// friendly match search with it from the main menu's play panel.
TEST_F(OptionsMenuFlow, PlayByCodeKeepsTheCodeAndStartsTheSearch) {
  ASSERT_TRUE(RunToMainMenu()) << ::testing::PrintToString(client.h.LogLines());
  engine::Ref<OptionsMenuDialog> menu = OpenMenu();
  ASSERT_TRUE(menu);
  Tap(*Part(*menu, "Panel/MatchViaCode"));
  engine::Ref<MatchmakeViaCodeDialog> byCode;
  ASSERT_TRUE(
      client.h.RunUntil([&] { return static_cast<bool>(byCode = Top<MatchmakeViaCodeDialog>()); }, 600));
  byCode->_codeTextInput->SetText("TABLE7");
  Tap(*Part(*byCode, "Panel/Match"));
  ASSERT_TRUE(client.h.RunUntil([&] { return !Shown<IntroMatchMakingDialog>().empty(); }, 2000))
      << ::testing::PrintToString(client.h.LogLines());
  EXPECT_TRUE(Shown<MatchmakeViaCodeDialog>().empty());
  EXPECT_EQ(PlayerPreferences::GetString(MatchmakeViaCodeDialog::SavedCodePrefName, ""), "TABLE7");
}

// A guest links an account that already has a game of its own: the account
// dialog's row opens the sign-in, and the conflict shows both games; the
// first press of keep only warns, the second keeps this device's game.
TEST_F(OptionsMenuFlow, LinkingAGuestToAnAccountWithAGameLetsThePlayerKeepOne) {
  const std::string email = "robin@example.com", password = "pw-robin-1";
  client.model->AddPublisherAccount(email, password);
  client.model->ScriptConflict();
  ASSERT_TRUE(RunToMainMenu()) << ::testing::PrintToString(client.h.LogLines());
  engine::Ref<OptionsMenuDialog> menu = OpenMenu();
  ASSERT_TRUE(menu);
  Tap(*Part(*menu, "Panel/Account"));
  engine::Ref<AccountLinkingDialog> account;
  ASSERT_TRUE(
      client.h.RunUntil([&] { return static_cast<bool>(account = Top<AccountLinkingDialog>()); }, 600));
  // The rows are dimmed and inert while the account machine is busy.
  ASSERT_TRUE(client.h.RunUntil([&] { return account->_buttonGroup->alpha() == 1.0f; }, 1000))
      << "the account machine stays busy";
  Tap(*Part(*account, "Panel/Options/Publisher"));
  engine::Ref<AuthAndLogin> login;
  ASSERT_TRUE(client.h.RunUntil(
      [&] {
        const engine::Ref<AuthenticationDialog> signIn = Top<AuthenticationDialog>();
        login = signIn ? signIn->AuthAndLoginComponent : engine::Ref<AuthAndLogin>();
        return login && login->LoginFieldsShown();
      },
      600))
      << ::testing::PrintToString(client.h.LogLines());
  login->_emailInput->SetText(email);
  login->_passwordInput->SetText(password);
  // The login button lies under the password field as the prompt draws
  // them: it is pressed as the field's Return would.
  Part(*login, "Screen/ZhetLogin/Login")->GetComponent<engine::Button>()->Press();

  engine::Ref<AccountConflictDialog> conflict;
  ASSERT_TRUE(client.h.RunUntil(
      [&] {
        return (conflict = Top<AccountConflictDialog>()) && TextAt(*conflict, "Panel/Device/Type") != "";
      },
      1000))
      << ::testing::PrintToString(client.h.LogLines());
  EXPECT_EQ(TextAt(*conflict, "Panel/Title"), "This sign-in already has a game account");
  EXPECT_EQ(TextAt(*conflict, "Panel/Cloud/Type"), "Signed-in account");
  EXPECT_EQ(TextAt(*conflict, "Panel/Device/Type"), "This device");
  EXPECT_EQ(TextAt(*conflict, "Panel/Device/LastMatch"), "Playing now");
  EXPECT_TRUE(TextAt(*conflict, "Panel/Cloud/LastMatch").starts_with("Last played "));
  EXPECT_NE(TextAt(*conflict, "Panel/Cloud/Name").find(" #"), std::string::npos) << "the name and its id";
  const engine::Ref<engine::GameObject> submit = Part(*conflict, "Panel/Submit");
  EXPECT_FALSE(submit->activeSelf()) << "nothing to keep before a side is chosen";

  Tap(*Part(*conflict, "Panel/Device/Keep"));
  ASSERT_TRUE(submit->activeInHierarchy());
  EXPECT_TRUE(Part(*conflict, "Panel/Device/Keep/Check")->GetComponent<engine::Graphic>()->enabled());
  EXPECT_EQ(TextAt(*conflict, "Panel/Submit/Label"), "Keep this account");
  const std::size_t links = client.model->LinkBodies().size();
  Tap(*submit);
  EXPECT_TRUE(Part(*conflict, "Panel/WarningTitle")->activeInHierarchy());
  EXPECT_FALSE(Part(*conflict, "Panel/Title")->activeInHierarchy());
  EXPECT_TRUE(Part(*conflict, "Panel/Support")->activeInHierarchy());
  EXPECT_EQ(client.model->LinkBodies().size(), links) << "the first press only warns";
  Tap(*submit);
  ASSERT_TRUE(client.h.RunUntil([&] { return client.model->LinkBodies().size() > links; }, 1000));
  EXPECT_TRUE(client.h.RunUntil([&] { return Shown<AccountConflictDialog>().empty(); }, 600));
  EXPECT_NE(client.model->LinkBodies().back().find("Anonymous"), std::string::npos)
      << client.model->LinkBodies().back();
}

// Where a finger meets a button: the corners of its rect on screen.
std::array<engine::Vector2, 4> ScreenCornersOf(const engine::GameObject& object) {
  const auto corners = object.GetComponent<engine::RectTransform>()->GetWorldCorners();
  const engine::Ref<engine::Canvas> canvas = object.GetComponentInParent<engine::Canvas>(true);
  std::array<engine::Vector2, 4> out;
  for (std::size_t i = 0; i < 4; ++i)
    out[i] = engine::RectTransformUtility::WorldToScreenPoint(canvas ? canvas->eventCamera() : nullptr,
                                                              corners[i]);
  return out;
}

// Why a finger put on the button's face would miss it: its rect leaves the
// screen, or something else is the first thing met at its centre or near a
// corner. Empty when the whole face is the button's.
std::string MissedOn(const engine::GameObject& button) {
  const auto corners = ScreenCornersOf(button);
  const float w = static_cast<float>(engine::Screen::width()),
              h = static_cast<float>(engine::Screen::height());
  for (const engine::Vector2& c : corners)
    if (c.x < 0 || c.y < 0 || c.x > w || c.y > h)
      return "a corner lies off the screen at " + std::to_string(c.x) + "," + std::to_string(c.y);
  const engine::Vector2 centre = (corners[0] + corners[2]) * 0.5f;
  std::vector<engine::Vector2> points{centre};
  for (const engine::Vector2& c : corners) points.push_back(c + (centre - c) * 0.15f);
  for (const engine::Vector2& at : points) {
    engine::PointerEventData pointer(engine::EventSystem::current());
    pointer.position = at;
    std::vector<engine::RaycastResult> hits;
    engine::EventSystem::current()->RaycastAll(pointer, hits);
    const std::string where = " at " + std::to_string(at.x) + "," + std::to_string(at.y);
    if (hits.empty()) return "nothing is met" + where;
    const engine::Transform& top = hits.front().gameObject->transform();
    if (&top != &button.transform() && !top.IsChildOf(button.transform()))
      return PathOf(*hits.front().gameObject) + " is met" + where;
  }
  return "";
}

// A device's screen, wider than tall or taller than wide, from the start.
struct HubScreen {
  int32_t width, height;
};

class HubLayout : public OptionsMenuFlow, public ::testing::WithParamInterface<HubScreen> {};

// Every button of the hub's bottom bar and top bar and the main menu's
// settings: wholly on screen, the first thing a finger meets anywhere on its
// face, and a tap on it does what it says.
TEST_P(HubLayout, TheHubsButtonsLieWhollyOnScreenAndAnswerATap) {
  engine::Screen::SetResolution(GetParam().width, GetParam().height, true);
  ASSERT_TRUE(RunToMainMenu()) << ::testing::PrintToString(client.h.LogLines());
  const engine::Ref<MenuSlide> hub = engine::FindObjectOfType<MenuSlide>();
  ASSERT_TRUE(hub && refs);
  engine::Transform& hud = hub->transform().root();
  const auto on = [&](const char* island) {
    engine::Transform* root = nullptr;
    for (const engine::Ref<engine::GameObject>& each : FindNamed(island))
      if (!each->transform().parent()) root = &each->transform();
    return hub->CurrentScene() == island && root &&
           std::abs(hub->MainCamera->transform().position().x - root->position().x) < 1.0f;
  };
  const auto shown = [&](const char* path) {
    engine::Transform* t = hud.Find(path);
    return t && t->gameObject().activeInHierarchy();
  };
  struct Press {
    const char* button;  // below the hub's root, or the main menu's settings
    std::function<bool()> done;
    const char* what;
  };
  // The deck feed comes last: a guest's first visit starts its tutorial,
  // which holds the other buttons.
  const std::vector<Press> presses = {
      {"HUDCanvas/BottomHUD/Teams", [&] { return shown("HUDCanvas/BottomHUD/Teams/LockedTip"); },
       "a guest is told the teams are locked"},
      {"HUDCanvas/BottomHUD/Store", [&] { return on("Store"); }, "the store"},
      {"HUDCanvas/BottomHUD/Collection", [&] { return on("Collection"); }, "the collection"},
      {"HUDCanvas/BottomHUD/MainMenu", [&] { return on("MainMenu"); }, "the main menu"},
      {"HUDCanvas/TopHUD/PlayerPanel/Gems", [&] { return on("Store"); }, "the store's gems"},
      {"HUDCanvas/BottomHUD/MainMenu", [&] { return on("MainMenu"); }, "the main menu again"},
      {"SettingsButton", [&] { return static_cast<bool>(Top<OptionsMenuDialog>()); }, "the options menu"},
      {"Panel/Close", [&] { return Shown<OptionsMenuDialog>().empty(); }, "the options menu closes"},
      {"HUDCanvas/BottomHUD/DeckFeed", [&] { return on("DeckFeed"); }, "the deck feed"},
  };
  for (const Press& press : presses) {
    SCOPED_TRACE(press.button);
    const std::string_view path = press.button;
    const engine::Ref<OptionsMenuDialog> menu = Top<OptionsMenuDialog>();
    engine::Transform* t = path == "SettingsButton" ? refs->transform().Find(path)
                           : path == "Panel/Close"  ? (menu ? menu->transform().Find(path) : nullptr)
                                                    : hud.Find(path);
    ASSERT_TRUE(t);
    std::string missed;
    client.h.RunUntil([&] { return (missed = MissedOn(t->gameObject())).empty(); }, 100);
    EXPECT_EQ(missed, "");
    Tap(t->gameObject());
    EXPECT_TRUE(client.h.RunUntil(press.done, 600)) << press.what << "; now on " << hub->CurrentScene();
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, HubLayout,
                         ::testing::Values(HubScreen{1920, 1080}, HubScreen{1080, 1920},
                                           HubScreen{2400, 1080}, HubScreen{1080, 2400}),
                         [](const ::testing::TestParamInfo<HubScreen>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace Corvane::Test
