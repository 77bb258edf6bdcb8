// Display names as players see and send them: the styling of every shown
// name, and the send button against the local gateway.
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Scripts/User/AuthAndLogin.h"
#include "Scripts/User/CreateDisplayNameButton.h"
#include "Scripts/User/DisplayName.h"
#include "Scripts/User/IsDeveloperSettings.h"
#include "Scripts/User/LoginTestSupport.h"
#include "Scripts/User/PlayerDisplayName.h"
#include "app/Localization.h"
#include "battle/scene/hero/WayriderRoot.h"
#include "battle/state/ClientPlayer.h"
#include "client/CorvaneApp.h"
#include "client/ViewModelServices.h"
#include "common/GameConstants.h"
#include "common/HfnText.h"
#include "common/MirelleInputFieldHandler.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TextColorGradient.h"
#include "engine/ui/TextGraphic.h"
#include "matchmaking/ExtraTeamData.h"
#include "platform/json/Json.h"
#include "progression/leagues/LeaguePointsBanner.h"
#include "social/TeamsBadgeSettings.h"
#include "tools/gateway/GatewayServer.h"
#include "ui/Toaster.h"

namespace Corvane::Test {
namespace {

// Runs the styling over one shared text object and checks the shown name, the gradient switch and
// the colour for each case. The settings asset is built here with two distinct gradients, so
// comparing pointers tells which one was chosen.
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
    // Set anew for each case because a gradient case leaves the text white. Without it, the check
    // that a plain name keeps its colour would depend on the order of the cases.
    text->SetColor(red);
    settings->SetDisplayNameOnText(*text, c.displayName, c.developer, c.beta);
    EXPECT_EQ(text->text(), c.shown);
    EXPECT_EQ(text->enableVertexGradient(), static_cast<bool>(c.gradient));
    if (c.gradient) {
      EXPECT_EQ(text->colorGradientPreset().get(), c.gradient.get());
      // White is expected because a vertex gradient is multiplied with the text colour; red left
      // in place would tint it.
      EXPECT_EQ(text->color(), engine::Color(1.0f, 1.0f, 1.0f, 1.0f))
          << "the gradient alone colours the glyphs";
    } else {
      EXPECT_EQ(text->color(), red) << "the colour is kept";
    }
  }
}

// Types each name into one shared field, presses a fresh button and compares what reached the
// gateway, how many toasts appeared and whether the button would take another name. The cases
// cover a name dropped silently, names refused before sending, names refused by the gateway and
// one accepted name.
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
  // The toasts there now, by instance id: a toast of an earlier case may end
  // while a later one waits for its answer, so new ones are told by identity.
  auto toasts = [&] {
    std::set<int32_t> ids;
    // The true argument includes inactive objects, so a toast counts even while its object is
    // switched off.
    for (const engine::Ref<Toast>& toast : toaster->gameObject().GetComponentsInChildren<Toast>(true))
      ids.insert(toast->GetInstanceID());
    return ids;
  };

  struct Case {
    const char* name;
    std::string typed;
    int status;        // the gateway's answer
    const char* sent;  // none: nothing is sent
    bool toast;
    bool triesAgain;  // the button takes another name after it
  };
  // The long name exceeds the 256 code points of DisplayNameRules and the control character breaks
  // its character rule, so both raise a toast without a request. The blank name ends earlier, at
  // the empty trimmed text, and raises none. The replacement characters are valid UTF-8, so that
  // name passes the local rules and is refused by the scripted 400.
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
    // A new button per case, because one that has sent a name successfully takes no other.
    engine::Ref<CreateDisplayNameButton> button = object->AddComponent<CreateDisplayNameButton>();
    // Without a player service the button would raise its toast before making any request, and the
    // cases that expect one would fail.
    GiveServices(*button);
    button->inputField = field;
    // The body is the same in every case; only the status differs, and a 400 is what makes the
    // call count as failed.
    client.h.gateway->Script(
        "/displayName",
        gateway::ScriptedReply::Json(R"({"success": true, "payload": {}, "error": null})", c.status));
    // Drops the requests of earlier cases, so the count below belongs to this press alone.
    client.h.gateway->ClearRequests();
    const std::set<int32_t> toastsBefore = toasts();
    field->SetText(c.typed);
    button->SetDisplayName();
    // The guard matters: if the first press has already ended in a refusal, a second one would
    // start a new attempt and could raise a second toast.
    if (button->Sending()) button->SetDisplayName();  // pressed again while it sends: still one send
    // Every toast seen after the press that was not there before it.
    std::set<int32_t> newToasts;
    // Also gathers toasts each time it is evaluated, so one that appears and ends during the wait
    // is still counted. The set keeps an id once, however many frames the toast stays up.
    auto settled = [&] {
      for (const int32_t id : toasts())
        if (!toastsBefore.contains(id)) newToasts.insert(id);
      // Ends when the button is free again, as after a local refusal, or when the request has
      // arrived at the gateway. The answer may still be on its way then.
      return !button->Sending() || !client.h.gateway->RequestsTo("/displayName").empty();
    };
    ASSERT_TRUE(client.RunUntil(settled));
    // Waits for the routine itself to end. Sending() would not do here, because it stays true for
    // good after an accepted name.
    ASSERT_TRUE(client.RunUntil([&] {
      settled();
      return !button->SendRunning();
    }));
    // Two more frames let a late toast show up before the last collection.
    client.h.Frames(2);
    settled();
    const auto requests = client.h.gateway->RequestsTo("/displayName");
    if (c.sent) {
      ASSERT_EQ(requests.size(), 1u);
      // Compares the name inside the JSON body, which shows the trimming: "  Robin Hood  " has to
      // arrive as "Robin Hood".
      EXPECT_EQ(platform::json::Parse(requests[0].body).as_object().at("displayName"), c.sent);
    } else {
      EXPECT_TRUE(requests.empty());
    }
    EXPECT_EQ(newToasts.size(), c.toast ? 1u : 0u);

    // After the accepted name the routine has ended but Sending() is still true, so no further try
    // is possible; after the others it is false.
    EXPECT_EQ(!button->Sending(), c.triesAgain);
    // Removes this case's button from the shared object before the next one is added; the field
    // stays.
    engine::DestroyImmediate(engine::Ref<engine::Object>(button.get()));
  }
}

