/*
 * Samples a scene object from Update and batches the lines in memory, so the log gets a few long
 * entries instead of one per sample.
 */
#include "devtools/TrackThatPack.h"

#include <fmt/format.h>

#include "common/Log.h"
#include "devtools/DevelopmentOnly.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"

ENGINE_TYPE(Corvane::TrackThatPack, engine::Behaviour);

namespace Corvane {

void TrackThatPack::Awake() { (void)KeepInDevelopmentBuild(*this); }

void TrackThatPack::Flush() {
  if (_buffer.empty()) return;
  Tolvar::Log::Info("TrackThatPack", _buffer);
  _buffer.clear();
}

void TrackThatPack::Update() {
  if (!Prop) {
    Flush();
    return;
  }
  // The countdown must pass below zero: with 0.1 and a frame time of 0.04 it goes 0.06, 0.02,
  // -0.02, and the fourth Update writes the line and restarts it.
  if (_timer < 0.0f) {
    const engine::Vector3 p = Prop->transform().position();
    _buffer += "\n()()()() : PROP DATA ( " + ExpectedName + " | " + Prop->name() + " | " +
               (Prop->activeInHierarchy() ? "True" : "False") + " | " +
               fmt::format("({:.2f}, {:.2f}, {:.2f})", p.x, p.y, p.z) + ")";
    _timer = LoggingFrequecySeconds;
  } else {
    _timer -= engine::Time::deltaTime;
  }
  if (std::cmp_greater(_buffer.size(), LogLengthBeforeWrite)) Flush();
}

void TrackThatPack::OnDisable() { Flush(); }

}  // namespace Corvane
