#pragma once

#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Instantiate.h"
#include "engine/TypeCode.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "ui/DialogRoot.h"

namespace engine {
class Camera;
class Canvas;
class Image;
class RawImage;
class RectTransform;
class RenderTexture;
}  // namespace engine

namespace Tolvar {

class DialogCache;

// The one stack every modal window of the game is shown on, held by the
// application object for the whole run. Main thread only.
//
// Each shown dialog gets a root of its own (camera, canvas, fade group,
// input blocker), placed _dialogOffsetX further along X than the previous
// one; root cameras get depths 98, 98.01, 98.02, ... in the order of showing.
// Overlays (wait and error dialogs) always stay above ordinary dialogs: an
// ordinary dialog is inserted directly above the highest non-overlay.
//
// While a dialog that asked for the background is open, the scene and every
// dialog below the top are drawn once per stack change into one temporary
// texture, shown tinted and blurred behind the dialogs; the scene cameras stay
// off then, and only the top dialog renders live and takes pointer input.
// Cameras with an ignored tag or on the "Nue" layer keep rendering. The
// texture is released and the cameras switched back on when the stack empties.
class DialogStack : public engine::Behaviour {
 public:
  class Dialog;
  // A dialog's close notification.
  using Closed = engine::Event<>;

  // One camera's viewport and target, kept while it draws into the snapshot.
  struct CamDetail {
    engine::Rect savedRect;
    engine::Ref<engine::RenderTexture> savedTexture;
  };

  // Shows a dialog made from `dialogTemplate` (or the cache's parked one of
  // the same class) and returns the shown instance for the caller to fill in.
  template <class T>
  engine::Ref<T> ShowDialog(const T& dialogTemplate, bool showBackground);

  // Called with each dialog's object the stack makes from a template, before
  // it is shown: whoever composes the stack gives a new dialog and the view
  // models on it their services here (a copy keeps none of its template's).
  // A parked dialog taken from the cache was made, and given them, before.
  std::function<void(engine::GameObject&)> DialogMade;

  int32_t Count() const { return static_cast<int32_t>(_dialogs.size()); }
  const std::vector<engine::Ref<Dialog>>& Dialogs() const { return _dialogs; }
  engine::Ref<engine::Camera> DialogCamera() const { return _dialogCamera; }
  // The top dialog's root camera; the stack's own camera when it is empty.
  engine::Ref<engine::Camera> TopCamera() const;
  engine::Ref<Dialog> TopDialog() const;

  // Dismisses the top dialog, if any.
  void Pop();
  // Dismisses every dialog from the top down.
  void Clear();

  // Simple class name of the new top dialog; null (absent) when the stack emptied.
  engine::Event<const std::string*> OnDialogChange;

  // Fades the full-screen fader toward covered (fadeIn) or clear over `time` seconds.
  engine::Routine FadeInOutScreen(bool fadeIn, float time, bool disableWhenDone);
  void StartCoroutineFadeInOutScreen(bool fadeIn, float time, bool disableWhenDone);

  // The stack's side of a dialog's removal (called by the dialog).
  void RemoveFromStack(Dialog& dialog, bool isDestroy);

  // True while the snapshot background is shown.
  bool BackgroundOn() const { return static_cast<bool>(_rt); }
  // How far the full-screen fader covers the screen: its shown alpha, 0
  // while it is hidden.
  float ScreenFadeAlpha() const;
  const std::vector<engine::Ref<engine::Camera>>& TrackedCameras() const { return _camList; }
  float CurrentDialogOffsetX() const { return _currentDialogOffsetX; }

  // Editor-set parts.
  engine::Ref<engine::Camera> _dialogCamera;
  engine::Ref<engine::RawImage> _rawImage;
  engine::Ref<engine::Canvas> _background;
  engine::Ref<engine::Image> _screenFade;
  std::string StackLayer;
  engine::Ref<DialogRoot> _dialogRootTemplate;
  engine::Ref<DialogCache> _dialogCache;
  float _dialogOffsetX = 500.0f;
  float _dialogOffsetY = 0.0f;
  float _dialogCamOrder_Base = 98.0f;
  float _dialogCamOrder_Next = 0.01f;
  std::vector<std::string> _ignoredCameraTags;

  // Sets a rectangle to fill its parent exactly.
  static void ExpandToFillParent(engine::RectTransform& rectangle);
  // Expands `rectangle` and every rectangle above it up to (not including)
  // `stopAt`, the outermost first.
  static void FixEmbeddedCanvases(engine::RectTransform& rectangle, const engine::RectTransform* stopAt);

 protected:
  void OnDestroy() override;

