// Registration of the animation classes and of the bundle kinds "anim"
// (a clip) and "controller".
#include <span>

#include "engine/AssetBundle.h"
#include "engine/TypeRegistration.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/animation/StateMachineBehaviour.h"

ENGINE_TYPE(engine::AnimationClip, engine::DataAsset);
ENGINE_TYPE(engine::RuntimeAnimatorController, engine::DataAsset);
ENGINE_TYPE(engine::StateMachineBehaviour, engine::DataAsset);
ENGINE_TYPE(engine::Animator, engine::Behaviour);

namespace engine::detail {

namespace {

const bool kKindsRegistered = [] {
  AssetBundle::RegisterKind("anim",
                            [](std::string_view name, std::span<const uint8_t>, const boost::json::value* doc,
                               std::string& error) -> Ref<Object> {
                              if (!doc) {
                                error = "Clip '" + std::string(name) + "' is not a JSON document";
                                return {};
                              }
                              return BuildClip(*doc, name, error);
                            });
  AssetBundle::RegisterKind("controller",
                            [](std::string_view name, std::span<const uint8_t>, const boost::json::value* doc,
                               std::string& error) -> Ref<Object> {
                              if (!doc) {
                                error = "Controller '" + std::string(name) + "' is not a JSON document";
                                return {};
                              }
                              return BuildController(*doc, name, error);
                            });
  return true;
}();

}  // namespace

// Referenced by the animator and the controller reader, so a program that
// links them as a plain archive also links these registrations.
void KeepAnimationTypes() { (void)kKindsRegistered; }

}  // namespace engine::detail

ENGINE_TYPE_INSTANTIATE(engine::Animator);