// A name plate with every part, under the application object.
struct Plate {
  // Builds the plate by hand and fills its public references, so no scene has to be loaded.
  explicit Plate(engine::GameObject& app) {
    root = engine::GameObject::Create("Plate");
    root->transform().SetParent(&app.transform(), false);
    plate = root->AddComponent<DisplayName>();
    // Parents every new object directly to the root. A slash in a name is plain text and nests
    // nothing, so "Team/Name" is a sibling of "Team".
    auto child = [&](const char* name) {
      engine::Ref<engine::GameObject> g = engine::GameObject::Create(name);
      g->transform().SetParent(&root->transform(), false);
      return g;
    };
    plate->_displayNameContainer = child("Plain");
    plate->_displayName = child("Plain/Name")->AddComponent<engine::UiMeshText>();
    plate->_teamContainer = child("Team");
    plate->_teamPlayerName = child("Team/Name")->AddComponent<engine::UiMeshText>();
    plate->_teamName = child("Team/TeamName")->AddComponent<engine::UiMeshText>();
    plate->_teamBadge = child("Team/Badge")->AddComponent<engine::Image>();
    plate->_resultText = child("Result")->AddComponent<Harrowfen::Localization::HfnUiMeshText>();
    plate->_resultText->SetText("Winner");
    plate->_wayriderDisplay = child("Hero");
    plate->_backgroundImage = child("Background")->AddComponent<engine::Image>();
    plate->_wrName = child("HeroName")->AddComponent<engine::UiMeshText>();
    plate->_wrShadow = child("HeroShadow")->AddComponent<engine::UiMeshText>();
    plate->_whiteIcon = child("White");
    plate->_blueIcon = child("Blue");
    plate->_blackIcon = child("Black");
    plate->_redIcon = child("Red");
    plate->_greenIcon = child("Green");
    plate->_colorlessIcon = child("Colorless");
    engine::Ref<engine::GameObject> leagueGroup = child("League");
    engine::Ref<engine::GameObject> icon = child("LeagueIcon");
    // The icon needs a parent of its own because ShowLeagueIcon switches the parent as well. Left
    // under the root, hiding the icon would switch off the whole plate.
    icon->transform().SetParent(&leagueGroup->transform(), false);
    plate->_leagueIcon = icon->AddComponent<LeagueIcon>();
    // With the flag set, ShowLeagueIcon returns after setting the visibility and refreshes neither
    // icon nor banner.
    plate->_leagueIconInitialized = true;  // no league records in these tests
    auto settings = std::make_shared<TeamsBadgeSettings>();
    settings->TeamsBadgeData.push_back({});
    settings->TeamsBadgeData.back().Uuid = "badge-7";
    // The sprite is also kept in badge, so a test can recognise the local team's badge by pointer.
    settings->TeamsBadgeData.back().Sprite = badge = engine::DataAsset::CreateInstance<engine::Sprite>();
    plate->_teamsBadgeSettings = settings;
  }
  // Destroying the root takes the children with it, so nothing of the plate stays under the
  // application object, which outlives the test's use of it.
  ~Plate() { engine::DestroyImmediate(engine::Ref<engine::Object>(root.get())); }
  engine::Ref<engine::GameObject> root;
  engine::Ref<DisplayName> plate;
  engine::Ref<engine::Sprite> badge;
};

