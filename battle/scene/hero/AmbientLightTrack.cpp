/*
 * Drives the scene's one global ambient colour from timeline clips. The reader turns track data
 * into clip assets, each asset makes a behaviour that remembers the light it found, and the mixer
 * writes the global colour each frame from the behaviours that carry weight. A destroyed behaviour
 * writes its remembered light back.
 */
#include "battle/scene/hero/AmbientLightTrack.h"

#include <boost/json.hpp>

#include "engine/FieldConversions.h"
#include "engine/render/RenderSettings.h"

namespace Tolvar::Playables {

namespace {

std::shared_ptr<engine::TrackAsset> ReadAmbientTrack(const boost::json::object& track) {
  auto made = std::make_shared<AmbientLightTrack>();
  const auto* clips = track.if_contains("clips");
  // A track without "clips" is valid and simply empty; a wrong type throws.
  if (!clips) return made;
  if (!clips->is_array()) throw std::invalid_argument("clips: not an array");
  for (const auto& entry : clips->as_array()) {
    const auto* o = entry.if_object();
    if (!o) throw std::invalid_argument("clips: an entry is not an object");
    engine::TimelineClip clip = engine::TimelineAsset::ReadClipTiming(*o);
    auto asset = std::make_shared<AmbientLightClip>();
    if (const auto* color = o->if_contains("color")) {
      try {
        asset->AmbientColor = boost::json::value_to<engine::Color>(*color);
      } catch (const std::exception& e) {
        // Rethrown with the field's name, so the error tells which part of the clip data was bad.
        throw std::invalid_argument(std::string("clip.color: ") + e.what());
      }
    }
    clip.asset = std::move(asset);
    made->clips.push_back(std::move(clip));
  }
  return made;
}

// The comma expression registers the reader during static initialization and leaves true to store.
const bool kAmbientLightTrackRegistered =
    (engine::TimelineAsset::RegisterTrackType("AmbientLightTrack", &ReadAmbientTrack), true);

}  // namespace

void AmbientLightBehaviour::OnPlayableDestroy() { engine::RenderSettings::ambientLight = OrigColor; }

std::shared_ptr<engine::PlayableBehaviour> AmbientLightClip::CreatePlayable(engine::PlayableDirector&,
                                                                            engine::GameObject&) {
  (void)kAmbientLightTrackRegistered;
  auto b = std::make_shared<AmbientLightBehaviour>();
  b->AmbientColor = AmbientColor;
  // Read at creation because the mixer overwrites this setting; a later read could pick up a
  // blended colour.
  b->OrigColor = engine::RenderSettings::ambientLight;
  return b;
}

void AmbientLightMixer::ProcessFrame(const engine::FrameData&, engine::Object*) {
  std::vector<std::pair<const AmbientLightBehaviour*, float>> live;
  for (const engine::PlayableInput& in : inputs)
    if (in.weight > 0.0f)
      if (const auto* b = dynamic_cast<const AmbientLightBehaviour*>(in.behaviour.get()))
        live.emplace_back(b, in.weight);
  if (live.empty()) return;
  engine::Color& ambient = engine::RenderSettings::ambientLight;
  if (live.size() == 1) {
    // Starting from the remembered light, not the current one, keeps the blend from accumulating
    // over frames: weight 0.25 gives a quarter of the way however many frames run.
    ambient = engine::Color::Lerp(live[0].first->OrigColor, live[0].first->AmbientColor, live[0].second);
  } else if (live.size() == 2) {
    // Input order decides which clip is first. With weights 0.7 and 0.3 the result lies 30% of the
    // way to the second colour; the first weight is not used.
    ambient = engine::Color::Lerp(live[0].first->AmbientColor, live[1].first->AmbientColor, live[1].second);
  } else {
    ambient = engine::Color::black();
  }
}

std::shared_ptr<engine::PlayableBehaviour> AmbientLightTrack::CreateTrackMixer(engine::PlayableDirector&,
                                                                               engine::GameObject&, int) {
  return std::make_shared<AmbientLightMixer>();
}

}  // namespace Tolvar::Playables