 private:
  engine::Ref<DialogRoot> CreateDialogRoot(const Dialog& dialogTemplate, bool showBackground);
  engine::Ref<Dialog> TakeFromCache(const std::type_info& type) const;
  static engine::Transform* RootCanvasTransform(const DialogRoot& root);
  void ShowDialogInternal(Dialog& dialog, DialogRoot& root, bool showBackground);
  void AddToStack(Dialog& dialog);
  void UpdateStackVisual();
  void HideTopUnhideRest();
  void UnhideTopHideRest();
  void EnableBackground(const Dialog& dialogTemplate);
  void DisableBackground();
  void ListenForUntrackedCameras(engine::Camera& camera);
  void DispatchDialogChanged();
  bool IgnoredTag(const engine::Camera& camera) const;
  engine::Routine FixCanvasesHack(engine::Ref<engine::RectTransform> rectangle,
                                  engine::Ref<engine::RectTransform> stopAt);

  std::vector<engine::Ref<Dialog>> _dialogs;
  std::vector<engine::Ref<engine::Camera>> _camList;
  engine::Ref<engine::RenderTexture> _rt;
  float _currentDialogOffsetX = 0.0f;
  bool _listening = false;

  BOOST_DESCRIBE_CLASS(DialogStack, (engine::Behaviour), (), (),
                       (_dialogCamera, _rawImage, _background, _screenFade, StackLayer, _dialogRootTemplate,
                        _dialogCache, _dialogOffsetX, _dialogOffsetY, _dialogCamOrder_Base,
                        _dialogCamOrder_Next, _ignoredCameraTags))
};

// The base of every dialog. A dialog object is a template (never shown
// itself), a parked cache entry, or an open dialog: open exactly while its
// owner is set, and then on its stack once and inside its root.
class DialogStack::Dialog : public engine::Behaviour {
 public:
  ~Dialog() override;

  bool BlockerEnabled = false;
  // A press outside the dialog (on the blocker) dismisses it; so does the back key.
  bool BlockerDismisses = false;
  // The back key dismisses the dialog.
  bool EscapeDismisses = false;

  // Raised whenever the dialog is dismissed, also when it was not open.
  Closed DialogClosed;

  virtual bool IsOverlay() const { return false; }
  virtual void SetDialogStack(engine::Ref<DialogStack> owner) { _owner = std::move(owner); }
  virtual void SetDialogCamera(const engine::Ref<engine::Camera>& /*camera*/) {}
  // Switches the root camera and every hit-tester below the root off, or on again.
  virtual void Hide();
  virtual void Unhide();
  virtual void Dismiss() { RemoveFromStack(false); }
  virtual void OnDialogDestroy() {}

  bool IsOpen() const { return static_cast<bool>(_owner); }
  void RemoveFromStack(bool isDestroy);
  engine::Routine FadeIn();

  void setDialogRoot(engine::Ref<DialogRoot> root) { _dialogRoot = std::move(root); }
  const engine::Ref<DialogRoot>& GetDialogRoot() const { return _dialogRoot; }

  bool IsBlurEnabled() const { return _isBlurEnabled; }
  float BlurStrength() const { return _blurStrength; }
  float Saturation() const { return _saturation; }
  engine::Color BackgroundTint() const { return _backgroundTint; }
  bool StartFadedOut() const { return _startFadedOut; }
  float FadeInDuration() const { return _fadeInDuration; }
  bool AllowWayriderVO() const { return _allowWayriderVO; }

  bool _allowWayriderVO = false;
  bool _isBlurEnabled = true;
  float _blurStrength = 1.0f;
  float _saturation = 0.5f;
  engine::Color _backgroundTint{0.5f, 0.5f, 0.5f, 1.0f};
  bool _startFadedOut = false;
  float _fadeInDuration = 0.1f;

 protected:
  void OnDestroy() override;

 private:
  void SetHidden(bool hidden);

  engine::Ref<DialogRoot> _dialogRoot;
  engine::Ref<DialogStack> _owner;

  BOOST_DESCRIBE_CLASS(Dialog, (engine::Behaviour), (), (),
                       (BlockerEnabled, BlockerDismisses, EscapeDismisses, _allowWayriderVO, _isBlurEnabled,
                        _blurStrength, _saturation, _backgroundTint, _startFadedOut, _fadeInDuration))
};

template <class T>
engine::Ref<T> DialogStack::ShowDialog(const T& dialogTemplate, bool showBackground) {
  static_assert(std::is_base_of_v<Dialog, T>, "ShowDialog shows dialogs");
  engine::Ref<DialogRoot> root = CreateDialogRoot(dialogTemplate, showBackground);
  if (!root) return {};
  engine::Ref<T> dialog = TakeFromCache(typeid(T)).template as<T>();
  if (!dialog) {
    dialog = engine::Instantiate(dialogTemplate, engine::Vector3{}, engine::Quaternion::identity(),
                                 RootCanvasTransform(*root));
    if (dialog && DialogMade) DialogMade(dialog->gameObject());
  }
  if (!dialog) return {};
  ShowDialogInternal(*dialog, *root, showBackground);
  return dialog;
}

}  // namespace Tolvar

ENGINE_TYPE_EXTERN(Tolvar::DialogStack::Dialog);