// Calls ShowDisplayWinner on one plate for several results and team records, then checks which
// blocks are active and what they say.
TEST(DisplayNamePlateTest, TheResultLineTeamBlockAndLeagueIconFollowTheShownSideAndResult) {
  LoginClient client;
  ASSERT_TRUE(client.Start());
  Plate p(client.h.App()->gameObject());
  const std::string draw = Localization::GetLocalizedString(DisplayName::DrawLocKey);
  // If the draw text were also "Winner", the cases could not tell a replaced line from a kept one.
  ASSERT_NE(draw, "Winner");
  struct Case {
    const char* name;
    bool won, showLocal, leagueIcon;
    std::optional<ExtraTeamData> teams;
    const char* result;    // the result line afterwards
    const char* teamName;  // none: the plain name block shows
  };
  // The order is local name, local badge, remote name, remote badge. Only "badge-7" exists in the
  // plate's badge settings, so the opponent's badge is an unknown one.
  const ExtraTeamData both{"Local Heroes", "badge-7", "Far Foes", "badge-unknown"};
  // In the last case the local side is shown with an empty team name, so the plain block is
  // expected although the record was found and names the opponent's team.
  const std::vector<Case> cases = {
      {"won, no team record", true, true, true, std::nullopt, "Winner", nullptr},
      {"draw, local shown", false, true, false, std::nullopt, draw.c_str(), nullptr},
      {"lost, the opponent shown keeps the line", false, false, false, std::nullopt, "Winner", nullptr},
      {"won, local team", true, true, true, both, "Winner", "Local Heroes"},
      {"lost, the opponent's team", false, false, false, both, "Winner", "Far Foes"},
      {"won, only the opponent has a team", true, true, true, ExtraTeamData{"", "", "Far Foes", "b"},
       "Winner", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The plate is reused, so the line is reset; otherwise the draw text would carry over into the
    // cases that expect it kept.
    p.plate->_resultText->SetText("Winner");
    // Removed first so that a case without teams does not read the record of the case before it.
    client.h.App()->Intent.Extras().Remove(std::string(GameConstants::ExtraTeamData));
    if (c.teams) client.h.App()->Intent.PutExtra(std::string(GameConstants::ExtraTeamData), *c.teams);
    p.plate->ShowDisplayWinner("Robin", false, false, c.won, c.showLocal, c.leagueIcon, std::nullopt);
    EXPECT_EQ(p.plate->_resultText->text(), c.result);
    EXPECT_TRUE(p.plate->_resultText->gameObject().activeSelf());
    EXPECT_FALSE(p.plate->_wayriderDisplay->activeSelf());
    EXPECT_EQ(p.plate->_teamContainer->activeSelf(), c.teamName != nullptr);
    EXPECT_EQ(p.plate->_displayNameContainer->activeSelf(), c.teamName == nullptr);
    // The name must land in the label of the block that is showing, which is the team's own label
    // when a team is named.
    EXPECT_EQ((c.teamName ? p.plate->_teamPlayerName : p.plate->_displayName)->text(), "Robin");
    if (c.teamName) {
      EXPECT_EQ(p.plate->_teamName->text(), c.teamName);
      if (c.showLocal) {
        EXPECT_EQ(p.plate->_teamBadge->sprite().get(), p.badge.get());
      } else {
        EXPECT_NE(p.plate->_teamBadge->sprite().get(), p.badge.get())
            << "an unknown badge is not the local one";
      }
    }
    EXPECT_EQ(p.plate->_leagueIcon->gameObject().activeSelf(), c.leagueIcon);
    // The parent is checked too, since the method switches both.
    EXPECT_EQ(p.plate->_leagueIcon->transform().parent()->gameObject().activeSelf(), c.leagueIcon);
  }
}

// Applies three colour values to one plate and checks the six icons along with the background, the
// hero's name and its shadow. Reusing the plate also shows that icons from an earlier case are
// switched off again.
TEST(DisplayNamePlateTest, TheHeroColoursShowTheirIconsAndColourlessOnlyItsOwn) {
  LoginClient client;
  ASSERT_TRUE(client.Start());
  Plate p(client.h.App()->gameObject());
  using Color = SharedConstants::Color;
  struct Case {
    const char* name;
    int32_t color;
    std::vector<bool> shown;  // white, blue, black, red, green, colourless
  };
  // The values are combined bits: 0 has none set, and 31 (1 + 2 + 4 + 8 + 16) has five, one for
  // each coloured icon.
  const std::vector<Case> cases = {
      {"colourless", 0, {false, false, false, false, false, true}},
      {"red and green",
       static_cast<int32_t>(Color::Red) | static_cast<int32_t>(Color::Green),
       {false, false, false, true, true, false}},
      {"all five", 31, {true, true, true, true, true, false}},
  };
  UIAssets assets;
  assets.TagColor = engine::Color(0.5f, 0.25f, 1.0f, 1.0f);
  assets.ColorGradient = engine::DataAsset::CreateInstance<engine::TextColorGradient>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    p.plate->SetColor(assets, "heroName", static_cast<Color>(c.color));
    // Listed in the same order as the expected flags, because the loop pairs them by index.
    const std::vector<engine::Ref<engine::GameObject>> icons = {p.plate->_whiteIcon, p.plate->_blueIcon,
                                                                p.plate->_blackIcon, p.plate->_redIcon,
                                                                p.plate->_greenIcon, p.plate->_colorlessIcon};
    for (size_t i = 0; i < icons.size(); ++i)
      EXPECT_EQ(icons[i]->activeSelf(), c.shown[i]) << icons[i]->name();
    // SetColor has to show the hero block itself, as ShowDisplayWinner hides it.
    EXPECT_TRUE(p.plate->_wayriderDisplay->activeSelf());
    EXPECT_EQ(p.plate->_backgroundImage->color(), assets.TagColor);
    EXPECT_EQ(p.plate->_wrName->text(), Localization::GetLocalizedString("heroName"));
    EXPECT_EQ(p.plate->_wrShadow->text(), p.plate->_wrName->text());
    EXPECT_EQ(p.plate->_wrName->colorGradientPreset().get(), assets.ColorGradient.get());
  }
}

