#pragma once

#include "engine/Object.h"
#include "engine/routine/Enumerator.h"

namespace Corvane {

// A pending asset load a routine yields on; Result once it stops waiting.
template <class T>
class AssetRequest : public engine::KeepWaiting {
 public:
  virtual engine::Ref<T> Result() = 0;
};

}  // namespace Corvane
