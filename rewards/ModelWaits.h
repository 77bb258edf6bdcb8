#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/DynamicRef.h"
#include "engine/routine/Enumerator.h"

namespace Corvane {

// Bounded waits for objects found by type (view models, managers) that a
// sequence needs but can do without: each wait ends when its object is
// registered or when the shared deadline has passed, UIPreferences'
// CoroutineWaitTimeout seconds (default 5) of real time after the first
// wait began. WarnMissing then logs one warning naming every object that
// never came; the sequence goes on without them. Main thread only.
//
//   ModelWaits waits("Flow");
//   engine::EnumPtr wait = waits.For(_quests, "quest view model");
//   co_await wait;
//   waits.WarnMissing();
class ModelWaits {
 public:
  explicit ModelWaits(std::string owner) : _owner(std::move(owner)) {}

  template <class T>
  engine::EnumPtr For(const std::shared_ptr<DynamicRef<T>>& ref, std::string name) {
    const double deadline = Deadline();
    std::weak_ptr<DynamicRef<T>> weak = ref;
    _checks.emplace_back(std::move(name), [weak] {
      auto r = weak.lock();
      return r && r->HasValue();
    });
    std::function<bool()> present = _checks.back().second;
    return engine::Until([present, deadline] { return present() || Now() >= deadline; });
  }
  // One warning naming the objects not registered; none when all are.
  void WarnMissing() const;
  // The names of the objects not registered now.
  std::vector<std::string> Missing() const;

 private:
  double Deadline();
  static double Now();

  std::string _owner;
  double _deadline = -1;
  std::vector<std::pair<std::string, std::function<bool()>>> _checks;
};

}  // namespace Corvane
