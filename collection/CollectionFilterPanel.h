#pragma once

#include <memory>
#include <string>

#include <boost/describe/class.hpp>

#include "collection/CollectionFilterView.h"
#include "collection/CollectionRequest.h"
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/TypeCode.h"

namespace engine {
class GameObject;
class Image;
class InputField;
class TextGraphic;
}  // namespace engine

namespace Corvane {

class CollectionFilterIcons;
class CollectionFilterToggle;
class ICardListViewModel;
class MirelleInputFieldHandler;
template <class T>
class DynamicRef;

// A filter panel on screen: the query of View edited by the toggles under
// the panel, the keyword field, the three choice buttons and the count of
// the scene's card list.
//
// - The keyword is published when its edit ends, once the field's check has
//   passed; every frame a focused field's text loses what the game cannot
//   show.
// - The set and type toggles show only the values that occur among all the
//   game's cards (the set toggle "Signature" always); this is done once.
// - The choice buttons set the list's sort mode and ownership and finish
//   filters by member name (one change per button at a time) and redraw
//   their text and icon on the list's events; the count shows "..." until
//   the list is in.
// - Allowed limits the colours that may be chosen (an empty colour list:
//   every colour).
// Main thread only.
class CollectionFilterPanel : public engine::Behaviour {
 public:
  CollectionFilterPanel();
  ~CollectionFilterPanel() override;

  engine::Ref<engine::InputField> KeywordInput;
  engine::Ref<engine::TextGraphic> CountText;
  engine::Ref<engine::TextGraphic> _sortModeText, _ownershipText, _foilText;
  engine::Ref<engine::Image> _sortModeImage, _ownershipImage, _foilImage;
  engine::Ref<CollectionFilterIcons> _collectionFilterIcons;
  engine::Ref<engine::GameObject> _cardSetButtonParent, _cardTypeButtonParent;

  CollectionFilterView& View() { return _view; }
  engine::Ref<MirelleInputFieldHandler> KeywordInputHandler() const { return _keywordHandler; }

  // Before start only remembered; the start shows it.
  void InitializeFromRequest(const CollectionRequest& request);
  // Wires every toggle active under the panel; allowed (when given) limits
  // the colours.
  void SetAllowedChoices(const std::optional<CollectionRequest>& allowed);
  void SetSortMode(const std::string& name);
  void SetOwnershipFilter(const std::string& name);
  void SetFoilFilter(const std::string& name);

  void UpdateCount();
  void UpdateSortButton();
  void UpdateOwnershipButton();
  void UpdateFoilButton();

  bool SetupComplete() const { return _setupComplete; }
  bool ButtonsCleaned() const { return _buttonsCleaned; }

 protected:
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  enum class Container { Sets, Types };
  engine::Routine RegisterViewModelEvents();
  engine::Routine ButtonSetup();
  engine::Routine CleanButtons(Container which, bool* done);
  engine::Routine PublishKeyword();
  engine::Routine ChangeChoice(bool* idle, std::function<void(ICardListViewModel&)> apply);
  engine::Routine RedrawCount();
  engine::Routine RedrawChoice(int which);
  void WireToggle(CollectionFilterToggle& toggle);
  void OnKeywordEdited(const std::string& text);
  void UnsubscribeViewModel();

  CollectionFilterView _view;
  std::optional<CollectionRequest> _initialRequest;
  engine::Ref<MirelleInputFieldHandler> _keywordHandler;
  engine::Ref<engine::InputField> _listenedField;
  std::shared_ptr<DynamicRef<ICardListViewModel>> _viewModel;
  engine::Ref<ICardListViewModel> _subscribed;
  bool _started = false, _setupComplete = false, _buttonsCleaned = false, _existingTogglesWired = false;
  bool _cleaning = false;
  bool _sortModeRoutineDone = true, _ownershipRoutineDone = true, _foilFilterRoutineDone = true;

  BOOST_DESCRIBE_CLASS(CollectionFilterPanel, (engine::Behaviour), (KeywordInput, CountText), (),
                       (_sortModeText, _ownershipText, _foilText, _sortModeImage, _ownershipImage, _foilImage,
                        _collectionFilterIcons, _cardSetButtonParent, _cardTypeButtonParent))
};

}  // namespace Corvane

ENGINE_TYPE_EXTERN(Corvane::CollectionFilterPanel);
