#pragma once

#include <cstdint>
#include <string>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"

namespace engine {
class Image;
class TextGraphic;
}  // namespace engine

// A filled bar with a text: the fill is Value / Capacity and the text is
// TextFormat with the value as {0}, the capacity as {1} and the fraction as
// {2}. A capacity of 0 or less counts as full (fill and fraction 1) while
// the text shows both numbers as they are. Main thread only.
class ProgressBar : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> Fill;
  engine::Ref<engine::TextGraphic> Text;
  std::string TextFormat = "{0}/{1}";
  int32_t _cap = 0;
  int32_t _value = 0;

  int32_t Capacity() const { return _cap; }
  void SetCapacity(int32_t cap);
  int32_t Value() const { return _value; }
  void SetValue(int32_t value);
  void Refresh();

 private:
  BOOST_DESCRIBE_CLASS(ProgressBar, (engine::Behaviour), (Fill, Text, TextFormat, _cap, _value), (), ())
};
