#pragma once

#include <utility>

#include "app/DynamicRef.h"
#include "battle/board/VezovavaraBannerRefs.h"
#include "engine/Object.h"

namespace Corvane::Test {

// The banner as a board part finds it, without the application's registry.
class FixedBanner final : public DynamicRef<VezovavaraBannerRefs> {
 public:
  explicit FixedBanner(engine::Ref<VezovavaraBannerRefs> b) : _b(std::move(b)) {}
  bool HasValue() override { return static_cast<bool>(_b); }
  engine::Ref<VezovavaraBannerRefs> Value() override { return _b; }

 private:
  engine::Ref<VezovavaraBannerRefs> _b;
};

}  // namespace Corvane::Test
