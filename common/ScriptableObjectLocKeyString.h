#pragma once

#include <string>

#include <boost/describe/class.hpp>

#include "engine/DataAsset.h"

namespace Corvane {

// A data asset holding one localization key, for dialogs that take their
// text key from data.
class ScriptableObjectLocKeyString : public engine::DataAsset {
 public:
  ScriptableObjectLocKeyString() = default;
  std::string Key;

 private:
  BOOST_DESCRIBE_CLASS(ScriptableObjectLocKeyString, (engine::DataAsset), (Key), (), ())
};

}  // namespace Corvane
