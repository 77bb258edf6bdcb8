/*
 * Test doubles that write each call they receive into one shared list of strings, so tests can
 * compare what ran and in which order. Receiver entries end with the frame number, probe entries
 * with the layer if it is not 0.
 */
#include "engine/animation/AnimationTestSupport.h"

#include "engine/Time.h"
#include "engine/TypeRegistration.h"

ENGINE_TYPE(engine::test::AnimTestReceiver, engine::Behaviour);
ENGINE_TYPE(engine::test::AnimTestStateProbe, engine::StateMachineBehaviour);

namespace engine::test {

std::vector<std::string>& calls() {
  // One list for the whole process: entries stay until a caller clears them through the returned
  // reference.
  static std::vector<std::string> list;
  return list;
}

namespace {
std::string At() { return "@" + std::to_string(Time::frameCount); }
void Record(const std::string& label, const char* what, int32_t layer) {
  // Label "S" entering gives "S.Enter" on layer 0 and "S.Enter#1" on layer 1.
  calls().push_back(label + "." + what + (layer != 0 ? "#" + std::to_string(layer) : std::string()));
}
}  // namespace

void AnimTestReceiver::AnimationDone() { calls().push_back("done" + At()); }
void AnimTestReceiver::TakeFloat(float v) { calls().push_back("float:" + std::to_string(v) + At()); }
void AnimTestReceiver::TakeInt(int32_t v) { calls().push_back("int:" + std::to_string(v) + At()); }
void AnimTestReceiver::TakeText(std::string v) { calls().push_back("text:" + v + At()); }

void AnimTestStateProbe::OnStateEnter(Animator&, const AnimatorStateInfo&, int32_t layer) {
  // Counts entries into the state only, not updates or exits.
  ++visits;
  Record(label, "Enter", layer);
}
void AnimTestStateProbe::OnStateUpdate(Animator&, const AnimatorStateInfo&, int32_t layer) {
  Record(label, "Update", layer);
}
void AnimTestStateProbe::OnStateExit(Animator&, const AnimatorStateInfo&, int32_t layer) {
  Record(label, "Exit", layer);
}

}  // namespace engine::test
