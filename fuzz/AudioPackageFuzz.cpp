// Sound-bank packages as they arrive from a download or the cache: the event
// and bank table the audio layer reads from each package file.
//
// Properties: parsing never throws; a table that parses holds only names of
// 1..kMaxNameLength bytes and event lengths that are finite and not
// negative, or the endless mark; loaded into the audio layer as its table,
// every event posts with a playing id and reports the same length, a name
// past the limit posts nothing, every bank loads, and a frame's callbacks
// arrive without a throw.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/audio/AudioEventTable.h"
#include "engine/audio/AudioMiddleware.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (fuzz::QuietLogs(), true);
  (void)quiet;
  using engine::AudioEventTable;
  using engine::AudioMiddleware;
  const std::string_view text = fuzz::Text(data, size);
  const AudioEventTable::Parsed parsed = AudioEventTable::Parse(text);
  if (!parsed.table) {
    FUZZ_CHECK(!parsed.error.empty());
    return 0;
  }
  for (const auto& [name, length] : parsed.table->events) {
    FUZZ_CHECK(!name.empty() && name.size() <= AudioEventTable::kMaxNameLength);
    FUZZ_CHECK(std::isfinite(length) && (length >= 0.0f || length == AudioEventTable::kUntilStopped));
  }
  for (const auto& bank : parsed.table->banks)
    FUZZ_CHECK(!bank.empty() && bank.size() <= AudioEventTable::kMaxNameLength);

  engine::EngineConfig config;
  config.clock = std::make_shared<engine::VirtualClock>();
  engine::Engine e(std::move(config));
  engine::AudioInitSettings settings;
  settings.eventTable = std::string(text);
  FUZZ_CHECK(AudioMiddleware::Init(settings) == engine::AudioResult::Success);
  for (const auto& [name, length] : parsed.table->events) {
    FUZZ_CHECK(AudioMiddleware::PostEvent(name, {}, engine::AudioCallbackFlags::EndOfEvent,
                                          [](engine::AudioCallbackType, const engine::AudioCallbackInfo&) {}) != 0);
    FUZZ_CHECK(AudioMiddleware::EventLength(name) == length);
  }
  for (const auto& bank : parsed.table->banks) (void)AudioMiddleware::LoadBank(bank);
  FUZZ_CHECK(AudioMiddleware::PostEvent(std::string(AudioEventTable::kMaxNameLength + 1, 'x')) == 0);
  e.StepFrame(0.5f);
  e.StepFrame(0.5f);
  for (const auto& bank : parsed.table->banks) FUZZ_CHECK(AudioMiddleware::IsBankLoaded(bank));
  AudioMiddleware::Term();
  return 0;
}
