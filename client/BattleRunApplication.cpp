/*
 * Builds the application object that a battle without a gateway runs on. The constructor does all
 * the work in a fixed order: it creates an inactive root, hangs the preferences, the asset loader
 * and the hero container on it, hands the loader the bundles read from the content folders, and
 * activates the root last. A bundle that cannot be read is reported by
 * ClientBattleViews::ReadFolderBundle and left out, and the others are still loaded.
 */
#include "client/BattleRunApplication.h"

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <vector>

#include "app/AssetLoader.h"
#include "app/WayriderContainer.h"
#include "client/ClientBattleViews.h"
#include "client/ClientScenes.h"
#include "client/CorvaneApp.h"
#include "common/Preferences.h"
#include "engine/Application.h"
#include "engine/AssetBundle.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace Corvane {

namespace {

namespace fs = std::filesystem;

// The content folders of the heroes' bundles: each hero's own, then the
// shared ones, by bundle name.
std::vector<std::string> HeroBundleFolders(const fs::path& downloadable) {
  // A folder whose name is just the prefix has no hero id and is passed over. If the downloadable
  // folder cannot be opened the loop has nothing to visit, and the shared names alone are
  // returned.
  std::vector<std::string> names;
  std::error_code ec;
  for (const fs::directory_entry& item : fs::directory_iterator(downloadable, ec)) {
    const std::string name = item.path().filename().string();
    if (item.is_directory(ec) && name.starts_with(AssetLoader::MirelleAssetBundle::WRPrefix) &&
        name.size() > std::string_view(AssetLoader::MirelleAssetBundle::WRPrefix).size())
      names.push_back(name);
  }
  // Directory order is unspecified, so the names are sorted to load the bundles, and report the
  // failures, in the same order on each run.
  std::sort(names.begin(), names.end());
  names.push_back(AssetLoader::MirelleAssetBundle::WayriderInfos.Name);
  names.push_back(AssetLoader::MirelleAssetBundle::WayriderUiSprites.Name);
  return names;
}

}  // namespace

BattleRunApplication::BattleRunApplication(const std::string& streamingAssets, std::ostream& err) {
  // The built preference values are read from the streaming assets.
  engine::Application::SetStreamingAssetsPath(streamingAssets);
  engine::Ref<engine::GameObject> root = engine::GameObject::Create("App");
  // The root stays inactive while its components are added and their fields filled, so the
  // application does not become active half wired.
  root->SetActive(false);
  engine::Ref<Tolvar::Preferences> prefs = root->AddComponent<Tolvar::Preferences>();
  prefs->Prefs = ClientScenes::BuiltPreferences();
  _app = root->AddComponent<CorvaneApp>();
  _app->Preferences = prefs;
  // The loader is no child of the application: the application's start
  // would run its start routine, which asks the gateway for its manifests.
  engine::Ref<engine::GameObject> loaderObject = engine::GameObject::Create("AssetLoader");
  engine::DontDestroyOnLoad(engine::Ref<engine::Object>(loaderObject));
  engine::Ref<AssetLoader> loader = loaderObject->AddComponent<AssetLoader>();
  _app->AssetLoader = loader;
  // Unlike the loader, the container is a child of the root and becomes active together with it.
  engine::Ref<engine::GameObject> heroes = engine::GameObject::Create("WayriderContainer");
  heroes->transform().SetParent(&root->transform(), false);
  _app->WayriderContainer = heroes->AddComponent<WayriderContainer>();
  const fs::path downloadable = fs::path(streamingAssets) / "downloadable";
  for (const std::string& name : HeroBundleFolders(downloadable)) {
    // This is the start of the error line; ReadFolderBundle appends the reason and the line end,
    // and returns null when it has written one.
    const std::string without =
        "corvane-client: the heroes of bundle " + name + " show without their views: ";
    if (engine::Ref<engine::AssetBundle> bundle =
            ClientBattleViews::ReadFolderBundle(downloadable / name, without.c_str(), err))
      loader->UseBundle(name, bundle);
  }
  // The card inspect's tooltip kinds.
  if (engine::Ref<engine::AssetBundle> inspect = ClientBattleViews::ReadFolderBundle(
          downloadable / AssetLoader::MirelleAssetBundle::CardInspect.Name,
          "corvane-client: the cards' inspect shows no tooltips: ", err))
    loader->UseBundle(AssetLoader::MirelleAssetBundle::CardInspect.Name, inspect);
  // Activation comes last, once the loader holds the bundles that the hero container looks its
  // heroes up in.
  root->SetActive(true);
}

}  // namespace Corvane
