/*
 * Makes the bundles and audio packs named by two fetched manifests available locally, opens them
 * and answers asset lookups in them. AfterAppStart must run first: it builds the download manager,
 * fetches both manifests and starts one routine per bundle and per pack. A load tries the
 * package's copy in a fat build, then the cached file, then a download, which waits for the
 * player's agreement in HasDownloadPermission. Opened bundles land in _loadedBundles, which the
 * lookups, reloads and memory clearing share. Loads report trouble through the shared _hadError
 * flag, which the start routine reads once they have all ended.
 */
#include "app/AssetLoader.h"

#include <chrono>
#include <filesystem>
#include <fstream>

#include "app/AssetService.h"
#include "app/BundleBuildInfo.h"
#include "common/App.h"
#include "common/BackgroundValue.h"
#include "common/BuildPreferences.h"
#include "common/DynamicRef.h"
#include "common/Log.h"
#include "common/Preferences.h"
#include "device/DownloadRequest.h"
#include "engine/Application.h"
#include "engine/TypeRegistration.h"
#include "engine/audio/AudioMiddleware.h"
#include "engine/routine/Waits.h"
#include "net/GatewayConfiguration.h"
#include "net/MirelleWebManager.h"
#include "platform/codec/Md5.h"
#include "telemetry/MirelleAnalytics.h"
#include "ui/ConfirmDownloadDialog.h"
#include "ui/StandardDialogs.h"

ENGINE_TYPE(Corvane::AssetLoader, engine::Behaviour, Tolvar::IAppRunRoutineOnStart,
            Tolvar::IAppRunRoutineOnMemoryClearSceneChange);

namespace Corvane {

namespace fs = std::filesystem;

namespace {

constexpr const char* kAssetLoaderTag = "AssetLoader";

// Temporary copies of downloads that an earlier run did not finish: never
// trusted, so removed before this run starts its own.
void RemoveUnfinishedDownloads(const std::string& folder) {
  std::error_code ec;
  // The folder does not exist before the first download; the error_code overload then answers
  // false and the call ends without throwing.
  if (!fs::is_directory(folder, ec)) return;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    if (entry.is_regular_file(ec) && entry.path().extension() == ".tmp") fs::remove(entry.path(), ec);
  }
}

std::string ReplaceAll(std::string text, std::string_view what, std::string_view with) {
  // The search goes on behind the inserted text, so a replacement that itself contains the pattern
  // is not expanded again and the loop ends. The pattern must not be empty: an empty one matches
  // at any position and the text would grow without end.
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
  return text;
}

// A path from the gateway's table; none (and a log line) when it lacks the key.
std::optional<std::string> GatewayPath(const char* key) {
  // The running gateway client's configuration, among the scene objects the
  // application provides.
  using ConfigSource = Tolvar::WebManager::IWebManager<GatewayConfig>;
  std::shared_ptr<ConfigSource> source = DynamicRef<>::FindShared<ConfigSource>();
  // No client, or a client without a configuration, gives an empty result with no log line. Both
  // callers treat it like a missing key and set _hadError.
  auto config = source ? source->GetConfig() : nullptr;
  if (!config) return std::nullopt;
  try {
    return config->Path(key);
  } catch (const std::exception&) {
    Tolvar::Log::Error(kAssetLoaderTag, std::string("The gateway configuration has no path \"") + key + "\"");
    return std::nullopt;
  }
}

}  // namespace

// ---- bundle handles ----

const AssetLoader::MirelleAssetBundle AssetLoader::MirelleAssetBundle::Events{"events"};
// The string is the key into _loadedBundles and must equal the manifest's name exactly; otherwise
// Source and LoadAsync throw as for a bundle that is not open. These objects are built during
// static initialisation, so static initialisers in other source files must not rely on them.
const AssetLoader::MirelleAssetBundle AssetLoader::MirelleAssetBundle::Cards{"cards"};
const AssetLoader::MirelleAssetBundle AssetLoader::MirelleAssetBundle::Pawns{"pawns"};
const AssetLoader::MirelleAssetBundle AssetLoader::MirelleAssetBundle::Enchantments{"enchantments"};
const AssetLoader::MirelleAssetBundle AssetLoader::MirelleAssetBundle::Artifacts{"artifacts"};
const AssetLoader::MirelleAssetBundle AssetLoader::MirelleAssetBundle::CardPreviews{"card_previews"};
const AssetLoader::MirelleAssetBundle AssetLoader::MirelleAssetBundle::CardUi{"card_ui"};
const AssetLoader::MirelleAssetBundle AssetLoader::MirelleAssetBundle::CardFrames{"card_frames"};
const AssetLoader::MirelleAssetBundle AssetLoader::MirelleAssetBundle::UnknownCards{"unknown_cards"};
const AssetLoader::MirelleAssetBundle AssetLoader::MirelleAssetBundle::WayriderInfos{"wayrider_info"};
const AssetLoader::MirelleAssetBundle AssetLoader::MirelleAssetBundle::WayriderUiSprites{
    "wayrider_ui_sprites"};
