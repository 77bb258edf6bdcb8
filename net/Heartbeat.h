#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "net/HeartbeatViewModel.h"

namespace Corvane {

// The server clock: one process-wide estimate of the server's time, in epoch
// milliseconds, kept current by a heartbeat call to the gateway.
//
// Once signed in, the component sends one heartbeat, then loops: while the
// application has the focus it sends a heartbeat, takes the server's time and
// time-travel offset from the reply and waits the reply's interval (game
// time), or, after a failed heartbeat, _timeRetryIfRequestIsFaulted seconds.
// Between heartbeats the clock advances with the device's unscaled frame time,
// so once the first heartbeat has arrived it never depends on the device's
// date. Before that it answers the device time of its first read, frozen.
//
// The latency term: each successful heartbeat without a time-travel offset
// offers half its round trip as a sample of the one-way travel time. The
// first sample is taken as it is; a later one is accepted when it lies within
// _travelDiscardPercentThreshold (as a fraction) of the running mean, so a
// slow reply does not drag the clock. Three rejections in a row mean the
// travel time itself has changed: the mean then restarts from the new sample.
// The clock adds the mean of the accepted samples.
//
// An interval under kMinIntervalSeconds (0, negative, or missing from the
// reply) would send a heartbeat per round trip: it counts as a failed
// heartbeat, so the loop waits the retry time, and one warning says so until
// a sound interval arrives again. The reply's time is still taken.
//
// Main thread only: the loop, the drift and every reader of the clock.
class Heartbeat : public engine::Behaviour {
 public:
  // The shortest interval between heartbeats that a reply may ask for, in seconds.
  static constexpr int32_t kMinIntervalSeconds = 1;

  // The server clock now, milliseconds since 1970-01-01 00:00 UTC.
  static double LastEpochMs();
  // Forgets the clock (tests; a fresh process starts so).
  static void ResetClockForTesting();

  // Whether the player is signed in: the loop starts once they are (never
  // while none is given); given by whoever places this component.
  void GiveSignedIn(std::function<bool()> signedIn) { _signedIn = std::move(signedIn); }

  // Scene data.
  engine::Ref<HeartbeatViewModel> _heartbeatViewModel;
  int32_t _timeRetryIfRequestIsFaulted = 60;    // seconds
  float _travelDiscardPercentThreshold = 0.5f;  // 0 to 1

  // Travel-time samples accepted so far and their mean (milliseconds).
  int32_t HeartbeatCount() const { return _heartbeatCount; }
  float RunningTravelTimeMean() const { return _runningTravelTimeMean; }

  // Seconds of game time the loop waits after a heartbeat whose record is
  // `record` (none: the request failed or its envelope did): the record's
  // interval, or _timeRetryIfRequestIsFaulted without a record or for an
  // interval under kMinIntervalSeconds.
  float NextWaitSeconds(const std::optional<HeartbeatModel>& record);

 protected:
  void Awake() override;
  void Start() override;
  void OnApplicationFocus(bool hasFocus) override { _hasFocus = hasFocus; }

 private:
  engine::Routine StartRoutine();
  engine::Routine MakeHeartbeat();
  engine::Routine CalculateDrift();
  void OfferTravelTime(float sampleMs);

  int32_t _heartbeatCount = 0;
  float _runningTravelTimeMean = 0;
  int32_t _rejectedInARow = 0;
  // An interval under the minimum was reported and no sound one came since.
  bool _warnedOfInterval = false;
  bool _hasFocus = true;
  std::function<bool()> _signedIn;
  HeartbeatViewModel::Request::Ptr _heartbeat;

  static inline double _latestEpochMilliseconds = 0;
  static inline double _timeTravelOffsetMilliseconds = 0;
  static inline double _internalDeltaDriftMilliseconds = 0;
};

BOOST_DESCRIBE_STRUCT(Heartbeat, (engine::Behaviour),
                      (_heartbeatViewModel, _timeRetryIfRequestIsFaulted, _travelDiscardPercentThreshold))

}  // namespace Corvane
