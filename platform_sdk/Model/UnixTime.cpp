#include "platform_sdk/Model/UnixTime.h"

#include <memory>
#include <mutex>

namespace Brennic::Platform::Sdk::Model {
namespace {

struct Slot {
  std::mutex mu;
  std::shared_ptr<const UnixTime::Source> source;
};

Slot& GetSlot() {
  static Slot* slot = new Slot();
  return *slot;
}

}  // namespace

std::chrono::system_clock::time_point UnixTime::Now() {
  std::shared_ptr<const Source> source;
  {
    Slot& s = GetSlot();
    std::lock_guard lock(s.mu);
    source = s.source;
  }
  return source ? (*source)() : std::chrono::system_clock::now();
}

int64_t UnixTime::NowSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(Now().time_since_epoch()).count();
}

int64_t UnixTime::NowMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Now().time_since_epoch()).count();
}

void UnixTime::SetSource(Source source) {
  auto next = source ? std::make_shared<const Source>(std::move(source)) : nullptr;
  Slot& s = GetSlot();
  std::lock_guard lock(s.mu);
  s.source = std::move(next);
}

}  // namespace Brennic::Platform::Sdk::Model