const AssetLoader::MirelleAssetBundle AssetLoader::MirelleAssetBundle::AvatarSprites{"avatar_sprites"};
const AssetLoader::MirelleAssetBundle AssetLoader::MirelleAssetBundle::LeagueInfos{"league_info"};
const AssetLoader::MirelleAssetBundle AssetLoader::MirelleAssetBundle::DeckRuleUi{"deck_rule_ui"};
const AssetLoader::MirelleAssetBundle AssetLoader::MirelleAssetBundle::CardInspect{"cardinspect"};
const AssetLoader::MirelleAssetBundle AssetLoader::MirelleAssetBundle::Crafting{"crafting"};
const AssetLoader::MirelleAssetBundle AssetLoader::MirelleAssetBundle::Font{"font"};
const AssetLoader::MirelleAssetBundle AssetLoader::MirelleAssetBundle::Debug{"debug"};
// Here and on the next line the bundle's name differs from the handle's identifier; lookups go by
// the string alone.
const AssetLoader::MirelleAssetBundle AssetLoader::MirelleAssetBundle::CardDependencies{"cbdeps"};
const AssetLoader::MirelleAssetBundle AssetLoader::MirelleAssetBundle::WRDependencies{"characters"};
const AssetLoader::MirelleAssetBundle AssetLoader::MirelleAssetBundle::Skus{"skus"};
const AssetLoader::MirelleAssetBundle AssetLoader::MirelleAssetBundle::ReactionEvents{"reactionevents"};

// ---- sources ----

engine::Ref<engine::Object> BundleAssetSource::LoadAsset(std::string_view name) {
  // The reference is empty once Unload has run, so a lookup in a closed source answers absent
  // instead of reaching into the closed bundle.
  return _assetBundle ? _assetBundle->LoadAsset(name) : engine::Ref<engine::Object>();
}

std::vector<engine::Ref<engine::Object>> BundleAssetSource::LoadAllAssets() {
  return _assetBundle ? _assetBundle->LoadAllAssets() : std::vector<engine::Ref<engine::Object>>{};
}

std::shared_ptr<engine::AssetBundleRequest> BundleAssetSource::LoadAssetAsync(std::string_view name) {
  // BundleAssetRequest accepts this null: it reports that there is nothing to wait for and gives
  // an absent result.
  if (!_assetBundle) return nullptr;
  return _assetBundle->LoadAssetAsync(name);
}

void BundleAssetSource::Unload(bool unloadAllLoadedObjects) {
  if (_assetBundle) _assetBundle->Unload(unloadAllLoadedObjects);
  // The source object may stay in the loader's map after this, as it does during ReloadBundle; the
  // emptied reference marks it as closed.
  _assetBundle = {};
}

// ---- progress ----

void AssetLoader::ProgressAggregator::AddProgress(const std::shared_ptr<DownloadRequest>& request) {
  // The position in this list is what _currentDownload refers to, so requests are only appended
  // and never reordered.
  _list.push_back(request);
  // The handler holds a plain pointer to the aggregator, which therefore has to outlive the
  // notifications of its requests. The loader keeps it in _progress for that reason.
  request->ProgressChanged.Add(this, [this](DownloadRequest& r, float percent) { UpdateDialog(r, percent); });
}

void AssetLoader::ProgressAggregator::SetDialog(engine::Ref<DownloadProgressDialog> dialog) {
  _progressBarDialog = std::move(dialog);
  // The panel arrives only when the player has to be asked, usually after requests were added, so
  // it starts from zero and is filled by the next notification.
  if (_progressBarDialog) _progressBarDialog->ZeroOut();
}

