#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <boost/describe/class.hpp>

#include "battle/link/IGraphTemplateSource.h"
#include "common/AssetRequest.h"
#include "common/IAppRunRoutineOnStart.h"
#include "engine/AssetBundle.h"
#include "engine/AssetBundleManifest.h"
#include "engine/Behaviour.h"
#include "engine/routine/Enumerator.h"
#include "net/GivenService.h"

class SimpleDialog;
class ConfirmDownloadDialog;
class DownloadProgressDialog;

namespace Corvane {

class AssetService;
class BuildPreferences;
class DownloadManager;
class DownloadRequest;
struct BundleBuildInfo;

// One opened bundle, as the loader looks assets up in it.
class IAssetSource {
 public:
  virtual ~IAssetSource() = default;
  virtual engine::Ref<engine::Object> LoadAsset(std::string_view name) = 0;
  virtual std::vector<engine::Ref<engine::Object>> LoadAllAssets() = 0;
  virtual std::shared_ptr<engine::AssetBundleRequest> LoadAssetAsync(std::string_view name) = 0;
  virtual void Unload(bool unloadAllLoadedObjects) = 0;
};

// An opened engine bundle. Unload closes it once; a second Unload does nothing.
class BundleAssetSource final : public IAssetSource {
 public:
  explicit BundleAssetSource(engine::Ref<engine::AssetBundle> bundle) : _assetBundle(std::move(bundle)) {}
  engine::Ref<engine::Object> LoadAsset(std::string_view name) override;
  std::vector<engine::Ref<engine::Object>> LoadAllAssets() override;
  std::shared_ptr<engine::AssetBundleRequest> LoadAssetAsync(std::string_view name) override;
  void Unload(bool unloadAllLoadedObjects) override;
  const engine::Ref<engine::AssetBundle>& Bundle() const { return _assetBundle; }

