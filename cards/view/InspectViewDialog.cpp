/*
 * Opens, fills and closes the modal inspect window. OpenRoutine takes a dialog from the installed
 * source or else from the bundle, shows it and starts LoadUi, which hands the dialog to the
 * context's Apply and waits while sections are asked for. AddSection hands out wrappers in order,
 * and GetSectionContent moves the one content object of a type into a wrapper. Dismiss undoes
 * these moves and rewinds the wrapper counters, so the next fill starts at the first wrapper
 * again.
 */
#include "cards/view/InspectViewDialog.h"

#include "app/AssetLoader.h"
#include "audio/AudioPlayer.h"
#include "common/App.h"
#include "common/DynamicRef.h"
#include "common/Log.h"

#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/routine/Waits.h"

namespace Corvane {

bool InspectViewDialog::_isInInspection = false;

// The source is a function-local static handed out by reference, so callers install one by
// assigning to the result; it starts out unset.
std::function<engine::Ref<InspectViewDialog>(bool)>& InspectViewDialog::DialogSource() {
  static std::function<engine::Ref<InspectViewDialog>(bool)> source;
  return source;
}

engine::Ref<InspectViewDialog> InspectViewDialog::ShowFromBundle(bool) {
  // One dialog made from the template for the whole run; a failed read is
  // tried again at the next open.
  static engine::Ref<InspectViewDialog> instance;
  if (instance) return instance;
  engine::Ref<Tolvar::App> app = Tolvar::App::Instance();
  engine::Ref<AssetLoader> loader = DynamicRef<>::FindByType<AssetLoader>();
  if (!app || !loader) return {};
  const std::string name = app->GetOverrideScene("InspectDialog");
  engine::Ref<engine::GameObject> prefab;
  try {
    prefab = loader->Load<engine::GameObject>(AssetLoader::MirelleAssetBundle::CardInspect, name);
  } catch (const std::exception& e) {
    Tolvar::Log::Error("UI", "The inspect dialog " + name + " cannot be read: " + e.what());
  }
  engine::Ref<InspectViewDialog> dialogTemplate =
      prefab ? prefab->GetComponent<InspectViewDialog>() : engine::Ref<InspectViewDialog>();
  if (dialogTemplate) instance = engine::Instantiate(*dialogTemplate);
  return instance;
}

engine::Routine InspectViewDialog::OpenRoutine(std::shared_ptr<IInspectContext> ctx,
                                               std::function<void(engine::Ref<InspectViewDialog>)> callback,
                                               bool showBlurredBackground) {
  if (engine::Ref<AudioPlayer> audio = DynamicRef<>::FindByType<AudioPlayer>())
    audio->SetRTPCCardInspect({}, true);
  // A source can outlive the dialog it hands out (a scene that made it has
  // unloaded): the bundle's dialog then serves.
  engine::Ref<InspectViewDialog> dialog = DialogSource() ? DialogSource()(showBlurredBackground) : nullptr;
  if (!dialog) dialog = ShowFromBundle(showBlurredBackground);
  if (!dialog) {
    Tolvar::Log::Error("UI", "The inspect dialog could not be shown");
    co_return;
  }
  dialog->gameObject().SetActive(true);
  _isInInspection = true;
  dialog->StartCoroutine(dialog->LoadUi(std::move(ctx)));
  if (callback) callback(dialog);
}

engine::Routine InspectViewDialog::LoadUi(std::shared_ptr<IInspectContext> ctx) {
  _filling = true;
  if (_loadingCircle) _loadingCircle->SetActive(true);
  if (_content) _content->gameObject().SetActive(false);
  // Found once and kept: the nearest inactive object from _secondaryContent upwards, since that is
  // the one hiding the area. Active content inside an inactive panel gives the panel; when the
  // whole chain is active the climb runs past the root and the content's own object serves.
  if (!_secondaryContainer && _secondaryContent) {
    engine::Transform* t = _secondaryContent.get();
    while (t && t->gameObject().activeSelf()) t = t->parent();
    _secondaryContainer = t ? engine::Ref<engine::GameObject>(&t->gameObject())
                            : engine::Ref<engine::GameObject>(&_secondaryContent->gameObject());
  }
  // The loading circle gives way to the content only when the context's whole routine is through;
  // without a context the dialog opens at once with nothing added.
  if (ctx) co_await ctx->Apply(engine::Ref<InspectViewDialog>(this));
  if (_loadingCircle) _loadingCircle->SetActive(false);
  if (_content) _content->gameObject().SetActive(true);
  _filling = false;
  co_await engine::NextFrame();
}

// index names the last wrapper handed out, -1 for none. With two wrappers left from an earlier
// fill, the first two calls move it to 0 and 1 and reactivate those, and the third moves it to 2,
// past the end, and appends a new one.
std::shared_ptr<InspectViewDialog::Section> InspectViewDialog::NextWrapper(
    std::vector<std::shared_ptr<Section>>& list, int32_t& index, engine::Transform* parent) {
  ++index;
  if (static_cast<std::size_t>(index) < list.size()) {
    if (list[index]->ParentTransform) list[index]->ParentTransform->gameObject().SetActive(true);
    return list[index];
  }
  auto section = std::make_shared<Section>();
  section->Dialog = engine::Ref<InspectViewDialog>(this);
  engine::Ref<engine::GameObject> wrapper = _sectionWrapperPrefab
                                                ? engine::Instantiate(*_sectionWrapperPrefab, parent, false)
                                                : engine::GameObject::Create("Section");
  if (!_sectionWrapperPrefab && parent) wrapper->transform().SetParent(parent, false);
  wrapper->SetActive(true);
  section->ParentTransform = engine::Ref<engine::Transform>(&wrapper->transform());
  list.push_back(section);
  return section;
}

std::shared_ptr<InspectViewDialog::Section> InspectViewDialog::AddSection(Area targetArea) {
  // Without a secondary area its sections go into the main list.
  if (!_secondaryContent || targetArea == Area::Main) {
    return NextWrapper(_sections, _indexOfActiveSections, _content.get());
  }
  if (_secondaryContainer && !_secondaryContainer->activeSelf() && !_secondaryWatcher) {
    _secondaryWatcher = StartCoroutine(WatchSecondary());
  }
  return NextWrapper(_secondarySections, _indexOfActiveSecondarySections, _secondaryContent.get());
}

// Shows the secondary area once something is really in it. The children of the wrappers are
// counted, not the wrappers: a wrapper that is still empty gives 0 and the area stays hidden, and
// once one content is moved in the count is 1 and UseSecondary runs.
engine::Routine InspectViewDialog::WatchSecondary() {
  if (!_secondaryContainer || _secondaryContainer->activeSelf()) co_return;
  co_await engine::NextFrame();
  while (_secondaryContainer && !_secondaryContainer->activeSelf() && _secondaryContent) {
    int32_t count = 0;
    for (int32_t i = 0; i < _secondaryContent->childCount(); ++i)
      count += _secondaryContent->GetChild(i).childCount();
    if (count > 0) {
      UseSecondary();
      co_return;
    }
    co_await engine::NextFrame();
  }
}

void InspectViewDialog::UseSecondary() {
  if (_secondaryContainer) _secondaryContainer->SetActive(true);
}

engine::Ref<engine::GameObject> InspectViewDialog::GetSectionContent(InspectView::SectionType contentId,
                                                                     Section& parent) {
  auto it = _sectionContent.find(contentId);
  if (it == _sectionContent.end() || !it->second) {
    Tolvar::Log::Error("UI", "The inspect dialog has no content of section type " +
                                 std::to_string(static_cast<int32_t>(contentId)));
    return {};
  }
  engine::GameObject& content = *it->second;
  // Read before the move and written back after it, so the content keeps its own local scale under
  // whichever wrapper it lands in.
  const engine::Vector3 scale = content.transform().localScale();
  content.transform().SetParent(parent.ParentTransform.get(), false);
  content.transform().SetLocalScale(scale);
  content.SetActive(true);
  return it->second;
}

void InspectViewDialog::Dismiss() {
  // Every section is asked before anything changes, so a single refusal leaves the dialog fully
  // open.
  for (const auto* list : {&_sections, &_secondarySections}) {
    for (const auto& s : *list) {
      if (!s->CanDeactivate()) return;
    }
  }
  for (const auto& [type, content] : _sectionContent) {
    if (!content) continue;
    for (const auto* list : {&_sections, &_secondarySections}) {
      for (const auto& s : *list) {
        // The section holding this content is recognised by the content's current parent, so
        // DeactivateContent has to run before the content moves back under _content.
        if (s->Content && s->ParentTransform && content->transform().parent() == s->ParentTransform.get()) {
          s->Content->DeactivateContent();
        }
      }
    }
    content->transform().SetParent(_content.get(), false);
    content->SetActive(false);
  }
  for (const auto* list : {&_sections, &_secondarySections}) {
    for (const auto& s : *list) {
      if (s->ParentTransform) s->ParentTransform->gameObject().SetActive(false);
    }
  }
  _indexOfActiveSections = -1;
  _indexOfActiveSecondarySections = -1;
  // Ends a fill or a secondary watcher still running on this dialog. A LoadUi stopped here does
  // not reach its own reset, so _filling is cleared separately.
  StopAllCoroutines();
  _filling = false;
  _isInInspection = false;
  gameObject().SetActive(false);
}

void InspectViewDialog::OnPointerClick(engine::PointerEventData&) {
  if (engine::Ref<AudioPlayer> audio = DynamicRef<>::FindByType<AudioPlayer>())
    audio->SetRTPCCardInspect({}, false);
  Dismiss();
}

}  // namespace Corvane

ENGINE_TYPE(Corvane::InspectViewDialog, engine::Behaviour);