void AssetLoader::ProgressAggregator::UpdateDialog(DownloadRequest& request, float percent) {
  // Both figures are worked out anew from the whole list at each notification. With three
  // requests, the first complete, the second downloading and reporting 40 percent, the third not
  // begun, the panel gets 0.4, current index 1 and one finished. When no request is downloading,
  // _currentDownload keeps its last value.
  _downloadsFinished = 0;
  for (std::size_t i = 0; i < _list.size(); ++i) {
    const DownloadRequest& r = *_list[i];
    if (r.State() == DownloadRequest::DownloadState::Downloading && r.Progress() > 0.0f) {
      _currentDownload = static_cast<int32_t>(i);
    } else if (r.State() == DownloadRequest::DownloadState::Complete) {
      // Once the last request is complete there is nothing left to show, so the panel is not
      // touched again; the finished count stays readable through DownloadsFinished.
      if (++_downloadsFinished == static_cast<int32_t>(_list.size())) return;
    }
  }
  if (_progressBarDialog)
    _progressBarDialog->SetProgress(percent / 100.0f, _currentDownload, _downloadsFinished, _list, request);
}

std::optional<engine::Hash128> AssetLoader::HashFileHandler::HashOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  platform::codec::Md5 md5;
  std::vector<char> buffer(kBufferSize);
  while (in) {
    in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    // The last read is usually short and sets the stream's fail state, but gcount still tells how
    // many bytes arrived. A 5 MiB file gives one block of 4 MiB and one of 1 MiB, and the second
    // is hashed before the loop ends.
    if (in.gcount() > 0) md5.Update(std::string_view(buffer.data(), static_cast<std::size_t>(in.gcount())));
  }
  // Reaching the end of the file sets eof and fail but not bad. A bad stream means a read error,
  // and the digest of the part read so far must not pass for that of the file.
  if (in.bad()) return std::nullopt;
  return engine::Hash128(md5.Final());
}

// ---- paths ----

std::string AssetLoader::StreamingAssetBundlePath() {
  return engine::Application::streamingAssetsPath() + "/AssetBundles";
}

std::string AssetLoader::GetBundleHashName(std::string_view bundleName, const engine::Hash128& hash) {
  // With the hash in the name, a changed bundle gets a new file name and never meets the older
  // copy at the same path.
  return std::string(bundleName) + "-" + hash.ToString();
}

std::string AssetLoader::GetStreamingAssetBundlePath(std::string_view bundleName,
                                                     const engine::Hash128& hash) {
  return StreamingAssetBundlePath() + "/" + GetBundleHashName(bundleName, hash);
}

std::string AssetLoader::GetCachedBundlePath(std::string_view bundleName, const engine::Hash128& hash) {
  return engine::Application::persistentDataPath() + "/AssetBundles/" + GetBundleHashName(bundleName, hash);
}

std::string AssetLoader::GetCachedAudioBasePath() {
  return engine::Application::persistentDataPath() + "/Audio/";
}

std::string AssetLoader::GetCachedAudioPath(std::string_view bundleName, const engine::Hash128&) {
  // Unlike a bundle, a pack keeps one path whatever its hash, so a new version takes the place of
  // the old one. Only the MD5 check tells the two apart.
  return GetCachedAudioBasePath() + std::string(bundleName);
}

bool AssetLoader::IsSafeFileName(std::string_view name, const std::string& folder) {
  // The explicit length 3 keeps the NUL in the set of refused characters; without it the set would
  // end after the backslash. Two dots are refused anywhere, so "a..b" fails as well.
  if (name.empty() || name == "." ||
      name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos ||
      name.find("..") != std::string_view::npos) {
    return false;
  }
  std::error_code ec;
  // The audio folder is passed with a trailing slash. On a folder that does not exist yet the
  // slash would survive the normalising, and the comparison with parent_path below would then fail
  // for good names.
  std::string trimmed = folder;
  while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
  const fs::path base = fs::weakly_canonical(fs::path(trimmed), ec);
  if (ec) return false;
  const fs::path full = fs::weakly_canonical(base / fs::path(std::string(name)), ec);
  if (ec) return false;
  // Existing symbolic links are resolved by now, so a link under an acceptable name that leads
  // elsewhere has another parent and is refused. The name must be a direct child of the folder.
  return full.parent_path() == base;
}