// Binds a label to a player, renames the player while bound and again after unbinding, and checks
// the text after each step.
TEST(PlayerDisplayNameTest, TheLabelFollowsTheBoundPlayersNameUntilUnbound) {
  LoginClient client;
  ASSERT_TRUE(client.Start());
  engine::Ref<IsDeveloperSettings> styling = client.h.App()->IsDeveloperSettings;
  // The gradient must exist, or the comparison further down could pass with null on both sides.
  ASSERT_TRUE(styling && styling->_developerGradient);
  engine::Ref<engine::GameObject> object = engine::GameObject::Create("OpponentName");
  engine::Ref<engine::UiMeshText> text = object->AddComponent<engine::UiMeshText>();
  engine::Ref<PlayerDisplayName> label = object->AddComponent<PlayerDisplayName>();
  auto player = std::make_shared<ClientPlayer>();
  player->SetIsDeveloper(true);
  // Named before binding, so the check after BindToPlayer shows that binding itself fills the
  // label, without waiting for a change.
  player->NetPlayer::SetDisplayName("Morgan");
  label->BindToPlayer(player);
  EXPECT_EQ(text->text(), "Morgan");
  EXPECT_EQ(text->colorGradientPreset().get(), styling->_developerGradient.get());
  // The flag is cleared before the rename, and the gradient check below shows that the label does
  // not hold on to the state it had when bound.
  player->SetIsDeveloper(false);
  player->SetDisplayName("   ");
  EXPECT_EQ(text->text(), Localization::GetLocalizedString("guest")) << "a blank name shows as a guest";
  EXPECT_FALSE(text->enableVertexGradient());
  label->UnbindFromPlayer(player);
  player->SetDisplayName("Later");
  // The label keeps its last text: unbinding neither clears it nor lets "Later" through.
  EXPECT_EQ(text->text(), Localization::GetLocalizedString("guest")) << "no change reaches an unbound label";
  engine::DestroyImmediate(engine::Ref<engine::Object>(object.get()));
}

}  // namespace
}  // namespace Corvane::Test
