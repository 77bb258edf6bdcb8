#pragma once

#include <array>
#include <cstdint>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace Corvane::Store {

// Makes a wheel or trackpad scroll the store's scroll view page by page: a
// step of magnitude 1 to below 10 moves one page, 10 to below 100 two, and
// so on; a step below 1 (also zero, infinite or not a number) moves none.
// Main thread only.
class StoreScrollwheel : public engine::Behaviour, public engine::IScrollHandler {
 public:
  engine::Ref<engine::ScrollRect> _scrollRect;
  float _moveScale = 1.0f;

  bool IsVertical() const { return _scrollRect && _scrollRect->vertical; }
  // The viewport's local size; zero without one.
  engine::Vector2 PageSize();
  // The pages a scaled wheel step moves, negative backwards.
  static int32_t Pages(float delta);

  void OnScroll(engine::PointerEventData& eventData) override;

  BOOST_DESCRIBE_CLASS(StoreScrollwheel, (engine::Behaviour), (_scrollRect, _moveScale), (), ())

 protected:
  void Start() override;

 private:
  std::array<engine::Vector3, 4> _corners{};
  engine::Ref<engine::RectTransform> _viewport;
};

}  // namespace Corvane::Store
