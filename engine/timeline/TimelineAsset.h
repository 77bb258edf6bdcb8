#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <boost/json/value.hpp>

#include "engine/DataAsset.h"
#include "engine/timeline/Playable.h"

namespace engine {

// One clip on a track: where it sits on the timeline and its ease ramps, all
// in seconds. Its weight at timeline time t is 0 before start and after
// end (start + duration, which itself still counts), rises linearly over
// the ease-in and falls over the ease-out (the smaller ramp wins where they
// overlap), and is 1 between.
struct TimelineClip {
  double start = 0.0;
  double duration = 1.0;
  double easeInDuration = 0.0;
  double easeOutDuration = 0.0;
  std::string displayName;
  std::shared_ptr<PlayableAsset> asset;

  double end() const { return start + duration; }
  float WeightAt(double time) const;
};

// A track: its clips and the mixer that blends them. The game derives its
// own tracks (and registers them by name for timelines read from data);
// the default mixer does nothing with its inputs.
class TrackAsset {
 public:
  virtual ~TrackAsset() = default;
  virtual std::shared_ptr<PlayableBehaviour> CreateTrackMixer(PlayableDirector& director, GameObject& owner,
                                                              int inputCount);
  double end() const;

  std::string name;
  bool muted = false;
  std::vector<TimelineClip> clips;
};

// Reads a registered track type's own members (and its clips' assets) from
// a timeline document. Throws std::invalid_argument with the member's name
// on a bad value.
using TrackReader = std::function<std::shared_ptr<TrackAsset>(const boost::json::object& track)>;

// A timeline: its tracks; its duration is the latest clip end.
//
// As data: {"tracks": [{"type": "<registered track type>", "name": "...",
//   "clips": [{"start": 0, "duration": 1, "easeIn": 0, "easeOut": 0,
//              ...the track type's clip members}]}]}
// The registry is closed: track types are registered by name at start-up,
// an unknown one fails the whole document.
class TimelineAsset : public DataAsset {
 public:
  TimelineAsset() = default;

  double duration() const;
  std::vector<std::shared_ptr<TrackAsset>> tracks;

  static void RegisterTrackType(std::string type, TrackReader reader);
  static bool IsTrackTypeRegistered(std::string_view type);
  // Throws std::invalid_argument naming the failing member path.
  static Ref<TimelineAsset> FromJson(const boost::json::value& document, std::string name = "");
  // The clip timing members of one entry of "clips" (start, duration,
  // easeIn, easeOut, name); the reader adds the asset. Throws like FromJson.
  static TimelineClip ReadClipTiming(const boost::json::object& clip);
};

}  // namespace engine
