/*
 * Keeps the open dialogs in order and makes the last one live, while the rest and the scene behind
 * them can become a still picture. A shown dialog gets a root of its own, is parented under it and
 * joins _dialogs; closing takes it out and destroys the root. After either change the picture in
 * _rt is redrawn and listeners are told the new top. EnableBackground acquires _rt and collects
 * the scene's cameras in _camList; DisableBackground gives up both once the stack is empty.
 */
#include "ui/DialogStack.h"

#include <algorithm>
#include <cmath>

#include "common/Log.h"
#include "common/Utils.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeInfo.h"
#include "engine/TypeRegistration.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/routine/Waits.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/CanvasDialog.h"
#include "ui/DialogCache.h"
#include "ui/DialogRoot.h"
#include "ui/EventSystemNotifier.h"

ENGINE_TYPE(Tolvar::DialogStack, engine::Behaviour);
ENGINE_TYPE(Tolvar::DialogStack::Dialog, engine::Behaviour);
ENGINE_TYPE(Tolvar::DialogRoot, engine::Behaviour);
ENGINE_TYPE(Tolvar::DialogCache, engine::Behaviour);
ENGINE_TYPE(CanvasDialog, Tolvar::DialogStack::Dialog);

namespace Tolvar {

using engine::Camera;
using engine::Ref;

namespace {

constexpr const char* kNueLayer = "Nue";

// The class name without namespaces or enclosing classes.
std::string SimpleClassName(const DialogStack::Dialog& dialog) {
  // For Tolvar::DialogStack::Dialog the last colon sits before Dialog, so that is what remains; a
  // name without colons is kept whole.
  std::string name = engine::detail::Demangle(typeid(dialog).name());
  const auto colon = name.rfind(':');
  return colon == std::string::npos ? name : name.substr(colon + 1);
}

}  // namespace

// ---- stack ----

Ref<Camera> DialogStack::TopCamera() const {
  Ref<Dialog> top = TopDialog();
  if (top && top->GetDialogRoot() && top->GetDialogRoot()->DialogCamera)
    return top->GetDialogRoot()->DialogCamera;
  return _dialogCamera;
}

Ref<DialogStack::Dialog> DialogStack::TopDialog() const {
  return _dialogs.empty() ? Ref<Dialog>() : _dialogs.back();
}

engine::Transform* DialogStack::RootCanvasTransform(const DialogRoot& root) {
  return root.DialogCanvas ? &root.DialogCanvas->transform() : &root.transform();
}

Ref<DialogStack::Dialog> DialogStack::TakeFromCache(const std::type_info& type) const {
  return _dialogCache ? _dialogCache->Get(type) : Ref<Dialog>();
}

Ref<DialogRoot> DialogStack::CreateDialogRoot(const Dialog& dialogTemplate, bool showBackground) {
  if (!_dialogRootTemplate) {
    Tolvar::Log::Error("DialogStack", "The dialog stack has no dialog-root template: " +
                                          dialogTemplate.name() + " is not shown");
    return {};
  }
  // Comes before the root exists, because EnableBackground collects the cameras that are enabled
  // and the new root's camera must not be taken for one of the scene's.
  if (showBackground) EnableBackground(dialogTemplate);
  // Grows with each root and goes back to 0 when the stack empties, so a new root does not land on
  // an open one. With a step of 100 the roots stand at 100, 200 and 300, even if the second has
  // closed meanwhile.
  _currentDialogOffsetX += _dialogOffsetX;
  Ref<DialogRoot> root =
      engine::Instantiate(*_dialogRootTemplate, engine::Vector3{_currentDialogOffsetX, _dialogOffsetY, 0.0f},
                          engine::Quaternion::identity(), &transform());
  if (!root) return {};
  Corvane::Utils::WithLayer(Ref<engine::GameObject>(&root->gameObject()), StackLayer, true);
  root->gameObject().SetName(dialogTemplate.gameObject().name());
  // The dialog is not in the stack yet, so Count is the number already open: a base of 10 and a
  // step of 2 give the third dialog a depth of 14.
  if (root->DialogCamera)
    root->DialogCamera->SetDepth(_dialogCamOrder_Base + _dialogCamOrder_Next * static_cast<float>(Count()));
  return root;
}

void DialogStack::ShowDialogInternal(Dialog& dialog, DialogRoot& root, bool /*showBackground*/) {
  dialog.transform().SetParent(RootCanvasTransform(root), false);
  Corvane::Utils::WithLayer(Ref<engine::GameObject>(&dialog.gameObject()), StackLayer, true);
  if (auto* canvasDialog = dynamic_cast<CanvasDialog*>(&dialog)) canvasDialog->SetCanvas(root.DialogCanvas);
  // Root, stack and camera are in place before the object goes active, so code that the activation
  // runs can use them.
  dialog.setDialogRoot(Ref<DialogRoot>(&root));
  dialog.SetDialogStack(Ref<DialogStack>(this));
  dialog.SetDialogCamera(root.DialogCamera);
  dialog.SetEnabled(true);
  dialog.gameObject().SetActive(true);

  Ref<engine::Canvas> canvas = dialog.gameObject().GetComponentInChildren<engine::Canvas>(true);
  Ref<engine::RectTransform> canvasRect =
      canvas ? canvas->GetComponent<engine::RectTransform>() : Ref<engine::RectTransform>();
  if (canvas && canvasRect && canvas->GetComponent<engine::CanvasScaler>()) {
    Ref<engine::RectTransform> stopAt = root.DialogCanvas
                                            ? root.DialogCanvas->GetComponent<engine::RectTransform>()
                                            : Ref<engine::RectTransform>();
    StartCoroutine(FixCanvasesHack(canvasRect, stopAt));
  } else if (auto rect = dialog.GetComponent<engine::RectTransform>()) {
    ExpandToFillParent(*rect);
  }

  if (root.InputBlocker) root.InputBlocker->SetActive(dialog.BlockerEnabled);
  if (dialog.BlockerDismisses && root.BlockerButton) {
    Ref<Dialog> target(&dialog);
    root.BlockerButton->onClick.AddListener(&dialog, [target] {
      if (target) target->Dismiss();
    });
    root.BlockerButton->SetInteractable(true);
  }
  if (dialog.StartFadedOut() && root.CanvasGroup) root.CanvasGroup->SetAlpha(0.0f);
  AddToStack(dialog);
  EventSystemNotifier::StartTrackingIncludedEventSystems(dialog.gameObject());
  if (engine::EventSystem* es = engine::EventSystem::current()) es->SetSelectedGameObject(nullptr);
}

void DialogStack::AddToStack(Dialog& dialog) {
  Ref<Dialog> ref(&dialog);
  if (dialog.IsOverlay() || _dialogs.empty()) {
    _dialogs.push_back(ref);
  } else {
    // A normal dialog goes under the overlays at the end: with one normal dialog and two overlays
    // open, the new one lands at index 1.
    std::size_t at = _dialogs.size();
    while (at > 0 && _dialogs[at - 1] && _dialogs[at - 1]->IsOverlay()) --at;
    _dialogs.insert(_dialogs.begin() + static_cast<std::ptrdiff_t>(at), ref);
  }
  UpdateStackVisual();
  DispatchDialogChanged();
}

void DialogStack::HideTopUnhideRest() {
  for (std::size_t i = 0; i + 1 < _dialogs.size(); ++i)
    if (_dialogs[i]) _dialogs[i]->Unhide();
  if (Ref<Dialog> top = TopDialog()) top->Hide();
}

void DialogStack::UnhideTopHideRest() {
  for (std::size_t i = 0; i + 1 < _dialogs.size(); ++i)
    if (_dialogs[i]) _dialogs[i]->Hide();
  if (Ref<Dialog> top = TopDialog()) top->Unhide();
}

bool DialogStack::IgnoredTag(const Camera& camera) const {
  return std::find(_ignoredCameraTags.begin(), _ignoredCameraTags.end(), camera.tag()) !=
         _ignoredCameraTags.end();
}

// Without _rt there is no picture to draw and the stack's camera is just switched on. Otherwise
// the order matters: the stack's camera, the background and the top dialog go off so that they
// stay out of the picture, the lower dialogs come on to be in it, the cameras draw into _rt, and
// at the end their settings return and the top dialog is live again.
void DialogStack::UpdateStackVisual() {
  if (!_rt) {
    if (_dialogCamera) {
      _dialogCamera->SetEnabled(true);
      _dialogCamera->SetClearFlags(engine::CameraClearFlags::Depth);
    }
    return;
  }
  const auto savedClear = _dialogCamera ? _dialogCamera->clearFlags() : engine::CameraClearFlags::Depth;
  if (_dialogCamera) _dialogCamera->SetClearFlags(engine::CameraClearFlags::Depth);
  const Ref<engine::RenderTexture> previous = engine::RenderTexture::active();
  engine::RenderTexture::SetActive(_rt);
  engine::RenderTexture::SetActive(previous);
  if (_dialogCamera) _dialogCamera->SetEnabled(false);
  if (_background) _background->SetEnabled(false);
  HideTopUnhideRest();

  std::erase_if(_camList, [](const Ref<Camera>& c) { return !c; });
  const Ref<Camera> top = TopCamera();
  const int32_t nue = engine::Layers::NameToLayer(kNueLayer);
  std::vector<Ref<Camera>> cams;
  for (const Ref<Camera>& c : _camList) {
    if (!c->gameObject().activeInHierarchy() || c == top || c == _dialogCamera || IgnoredTag(*c)) continue;
    if (nue >= 0 && c->gameObject().layer() == nue) continue;
    cams.push_back(c);
  }
  // Lower depth draws first, so that higher cameras paint over it; cameras of equal depth keep
  // their order in the list.
  std::stable_sort(cams.begin(), cams.end(),
                   [](const Ref<Camera>& a, const Ref<Camera>& b) { return a->depth() < b->depth(); });
  std::vector<CamDetail> saved;
  saved.reserve(cams.size());
  for (const Ref<Camera>& c : cams) {
    saved.push_back({c->rect(), c->targetTexture()});
    c->SetTargetTexture(_rt);
    c->SetRect({0.0f, 0.0f, 1.0f, 1.0f});
  }
  engine::Canvas::ForceUpdateCanvases();
  for (const Ref<Camera>& c : cams) {
    // Switched off so that the frame loop does not draw them as well; Render draws them once by
    // hand. They stay in _camList, so later updates can redraw them and DisableBackground can
    // switch them on.
    c->SetEnabled(false);
    c->Render();
  }
  for (std::size_t i = 0; i < cams.size(); ++i) {
    if (!cams[i]) continue;
    cams[i]->SetRect(saved[i].savedRect);
    cams[i]->SetTargetTexture(saved[i].savedTexture);
  }
  engine::Canvas::ForceUpdateCanvases();
  if (_background) _background->SetEnabled(true);
  if (_dialogCamera) {
    _dialogCamera->SetTargetTexture({});
    _dialogCamera->SetEnabled(true);
    _dialogCamera->SetClearFlags(savedClear);
  }
  UnhideTopHideRest();
}

void DialogStack::EnableBackground(const Dialog& dialogTemplate) {
  // The first dialog that asks for a background sets its tint and blur; those shown while it is up
  // leave them alone.
  if (_rt) return;
  if (_background) _background->SetEnabled(true);
  if (!_listening) {
    Camera::onPreRender().Add(this, &DialogStack::ListenForUntrackedCameras);
    _listening = true;
  }
  // The whole screen: the client has no clipped resolution of its own yet.
  const int32_t width = static_cast<int32_t>(std::nearbyint(static_cast<float>(engine::Screen::width())));
  const int32_t height = static_cast<int32_t>(std::nearbyint(static_cast<float>(engine::Screen::height())));
  _rt = engine::RenderTexture::GetTemporary(width, height, 32);
  if (_rt) {
    _rt->SetUseMipMap(true);
    _rt->SetAutoGenerateMips(true);
  }
  if (_rawImage) {
    _rawImage->SetTexture(_rt);
    if (Ref<engine::Material> material = _rawImage->material()) {
      material->SetColor("_Tint", dialogTemplate.BackgroundTint());
      if (dialogTemplate.IsBlurEnabled()) {
        material->SetFloat("_BlurStrength", dialogTemplate.BlurStrength());
        material->SetFloat("_Saturation", dialogTemplate.Saturation());
      } else {
        material->SetFloat("_BlurStrength", 0.0f);
      }
    }
  }
  for (const Ref<Camera>& c : Camera::allCameras())
    if (c && c->enabled() && std::find(_camList.begin(), _camList.end(), c) == _camList.end())
      _camList.push_back(c);
  // DisableBackground switches on the cameras left in the list, so one that is off already must
  // not stay in it, or it would come on when the dialogs close.
  std::erase_if(_camList, [](const Ref<Camera>& c) { return !c || !c->enabled(); });
}

// Picks up cameras that came on after the list was made, which can include a dialog's own, so that
// the next update can draw them. One with its own target texture does not draw to the screen and
// is left out.
void DialogStack::ListenForUntrackedCameras(Camera& camera) {
  if (!_rt) return;
  Ref<Camera> c(&camera);
  if (c == _dialogCamera || IgnoredTag(camera) || camera.targetTexture() || !camera.enabled()) return;
  if (std::find(_camList.begin(), _camList.end(), c) != _camList.end()) return;
  _camList.push_back(c);
}

void DialogStack::DisableBackground() {
  if (_rt) {
    if (_background) _background->SetEnabled(false);
    Camera::onPreRender().Remove(this, &DialogStack::ListenForUntrackedCameras);
    _listening = false;
    engine::RenderTexture::ReleaseTemporary(_rt);
    if (_rawImage) _rawImage->SetTexture({});
    _rt = {};
  }
  if (_dialogCamera) _dialogCamera->SetEnabled(false);
  for (const Ref<Camera>& c : _camList)
    if (c && !IgnoredTag(*c)) c->SetEnabled(true);
  _camList.clear();
}

void DialogStack::DispatchDialogChanged() {
  if (Ref<Dialog> top = TopDialog()) {
    // Listeners get the address of a local string, valid during the call; they have to copy the
    // name to keep it. An empty stack is reported as null.
    const std::string name = SimpleClassName(*top);
    OnDialogChange(&name);
  } else {
    OnDialogChange(nullptr);
  }
}

void DialogStack::RemoveFromStack(Dialog& dialog, bool isDestroy) {
  Ref<Dialog> ref(&dialog);
  std::erase_if(_dialogs, [&](const Ref<Dialog>& d) { return d.raw() == &dialog || !d; });
  Ref<DialogRoot> root = dialog.GetDialogRoot();
  if (!isDestroy) {
    dialog.gameObject().SetActive(false);
    // Parking moves the dialog out of the root, so it has to come before the root is destroyed; a
    // dialog that is not cached goes down with the root.
    if (_dialogCache && _dialogCache->Contains(dialog)) _dialogCache->Recycle(dialog);
  }
  if (root) engine::Destroy(Ref<engine::Object>(&root->gameObject()));
  if (_dialogs.empty()) {
    DisableBackground();
    _currentDialogOffsetX = 0.0f;
  } else {
    UpdateStackVisual();
  }
  DispatchDialogChanged();
}

void DialogStack::Pop() {
  if (Ref<Dialog> top = TopDialog()) top->Dismiss();
}

void DialogStack::Clear() {
  if (_dialogs.empty()) return;
  // One dismissal may close more than one dialog: the index is clamped to the
  // stack as it is after each step.
  for (int32_t i = Count() - 1; i >= 0 && !_dialogs.empty(); --i) {
    // With three dialogs open, i starts at 2. If that dismissal closes two, the next round has i =
    // 1 with one dialog left and clamps it to 0. The index falls each round, so a dialog that
    // stays open cannot keep the loop going.
    i = std::min(i, Count() - 1);
    Ref<Dialog> d = _dialogs[static_cast<std::size_t>(i)];
    if (d) d->Dismiss();
  }
  if (_dialogs.empty())
    DisableBackground();
  else
    UpdateStackVisual();
}

engine::Routine DialogStack::FadeInOutScreen(bool fadeIn, float time, bool disableWhenDone) {
  Ref<engine::Image> fader = _screenFade;
  if (!fader) co_return;
  engine::Color c = fader->color();
  const float from = fadeIn ? 0.0f : 1.0f;
  const float to = fadeIn ? 1.0f : 0.0f;
  c.a = from;
  fader->SetColor(c);
  if (!fader->gameObject().activeSelf()) fader->gameObject().SetActive(true);
  const float start = engine::Time::time;
  while (fader) {
    // A duration of 0 or less ends in the first pass and avoids the division. Half a second into a
    // 2 second fade-out t is 0.25 and the alpha 0.75.
    const float t = time <= 0.0f ? 1.0f : std::min(1.0f, (engine::Time::time - start) / time);
    engine::Color now = fader->color();
    now.a = from + (to - from) * t;
    fader->SetColor(now);
    if (t >= 1.0f) break;
    co_await engine::NextFrame{};
  }
  // After a fade-out the image is invisible and goes off in any case; after a fade-in it stays to
  // cover the screen unless disableWhenDone is set.
  if (fader && (!fadeIn || disableWhenDone)) fader->gameObject().SetActive(false);
}

float DialogStack::ScreenFadeAlpha() const {
  if (!_screenFade || !_screenFade->isActiveAndEnabled()) return 0.0f;
  return _screenFade->shownColor().a;
}

void DialogStack::StartCoroutineFadeInOutScreen(bool fadeIn, float time, bool disableWhenDone) {
  StartCoroutine(FadeInOutScreen(fadeIn, time, disableWhenDone));
}

void DialogStack::ExpandToFillParent(engine::RectTransform& rectangle) {
  rectangle.transform().SetLocalScale(engine::Vector3::one());
  rectangle.transform().SetLocalPosition(engine::Vector3{});
  rectangle.SetAnchorMin({0.0f, 0.0f});
  rectangle.SetAnchorMax({1.0f, 1.0f});
  rectangle.SetSizeDelta({0.0f, 0.0f});
  rectangle.SetOffsetMin({0.0f, 0.0f});
  rectangle.SetOffsetMax({0.0f, 0.0f});
}

// Works from the outermost rectangle inwards, since a child can only fill its parent once the
// parent has its size. stopAt itself is left alone; when it is null the climb ends at the first
// parent without a RectTransform.
void DialogStack::FixEmbeddedCanvases(engine::RectTransform& rectangle, const engine::RectTransform* stopAt) {
  if (engine::Transform* parent = rectangle.transform().parent()) {
    Ref<engine::RectTransform> parentRect = parent->gameObject().GetComponent<engine::RectTransform>();
    if (parentRect && parentRect.get() != stopAt) FixEmbeddedCanvases(*parentRect, stopAt);
  }
  ExpandToFillParent(rectangle);
}

engine::Routine DialogStack::FixCanvasesHack(Ref<engine::RectTransform> rectangle,
                                             Ref<engine::RectTransform> stopAt) {
  if (rectangle) FixEmbeddedCanvases(*rectangle, stopAt.get());
  // The second pass overrides whatever changed the rectangles during the frame; the dialog may
  // have closed by then, so the reference is tested again.
  co_await engine::NextFrame{};
  if (rectangle) FixEmbeddedCanvases(*rectangle, stopAt.get());
}

void DialogStack::OnDestroy() { DisableBackground(); }

// ---- dialog ----

DialogStack::Dialog::~Dialog() = default;

void DialogStack::Dialog::SetHidden(bool hidden) {
  if (!_dialogRoot) return;
  if (_dialogRoot->DialogCamera) _dialogRoot->DialogCamera->SetEnabled(!hidden);
  for (const Ref<engine::BaseRaycaster>& r :
       _dialogRoot->gameObject().GetComponentsInChildren<engine::BaseRaycaster>(false))
    r->SetEnabled(!hidden);
}

void DialogStack::Dialog::Hide() { SetHidden(true); }
void DialogStack::Dialog::Unhide() { SetHidden(false); }

void DialogStack::Dialog::RemoveFromStack(bool isDestroy) {
  // The owner is let go before the call, so a second removal started from within it finds none.
  // DialogClosed comes last, when the stack has already moved on.
  Ref<DialogStack> owner = std::move(_owner);
  _owner = {};
  if (owner) owner->RemoveFromStack(*this, isDestroy);
  if (!DialogClosed.empty()) DialogClosed();
}

engine::Routine DialogStack::Dialog::FadeIn() {
  const float start = engine::Time::time;
  for (;;) {
    // With a duration of 0.5, 0.1 seconds in gives 0.2. The loop tests t after the wait, so the
    // routine ends a frame after full alpha.
    const float t =
        _fadeInDuration <= 0.0f ? 1.0f : std::min(1.0f, (engine::Time::time - start) / _fadeInDuration);
    if (_dialogRoot && _dialogRoot->CanvasGroup) _dialogRoot->CanvasGroup->SetAlpha(t);
    co_await engine::NextFrame{};
    if (t >= 1.0f) break;
  }
}

void DialogStack::Dialog::OnDestroy() {
  OnDialogDestroy();
  // Destroyed while still open: the flag tells the stack not to switch off or park an object that
  // is going away.
  if (IsOpen()) RemoveFromStack(true);
}

}  // namespace Tolvar

ENGINE_TYPE_INSTANTIATE(Tolvar::DialogStack::Dialog);
ENGINE_TYPE_INSTANTIATE(CanvasDialog);