std::string AssetLoader::FillUrlTemplate(std::string urlTemplate, std::string_view bundleName,
                                         std::string_view hash) {
  // For example "b/{bundleName}-{hash}" with "cards" and "ab12" becomes "b/cards-{hash}" here and
  // "b/cards-ab12" in the next step.
  urlTemplate =
      ReplaceAll(std::move(urlTemplate), "{bundleName}", Tolvar::WebManager::EscapeUrlPart(bundleName, true));
  return ReplaceAll(std::move(urlTemplate), "{hash}", Tolvar::WebManager::EscapeUrlPart(hash, true));
}

engine::Ref<BuildPreferences> AssetLoader::GetBuildPreferences() {
  // Only a successful lookup is remembered. While the application or its preferences are missing
  // the result is empty, callers go on as for a build that is not fat, and the next call looks
  // again.
  if (!_buildPreferences) {
    engine::Ref<Tolvar::App> app = DynamicRef<>::FindByType<Tolvar::App>();
    if (app && app->Preferences) _buildPreferences = app->Preferences->GetPreference<BuildPreferences>();
  }
  return _buildPreferences;
}

std::vector<std::string> AssetLoader::LoadedBundleNames() const {
  std::vector<std::string> names;
  for (const auto& [name, source] : _loadedBundles) names.push_back(name);
  // The map has no defined order; sorting gives callers a stable one. The list is a copy, so the
  // map may be changed while walking it.
  std::sort(names.begin(), names.end());
  return names;
}

// ---- start ----

engine::Routine AssetLoader::AfterAppStart() {
  engine::Routine gatewayReady = GatewayConfiguration::IsReady();
  co_await gatewayReady;
  // This return and the one for a missing service leave _startComplete false, so routines waiting
  // in IsReady keep waiting.
  if (!GatewayConfiguration::AppAvailable()) co_return;
  AssetService* web = _assetService.Find();
  if (!web) {
    Tolvar::Log::Error(kAssetLoaderTag, "No gateway client to fetch the content with");
    co_return;
  }
  // Each download asks the services of the moment: none while there are none.
  _downloads = std::make_shared<DownloadManager>(
      [source = _assetService](const std::string& url, const std::string& temp,
                               const std::optional<std::string>& cookie)
          -> std::shared_ptr<Tolvar::WebManager::WebCall<DownloadedFile>> {
        AssetService* live = source.Find();
        if (!live) return nullptr;
        return live->GetFile(url, temp, cookie);
      });
  RemoveUnfinishedDownloads(engine::Application::persistentDataPath() + "/AssetBundles");
  RemoveUnfinishedDownloads(GetCachedAudioBasePath());

  auto audioCall = web->GetAudioManifest();
  auto bundleCall = web->GetAssetBundleManifest();
  // Both calls are started before either is awaited, so they run side by side and the wait is that
  // of the slower one.
  engine::RoutineHandle bundleRun = StartCoroutine(bundleCall->Call());
  engine::RoutineHandle audioRun = StartCoroutine(audioCall->Call());
  co_await bundleRun;
  co_await audioRun;

  // This has to exist before the loads start, because they are handed the plain pointer.
  _progress = std::make_unique<ProgressAggregator>();
  if (!bundleCall->IsError) {
    std::vector<uint8_t> bytes(bundleCall->Response.begin(), bundleCall->Response.end());
    std::shared_ptr<engine::AssetBundleCreateRequest> open =
        engine::AssetBundle::LoadFromMemoryAsync(std::move(bytes));
    co_await engine::EnumPtr(open);
    if (engine::Ref<engine::AssetBundle> holder = open->assetBundle()) {
      _abManifest = holder->LoadAsset<engine::AssetBundleManifest>(ManifestAssetName);
      // Unloading with false closes only the holder: _abManifest came out of it and is still
      // needed by the loads below, by ReloadBundle and by OnMemoryClearSceneChange.
      holder->Unload(false);
    }
  } else {
    Tolvar::Log::Error(kAssetLoaderTag,
                       "The bundle manifest could not be fetched: " + bundleCall->ErrorText());
  }
  // Covers a failed fetch, bytes that do not open as a bundle and a bundle without the manifest
  // asset alike.
  if (!_abManifest) _hadError = true;
  if (audioCall->IsError) {
    Tolvar::Log::Error(kAssetLoaderTag, "The audio manifest could not be fetched: " + audioCall->ErrorText());
    _hadError = true;
  } else if (!_hadError) {
    // Reached only with both manifests at hand. Bundles and packs are loaded interleaved, and both
    // groups are awaited even if one of them has already failed.
    engine::RoutineHandle bundles = StartCoroutine(LoadBundles(_progress.get(), _abManifest));
    engine::RoutineHandle packs = StartCoroutine(LoadAudioBundles(_progress.get(), audioCall->Response));
    co_await bundles;
    co_await packs;
  }
  if (_hadError) {
    engine::Ref<SimpleDialog> shown;
    if (_errorDialog) {
      // The callback looks the application up when it is pressed rather than holding on to it from
      // now.
      shown = _errorDialog->Show(
          [] {
            if (engine::Ref<Tolvar::App> live = DynamicRef<>::FindByType<Tolvar::App>())
              live->RestartEverything();
          },
          nullptr);
    } else {
      Tolvar::Log::Error(kAssetLoaderTag,
                         "The content could not be made ready and there is no error dialog to say so");
    }
    while (shown && shown->IsOpen()) co_await engine::NextFrame{};
  }
  // Set after a failure too, once the error dialog has closed; callers of IsReady have to ask
  // HadError to tell the two outcomes apart.
  _startComplete = true;
  Tolvar::Log::Info(kAssetLoaderTag, "Content ready: " + std::to_string(_loadedBundles.size()) +
                                         " bundles open" + (_hadError ? " after an error" : ""));
  // The confirmation stays up until now because its progress panel shows the downloads the player
  // agreed to.
  if (_confirmDialogInstance) _confirmDialogInstance->Dismiss();
}

