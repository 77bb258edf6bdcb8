/*
 * Registers the top HUD component with the engine and finds it afresh by type on request.
 */
#include "ui/TopHUDRefs.h"

#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "engine/animation/Animator.h"

ENGINE_TYPE(Corvane::UI::TopHUDRefs, engine::Behaviour);

namespace Corvane::UI {

engine::Ref<TopHUDRefs> TopHUDRefs::Find() { return engine::FindObjectOfType<TopHUDRefs>(); }

}  // namespace Corvane::UI
