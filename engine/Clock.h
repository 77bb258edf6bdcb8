#pragma once

#include <atomic>
#include <chrono>
#include <memory>

namespace engine {

// Source of real time for the engine, in seconds since the clock started.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual double Now() const = 0;
  // Waits until Now() >= t (a virtual clock jumps there instead).
  virtual void SleepUntil(double t) = 0;

  // The clock realtimeSinceStartup reads (a real clock until one is set).
  // Safe from any thread.
  static std::shared_ptr<Clock> Current();
  static void SetCurrent(std::shared_ptr<Clock> clock);
};

// Monotonic wall time.
class RealClock final : public Clock {
 public:
  RealClock() : start_(std::chrono::steady_clock::now()) {}
  double Now() const override;
  void SleepUntil(double t) override;

 private:
  std::chrono::steady_clock::time_point start_;
};

// Time that moves only when told to: tests step frames and real time by hand.
class VirtualClock final : public Clock {
 public:
  explicit VirtualClock(double start = 0.0) : now_(start) {}
  double Now() const override { return now_.load(); }
  void SleepUntil(double t) override {
    if (t > now_.load()) now_.store(t);
  }
  void Advance(double seconds) { now_.store(now_.load() + seconds); }
  void Set(double t) { now_.store(t); }

 private:
  std::atomic<double> now_;
};

}  // namespace engine
