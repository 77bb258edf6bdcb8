#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/LayerMask.h"
#include "engine/TypeCode.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

namespace engine {

class RenderTexture;

// What a camera clears its image to before drawing.
enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };
BOOST_DESCRIBE_ENUM(CameraClearFlags, Skybox, SolidColor, Depth, Nothing)

// A view into the scene: where it looks from (its transform, scale ignored),
// how it projects (perspective with a vertical field of view, or
// orthographic) and which part of the screen it covers. Nothing is drawn;
// every value is plain state and the conversions between world, screen
// (pixels) and viewport (0..1 over the camera's rectangle) points are exact.
//
// Screen and viewport points carry in z the depth in world units in front of
// the camera (along its forward axis); converting back keeps that depth.
// Camera space follows the usual convention: the camera looks along -z.
class Camera : public Behaviour {
 public:
  Camera() = default;
  // Leaves the registry however the camera goes, disabled first or not.
  ~Camera() override;

  // Read from the cameras' registry, never searched (SceneSearch.h): the first one tagged "MainCamera".
  static Ref<Camera> main();
  // Every enabled camera on an active object of the loaded scenes, in scene order.
  static std::vector<Ref<Camera>> allCameras();

  float depth() const { return depth_; }
  void SetDepth(float d) { depth_ = d; }

  // Normalised rectangle of the screen the camera covers; default (0, 0, 1, 1).
  // Throws std::invalid_argument for a width or height not above 0.
  Rect rect() const { return rect_; }
  void SetRect(Rect r);
  // The same in pixels of the screen.
  Rect pixelRect() const;
  void SetPixelRect(Rect r);
  int32_t pixelWidth() const;
  int32_t pixelHeight() const;
  // Pixel width / pixel height of the camera's rectangle.
  float aspect() const;

  // Vertical field of view in degrees (perspective only); default 60.
  float fieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
  float nearClipPlane() const { return nearClipPlane_; }
  void SetNearClipPlane(float d) { nearClipPlane_ = d; }
  float farClipPlane() const { return farClipPlane_; }
  void SetFarClipPlane(float d) { farClipPlane_ = d; }
  bool orthographic() const { return orthographic_; }
  void SetOrthographic(bool on) { orthographic_ = on; }
  // Half the height of the view in world units (orthographic only); default 5.
  float orthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float s) { orthographicSize_ = s; }
  // Layers the camera renders; default all.
  int32_t cullingMask() const { return cullingMask_.value; }
  void SetCullingMask(int32_t mask) { cullingMask_.value = mask; }

  // The projection from camera space to clip space: one set with
  // SetProjectionMatrix, else built from the values above (and rebuilt when
  // they change).
  Matrix4x4 projectionMatrix() const;
  void SetProjectionMatrix(const Matrix4x4& m) { customProjection_ = m; }
  void ResetProjectionMatrix() { customProjection_.reset(); }
  // From world space to camera space (camera looking along -z).
  Matrix4x4 worldToCameraMatrix() const;

  Vector3 WorldToScreenPoint(Vector3 position) const;
  Vector3 WorldToViewportPoint(Vector3 position) const;
  Vector3 ScreenToWorldPoint(Vector3 position) const;
  Vector3 ViewportToWorldPoint(Vector3 position) const;
  Vector3 ScreenToViewportPoint(Vector3 position) const;
  Vector3 ViewportToScreenPoint(Vector3 position) const;
  // From the near plane through the screen point, away from the camera.
  Ray ScreenPointToRay(Vector3 position) const;

  // ---- rendering (defined in render/CameraRendering.cpp) ----
  // In each frame's render phase every enabled camera on an active object
  // renders, by depth (ties in the order they were enabled): onPreCull, onPreRender, then
  // onPostRender, then the image effects (IImageEffect) of its object's
  // active and enabled behaviours. Render() does the same at once for this
  // camera, enabled or not.
  static Event<Camera&>& onPreCull();
  static Event<Camera&>& onPreRender();
  static Event<Camera&>& onPostRender();
  void Render();
  // Images rendered so far.
  int64_t renderCount() const { return renderCount_; }
  // Where the camera draws: a render texture, or the screen when none.
  const Ref<RenderTexture>& targetTexture() const { return targetTexture_; }
  void SetTargetTexture(Ref<RenderTexture> texture);
  CameraClearFlags clearFlags() const { return clearFlags_; }
  void SetClearFlags(CameraClearFlags f) { clearFlags_ = f; }
  Color backgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(Color c) { backgroundColor_ = c; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Rect rect_{0.0f, 0.0f, 1.0f, 1.0f};
  float depth_ = 0.0f;
  float fieldOfView_ = 60.0f;
  float nearClipPlane_ = 0.3f;
  float farClipPlane_ = 1000.0f;
  bool orthographic_ = false;
  float orthographicSize_ = 5.0f;
  LayerMask cullingMask_{-1};
  std::optional<Matrix4x4> customProjection_;
  Ref<RenderTexture> targetTexture_;
  CameraClearFlags clearFlags_ = CameraClearFlags::Skybox;
  Color backgroundColor_{0.192f, 0.302f, 0.475f, 0.0f};
  int64_t renderCount_ = 0;
  friend struct CameraRenderer;

  BOOST_DESCRIBE_CLASS(Camera, (Behaviour), (), (),
                       (rect_, depth_, fieldOfView_, nearClipPlane_, farClipPlane_, orthographic_,
                        orthographicSize_, cullingMask_, clearFlags_, backgroundColor_))
};

}  // namespace engine

ENGINE_TYPE_EXTERN(engine::Camera);
