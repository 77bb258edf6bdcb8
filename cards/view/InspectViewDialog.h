#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Corvane {

class InspectViewDialog;

// What an inspect dialog shows: its routine asks the dialog for sections one
// at a time and fills them.
class IInspectContext {
 public:
  virtual ~IInspectContext() = default;
  virtual engine::Routine Apply(engine::Ref<InspectViewDialog> view) = 0;
};

namespace InspectView {
enum class SectionType : int32_t {
  Invalid = 0,
  Card = 1,
  CollectionDetails = 2,
  DeckEdit = 3,
  SimpleAction = 4,
  Sku = 5,
  Tooltip = 6,
  TextLine = 7
};
}  // namespace InspectView

// The modal inspect window: a main area (a scrolling list) and a secondary
// area (hidden until something is placed in it), each a list of section
// wrappers handed out in order and reused by later fills. Each section type
// has one content object, moved into the wrapper that asks for it and back
// under the main area, inactive, when the dialog is dismissed; so a dialog
// shows at most one section of each type. At most one dialog is in
// inspection at a time. Main thread only.
class InspectViewDialog : public engine::Behaviour, public engine::IPointerClickHandler {
 public:
  enum class Area : int32_t { Main = 0, Secondary = 1 };

  class IInspectViewSectionContent {
   public:
    virtual ~IInspectViewSectionContent() = default;
    virtual bool CanDeactivate() const { return true; }
    virtual void DeactivateContent() {}
  };

  struct Section {
    engine::Ref<InspectViewDialog> Dialog;
    engine::Ref<engine::Transform> ParentTransform;
    IInspectViewSectionContent* Content = nullptr;
    bool CanDeactivate() const { return !Content || Content->CanDeactivate(); }
  };

  engine::Ref<engine::Transform> _content, _secondaryContent;
  engine::Ref<engine::GameObject> _secondaryContainer;
  engine::Ref<engine::GameObject> _sectionWrapperPrefab;
  engine::Ref<engine::GameObject> _loadingCircle;
  std::map<InspectView::SectionType, engine::Ref<engine::GameObject>> _sectionContent;

  // Where Open finds its dialog: the shown instance of the dialog template
  // (the dialog stack's); none when the template cannot be had. When it is
  // unset or hands out no live dialog, the bundle's dialog is opened.
  static std::function<engine::Ref<InspectViewDialog>(bool showBlurredBackground)>& DialogSource();
  static bool IsInInspection() { return _isInInspection; }
  // Unset source: one dialog made from the template of the card-inspect
  // bundle (its orientation's form), kept for the run.
  static engine::Ref<InspectViewDialog> ShowFromBundle(bool showBlurredBackground);

  // Opens a dialog for the context: the callback gets it as soon as it is
  // shown, before its sections are filled. A routine of the application's
  // host when started from Open; OpenRoutine runs it in the caller.
  static engine::Routine OpenRoutine(std::shared_ptr<IInspectContext> ctx,
                                     std::function<void(engine::Ref<InspectViewDialog>)> callback,
                                     bool showBlurredBackground);

  std::shared_ptr<Section> AddSection(Area targetArea);
  // The content object of a type, moved into the wrapper and activated;
  // none (with an error) when the template has no content of that type.
  engine::Ref<engine::GameObject> GetSectionContent(InspectView::SectionType contentId, Section& parent);
  void UseSecondary();
  // Closes the dialog unless a content forbids it.
  virtual void Dismiss();
  // A tap on the dialog's surface outside its controls: the dismiss sound,
  // then Dismiss.
  void OnPointerClick(engine::PointerEventData& eventData) override;
  engine::Routine LoadUi(std::shared_ptr<IInspectContext> ctx);
  // Whether the fill is still running.
  bool Filling() const { return _filling; }
  const std::vector<std::shared_ptr<Section>>& Sections(Area area) const {
    return area == Area::Main ? _sections : _secondarySections;
  }

 private:
  std::shared_ptr<Section> NextWrapper(std::vector<std::shared_ptr<Section>>& list, int32_t& index,
                                       engine::Transform* parent);
  engine::Routine WatchSecondary();
  static bool _isInInspection;
  engine::RoutineHandle _secondaryWatcher;
  std::vector<std::shared_ptr<Section>> _sections, _secondarySections;
  int32_t _indexOfActiveSections = -1, _indexOfActiveSecondarySections = -1;
  bool _filling = false;
};

}  // namespace Corvane
