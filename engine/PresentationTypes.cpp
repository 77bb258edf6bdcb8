// Registration of the engine's presentation classes: audio, video, rendering,
// particles and physics. Kept apart from their own files so that one
// reference (from the engine's registrations) links them all, and templates
// can name them in any program.
#include "engine/AssetBundle.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/audio/AudioBank.h"
#include "engine/audio/AudioEventTrigger.h"
#include "engine/cameras/CameraBrain.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Cloth.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderAssetJson.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderVariantCollection.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TrailRenderer.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/TimelineAsset.h"
#include "engine/video/VideoPlayer.h"

// The second argument is the base class. A class is then known by its name without the namespace,
// so AddComponent("AudioBank") makes an engine::AudioBank, and renaming a class breaks callers
// that still ask for the old name.
ENGINE_TYPE(engine::AudioBank, engine::Behaviour);
ENGINE_TYPE(engine::AudioEventTrigger, engine::Behaviour);
ENGINE_TYPE(engine::VideoPlayer, engine::Behaviour);

// Concrete asset classes such as Material and Texture2D have a newAsset function in their registry
// entry, where components are made through AddComponent.
ENGINE_TYPE(engine::Shader, engine::DataAsset);
ENGINE_TYPE(engine::ShaderVariantCollection, engine::DataAsset);
ENGINE_TYPE(engine::Material, engine::DataAsset);
ENGINE_TYPE(engine::Texture, engine::DataAsset);
ENGINE_TYPE(engine::Texture2D, engine::Texture);
ENGINE_TYPE(engine::RenderTexture, engine::Texture);
ENGINE_TYPE(engine::Sprite, engine::DataAsset);
ENGINE_TYPE(engine::Mesh, engine::DataAsset);
ENGINE_TYPE(engine::MeshFilter, engine::Component);
// Renderer is abstract: it can be looked up by name, but its entry has a null add function. It is
// registered as the common base that the concrete renderers below name.
ENGINE_TYPE(engine::Renderer, engine::Component);
ENGINE_TYPE(engine::MeshRenderer, engine::Renderer);
ENGINE_TYPE(engine::SkinnedMeshRenderer, engine::Renderer);
ENGINE_TYPE(engine::SpriteRenderer, engine::Renderer);
ENGINE_TYPE(engine::TrailRenderer, engine::Renderer);
ENGINE_TYPE(engine::Light, engine::Behaviour);

ENGINE_TYPE(engine::PlayableDirector, engine::Behaviour);
ENGINE_TYPE(engine::TimelineAsset, engine::DataAsset);
ENGINE_TYPE(engine::VirtualCamera, engine::Behaviour);
ENGINE_TYPE(engine::CameraBrain, engine::Behaviour);
// Cloth derives from Component and not from Collider, so a search of an object for its colliders
// does not return it.
ENGINE_TYPE(engine::Cloth, engine::Component);

ENGINE_TYPE(engine::ParticleSystem, engine::Behaviour);
// This one is a Renderer although its ParticleSystem is a Behaviour, so GetComponents<Renderer>
// returns it along with the mesh and sprite renderers.
ENGINE_TYPE(engine::ParticleSystemRenderer, engine::Renderer);

ENGINE_TYPE(engine::Collider, engine::Component);
ENGINE_TYPE(engine::BoxCollider, engine::Collider);
ENGINE_TYPE(engine::SphereCollider, engine::Collider);
ENGINE_TYPE(engine::CapsuleCollider, engine::Collider);
ENGINE_TYPE(engine::MeshCollider, engine::Collider);

namespace engine::detail {
namespace {
// Bundles carry shaders, materials, meshes, textures and sprites as JSON.
const bool kRenderKinds = (RenderAssetJson::RegisterKinds(), true);
// And timelines, whose track types the game registers before it opens them.
const bool kTimelineKind =
    AssetBundle::RegisterKind("timeline",
                              [](std::string_view name, std::span<const uint8_t>,
                                 const boost::json::value* doc, std::string& error) -> Ref<Object> {
                                // The raw bytes are ignored, so the parsed document is the only
                                // source. Without one the load fails with a text that names the
                                // asset, such as "Timeline 'intro' is not a JSON document".
                                if (!doc) {
                                  error = "Timeline '" + std::string(name) + "' is not a JSON document";
                                  return {};
                                }
                                // A std::invalid_argument from FromJson becomes an error text and
                                // an empty Ref, the same result as for a missing document. Other
                                // exception types are not caught here and pass on to whoever
                                // called the loader.
                                try {
                                  return TimelineAsset::FromJson(*doc, std::string(name));
                                } catch (const std::invalid_argument& e) {
                                  error = "Timeline '" + std::string(name) + "': " + e.what();
                                  return {};
                                }
                              });
}  // namespace

// The two constants are local to this unit, so other units need this external symbol to refer to.
// Calling it does no work: the kinds are registered while the constants are initialised, and the
// casts merely count as a use of them.
void KeepPresentationTypes() {
  (void)kRenderKinds;
  (void)kTimelineKind;
}
}  // namespace engine::detail

ENGINE_TYPE_INSTANTIATE(engine::Renderer);
ENGINE_TYPE_INSTANTIATE(engine::SpriteRenderer);