engine::Routine AssetLoader::IsReady() {
  while (!_startComplete) co_await engine::NextFrame{};
}

// ---- bundles ----

engine::Routine AssetLoader::LoadBundles(ProgressAggregator* progress,
                                         engine::Ref<engine::AssetBundleManifest> manifest) {
  if (!manifest) co_return;
  std::vector<engine::RoutineHandle> loads;
  for (const std::string& name : manifest->GetAllAssetBundles()) {
    // Makes the routine fit for a second call: after a memory clear the bundles left open, and any
    // given through UseBundle, are not opened twice.
    if (_loadedBundles.count(name)) continue;
    loads.push_back(StartCoroutine(LoadBundle(progress, name, manifest)));
  }
  for (engine::RoutineHandle& load : loads) co_await load;
}

// The name is taken by value because the routine suspends and goes on after the caller's loop
// variable is gone; a reference parameter would dangle.
engine::Routine AssetLoader::LoadBundle(ProgressAggregator* progress, std::string bundleName,
                                        engine::Ref<engine::AssetBundleManifest> manifest) {
  const std::optional<engine::Hash128> hash =
      manifest ? manifest->GetAssetBundleHash(bundleName) : std::nullopt;
  // Without a manifest, or with a name it does not list, nothing is loaded and no error is
  // recorded.
  if (!hash) co_return;
  const std::string hashText = hash->ToString();
  const std::string folder = engine::Application::persistentDataPath() + "/AssetBundles";
  if (!IsSafeFileName(GetBundleHashName(bundleName, *hash), folder)) {
    Tolvar::Log::Error(kAssetLoaderTag,
                       "The bundle manifest names a bundle that cannot be a file name; it is not loaded");
    // One bad entry marks the whole start as failed, but the other loads run to their end.
    _hadError = true;
    co_return;
  }
  auto prefs = GetBuildPreferences();
  if (prefs && prefs->FatBuild) {
    // The package's copy is checked like a download before it is opened.
    const std::string packaged = GetStreamingAssetBundlePath(bundleName, *hash);
    // The file is hashed in the background while this routine yields frame by frame. The lambda
    // owns copies of both strings, so the work does not depend on the routine's frame.
    BackgroundValue<bool> same(
        [packaged, hashText] { return DownloadManager::VerifyFile(packaged, hashText); });
    while (!same.Ended()) co_await engine::NextFrame{};
    // Refused: the application shuts down, and nothing more is loaded.
    if (same.Refused()) co_return;
    // A packaged copy that is missing, differs from the manifest or does not open is no error:
    // control falls through to the cached file and the download.
    if (same.Value()) {
      auto open = engine::AssetBundle::LoadFromFileAsync(packaged);
      co_await engine::EnumPtr(open);
      if (CompleteAssetBundleLoadRequest(bundleName, *open)) co_return;
    }
  }
  const std::string destination = GetCachedBundlePath(bundleName, *hash);
  const std::optional<std::string> urlTemplate = GatewayPath(AssetUrlKey);
  if (!urlTemplate) {
    _hadError = true;
    co_return;
  }
  std::error_code ec;
  fs::create_directories(folder, ec);
  // One request carries the URL, the destination and the expected MD5, which is why the URL
  // template is needed before even the cached file is checked.
  auto request = NewRequest(FillUrlTemplate(*urlTemplate, bundleName, hashText), destination, hashText);
  if (progress) progress->AddProgress(request);
  engine::Routine fetch = VerifyAndDownload(request, progress);
  co_await fetch;
  if (request->WasStopped()) co_return;  // cut short by the shutdown: no fault of the content
  // Tested after WasStopped, because a request cut short by the shutdown can be in the Failed
  // state as well.
  if (request->State() == DownloadRequest::DownloadState::Failed) {
    _hadError = true;
    co_return;
  }
  auto open = engine::AssetBundle::LoadFromFileAsync(destination);
  co_await engine::EnumPtr(open);
  CompleteAssetBundleLoadRequest(bundleName, *open);
}

