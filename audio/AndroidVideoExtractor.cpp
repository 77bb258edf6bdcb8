/*
 * Answers a video request in one coroutine. RequestVideoExtraction starts ExtractVideo, which vets
 * the title, asks CheckManifest about the recorded version, and then either answers at once or
 * reads the packaged asset and renames a finished copy into place. The manifest is read from disk
 * on each check, so the object itself holds no state between requests. Both the manifest and the
 * video are first written under a temporary name in the folder they end up in.
 */
#include "audio/AndroidVideoExtractor.h"

#include <filesystem>
#include <fstream>

#include "common/Log.h"
#include "engine/Application.h"
#include "engine/RegularFile.h"
#include "engine/TypeRegistration.h"
#include "net/EnumeratingAsyncRequest.h"
#include "platform/json/Json.h"

ENGINE_TYPE(Corvane::AndroidVideoExtractor, engine::Behaviour);

namespace Corvane {

namespace fs = std::filesystem;

namespace {
constexpr const char* kVideoExtractorTag = "VideoExtractor";
}

std::string AndroidVideoExtractor::VideosFolder() {
  return engine::Application::persistentDataPath() + "/Videos";
}

// The explicit length 3 keeps the NUL in the searched set; without it the literal would end before
// that character. ".." is refused anywhere, so "a..b.mp4" fails too.
bool AndroidVideoExtractor::IsPlainFileName(const std::string& name) {
  return !name.empty() && name != "." &&
         name.find_first_of(std::string_view("/\\\0", 3)) == std::string::npos &&
         name.find("..") == std::string::npos;
}

void AndroidVideoExtractor::WriteJsonManifest(const VideoManifest& data, const std::string& manifestPath) {
  // Written beside and renamed over it, so that whatever stood at the path
  // (a FIFO that would hold the write until a reader came) is replaced.
  const std::string temp = manifestPath + ".tmp";
  std::error_code ec;
  fs::remove(temp, ec);
  std::ofstream out(temp, std::ios::binary | std::ios::trunc);
  out << platform::json::Write(data);
  // Closing flushes, so an error that shows up only at the flush is seen by the test below.
  out.close();
  // The rename runs only after a good write; the comma then tests its error code. When the write
  // failed, the code may be clear, hence the fallback text.
  if (!out || (fs::rename(temp, manifestPath, ec), ec)) {
    Tolvar::Log::Warn(kVideoExtractorTag, "The video manifest cannot be written: " +
                                              (ec ? ec.message() : std::string("write failed")));
    fs::remove(temp, ec);
  }
}

void AndroidVideoExtractor::CreateNewManifest(const std::string& manifestPath, const std::string& videoTitle,
                                              const std::string& currentAppVersion) {
  WriteJsonManifest(VideoManifest{{VideoManifestEntry{videoTitle, currentAppVersion}}}, manifestPath);
}

// With "a.mp4" recorded at 1.2 and the app at 1.3, the entry becomes 1.3 and the call gives false;
// the next call gives true.
bool AndroidVideoExtractor::CheckManifest(const std::string& videoTitle) {
  const std::string folder = VideosFolder();
  const std::string manifestPath = folder + "/" + ManifestFileName;
  const std::string version = engine::Application::version();
  std::error_code ec;
  fs::create_directories(folder, ec);
  std::optional<VideoManifest> manifest;
  engine::RegularFile::Error failure;
  const std::optional<std::string> text =
      engine::RegularFile::ReadAll(manifestPath, {platform::json::Limits{}.maxBytes}, &failure);
  // A missing file is the normal first run and is not logged.
  if (!text && failure.kind != engine::RegularFile::Failure::Missing)
    Tolvar::Log::Warn(kVideoExtractorTag,
                      "The video manifest is unreadable and is written anew: " + failure.text);
  if (text) {
    try {
      boost::json::value doc = platform::json::Parse(*text);
      // A document that parses but has no "videoEntries" also leaves the manifest empty, without a
      // warning.
      if (doc.is_object() && doc.as_object().contains("videoEntries"))
        manifest = platform::json::FromValue<VideoManifest>(doc);
    } catch (const std::exception& e) {
      Tolvar::Log::Warn(kVideoExtractorTag,
                        std::string("The video manifest is unreadable and is written anew: ") + e.what());
    }
  }
  if (!manifest) {
    CreateNewManifest(manifestPath, videoTitle, version);
    return false;
  }
  // By reference, so the new version lands in the manifest written below. The first entry with the
  // title decides.
  for (VideoManifestEntry& entry : manifest->videoEntries) {
    if (entry.videoName != videoTitle) continue;
    if (entry.appVersion == version) return true;
    entry.appVersion = version;
    WriteJsonManifest(*manifest, manifestPath);
    return false;
  }
  manifest->videoEntries.push_back(VideoManifestEntry{videoTitle, version});
  WriteJsonManifest(*manifest, manifestPath);
  return false;
}

std::shared_ptr<AsyncRequest<bool>> AndroidVideoExtractor::RequestVideoExtraction(
    const std::string& videoTitle) {
  EnumeratingAsyncRequest<bool>::Ptr request;
  engine::Ref<AndroidVideoExtractor> self(this);
  // Defer gets the request as its second argument, so it must run before the return. The title is
  // captured by value and does not depend on the caller's string.
  engine::Routine run = EnumeratingAsyncRequest<bool>::Defer(
      [self, videoTitle](EnumeratingAsyncRequest<bool>::Setter set) {
        if (!self) throw std::runtime_error("the video extractor is gone");
        return self->ExtractVideo(videoTitle, std::move(set));
      },
      request);
  StartCoroutine(std::move(run));
  return request;
}

// The parameters are taken by value because the coroutine frame must own them across the co_await.
// Each return path calls the receiver once.
engine::Routine AndroidVideoExtractor::ExtractVideo(std::string videoTitle,
                                                    std::function<void(bool)> resultReceiver) {
  // Must precede CheckManifest and the path below, as both use the title as given.
  if (!IsPlainFileName(videoTitle)) {
    Tolvar::Log::Error(kVideoExtractorTag, "A video title that is not a plain file name is not copied");
    resultReceiver(false);
    co_return;
  }
  const std::string destination = VideosFolder() + "/" + videoTitle;
  std::error_code ec;
  // The entry is recorded before the copy is made, so it does not prove that the file exists; the
  // disk is asked as well.
  if (CheckManifest(videoTitle) && fs::is_regular_file(destination, ec)) {
    resultReceiver(true);
    co_return;
  }
  std::shared_ptr<engine::Application::StreamingAssetRequest> read =
      engine::Application::ReadStreamingAssetAsync("Videos/" + videoTitle);
  co_await engine::EnumPtr(read);
  if (read->result() != engine::Application::Result::Success) {
    Tolvar::Log::Warn(kVideoExtractorTag,
                      "The video " + videoTitle + " cannot be read from the package: " + read->error());
    resultReceiver(false);
    co_return;
  }
  // Written beside the destination and renamed, so a cut write leaves no
  // half video under the video's name.
  const std::string temp = destination + ".part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << read->data();
    out.close();
    if (!out) {
      fs::remove(temp, ec);
      resultReceiver(false);
      co_return;
    }
  }
  // Replaces a copy from an earlier app version. The call resets the error code, so the result
  // reflects this rename alone.
  fs::rename(temp, destination, ec);
  resultReceiver(!ec);
}

}  // namespace Corvane
