#include "client/ClientScenes.h"

#include <filesystem>
#include <sstream>

#include <boost/json/parse.hpp>

#include "Scripts/Account/AccountFsm.h"
#include "Scripts/User/AccountConflictDialog.h"
#include "Scripts/User/AccountLinkingDialog.h"
#include "Scripts/User/AuthAndLogin.h"
#include "Scripts/User/AuthenticationDialog.h"
#include "Scripts/User/DisplayNameDialog.h"
#include "Scripts/User/GuestLoginDriver.h"
#include "Scripts/User/IsDeveloperSettings.h"
#include "Scripts/User/SessionConflictDialog.h"
#include "app/AppSettingsInitializer.h"
#include "app/AssetLoader.h"
#include "app/FontAssetProvider.h"
#include "app/IslandScene.h"
#include "app/Localization.h"
#include "app/PlayerPreferences.h"
#include "app/RelaunchGame.h"
#include "app/WayriderContainer.h"
#include "audio/AudioPlayer.h"
#include "battle/board/BaseContainer.h"
#include "battle/link/ClientLoadAPI.h"
#include "battle/scene/ArenaPreferences.h"
#include "battle/scene/CameraShakeTracker.h"
#include "battle/state/KeywordsTagsPreferences.h"
#include "cards/view/ApplicationCardPools.h"
#include "client/ClientBattleViews.h"
#include "client/CorvaneApp.h"
#include "client/ViewModelServices.h"
#include "collection/CollectionScene.h"
#include "common/AppPreferences.h"
#include "common/AudioPreferences.h"
#include "common/BuildPreferences.h"
#include "common/Log.h"
#include "common/LogPump.h"
#include "common/Preferences.h"
#include "common/SceneOverrides.h"
#include "common/StartUpPreferences.h"
#include "common/UIPreferences.h"
#include "decks/DeckEditScene.h"
#include "decks/DeckFeedScene.h"
#include "decks/DeckSelectPreferences.h"
#include "device/AndroidGoogleAuth.h"
#include "device/DeepLinkRegistration.h"
#include "engine/Application.h"
#include "engine/AssetBundle.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/RawAsset.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/audio/AudioMiddleware.h"
#include "engine/routine/Waits.h"
#include "engine/ui/BaseInputModule.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "matchmaking/MatchmakingClient.h"
#include "matchmaking/RejoinDialogue.h"
#include "net/GatewayConfiguration.h"
#include "net/Heartbeat.h"
#include "net/HeartbeatViewModel.h"
#include "net/ServerPreferences.h"
#include "net/offline/OfflineGateway.h"
#include "rewards/CardExplosion.h"
#include "social/screens/TeamsScene.h"
#include "store/StoreScene.h"
#include "telemetry/AnalyticsProviders.h"
#include "telemetry/CrashReportManager.h"
#include "telemetry/InAppMessagingService.h"
#include "telemetry/MirelleAnalytics.h"
#include "tutorial/MetaNue.h"
#include "tutorial/NueEventViewModel.h"
#include "tutorial/TutorialEntryPoints.h"
#include "ui/ConfirmDownloadDialog.h"
#include "ui/ContactCustomerSupportDialog.h"
#include "ui/CriticalErrorDialog.h"
#include "ui/DialogRoot.h"
#include "ui/DialogStack.h"
#include "ui/ErrorDefaults.h"
#include "ui/ErrorDialogVersion.h"
#include "ui/ErrorModal.h"
#include "ui/StandardDialogs.h"
#include "ui/Toaster.h"

