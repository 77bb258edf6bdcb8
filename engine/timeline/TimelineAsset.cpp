#include "engine/timeline/TimelineAsset.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

#include <boost/json.hpp>

namespace engine {

namespace {

std::map<std::string, TrackReader, std::less<>>& Readers() {
  static std::map<std::string, TrackReader, std::less<>> readers;
  return readers;
}

double ReadSeconds(const boost::json::object& o, std::string_view key, double fallback,
                   const std::string& where) {
  const auto* v = o.if_contains(key);
  if (!v) return fallback;
  if (!v->is_number()) throw std::invalid_argument(where + "." + std::string(key) + ": not a number");
  const double d = v->to_number<double>();
  if (!std::isfinite(d) || d < 0.0)
    throw std::invalid_argument(where + "." + std::string(key) + ": must be a finite number of seconds >= 0");
  return d;
}

}  // namespace

float TimelineClip::WeightAt(double time) const {
  if (time < start || time > end()) return 0.0f;
  double w = 1.0;
  if (easeInDuration > 0.0) w = std::min(w, (time - start) / easeInDuration);
  if (easeOutDuration > 0.0) w = std::min(w, (end() - time) / easeOutDuration);
  return static_cast<float>(std::clamp(w, 0.0, 1.0));
}

std::shared_ptr<PlayableBehaviour> TrackAsset::CreateTrackMixer(PlayableDirector&, GameObject&, int) {
  return std::make_shared<PlayableBehaviour>();
}

double TrackAsset::end() const {
  double e = 0.0;
  for (const TimelineClip& c : clips) e = std::max(e, c.end());
  return e;
}

double TimelineAsset::duration() const {
  double d = 0.0;
  for (const auto& t : tracks)
    if (t) d = std::max(d, t->end());
  return d;
}

void TimelineAsset::RegisterTrackType(std::string type, TrackReader reader) {
  Readers()[std::move(type)] = std::move(reader);
}

bool TimelineAsset::IsTrackTypeRegistered(std::string_view type) { return Readers().contains(type); }

TimelineClip TimelineAsset::ReadClipTiming(const boost::json::object& clip) {
  TimelineClip c;
  c.start = ReadSeconds(clip, "start", 0.0, "clip");
  c.duration = ReadSeconds(clip, "duration", 1.0, "clip");
  c.easeInDuration = ReadSeconds(clip, "easeIn", 0.0, "clip");
  c.easeOutDuration = ReadSeconds(clip, "easeOut", 0.0, "clip");
  if (const auto* n = clip.if_contains("name")) {
    if (!n->is_string()) throw std::invalid_argument("clip.name: not a string");
    c.displayName = std::string(n->as_string());
  }
  return c;
}

Ref<TimelineAsset> TimelineAsset::FromJson(const boost::json::value& document, std::string name) {
  const auto* root = document.if_object();
  if (!root) throw std::invalid_argument("timeline: not an object");
  const auto* list = root->if_contains("tracks");
  if (!list || !list->is_array()) throw std::invalid_argument("timeline.tracks: missing or not an array");
  std::vector<std::shared_ptr<TrackAsset>> tracks;
  const auto& array = list->as_array();
  for (std::size_t i = 0; i < array.size(); ++i) {
    const std::string where = "timeline.tracks[" + std::to_string(i) + "]";
    const auto* track = array[i].if_object();
    if (!track) throw std::invalid_argument(where + ": not an object");
    const auto* type = track->if_contains("type");
    if (!type || !type->is_string()) throw std::invalid_argument(where + ".type: missing or not a string");
    const auto reader = Readers().find(std::string_view(type->as_string()));
    if (reader == Readers().end())
      throw std::invalid_argument(where + ".type: unknown track type '" + std::string(type->as_string()) +
                                  "'");
    std::shared_ptr<TrackAsset> made;
    try {
      made = reader->second(*track);
    } catch (const std::invalid_argument& e) {
      throw std::invalid_argument(where + ": " + e.what());
    }
    if (!made) throw std::invalid_argument(where + ": the track type made no track");
    if (const auto* n = track->if_contains("name"); n && n->is_string())
      made->name = std::string(n->as_string());
    tracks.push_back(std::move(made));
  }
  Ref<TimelineAsset> asset = CreateInstance<TimelineAsset>();
  asset->SetName(std::move(name));
  asset->tracks = std::move(tracks);
  return asset;
}

}  // namespace engine
