#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvane {
class MirelleWebManager;
struct BundleBuildInfo;
struct DownloadedFile;
}  // namespace Corvane
namespace Tolvar::WebManager {
template <class T>
class WebCall;
}

namespace Corvane {

// Gateway operations for the content manifests and files; the game web
// manager owns one. Each call takes its URL from the configuration in force
// when it runs, on the attempt's thread, through a weak reference to the
// manager.
class AssetService {
 public:
  static constexpr const char* AssetBundlePathKey = "AndroidAssetBundleManifest";
  static constexpr const char* AudioPathKey = "AndroidAudioManifest";

  explicit AssetService(MirelleWebManager& webManager) : _webManager(&webManager) {}

  // GET of the bundle manifest: the body is a bundle holding the manifest,
  // taken as raw bytes.
  std::shared_ptr<Tolvar::WebManager::WebCall<std::string>> GetAssetBundleManifest();
  // GET of the audio manifest, read as a list of packs.
  std::shared_ptr<Tolvar::WebManager::WebCall<std::vector<BundleBuildInfo>>> GetAudioManifest();
  // GET of one content file, its body written to tempPath as it arrives.
  std::shared_ptr<Tolvar::WebManager::WebCall<DownloadedFile>> GetFile(std::string url, std::string tempPath,
                                                                       std::optional<std::string> cookie);

 protected:
  MirelleWebManager* _webManager;
};

}  // namespace Corvane