namespace Corvane {

namespace {

constexpr std::string_view kClientScenesTag = "ClientScenes";

// A built asset named like its class, with the values the build gives it.
template <class T>
engine::Ref<Tolvar::PrefScriptableObject> BuiltAsset(const char* name) {
  engine::Ref<T> asset = engine::DataAsset::CreateInstance<T>();
  asset->SetName(name);
  const std::string location = std::string(ClientScenes::BuiltPreferencesFolder) + "/" + name + ".json";
  const auto file = engine::Application::ReadStreamingAsset(location);
  if (!file.ok) {
    Tolvar::Log::Warn(kClientScenesTag, "The built values of " + std::string(name) + " are missing (" +
                                            file.error + "); it keeps its class defaults");
    return asset;
  }
  boost::system::error_code ec;
  boost::json::value v = boost::json::parse(file.data, ec);
  if (ec || !v.is_object()) {
    Tolvar::Log::Error(kClientScenesTag,
                       "The built values of " + std::string(name) + " are not a JSON object");
    return asset;
  }
  Tolvar::Preferences::ApplyOverride(*asset, v.as_object(), name);
  return asset;
}

// The built assets are made once per engine, like assets of a package.
const std::vector<engine::Ref<Tolvar::PrefScriptableObject>>& BuiltAssets() {
  static std::vector<engine::Ref<Tolvar::PrefScriptableObject>> assets;
  const bool stale = assets.empty() || !assets.front();
  if (stale) {
    assets = {
        BuiltAsset<Tolvar::AppPreferences>("AppPreferences"),
        BuiltAsset<Tolvar::SceneOverrides>("SceneOverrides"),
        BuiltAsset<PlayerPreferences>("PlayerPreferences"),
        BuiltAsset<BuildPreferences>("BuildPreferences"),
        BuiltAsset<StartUpPreferences>("StartUpPreferences"),
        BuiltAsset<UIPreferences>("UIPreferences"),
        BuiltAsset<ServerPreferences>("ServerPreferences"),
        BuiltAsset<AudioPreferences>("AudioPreferences"),
        BuiltAsset<KeywordsTagsPreferences>("KeywordsTagsPreferences"),
        BuiltAsset<DeckSelectPreferences>("DeckSelectPreferences"),
        BuiltAsset<ArenaPreferences>("ArenaPreferences"),
    };
  }
  return assets;
}

}  // namespace

const std::vector<engine::Ref<Tolvar::PrefScriptableObject>>& ClientScenes::BuiltPreferences() {
  return BuiltAssets();
}

namespace {

// The built-in resources, opened and mounted once per engine.
void MountStartupBundle() {
  static engine::Ref<engine::AssetBundle> mounted;
  if (mounted) return;
  const std::string path = (std::filesystem::path(engine::Application::streamingAssetsPath()) /
                            ClientScenes::BuiltinBundlesFolder / ClientScenes::StartupBundle)
                               .string();
  std::string error;
  mounted = engine::AssetBundle::LoadFromFile(path, &error);
  if (!mounted) {
    Tolvar::Log::Error(kClientScenesTag,
                       "The built-in resources cannot be opened (" + error + "); texts show their keys");
    return;
  }
  engine::Resources::Mount(mounted);
}

// The audio layer on the built-in sound-bank table (once per engine).
void StartAudio() {
  if (engine::AudioMiddleware::IsInitialized()) return;
  engine::AudioInitSettings settings;
  if (auto table = engine::Resources::Load<engine::RawAsset>(ClientScenes::SoundBankTable)) {
    settings.eventTable = std::string(table->text());
  } else {
    Tolvar::Log::Error(kClientScenesTag,
                       "The built-in resources hold no sound-bank table; sounds are unknown");
  }
  const engine::AudioResult r = engine::AudioMiddleware::Init(settings);
  if (r != engine::AudioResult::Success)
    Tolvar::Log::Error(kClientScenesTag,
                       std::string("The audio layer did not start: ") + engine::ToString(r));
}

template <class T>
engine::Ref<T> Child(engine::GameObject& parent, const char* name) {
  engine::Ref<engine::GameObject> child = engine::GameObject::Create(name);
  child->transform().SetParent(&parent.transform(), false);
  return child->AddComponent<T>();
}

// The dialog stack from its built-in template, under the application object.
engine::Ref<Tolvar::DialogStack> MakeDialogStack(engine::GameObject& parent) {
  engine::Ref<engine::GameObject> stackTemplate = engine::Resources::Load<engine::GameObject>("DialogStack");
  engine::Ref<Tolvar::DialogRoot> rootTemplate = engine::Resources::Load<Tolvar::DialogRoot>("DialogRoot");
  if (!stackTemplate || !rootTemplate) {
    Tolvar::Log::Error(kClientScenesTag,
                       "The built-in resources hold no dialog stack; no dialog can be shown");
    return {};
  }
  engine::Ref<engine::GameObject> made = engine::Instantiate(*stackTemplate, &parent.transform());
  made->SetName("DialogStack");
  engine::Ref<Tolvar::DialogStack> stack = made->GetComponent<Tolvar::DialogStack>();
  if (!stack) return stack;
  stack->_dialogRootTemplate = rootTemplate;
  GiveServicesToDialogs(*stack);
  return stack;
}

// A built-in resource the client cannot do without; an error line names it when it is missing.
template <class T>
engine::Ref<T> Builtin(const char* name, const char* without) {
  engine::Ref<T> loaded = engine::Resources::Load<T>(name);
  if (!loaded)
    Tolvar::Log::Error(kClientScenesTag,
                       std::string("The built-in resources hold no ") + name + "; " + without);
  return loaded;
}

// The fonts' fallbacks and the texts' inline sprites, from the built-in
// fonts and sprite sheet; a scene object of its own, which keeps itself
// across scene loads.
void MakeFontAssetProvider() {
  engine::Ref<engine::GameObject> fonts = engine::GameObject::Create("FontAssetProvider");
  fonts->SetActive(false);
  engine::Ref<FontAssetProvider> provider = fonts->AddComponent<FontAssetProvider>();
  const char* without = "texts are drawn without it";
  provider->_serif = Builtin<engine::FontAsset>("Serif", without);
  provider->_sans = Builtin<engine::FontAsset>("Sans", without);
  provider->_sansBold = Builtin<engine::FontAsset>("SansBold", without);
  if (engine::Ref<engine::SpriteAsset> sprites =
          Builtin<engine::SpriteAsset>("CustomSprites", "texts show their sprite tags as written"))
    provider->_spriteList.push_back(sprites);
  fonts->SetActive(true);
}

// Button presses of a login screen (the scene's or a dialog's copy) whose
// root holds `login`, as its layout binds them.
void BindLoginButtons(AuthAndLogin& login) {
  const std::pair<const char*, void (AuthAndLogin::*)()> buttons[] = {
      {"Screen/Anonymous", &AuthAndLogin::LoginAnonymously},
      {"Screen/GoogleLogin/Button", &AuthAndLogin::LoginWithNativeAuth},
      {"Screen/OpenZhetLogin/Open", &AuthAndLogin::PromptZhetLogin},
      {"Screen/ZhetLogin/Login", &AuthAndLogin::Login},
      {"Screen/ZhetLogin/Cancel", &AuthAndLogin::OnCancelZhetLogin},
      {"Screen/ZhetLogin/Forgot", &AuthAndLogin::OpenZhetAccountPage},
      {"Screen/ZhetLogin/Create", &AuthAndLogin::CreateZhetAccountPage},
  };
  for (const auto& [path, handler] : buttons) {
    engine::Transform* t = login.transform().Find(path);
    engine::Ref<engine::Button> button =
        t ? t->gameObject().GetComponent<engine::Button>() : engine::Ref<engine::Button>();
    if (!button) {
      Tolvar::Log::Error(kClientScenesTag, std::string("The login screen has no button ") + path);
      continue;
    }
    button->onClick.AddListener(&login, handler);
  }
}

// The login screen's dialogs, from the built-in resources.
void GiveLoginScreenItsDialogs(AuthAndLogin& login) {
  login._displayNameDialog =
      Builtin<DisplayNameDialog>("DisplayNameDialog", "no display name can be asked for");
  login._zhetTosDialogPrefab = Builtin<SimpleDialog>("TermsDialog", "no platform account can be created");
  login._messageDialog = Builtin<MessageDialog>("AccountCreatedDialog", "a new account is not greeted");
  if (login._androidAuthPrefab) login._androidAuthPrefab->GoogleAppClientId = ClientScenes::GoogleAppClientId;
}

// The in-game sign-in dialog's template: a dialog root holding a copy of the
// login screen's template, asleep like every template.
engine::Ref<AuthenticationDialog> MakeAuthenticationDialog() {
  engine::Ref<engine::GameObject> screen = Builtin<engine::GameObject>(
      ClientScenes::AuthScene, "the publisher sign-in cannot be shown in the game");
  if (!screen) return {};
  engine::Ref<engine::GameObject> root = engine::Template::NewRoot("AuthenticationDialog");
  // A rectangle at the centre of the dialog's canvas, which the login
  // screen's parts are placed from.
  root->AddComponent<engine::RectTransform>();
  engine::Ref<engine::GameObject> copy = engine::Instantiate(*screen, &root->transform());
  copy->SetName(ClientScenes::AuthScene);
  engine::Ref<AuthenticationDialog> dialog = root->AddComponent<AuthenticationDialog>();
  dialog->AuthAndLoginComponent = copy->GetComponent<AuthAndLogin>();
  if (dialog->AuthAndLoginComponent) GiveLoginScreenItsDialogs(*dialog->AuthAndLoginComponent);
  return dialog;
}

// The account machine's publisher-login prompt: the sign-in dialog without a
// background, its login fields once its login screen is up.
engine::Routine ShowZhetLogin(engine::Ref<AuthenticationDialog> dialogTemplate, bool isDoingAccountLinking) {
  if (!dialogTemplate) {
    Tolvar::Log::Warn(kClientScenesTag, "The publisher-account login is not available; nothing is shown");
    co_return;
  }
  engine::Ref<AuthenticationDialog> shown = dialogTemplate->Show(false);
  engine::Ref<AuthAndLogin> login = shown ? shown->AuthAndLoginComponent : engine::Ref<AuthAndLogin>();
  if (!login) {
    Tolvar::Log::Error(kClientScenesTag, "The publisher sign-in dialog could not be shown");
    co_return;
  }
  BindLoginButtons(*login);
  // The screen's own start hides its login fields: the prompt comes after it.
  auto up = engine::Until([login] { return !login || (login->isActiveAndEnabled() && login->HasStarted()); });
  co_await up;
  if (login) login->PromptZhetLogin(isDoingAccountLinking);
}

// The toaster from its built-in template, under the application object.
engine::Ref<Toaster> MakeToaster(engine::GameObject& parent) {
  engine::Ref<Toaster> toasterTemplate = Builtin<Toaster>("Toaster", "no toast can be shown");
  engine::Ref<Toast> toastTemplate = Builtin<Toast>("Toast", "no text toast can be shown");
  if (!toasterTemplate) return {};
  engine::Ref<Toaster> toaster = engine::Instantiate(*toasterTemplate, &parent.transform());
  toaster->gameObject().SetName("Toaster");
  toaster->_toast = toastTemplate;
  return toaster;
}

// An offline run has no identity service to sign in with, and the emulated
// endpoints answer for their own player without a session: it starts at the
// main menu instead of the login screen. Only the run-time copy changes.
void StartOfflineRunsAtTheMainMenu(Tolvar::Preferences& prefs) {
  if (!OfflineGateway::Installed()) return;
  engine::Ref<Tolvar::AppPreferences> app = prefs.GetPreference<Tolvar::AppPreferences>();
  if (!app || app->MainScene == ClientScenes::HUD) return;
  Tolvar::Log::Info(kClientScenesTag,
                    "Offline: the emulated player needs no sign-in; starting at the main menu '" +
                        std::string(ClientScenes::HUD) + "' instead of '" + app->MainScene + "'");
  app->MainScene = ClientScenes::HUD;
}

}  // namespace

void ClientScenes::Register() {
  engine::SceneManager::RegisterBuilder(Startup, &BuildStartup);
  engine::SceneManager::RegisterBuilder(LoadScreen, &BuildLoadScreen);
  engine::SceneManager::RegisterBuilder(AuthScene, &BuildAuthScene);
  engine::SceneManager::RegisterBuilder(MetaNue::IntroScene, &BuildNueIntro);
  engine::SceneManager::RegisterBuilder(HUD, &BuildHUD);
  engine::SceneManager::RegisterBuilder(MainMenu, &BuildMainMenu);
  engine::SceneManager::RegisterBuilder(StoreScene::Name, GivingServices(&StoreScene::Build));
  engine::SceneManager::RegisterBuilder(UI::Teams::TeamsScene::Name,
                                        GivingServices(&UI::Teams::TeamsScene::Build));
  engine::SceneManager::RegisterBuilder(CollectionScene::Name, GivingServices(&CollectionScene::Build));
  engine::SceneManager::RegisterBuilder(DeckFeedScene::Name, GivingServices(&DeckFeedScene::Build));
  engine::SceneManager::RegisterBuilder(DeckEditScene::Name, GivingServices(&BuildDeckEdit));
  engine::SceneManager::RegisterBuilder(BattleScene, &BuildBattleScene);
  engine::SceneManager::RegisterBuilder(ForestArena, &BuildArena);
  engine::SceneManager::RegisterBuilder(Stadium, &BuildStadium);
  engine::SceneManager::RegisterBuilder(DeadScreen, &BuildPlaceholder);
}

std::vector<engine::SceneDef> ClientScenes::BuildList() {
  std::vector<engine::SceneDef> list;
  for (const char* name :
       {Startup, LoadScreen, AuthScene, HUD, DeadScreen, MainMenu, StoreScene::Name, BattleScene, ForestArena,
        Stadium, UI::Teams::TeamsScene::Name, CollectionScene::Name, DeckFeedScene::Name, DeckEditScene::Name,
        MetaNue::IntroScene})
    list.push_back(engine::SceneDef{std::string("Scenes/") + name + ".scene", {}});
  return list;
}

void ClientScenes::BuildStartup(engine::Scene) {
  // Built asleep and woken at once, as a loaded scene wakes: every field is
  // set before the first Awake.
  MountStartupBundle();
  StartAudio();
  engine::Ref<engine::GameObject> root = engine::GameObject::Create("App");
  root->SetActive(false);
  root->AddComponent<Tolvar::LogPump>();
  engine::Ref<Tolvar::Preferences> prefs = root->AddComponent<Tolvar::Preferences>();
  prefs->Prefs = BuiltAssets();
  StartOfflineRunsAtTheMainMenu(*prefs);
  engine::Ref<CorvaneApp> app = root->AddComponent<CorvaneApp>();
  // Unused assets are freed when the system warns of low memory.
  root->AddComponent<AppSettingsInitializer>();
  // Back from a long stay in the background (ten minutes or more), the game
  // starts afresh rather than resume a session the servers have let go.
  engine::Ref<RelaunchGame> relaunch = root->AddComponent<RelaunchGame>();
  relaunch->_secondsToRestart = ClientScenes::RelaunchAfterSeconds;
  relaunch->GiveHost(app);
  app->Preferences = prefs;
  // The child services, in the order their start routines are awaited.
  app->GatewayConfig = Child<GatewayConfiguration>(*root, "GatewayConfiguration");
  engine::Ref<Localization> texts = Child<Localization>(*root, "Localization");
  texts->_preAppStartLocsCSV = engine::Resources::Load<engine::RawAsset>(LocalizationTable);
  GiveServices(*texts, app);
  app->DialogStack = MakeDialogStack(*root);
  app->AssetLoader = Child<AssetLoader>(*root, "AssetLoader");
  app->AssetLoader->_errorDialog = engine::Resources::Load<SimpleDialog>("ContentErrorDialog");
  app->AssetLoader->_confirmDownloadDialog =
      engine::Resources::Load<ConfirmDownloadDialog>("ConfirmDownloadDialog");
  if (AcceptDownloads) app->AssetLoader->AllowDownloads();
  GiveServices(*app->AssetLoader, app);
  app->WayriderContainer = Child<WayriderContainer>(*root, "WayriderContainer");
  app->PawnContainer = Child<PawnContainer>(*root, "PawnContainer");
  // Shakes the arena's camera rig at the battle's heavy moments.
  app->CameraShakeTracker = Child<CameraShakeTracker>(*root, "CameraShakeTracker");
  // The menus' cards draw from the application's pools for the whole run,
  // with the rarities' icons the battles use.
  Child<ApplicationCardPools>(*root, "CardContainer");
  std::ostringstream rarityProblem;
  ClientBattleViews::UseRarityIcons(engine::Application::streamingAssetsPath() + "/" +
                                        BuiltPreferencesFolder + "/CardRarityPreferences.json",
                                    rarityProblem);
  if (!rarityProblem.str().empty()) Tolvar::Log::Warn(kClientScenesTag, rarityProblem.str());
  // The menus' inspect windows show the tooltip kinds the battles' do.
  std::ostringstream inspectProblem;
  ClientBattleViews::UseInspectTuning(
      engine::Application::streamingAssetsPath() + "/board/CardInspectPreferences.json", inspectProblem);
  if (!inspectProblem.str().empty()) Tolvar::Log::Warn(kClientScenesTag, inspectProblem.str());
  app->AudioPlayer = Child<AudioPlayer>(*root, "AudioPlayer");
  Child<ClientLoadAPI>(*root, "ClientLoadAPI");
  app->ErrorModal = Child<Corvane::ErrorModal>(*root, "ErrorModal");
  app->ErrorModal->_errorDialogTemplate = Builtin<ErrorDialog>("ErrorDialog", "errors cannot be shown");
  app->ErrorModal->CriticalErrorDialogTemplate =
      Builtin<CriticalErrorDialog>("CriticalErrorDialog", "critical errors cannot be shown");
  app->ErrorModal->_errorDialogVersionAsset =
      Builtin<ErrorDialogVersion>("ErrorDialogVersion", "the error dialog's version is not known");
  app->ErrorDefaults = Builtin<ErrorDefaults>("ErrorDefaults", "views have no fallback pictures");
  app->IsDeveloperSettings =
      Builtin<IsDeveloperSettings>("IsDeveloperSettings", "player names show without their styling");
  app->_sessionConflictDialog = Builtin<Scripts::UI::Collections::SessionConflictDialog>(
      "SessionConflictDialog", "a session taken over elsewhere is not shown");
  app->_thirdPartyExitConfirmDialog =
      Builtin<CancelConfirmDialog>("ExitConfirmDialog", "links that leave the game open without asking");
  app->Toaster = MakeToaster(*root);
  app->MirelleAnalytics = Child<Corvane::MirelleAnalytics>(*root, "MirelleAnalytics");
  app->MirelleAnalytics->GiveWebManager([app] { return app ? app->WebManager : nullptr; });
  app->CrashReportManager = Child<Corvane::CrashReportManager>(*root, "CrashReportManager");
  Child<Corvane::MirellePushAnalytics>(*root, "MirellePushAnalytics")->GiveHub(app->MirelleAnalytics);
  // Push and in-app messages for the whole run: the marketing client is enabled once a run.
  Child<Corvane::InAppMessagingService>(*root, "InAppMessagingService");
  // The menu tutorial for the whole run: the login fetches the player's
  // tutorial before the main menu, and the menus' view shows its steps.
  app->MetaNue = Child<Corvane::MetaNue>(*root, "MetaNue");
  GiveServices(*app->MetaNue, app);
  // Beside it, its step reports to the gateway's analytics: the start of
  // each tutorial battle ("*START_" and the match type) is reported as the
  // match type's "_START" step.
  engine::Ref<NueEventViewModel> reports = Child<NueEventViewModel>(*root, "NueEventViewModel");
  for (const char* type : {"NUE1", "NUE2", "TUTORIAL1", "TUTORIAL2", "TUTORIAL3", "TUTORIAL4", "TUTORIAL5"}) {
    reports->NueStepKey.push_back(std::string("*START_") + type);
    reports->BIIDValue.push_back(std::string(type) + "_START");
  }
  // The intro's narrator lines, reported as they show by the relays on them.
  for (const auto& [key, id] :
       {std::pair{"nue.intro.realm", "INTRO_REALM"}, std::pair{"nue.intro.call", "INTRO_CALL"}}) {
    reports->NueStepKey.push_back(key);
    reports->BIIDValue.push_back(id);
  }
  reports->GiveWebManager([app] { return app ? app->WebManager : nullptr; });
  IslandScene::MakeFindable<NueEventViewModel>(reports->gameObject());
  app->MatchmakingClient = Child<Mirelle::Matchmaking::MatchmakingClient>(*root, "MatchmakingClient");
  app->MatchmakingClient->_rejoinDialoguePrefab =
      Builtin<RejoinDialogue>("RejoinDialogue", "a match left running cannot be rejoined");
  GiveServices(*app->MatchmakingClient, app);
  // The account machine and the platform sign-in it asks, for the whole run.
  engine::Ref<Account::AccountFsm> fsm = Child<Account::AccountFsm>(*root, "AccountFsm");
  GiveServices(*fsm, app);
  engine::Ref<AndroidGoogleAuth> signIn = Child<AndroidGoogleAuth>(*root, "AndroidGoogleAuth");
  signIn->GoogleAppClientId = GoogleAppClientId;
  fsm->Resources()->AndroidAuth = signIn;
  // The machine's questions (a guest's logout: the guest account is lost).
  if (const engine::Ref<CancelConfirmDialog> confirm =
          Builtin<CancelConfirmDialog>("ExitConfirmDialog", "a guest cannot be asked before logging out"))
    fsm->Resources()->Dialogs.ShowCancelConfirm =
        [confirm](std::function<void()> yes, std::function<void()> no, const std::string& header,
                  const std::string& body, const std::string& yesText, const std::string& noText) {
          if (confirm) confirm->Show(std::move(yes), std::move(no), header, body, yesText, noText);
        };
  // Its logout until a login screen hands it its own.
  fsm->Resources()->LogOut = [] { AuthAndLogin::Logout(); };
  // The account and its links, which the options menu's account button opens.
  if (const engine::Ref<AccountLinkingDialog> linking =
          Builtin<AccountLinkingDialog>("AccountLinkingDialog", "the account button opens nothing"))
    fsm->Resources()->Dialogs.ShowAccountLinking = [linking](
                                                       const std::vector<Account::AccountOption>& options,
                                                       const Scripts::User::AccountInfo* info) {
      if (linking) linking->Show(options, info ? *info : Scripts::User::AccountInfo{});
    };
  // A link that meets a second game account lets the player keep one; one
  // that cannot be resolved here leads to customer support.
  if (const engine::Ref<AccountConflictDialog> conflict =
          Builtin<AccountConflictDialog>("AccountConflictDialog", "a link conflict cannot be resolved"))
    fsm->Resources()->Dialogs.ShowAccountConflict = [conflict](const Net::PlayerConflictData& cloud,
                                                               const Net::PlayerConflictData& device) {
      if (conflict) conflict->Show(cloud, device);
    };
  if (const engine::Ref<ContactCustomerSupportDialog> support = Builtin<ContactCustomerSupportDialog>(
          "ContactCustomerSupportDialog", "the account machine cannot lead to customer support"))
    fsm->Resources()->Dialogs.ShowContactCustomerSupport = [support](std::function<void()> onContact,
                                                                     std::function<void()> onDismiss) {
      if (support) support->Show(std::move(onContact), std::move(onDismiss));
    };
  app->AuthenticationDialog = MakeAuthenticationDialog();
  fsm->ShowZhetLogin = [fsm](bool isDoingAccountLinking) {
    engine::Ref<CorvaneApp> live = CorvaneApp::Instance();
    if (fsm)
      fsm->StartCoroutine(ShowZhetLogin(live ? live->AuthenticationDialog : nullptr, isDoingAccountLinking));
  };
  // Sign-in callback links from the platform, handed to the login screen.
  GiveServices(*Child<DeepLinkRegistration>(*root, "DeepLinkRegistration"), app);
  // The server clock lives as long as the application object: every menu reads it.
  engine::Ref<Heartbeat> heartbeat = Child<Heartbeat>(*root, "Heartbeat");
  heartbeat->_heartbeatViewModel = Child<HeartbeatViewModel>(*root, "HeartbeatViewModel");
  GiveServices(*heartbeat, app);
  GiveServices(*heartbeat->_heartbeatViewModel, app);
  root->SetActive(true);
  MakeFontAssetProvider();
}

// The load screen, with its background chosen by the destination; a bare
// one when the built-in resources lack its template.
void ClientScenes::BuildLoadScreen(engine::Scene) {
  if (const engine::Ref<engine::GameObject> screen = engine::Resources::Load<engine::GameObject>(LoadScreen))
    engine::Instantiate(*screen)->SetName(LoadScreen);
  else
    engine::GameObject::Create("LoadScreen");
}

void ClientScenes::BuildAuthScene(engine::Scene scene) {
  engine::Ref<engine::GameObject> screenTemplate = engine::Resources::Load<engine::GameObject>(AuthScene);
  if (!screenTemplate) {
    Tolvar::Log::Error(kClientScenesTag, "The built-in resources hold no login screen; nobody can log in");
    BuildPlaceholder(scene);
    return;
  }
  engine::Ref<engine::GameObject> screen = engine::Instantiate(*screenTemplate);
  screen->SetName(AuthScene);
  engine::Ref<AuthAndLogin> login = screen->GetComponent<AuthAndLogin>();
  if (!login) return;
  GiveLoginScreenItsDialogs(*login);
  BindLoginButtons(*login);
  // No other scene is up while a player signs in: the screen's buttons and
  // fields take touches through an event system of the scene's own (the
  // hub's copy of the screen uses the hub's).
  engine::Ref<engine::GameObject> events = engine::GameObject::Create("EventSystem");
  events->AddComponent<engine::EventSystem>();
  events->AddComponent<engine::StandaloneInputModule>();
  if (GuestLogin) screen->AddComponent<GuestLoginDriver>();
}

void ClientScenes::BuildNueIntro(engine::Scene scene) {
  engine::Ref<engine::GameObject> introTemplate =
      engine::Resources::Load<engine::GameObject>(MetaNue::IntroScene);
  if (!introTemplate) {
    // The intro's end is what starts the first tutorial battle: without it
    // the player goes there at once.
    Tolvar::Log::Error(kClientScenesTag,
                       "The built-in resources hold no intro; going to the first tutorial battle");
    BuildPlaceholder(scene);
    if (engine::Ref<Corvane::MetaNue> nue = Corvane::MetaNue::Current()) nue->JumpToFirstNue();
    return;
  }
  engine::Ref<engine::GameObject> intro = engine::Instantiate(*introTemplate);
  intro->SetName(MetaNue::IntroScene);
  engine::Ref<engine::GameObject> events = engine::GameObject::Create("EventSystem");
  events->AddComponent<engine::EventSystem>();
  events->AddComponent<engine::StandaloneInputModule>();
}

void ClientScenes::BuildPlaceholder(engine::Scene scene) { engine::GameObject::Create(scene.name()); }

}  // namespace Corvane
