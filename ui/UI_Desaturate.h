#pragma once

#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"

namespace engine {
class Image;
class Material;
}  // namespace engine

// Greys a panel of images through one float property of a material: every
// image below this object (inactive ones too, but not those tagged "Hover")
// that draws with _materialToUse gets a copy of it, and the copy's property
// follows _blackAndWhiteAmount. Changes below one hundredth are not pushed.
// Main thread only.
class UI_Desaturate : public engine::Behaviour {
 public:
  static constexpr const char* HoverTag = "Hover";

  engine::Ref<engine::Material> _materialToUse;
  std::string _FloatVariableName;
  float _blackAndWhiteAmount = 0;
  std::vector<engine::Ref<engine::Image>> _childImages;
  engine::Ref<engine::Material> _materialInstance;

  // Sets the copy's property and redraws every image of _childImages.
  void ChangeValue();

 protected:
  void Start() override;
  void Update() override;

 private:
  BOOST_DESCRIBE_CLASS(UI_Desaturate, (engine::Behaviour),
                       (_materialToUse, _FloatVariableName, _blackAndWhiteAmount), (), ())
};
