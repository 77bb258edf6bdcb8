// Registration of the engine's own classes.
#include "engine/Behaviour.h"
#include "engine/DataAsset.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"

ENGINE_TYPE(engine::Object, void);
ENGINE_TYPE(engine::GameObject, engine::Object);
ENGINE_TYPE(engine::Component, engine::Object);
ENGINE_TYPE(engine::Transform, engine::Component);
ENGINE_TYPE(engine::Behaviour, engine::Component);
ENGINE_TYPE(engine::DataAsset, engine::Object);

namespace engine::detail {
void KeepPresentationTypes();  // PresentationTypes.cpp

// Referenced by the type registry, so a program that links the engine as a
// plain archive still links (and registers) these classes.
void KeepEngineTypes() { KeepPresentationTypes(); }
}  // namespace engine::detail
