#pragma once

#include <cstdint>
#include <string>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "engine/Behaviour.h"
#include "engine/Event.h"

namespace engine {

class Camera;

enum class VideoSource { VideoClip, Url };
BOOST_DESCRIBE_ENUM(VideoSource, VideoClip, Url)
enum class VideoAudioOutputMode { None, Direct };
BOOST_DESCRIBE_ENUM(VideoAudioOutputMode, None, Direct)
enum class VideoRenderMode { CameraFarPlane, CameraNearPlane, RenderTexture };
BOOST_DESCRIBE_ENUM(VideoRenderMode, CameraFarPlane, CameraNearPlane, RenderTexture)

// A video asset: its name and play length in seconds.
struct VideoClip {
  std::string name;
  double length = 0.0;
  BOOST_DESCRIBE_STRUCT(VideoClip, (), (name, length))
};

// A video player without pixels: it keeps what is played, where it would be
// shown and how far it has got.
//
// - Media: the clip, or the file at `url` (a path or a "file://" URL). A video
//   file here is a stand-in: a JSON object whose "length" member is the play
//   length in seconds (at most kMaxFileSize bytes); anything else is an error.
// - Prepare() completes in a later frame: then isPrepared() is true and
//   prepareCompleted is raised, or errorReceived with the reason. Play()
//   prepares first when needed and starts playing once prepared.
// - While playing, time advances each frame by the frame's scaled delta times
//   the playback speed. On reaching the length, loopPointReached is raised;
//   a looping player goes on from the start, another one stops at the end.
// - Pause keeps the time; Stop returns to 0 and drops the preparation, as does
//   a new source. Disabling the component stops it.
// Main thread only.
class VideoPlayer : public Behaviour {
 public:
  static constexpr std::size_t kMaxFileSize = 64 * 1024;

  VideoSource source() const { return source_; }
  void SetSource(VideoSource s);
  const std::string& url() const { return url_; }
  void SetUrl(std::string url);
  const VideoClip& clip() const { return clip_; }
  void SetClip(VideoClip clip);

  void Prepare();
  void Play();
  void Pause();
  void Stop();
  bool isPrepared() const { return prepared_; }
  bool isPlaying() const { return playing_; }
  bool isPaused() const { return prepared_ && !playing_ && !playRequested_; }

  // Seconds from the start of the media.
  double time() const { return time_; }
  void SetTime(double t);
  // Length of the prepared media in seconds; 0 before.
  double length() const { return prepared_ ? length_ : 0.0; }
  float playbackSpeed() const { return playbackSpeed_; }
  void SetPlaybackSpeed(float speed);
  bool isLooping() const { return isLooping_; }
  void SetIsLooping(bool on) { isLooping_ = on; }

  VideoAudioOutputMode audioOutputMode() const { return audioOutputMode_; }
  void SetAudioOutputMode(VideoAudioOutputMode m) { audioOutputMode_ = m; }
  VideoRenderMode renderMode() const { return renderMode_; }
  void SetRenderMode(VideoRenderMode m) { renderMode_ = m; }
  const Ref<Camera>& targetCamera() const { return targetCamera_; }
  void SetTargetCamera(Ref<Camera> camera) { targetCamera_ = std::move(camera); }

  Event<VideoPlayer&> prepareCompleted;
  Event<VideoPlayer&> loopPointReached;
  Event<VideoPlayer&, const std::string&> errorReceived;

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  void Unprepare();
  void FinishPreparing();
  bool preparing_ = false;
  int32_t prepareFrame_ = 0;
  bool prepared_ = false;
  bool playing_ = false;
  bool playRequested_ = false;
  int32_t playFrame_ = 0;  // time advances from the frame after this one
  double length_ = 0.0;
  double time_ = 0.0;

  VideoSource source_ = VideoSource::VideoClip;
  std::string url_;
  VideoClip clip_;
  float playbackSpeed_ = 1.0f;
  bool isLooping_ = false;
  VideoAudioOutputMode audioOutputMode_ = VideoAudioOutputMode::Direct;
  VideoRenderMode renderMode_ = VideoRenderMode::CameraFarPlane;
  Ref<Camera> targetCamera_;

  BOOST_DESCRIBE_CLASS(VideoPlayer, (Behaviour), (), (),
                       (source_, url_, clip_, playbackSpeed_, isLooping_, audioOutputMode_, renderMode_))
};

}  // namespace engine