void AssetLoader::UseBundle(const std::string& name, engine::Ref<engine::AssetBundle> bundle) {
  // An empty bundle changes nothing. A name already present gets the new source, and a later
  // LoadBundles skips it.
  if (bundle) _loadedBundles[name] = std::make_unique<BundleAssetSource>(std::move(bundle));
}

engine::Ref<engine::AssetBundle> AssetLoader::OpenBundle(std::string_view name) const {
  auto it = _loadedBundles.find(std::string(name));
  if (it == _loadedBundles.end()) return {};
  // The map holds sources by their interface; one that is not an engine bundle gives an empty
  // result, as does one already closed.
  const auto* bundle = dynamic_cast<const BundleAssetSource*>(it->second.get());
  return bundle ? bundle->Bundle() : engine::Ref<engine::AssetBundle>();
}

bool AssetLoader::CompleteAssetBundleLoadRequest(const std::string& bundleName,
                                                 const engine::AssetBundleCreateRequest& request) {
  engine::Ref<engine::AssetBundle> bundle = request.assetBundle();
  if (!bundle) return false;
  // Assigning replaces an existing entry, which ReloadBundle relies on to swap the closed source
  // for the fresh one. On a failed open the map was left as it was.
  _loadedBundles[bundleName] = std::make_unique<BundleAssetSource>(bundle);
  return true;
}

std::shared_ptr<DownloadRequest> AssetLoader::NewRequest(std::string url, std::string destination,
                                                         std::string md5) {
  // Covers a load requested before the start routine has set up the manager that fetches through
  // the asset service.
  if (!_downloads) _downloads = std::make_shared<DownloadManager>();
  return _downloads->BuildRequest(std::move(url), std::move(destination), std::move(md5));
}

engine::Routine AssetLoader::VerifyAndDownload(std::shared_ptr<DownloadRequest> request,
                                               ProgressAggregator* progress) {
  // This first pass looks only at the file already on disk. When it verifies, the routine ends
  // below and the player is never asked.
  engine::Routine verify = DownloadRequest::VerifyOrDownloadFile(request, true);
  co_await verify;
  if (request->State() == DownloadRequest::DownloadState::Complete) co_return;
  engine::Routine permission = HasDownloadPermission([progress](engine::Ref<ConfirmDownloadDialog> dialog) {
    if (progress && dialog) progress->SetDialog(dialog->ProgressDialog());
  });
  co_await permission;
  // The wait for agreement can last many frames, so the state is read afresh before downloading.
  if (request->State() == DownloadRequest::DownloadState::Complete) co_return;
  engine::Routine download = DownloadRequest::VerifyOrDownloadFile(request, false);
  co_await download;
  // Files that verified in the first pass have returned earlier, so only real downloads are
  // counted.
  if (request->State() == DownloadRequest::DownloadState::Complete) ++_downloadsMade;
  // A download the shutdown cut short is no error of the content.
  if (request->State() == DownloadRequest::DownloadState::Failed && !request->WasStopped()) {
    Tolvar::Log::Error(kAssetLoaderTag, "The download of " + request->Url() + " failed (" +
                                            request->ErrorCode().value_or("???") + ")");
    _hadError = true;
  }
}

