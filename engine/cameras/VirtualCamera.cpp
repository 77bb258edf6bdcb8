#include "engine/cameras/VirtualCamera.h"

#include <algorithm>

namespace engine {

namespace {
uint64_t nextActivation = 0;
// Never destroyed: a camera destroyed after the program's statics (held by a
// template kept until exit) still leaves it in its destructor.
std::vector<VirtualCamera*>& LiveList() {
  static auto* live = new std::vector<VirtualCamera*>;
  return *live;
}
}  // namespace

const std::vector<VirtualCamera*>& VirtualCamera::Live() { return LiveList(); }

void VirtualCamera::OnEnable() {
  activation_ = ++nextActivation;
  LiveList().push_back(this);
}

void VirtualCamera::OnDisable() { std::erase(LiveList(), this); }

// Also here: the live list must never hold a camera that is gone, whatever
// path its end took.
VirtualCamera::~VirtualCamera() { std::erase(LiveList(), this); }

}  // namespace engine
