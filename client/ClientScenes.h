#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Scene.h"
#include "engine/SceneManager.h"

namespace Tolvar {
class PrefScriptableObject;
}

namespace Corvane {

// The client's scenes, built by code registered under their names: the
// start scene "Startup" (the application object with its preference
// registry and child services), the load scene "LoadScreen", the login
// scene "AuthScene", and the placeholders "HUD" and "DeadScreen" that their
// subsystems fill.
class ClientScenes {
 public:
  static constexpr const char* Startup = "Startup";
  static constexpr const char* LoadScreen = "LoadScreen";
  static constexpr const char* AuthScene = "AuthScene";
  static constexpr const char* HUD = "HUD";
  static constexpr const char* DeadScreen = "DeadScreen";
  // The main-menu island, loaded by the hub "HUD".
  static constexpr const char* MainMenu = "MainMenu";
  // The battle: its hub, the match entry and the outro.
  static constexpr const char* BattleScene = "BattleScene";
  // The arenas the matchmaker may name (loaded on top of the battle), and
  // the stadium every arena loads on top of itself.
  static constexpr const char* ForestArena = "Arena_Forest";
  static constexpr const char* Stadium = "Stadium";
  static bool IsArena(std::string_view name);

  // Registers every builder under its scene's name.
  static void Register();
  // The island builder followed by the services given to the view models
  // on the scene's roots (which wake after the builder returns).
  static engine::SceneBuilder GivingServices(void (*build)(engine::Scene));
  // The build list: "Startup" first (build index 0), then the others.
  static std::vector<engine::SceneDef> BuildList();

  static void BuildStartup(engine::Scene scene);
  static void BuildLoadScreen(engine::Scene scene);
  // The login screen from its built-in template, its dialogs and buttons.
  static void BuildAuthScene(engine::Scene scene);
  // The new player's intro slide show from its built-in template, with an
  // event system of its own (no other scene is up while it shows).
  static void BuildNueIntro(engine::Scene scene);
  // The main-menu hub and its island, from their built-in templates.
  static void BuildHUD(engine::Scene scene);
  static void BuildMainMenu(engine::Scene scene);
  // The deck editor island and the inspect window its card inspections open.
  static void BuildDeckEdit(engine::Scene scene);
  static void BuildBattleScene(engine::Scene scene);
  // One root object named after the arena with its references (cameras,
  // timelines, the objects switched off during the game), findable by type.
  static void BuildArena(engine::Scene scene);
  static void BuildStadium(engine::Scene scene);
  // A root object named after the scene, nothing else.
  static void BuildPlaceholder(engine::Scene scene);

  // Where the built preference assets get their values: one JSON object per
  // asset, "Preferences/<asset name>.json" in the streaming assets.
  static constexpr const char* BuiltPreferencesFolder = "Preferences";
  // How long the game may stay in the background before it starts afresh.
  static constexpr int32_t RelaunchAfterSeconds = 600;
  // The built preference assets with those values (made once per engine);
  // a file that is missing or no JSON object leaves its asset at its class
  // defaults, with a line saying so.
  static const std::vector<engine::Ref<Tolvar::PrefScriptableObject>>& BuiltPreferences();
  // The bundles the client ships with, in the streaming assets; the
  // "startup" bundle holds the built-in resources (the localization table
  // "Localization" among them) and is mounted when the start scene is built.
  static constexpr const char* BuiltinBundlesFolder = "Builtin";
  static constexpr const char* StartupBundle = "startup";
  static constexpr const char* LocalizationTable = "Localization";
  // The audio layer's built-in events and banks (a raw JSON table).
  static constexpr const char* SoundBankTable = "SoundBanks";
  // The OAuth client id this build asks the platform sign-in for identity
  // tokens of; both sign-in components (the application's and the login
  // screen's) carry it.
  static constexpr const char* GoogleAppClientId = "corvane-client.apps.local";
  // The start scene's content loader may download without asking.
  static inline bool AcceptDownloads = false;
  // The login screen logs in as a guest by itself when no saved session
  // does (GuestLoginDriver).
  static inline bool GuestLogin = false;
};

}  // namespace Corvane