engine::Routine AssetLoader::HasDownloadPermission(
    std::function<void(engine::Ref<ConfirmDownloadDialog>)> onRequiresConfirmation) {
  // Only the first load that gets here opens the dialog and has its callback called. If 20 files
  // are missing, one asks and the other 19 go straight to the wait below, so a single answer
  // releases them all.
  if (!_safeToDownload && !_confirmDialogInstance) {
    if (_confirmDownloadDialog) {
      engine::Ref<AssetLoader> self(this);
      _confirmDialogInstance = _confirmDownloadDialog->Show([self] {
        if (!self) return;
        // Nothing sets this back to false, so one agreement also covers downloads made later by
        // reloads.
        self->_safeToDownload = true;
        self->LogSupplementaryDownloadEvent("Accepted");
      });
      if (onRequiresConfirmation) onRequiresConfirmation(_confirmDialogInstance);
    } else {
      // Without a dialog the wait below ends only through AllowDownloads.
      Tolvar::Log::Error(kAssetLoaderTag,
                         "Downloads wait for the player's agreement and there is no dialog to ask with");
    }
  }
  while (!_safeToDownload) co_await engine::NextFrame{};
}

void AssetLoader::LogSupplementaryDownloadEvent(const std::string& userAction) {
  if (engine::Ref<MirelleAnalytics> analytics = DynamicRef<>::FindByType<MirelleAnalytics>())
    analytics->LogSupplementaryDownloadEvent("", userAction);
}

// ---- audio packs ----

engine::Routine AssetLoader::LoadAudioBundles(ProgressAggregator* progress,
                                              std::vector<BundleBuildInfo> audioManifest) {
  while (!engine::AudioMiddleware::IsInitialized()) co_await engine::NextFrame{};
  // Lets LoadFilePackage find a downloaded pack by its bare name, so it has to come before the
  // loads.
  engine::AudioMiddleware::AddBasePath(GetCachedAudioBasePath());
  auto prefs = GetBuildPreferences();
  const bool fat = prefs && prefs->FatBuild;
  // Done before any load starts, so that no pack is deleted while it is being checked or opened.
  if (fat) DeleteDownloadedAudioPacks(audioManifest);
  std::vector<engine::RoutineHandle> loads;
  for (const BundleBuildInfo& info : audioManifest)
    loads.push_back(StartCoroutine(LoadAudioFile(progress, info)));
  for (engine::RoutineHandle& load : loads) co_await load;
  if (_hadError) co_return;
  // Set only after a batch without errors. The flag is static, so a restart inside the same
  // process can try the packs by name first.
  if (fat) _hasLoadedAudioBundles = true;
  // Runs once for the whole batch, after the last pack, and not at all after an error.
  engine::AudioMiddleware::ResetSoundEngine();
}

engine::Routine AssetLoader::LoadAudioFile(ProgressAggregator* progress, BundleBuildInfo info) {
  const std::string folder = GetCachedAudioBasePath();
  if (!IsSafeFileName(info.BundleName, folder)) {
    Tolvar::Log::Error(kAssetLoaderTag,
                       "The audio manifest names a pack that cannot be a file name; it is not loaded");
    _hadError = true;
    co_return;
  }
  uint32_t packageId = 0;
  auto prefs = GetBuildPreferences();
  if (prefs && prefs->FatBuild) {
    // On the first start the flag is false and this is skipped. After a restart a pack that loads
    // by name needs no new hashing; one that does not goes through the full check below.
    if (_hasLoadedAudioBundles && engine::AudioMiddleware::LoadFilePackage(info.BundleName, packageId) ==
                                      engine::AudioResult::Success) {
      co_return;
    }
    const std::string packaged = engine::Application::streamingAssetsPath() + "/Audio/" + info.BundleName;
    BackgroundValue<std::optional<engine::Hash128>> hashed(
        [packaged] { return HashFileHandler::HashOf(packaged); });
    while (!hashed.Ended()) co_await engine::NextFrame{};
    if (hashed.Refused()) co_return;
    const std::optional<engine::Hash128> hash = hashed.Value();
    // The hash is absent when the packaged file could not be read. That, a mismatch or a refusal
    // by the audio layer leads on to the cached file and the download.
    if (hash && *hash == info.BundleHash &&
        engine::AudioMiddleware::LoadFilePackage(packaged, packageId) == engine::AudioResult::Success) {
      co_return;
    }
  }
  const std::optional<std::string> urlTemplate = GatewayPath(AudioAssetUrlKey);
  if (!urlTemplate) {
    _hadError = true;
    co_return;
  }
  const std::string hashText = info.BundleHash.ToString();
  std::error_code ec;
  fs::create_directories(folder, ec);
  auto request = NewRequest(FillUrlTemplate(*urlTemplate, info.BundleName, hashText),
                            GetCachedAudioPath(info.BundleName, info.BundleHash), hashText);
  if (progress) progress->AddProgress(request);
  engine::Routine fetch = VerifyAndDownload(request, progress);
  co_await fetch;
  if (request->WasStopped()) co_return;  // cut short by the shutdown: no fault of the content
  if (request->State() != DownloadRequest::DownloadState::Complete) {
    // Only a verified pack is handed to the audio layer.
    _hadError = true;
    co_return;
  }
  // A verified pack that is refused only leaves a warning; _hadError is not set here and the start
  // goes on without it.
  if (engine::AudioMiddleware::LoadFilePackage(info.BundleName, packageId) != engine::AudioResult::Success)
    Tolvar::Log::Warn(kAssetLoaderTag, "The audio layer did not take the pack " + info.BundleName);
}