 private:
  engine::Ref<engine::AssetBundle> _assetBundle;
};

// The game's content: the child service of the application object whose
// start routine reads the server's two manifests, makes sure every bundle
// and audio pack they name is in the data folder (downloading what is
// missing or damaged, after the player agrees), opens the bundles, loads the
// packs into the audio layer and reports ready. Everything else loads its
// templates and records from the opened bundles through it, by bundle and
// asset name.
//
// Files (data folder D): bundles "D/AssetBundles/<name>-<hash>", audio packs
// "D/Audio/<name>". A manifest name becomes a file name only when it is
// non-empty, holds no "/", "\", NUL or "..", and the path stays inside its
// folder; any other entry fails like a failed download. Every file, bundle
// or pack, is checked against its manifest MD5 before it is opened and is
// fetched again on a mismatch. Names and hashes put into URL templates are
// percent-encoded. Names from outside (card and hero ids) are only keys of
// the open-bundle map and of a bundle's index.
//
// Main thread only; several bundle and pack loads run interleaved as routines.
class AssetLoader : public engine::Behaviour,
                    public Tolvar::IAppRunRoutineOnStart,
                    public Tolvar::IAppRunRoutineOnMemoryClearSceneChange,
                    public IGraphTemplateSource {
 public:
  static constexpr const char* AssetUrlKey = "AndroidAssetBundleFormat";
  static constexpr const char* AudioAssetUrlKey = "AndroidAudioBundleFormat";
  static constexpr const char* ManifestAssetName = "assetbundlemanifest";

  // The handle of one named bundle.
  struct MirelleAssetBundle {
    std::string Name;
    MirelleAssetBundle() = default;
    MirelleAssetBundle(std::string name) : Name(std::move(name)) {}  // NOLINT: built from a string
    MirelleAssetBundle(const char* name) : Name(name) {}             // NOLINT

    static constexpr const char* WRPrefix = "wr";
    // The hero's own bundle: "wr" followed by the hero id.
    static MirelleAssetBundle GetWayriderBundleById(std::string_view wrId) {
      return MirelleAssetBundle(std::string(WRPrefix) + std::string(wrId));
    }
    static const MirelleAssetBundle Events, Cards, Pawns, Enchantments, Artifacts, CardPreviews, CardUi,
        CardFrames, UnknownCards, WayriderInfos, WayriderUiSprites, AvatarSprites, LeagueInfos, DeckRuleUi,
        CardInspect, Crafting, Font, Debug, CardDependencies, WRDependencies, Skus, ReactionEvents;
  };

  template <class T>
  using Request = AssetRequest<T>;

  // The engine's asynchronous bundle load: Result is the asset when it is a
  // T, else absent (also when the asset does not exist).
  template <class T>
  class BundleAssetRequest final : public Request<T> {
   public:
    explicit BundleAssetRequest(std::shared_ptr<engine::AssetBundleRequest> request)
        : _request(std::move(request)) {}
    bool keepWaiting() override { return _request && !_request->isDone(); }
    engine::Ref<T> Result() override {
      return _request ? engine::detail::AssetAs<T>(_request->asset()) : engine::Ref<T>();
    }

   private:
    std::shared_ptr<engine::AssetBundleRequest> _request;
  };

  // The downloads of one start and the progress panel that shows them.
  class ProgressAggregator {
   public:
    void AddProgress(const std::shared_ptr<DownloadRequest>& request);
    void UpdateDialog(DownloadRequest& request, float percent);
    void SetDialog(engine::Ref<DownloadProgressDialog> dialog);
    const std::vector<std::shared_ptr<DownloadRequest>>& List() const { return _list; }
    int32_t DownloadsFinished() const { return _downloadsFinished; }
    int32_t CurrentDownload() const { return _currentDownload; }

   private:
    std::vector<std::shared_ptr<DownloadRequest>> _list;
    int32_t _downloadsFinished = 0;
    int32_t _currentDownload = 0;
    engine::Ref<DownloadProgressDialog> _progressBarDialog;
  };

  // The MD5 of a file read in 4 MiB blocks (a fat build's streaming copy of
  // an audio pack), computed while it is read.
  class HashFileHandler {
   public:
    static constexpr std::size_t kBufferSize = 4194304;
    // The 16 digest bytes; none when the file could not be read.
    static std::optional<engine::Hash128> HashOf(const std::string& path);
  };

  // ---- scene data ----
  engine::Ref<SimpleDialog> _errorDialog;
  engine::Ref<ConfirmDownloadDialog> _confirmDownloadDialog;
  engine::Ref<DownloadProgressDialog> _progressDialogTemplate;

  // ---- start ----
  // The service the manifests and the downloads are fetched with (the
  // composition root gives it).
  void GiveAssetService(GivenService<AssetService>::Source source) { _assetService.Give(std::move(source)); }
  engine::Routine AfterAppStart() override;
  // Yields once a frame until the start routine has finished.
  engine::Routine IsReady();
  bool StartComplete() const { return _startComplete; }
  bool HadError() const { return _hadError; }
  // Files this start had to download (0 when every cached file verified).
  int32_t DownloadsMade() const { return _downloadsMade; }
  // Agrees to every download of this run, as the confirmation's yes does
  // (for a run without a player to answer: the client's --accept-downloads).
  void AllowDownloads() { _safeToDownload = true; }
  bool SafeToDownload() const { return _safeToDownload; }
  engine::Ref<ConfirmDownloadDialog> ConfirmDialogInstance() const { return _confirmDialogInstance; }
  const engine::Ref<engine::AssetBundleManifest>& BundleManifest() const { return _abManifest; }
  // The open bundles' names.
  std::vector<std::string> LoadedBundleNames() const;
  bool IsBundleLoaded(std::string_view name) const { return _loadedBundles.count(std::string(name)) > 0; }
  // The named open engine bundle; absent when it is not open.
  engine::Ref<engine::AssetBundle> OpenBundle(std::string_view name) const;
  // Holds an open bundle under its name as a load would: for a run that
  // reads its content from the streaming assets' folders, without downloads.
  void UseBundle(const std::string& name, engine::Ref<engine::AssetBundle> bundle);
  engine::Ref<BuildPreferences> GetBuildPreferences();

  // ---- paths ----
  static std::string StreamingAssetBundlePath();
  static std::string GetBundleHashName(std::string_view bundleName, const engine::Hash128& hash);
  static std::string GetStreamingAssetBundlePath(std::string_view bundleName, const engine::Hash128& hash);
  static std::string GetCachedBundlePath(std::string_view bundleName, const engine::Hash128& hash);
  static std::string GetCachedAudioBasePath();
  static std::string GetCachedAudioPath(std::string_view bundleName, const engine::Hash128& hash);
  // A name from a manifest may become a file name in folder: non-empty, no
  // "/", "\", NUL or "..", and the path stays inside the folder.
  static bool IsSafeFileName(std::string_view name, const std::string& folder);
  // The URL template with "{bundleName}" and "{hash}" replaced, both percent-encoded.
  static std::string FillUrlTemplate(std::string urlTemplate, std::string_view bundleName,
                                     std::string_view hash);

  // ---- loading ----
  engine::Routine LoadBundles(ProgressAggregator* progress,
                              engine::Ref<engine::AssetBundleManifest> manifest);
  engine::Routine LoadBundle(ProgressAggregator* progress, std::string bundleName,
                             engine::Ref<engine::AssetBundleManifest> manifest);
  bool CompleteAssetBundleLoadRequest(const std::string& bundleName,
                                      const engine::AssetBundleCreateRequest& request);
  engine::Routine LoadAudioBundles(ProgressAggregator* progress, std::vector<BundleBuildInfo> audioManifest);
  engine::Routine LoadAudioFile(ProgressAggregator* progress, BundleBuildInfo info);
  engine::Routine VerifyAndDownload(std::shared_ptr<DownloadRequest> request, ProgressAggregator* progress);
  engine::Routine HasDownloadPermission(
      std::function<void(engine::Ref<ConfirmDownloadDialog>)> onRequiresConfirmation);
  void DeleteDownloadedAudioPacks(const std::vector<BundleBuildInfo>& audioManifest);
  void LogSupplementaryDownloadEvent(const std::string& userAction);

  // ---- lookup ----
  // The named asset of an open bundle; absent when missing or not a T.
  // Throws std::out_of_range when the bundle is not open.
  template <class T>
  engine::Ref<T> Load(const MirelleAssetBundle& bundle, std::string_view assetName) {
    return engine::detail::AssetAs<T>(Source(bundle).LoadAsset(assetName));
  }
  template <class T>
  std::vector<engine::Ref<T>> LoadAll(const MirelleAssetBundle& bundle) {
    std::vector<engine::Ref<T>> out;
    for (const auto& o : Source(bundle).LoadAllAssets())
      if (auto t = engine::detail::AssetAs<T>(o)) out.push_back(std::move(t));
    return out;
  }
  // Throws std::runtime_error "Asset bundle <name> not found" when the bundle is not open.
  template <class T>
  std::shared_ptr<Request<T>> LoadAsync(const MirelleAssetBundle& bundle, std::string_view assetName) {
    auto it = _loadedBundles.find(bundle.Name);
    if (it == _loadedBundles.end()) throw std::runtime_error("Asset bundle " + bundle.Name + " not found");
    return std::make_shared<BundleAssetRequest<T>>(it->second->LoadAssetAsync(assetName));
  }
  // LoadAsync of a template from the pawns' or the cards' bundle.
  std::shared_ptr<Request<engine::GameObject>> LoadTemplateAsync(Bundle bundle,
                                                                 std::string_view name) override {
    return LoadAsync<engine::GameObject>(
        bundle == Bundle::Pawns ? MirelleAssetBundle::Pawns : MirelleAssetBundle::Cards, name);
  }
  // The card's template, by card GUID, from the card bundle.
  engine::Ref<engine::GameObject> LoadCard(std::string_view guid);
  template <class T>
  std::vector<engine::Ref<T>> LoadAllCards() {
    return LoadAll<T>(MirelleAssetBundle::Cards);
  }

  engine::Routine ReloadBundle(std::string bundleName);
  engine::Routine OnMemoryClearSceneChange(bool reloadBundles) override;

  // A fat build has loaded its audio packs once in this process (survives restarts).
  static bool HasLoadedAudioBundles() { return _hasLoadedAudioBundles; }
  static void ResetForTesting() { _hasLoadedAudioBundles = false; }

 protected:
  void OnDestroy() override;

 private:
  IAssetSource& Source(const MirelleAssetBundle& bundle);
  std::shared_ptr<DownloadRequest> NewRequest(std::string url, std::string destination, std::string md5);

  engine::Ref<ConfirmDownloadDialog> _confirmDialogInstance;
  bool _safeToDownload = false;
  engine::Ref<BuildPreferences> _buildPreferences;
  std::unordered_map<std::string, std::unique_ptr<IAssetSource>> _loadedBundles;
  bool _startComplete = false;
  int32_t _downloadsMade = 0;
  bool _hadError = false;
  engine::Ref<engine::AssetBundleManifest> _abManifest;
  std::unordered_set<std::string> _alwaysLoadedBundles{"font", "startup"};
  std::shared_ptr<DownloadManager> _downloads;
  GivenService<AssetService> _assetService{"asset service"};
  std::unique_ptr<ProgressAggregator> _progress;
  static inline bool _hasLoadedAudioBundles = false;

  BOOST_DESCRIBE_CLASS(AssetLoader, (engine::Behaviour), (), (),
                       (_errorDialog, _confirmDownloadDialog, _progressDialogTemplate))
};

}  // namespace Corvane
