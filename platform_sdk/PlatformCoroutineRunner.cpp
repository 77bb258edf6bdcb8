/*
 * Passes the engine's frame and destroy callbacks on to the PromiseTimer behind WaitForSeconds.
 */
#include "platform_sdk/PlatformCoroutineRunner.h"

#include "engine/Time.h"
#include "engine/TypeRegistration.h"

namespace Brennic::Platform::Sdk {

void PlatformCoroutineRunner::Update() {
  // Timer is a public pointer, so both callbacks allow for null.
  if (Timer) Timer->Update(engine::Time::deltaTime);
}

void PlatformCoroutineRunner::OnDestroy() {
  if (Timer) Timer->Stop();
}

}  // namespace Brennic::Platform::Sdk

ENGINE_TYPE(Brennic::Platform::Sdk::PlatformCoroutineRunner, engine::Behaviour);