void AssetLoader::DeleteDownloadedAudioPacks(const std::vector<BundleBuildInfo>& audioManifest) {
  const std::string folder = GetCachedAudioBasePath();
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    // Other files in the folder are left alone.
    if (!entry.is_regular_file(ec) || entry.path().extension() != ".pck") continue;
    const auto digest = platform::codec::Md5::OfFile(entry.path().string());
    // A pack that cannot be read is kept, since its content cannot be compared.
    if (!digest) continue;
    const engine::Hash128 hash(*digest);
    // Packs are compared by content, not by name. If the manifest lists hashes A and B and a file
    // under a listed name has hash C, it is deleted; a file with hash A stays whatever it is
    // called.
    const bool listed = std::any_of(audioManifest.begin(), audioManifest.end(),
                                    [&](const BundleBuildInfo& info) { return info.BundleHash == hash; });
    if (!listed) fs::remove(entry.path(), ec);
  }
}

// ---- lookup ----

IAssetSource& AssetLoader::Source(const MirelleAssetBundle& bundle) {
  auto it = _loadedBundles.find(bundle.Name);
  if (it == _loadedBundles.end())
    throw std::out_of_range("The given key '" + bundle.Name + "' was not present");
  // The reference holds until this entry is replaced or erased, which reloading, memory clearing
  // and OnDestroy do; it must not be kept across a wait.
  return *it->second;
}

engine::Ref<engine::GameObject> AssetLoader::LoadCard(std::string_view guid) {
  // An unknown GUID gives an absent result, but a card bundle that is not open throws
  // std::out_of_range.
  return Load<engine::GameObject>(MirelleAssetBundle::Cards, guid);
}

engine::Routine AssetLoader::ReloadBundle(std::string bundleName) {
  auto it = _loadedBundles.find(bundleName);
  if (it == _loadedBundles.end()) co_return;
  // The closed source stays in the map until the new one replaces it, so a lookup in the meantime
  // finds nothing instead of throwing.
  it->second->Unload(true);
  engine::Routine load = LoadBundle(nullptr, bundleName, _abManifest);
  co_await load;
}

engine::Routine AssetLoader::OnMemoryClearSceneChange(bool reloadBundles) {
  if (!reloadBundles) co_return;
  // Walks a copy of the names because the loop erases from the map. With "cards", "font" and
  // "pawns" open, "cards" and "pawns" are closed and "font" stays.
  for (const std::string& name : LoadedBundleNames()) {
    if (_alwaysLoadedBundles.count(name)) continue;
    // Destroying a source only drops its reference and does not unload the bundle, so Unload has
    // to come before the erase.
    _loadedBundles[name]->Unload(true);
    _loadedBundles.erase(name);
  }
  // Opens every bundle of the manifest that is not open now. Until its load ends, a lookup in an
  // erased bundle throws, unlike during ReloadBundle.
  engine::Routine load = LoadBundles(nullptr, _abManifest);
  co_await load;
}

void AssetLoader::OnDestroy() {
  // The bundles spared by a memory clear are closed here too.
  for (auto& [name, source] : _loadedBundles) source->Unload(true);
  _loadedBundles.clear();
  engine::Behaviour::OnDestroy();
}

}  // namespace Corvane
