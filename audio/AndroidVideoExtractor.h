#pragma once

#include <memory>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/routine/Routine.h"

namespace Corvane {

template <class T>
class AsyncRequest;

struct VideoManifestEntry {
  std::string videoName;
  std::string appVersion;
};
BOOST_DESCRIBE_STRUCT(VideoManifestEntry, (), (videoName, appVersion))

// "Videos/VideoManifest.json" in the data folder: which app version each
// copied video came with.
struct VideoManifest {
  std::vector<VideoManifestEntry> videoEntries;
};
BOOST_DESCRIBE_STRUCT(VideoManifest, (), (videoEntries))

// Copies a video out of the package's streaming assets ("Videos/<title>")
// into the data folder ("Videos/<title>"), once per app version, and keeps
// the manifest of what it copied. A title becomes a file name only when it
// is a plain file name (no separators, no ".."); a manifest that cannot be
// read counts as no manifest and is written anew. Main thread only.
class AndroidVideoExtractor : public engine::Behaviour {
 public:
  static constexpr const char* ManifestFileName = "VideoManifest.json";

  // True when the copy is present and current, false when copying failed.
  std::shared_ptr<AsyncRequest<bool>> RequestVideoExtraction(const std::string& videoTitle);
  engine::Routine ExtractVideo(std::string videoTitle, std::function<void(bool)> resultReceiver);
  // True only when the manifest already records the title with this app
  // version; otherwise records it (the copy follows) and gives false.
  bool CheckManifest(const std::string& videoTitle);
  void CreateNewManifest(const std::string& manifestPath, const std::string& videoTitle,
                         const std::string& currentAppVersion);
  static void WriteJsonManifest(const VideoManifest& data, const std::string& manifestPath);
  void CheckManifestContext() { CheckManifest("NUE_WRMontage.mp4"); }

  static std::string VideosFolder();
  static bool IsPlainFileName(const std::string& name);

  BOOST_DESCRIBE_CLASS(AndroidVideoExtractor, (engine::Behaviour), (), (), ())
};

}  // namespace Corvane
