/*
 * Keeps the server clock as the sum of three static terms: the epoch of the latest reply, the
 * time-travel offset and a drift that grows with the frames. StartRoutine waits for the
 * application and the sign-in, waits out a first heartbeat without reading its reply into the
 * clock, then starts MakeHeartbeat, which starts CalculateDrift beside its own loop. Each
 * successful reply in that loop replaces the epoch and restarts the drift from the mean travel
 * time.
 */
#include "net/Heartbeat.h"

#include <chrono>
#include <cmath>
#include <limits>

#include "common/App.h"
#include "common/Log.h"
#include "common/Utils.h"
#include "engine/Time.h"
#include "engine/TypeRegistration.h"
#include "engine/routine/Waits.h"

ENGINE_TYPE(Corvane::Heartbeat, engine::Behaviour);

namespace Corvane {

namespace {
constexpr const char* kHeartbeatTag = "Heartbeat";
constexpr int32_t kRejectionsBeforeRestart = 3;

double DeviceEpochMs() {
  using namespace std::chrono;
  return static_cast<double>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}
}  // namespace

double Heartbeat::LastEpochMs() {
  // Zero means unset; storing the device time gives later reads the same base until a reply
  // replaces it.
  if (_latestEpochMilliseconds == 0) _latestEpochMilliseconds = DeviceEpochMs();
  double now = _latestEpochMilliseconds;
  if (std::abs(_timeTravelOffsetMilliseconds) > std::numeric_limits<double>::denorm_min())
    now += _timeTravelOffsetMilliseconds;
  return now + _internalDeltaDriftMilliseconds;
}

void Heartbeat::ResetClockForTesting() {
  _latestEpochMilliseconds = 0;
  _timeTravelOffsetMilliseconds = 0;
  _internalDeltaDriftMilliseconds = 0;
}

// Every server-dated time the utilities show reads this clock.
void Heartbeat::Awake() { Utils::ServerEpochMs = &Heartbeat::LastEpochMs; }

void Heartbeat::Start() { StartCoroutine(StartRoutine()); }

engine::Routine Heartbeat::StartRoutine() {
  co_await Tolvar::App::IsDoneStartingChildren();
  while (!_signedIn || !_signedIn()) co_await engine::NextFrame{};
  if (_heartbeatViewModel) {
    _heartbeat = _heartbeatViewModel->GetHeartbeatTime();
    co_await engine::EnumPtr(_heartbeat);
  }
  StartCoroutine(MakeHeartbeat());
}

engine::Routine Heartbeat::CalculateDrift() {
  for (;;) {
    co_await engine::NextFrame{};
    // Converts seconds to milliseconds: a frame of 0.02 s adds 20. Unscaled time keeps the clock
    // running when the game is paused or slowed.
    _internalDeltaDriftMilliseconds += static_cast<double>(engine::Time::unscaledDeltaTime) * 1000.0;
  }
}

engine::Routine Heartbeat::MakeHeartbeat() {
  StartCoroutine(CalculateDrift());
  for (;;) {
    if (!_hasFocus || !_heartbeatViewModel) {
      co_await engine::NextFrame{};
      continue;
    }
    const float t0 = engine::Time::unscaledTime;
    _heartbeat = _heartbeatViewModel->GetHeartbeatTime();
    co_await engine::EnumPtr(_heartbeat);
    std::optional<HeartbeatModel> record;
    // A request that did not fault can still hold no record; either way the clock terms stay as
    // they are and the drift carries on.
    if (!_heartbeat->IsFaulted()) record = _heartbeat->Result();
    if (record) {
      const float t1 = engine::Time::unscaledTime;
      _latestEpochMilliseconds = record->EpochMilliseconds;
      // Days, hours and minutes fold into minutes, then milliseconds: 1 day, 2 hours and 30
      // minutes make 1590 minutes, or 95,400,000 ms.
      _timeTravelOffsetMilliseconds =
          ((static_cast<double>(record->TimeOffsetDays) * 24.0 + record->TimeOffsetHours) * 60.0 +
           record->TimeOffsetMinutes) *
          60000.0;
      // Half the round trip, from seconds to milliseconds: 0.2 s gives a sample of 100 ms.
      if (_timeTravelOffsetMilliseconds == 0) OfferTravelTime((t1 - t0) * 500.0f);
      // Assigned rather than added, because the new epoch already covers the frame time gathered
      // since the last reply. This must follow OfferTravelTime so that the newest accepted sample
      // counts.
      _internalDeltaDriftMilliseconds = _runningTravelTimeMean;
    }
    co_await engine::Seconds{NextWaitSeconds(record)};
  }
}

float Heartbeat::NextWaitSeconds(const std::optional<HeartbeatModel>& record) {
  const float retry = static_cast<float>(_timeRetryIfRequestIsFaulted);
  if (!record) return retry;
  const int32_t interval = record->HeartbeatIntervalSeconds;
  if (interval >= kMinIntervalSeconds) {
    // A sound interval arms the warning again; a failed request returns earlier and leaves the
    // flag alone.
    _warnedOfInterval = false;
    return static_cast<float>(interval);
  }
  if (!_warnedOfInterval) {
    _warnedOfInterval = true;
    Tolvar::Log::Warn(kHeartbeatTag, "The gateway asks for a heartbeat every " + std::to_string(interval) +
                                         " s, under the least of " + std::to_string(kMinIntervalSeconds) +
                                         " s; the next one waits the retry time of " +
                                         std::to_string(_timeRetryIfRequestIsFaulted) + " s");
  }
  return retry;
}

void Heartbeat::OfferTravelTime(float sampleMs) {
  // Without this check a NaN or infinite first sample would be accepted unconditionally and spoil
  // the mean.
  if (!std::isfinite(sampleMs) || sampleMs < 0) return;
  // With a mean of 100 ms and a threshold of 0.5, samples from 50 to 150 ms are accepted.
  const bool accepted = _heartbeatCount == 0 || std::abs(sampleMs - _runningTravelTimeMean) <=
                                                    _travelDiscardPercentThreshold * _runningTravelTimeMean;
  // The counter rises only for a rejected sample; the third in a row passes on to the restart
  // below.
  if (!accepted && ++_rejectedInARow < kRejectionsBeforeRestart) return;
  if (!accepted) _heartbeatCount = 0;  // the travel time has changed: start over from this sample
  _rejectedInARow = 0;
  // Weights the old mean by its count: a mean of 100 over two samples and a new 130 give (130 +
  // 200) / 3 = 110. After a restart the count is 0, so the old mean drops out.
  _runningTravelTimeMean = (sampleMs + _runningTravelTimeMean * static_cast<float>(_heartbeatCount)) /
                           static_cast<float>(_heartbeatCount + 1);
  ++_heartbeatCount;
}

}  // namespace Corvane
