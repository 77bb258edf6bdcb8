#pragma once

#include <atomic>

namespace engine {

class Object;

namespace detail {

// The record every handle to one engine object shares. It outlives the object:
// `alive` turns false when the object is destroyed (its callbacks have run),
// `object` is cleared when its memory is released at the end of the frame.
struct ObjectCell {
  std::atomic<Object*> object{nullptr};
  std::atomic<bool> alive{true};
};

}  // namespace detail
}  // namespace engine
