/*
 * Runs playback as a few flags and frame numbers that Update moves on each frame. Prepare only
 * notes the request and the current frame; a later Update reads the media, raises the outcome and
 * starts playing if that is still wanted. A change of the media in use goes through Unprepare,
 * which drops the preparation but keeps the time.
 */
#include "engine/video/VideoPlayer.h"

#include <cmath>
#include <filesystem>

#include <boost/json/parse.hpp>
#include <boost/json/value.hpp>

#include "engine/Camera.h"
#include "engine/RegularFile.h"
#include "engine/Time.h"

namespace engine {

namespace {

struct Media {
  double length = 0.0;
  std::string error;  // empty when the media can play
};

Media ReadMediaFile(std::string_view url) {
  constexpr std::string_view kFile = "file://";
  if (url.substr(0, kFile.size()) == kFile) url.remove_prefix(kFile.size());
  if (url.empty()) return {0.0, "no URL set"};
  const std::filesystem::path file{std::string(url)};
  RegularFile::Error failure;
  const std::optional<std::string> text = RegularFile::ReadAll(file, {VideoPlayer::kMaxFileSize}, &failure);
  if (!text)
    return {0.0,
            failure.kind == RegularFile::Failure::TooLarge ? "unsupported video file" : "cannot read file"};
  boost::system::error_code jec;
  const boost::json::value doc = boost::json::parse(*text, jec);
  // A parse error, a document that is not an object and a missing length all leave len null, so
  // the one check below covers them.
  const auto* obj = jec ? nullptr : doc.if_object();
  const auto* len = obj ? obj->if_contains("length") : nullptr;
  if (!len || !len->is_number()) return {0.0, "unsupported video file"};
  const double seconds = len->to_number<double>();
  if (!std::isfinite(seconds) || seconds <= 0.0) return {0.0, "unsupported video file"};
  return {seconds, {}};
}

}  // namespace

void VideoPlayer::SetSource(VideoSource s) {
  if (s == source_) return;
  source_ = s;
  Unprepare();
}

void VideoPlayer::SetUrl(std::string url) {
  if (url == url_) return;
  url_ = std::move(url);
  if (source_ == VideoSource::Url) Unprepare();
}

void VideoPlayer::SetClip(VideoClip clip) {
  clip_ = std::move(clip);
  if (source_ == VideoSource::VideoClip) Unprepare();
}

void VideoPlayer::Prepare() {
  if (prepared_ || preparing_) return;
  preparing_ = true;
  prepareFrame_ = Time::frameCount;
}

void VideoPlayer::Play() {
  if (playing_) return;
  playRequested_ = true;
  if (!prepared_) {
    Prepare();
    return;
  }
  playing_ = true;
  playFrame_ = Time::frameCount;
}

void VideoPlayer::Pause() {
  // A pending preparation still completes, but no longer starts playback.
  playRequested_ = false;
  playing_ = false;
}

void VideoPlayer::Stop() {
  Unprepare();
  time_ = 0.0;
}

void VideoPlayer::SetTime(double t) {
  if (!std::isfinite(t) || t < 0.0) t = 0.0;
  time_ = prepared_ ? std::min(t, length_) : t;
}

void VideoPlayer::SetPlaybackSpeed(float speed) {
  playbackSpeed_ = std::isfinite(speed) && speed > 0.0f ? speed : 0.0f;
}

void VideoPlayer::Unprepare() {
  preparing_ = prepared_ = playing_ = playRequested_ = false;
  length_ = 0.0;
}

void VideoPlayer::FinishPreparing() {
  preparing_ = false;
  Media media;
  if (source_ == VideoSource::Url) {
    media = ReadMediaFile(url_);
  } else if (clip_.length > 0.0 && std::isfinite(clip_.length)) {
    media.length = clip_.length;
  } else {
    media.error = "no video clip set";
  }
  if (!media.error.empty()) {
    playRequested_ = false;
    errorReceived(*this, media.error);
    return;
  }
  prepared_ = true;
  length_ = media.length;
  // A time set before the length was known is cut to it: 8 s in a 5 s clip becomes 5.
  time_ = std::min(time_, length_);
  prepareCompleted(*this);
  // A prepareCompleted handler may have called Pause, Stop or Play, so the flags are read again.
  if (playRequested_ && prepared_ && !playing_) {
    playing_ = true;
    playFrame_ = Time::frameCount;
  }
}

void VideoPlayer::Update() {
  if (preparing_ && prepareFrame_ < Time::frameCount) FinishPreparing();
  // The frame in which playback starts adds no time, even when FinishPreparing started it just
  // above.
  if (!playing_ || playFrame_ >= Time::frameCount) return;
  time_ += static_cast<double>(Time::deltaTime) * playbackSpeed_;
  if (time_ < length_) return;
  if (isLooping_) {
    // Keeps the overshoot: 0.75 + 0.5 s in a 1 s clip goes on from 0.25. A step spanning several
    // lengths still raises one loop point.
    time_ = length_ > 0.0 ? std::fmod(time_, length_) : 0.0;
  } else {
    time_ = length_;
    playing_ = playRequested_ = false;
  }
  // Raised last, so a handler sees the wrapped or final time and its own changes are not
  // overwritten here.
  loopPointReached(*this);
}

void VideoPlayer::OnDisable() { Stop(); }

}  // namespace engine
