/*
 * Adds the scene named in _sceneToLoad beside those already loaded, which stay as they are.
 */
#include "app/AdditiveSceneLoader.h"

#include "engine/SceneManager.h"
#include "engine/TypeRegistration.h"

ENGINE_TYPE(Corvane::AdditiveSceneLoader, engine::Behaviour);

namespace Corvane {

void AdditiveSceneLoader::Start() { engine::SceneManager::LoadScene(_sceneToLoad, engine::LoadSceneMode::Additive); }

}  // namespace Corvane
