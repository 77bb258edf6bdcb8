#pragma once

#include <string>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/math/Vector3.h"

namespace engine {
class Image;
class TextGraphic;
class Transform;
}  // namespace engine

namespace Corvane {

// The counter of a press-and-hold ability (an artifact's activation, the
// hero power): its object, a radial image whose fill runs from 1 down to 0
// while the hold runs, a spark that circles the radial as it runs (a whole
// turn per hold) and the counter's text. Make() builds one under a parent,
// hidden. Main thread only.
class HoldCounter : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> Radial;
  engine::Ref<engine::Transform> Spark;
  engine::Ref<engine::TextGraphic> Text;
  // The point of the counter that lands on what it counts for (none: the
  // counter's own position).
  engine::Ref<engine::Transform> Offset;

  static engine::Ref<HoldCounter> Make(engine::Transform& parent, const std::string& name);

  bool Shown() const;
  float Fill() const;
  // The spark's turn about the radial's forward axis since the hold began,
  // in degrees.
  float SparkDegrees() const { return _sparkDegrees; }
  // Shown at `at` (the counter's offset point there), full, spark reset.
  void ShowAt(engine::Vector3 at);
  // The fill as the hold runs: the spark turns by what the radial lost.
  void SetFill(float fill);
  // Hidden, spark reset.
  void Hide();
  void SetText(std::string text);

  BOOST_DESCRIBE_CLASS(HoldCounter, (engine::Behaviour), (Radial, Spark, Text, Offset), (), ())

 private:
  void ResetSpark();
  float _sparkDegrees = 0.0f;
  engine::Vector3 _sparkStart{0.0f, 0.5f, 0.0f};
};

}  // namespace Corvane
