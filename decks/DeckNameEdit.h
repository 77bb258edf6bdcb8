#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/routine/Routine.h"
#include "engine/ui/InputField.h"

namespace Corvane {

class MirelleInputFieldHandler;
class DeckEditViewModel;
template <class T>
class DynamicRef;

// The deck editor's name field. It shows the model's name (again after each
// change), saves what the player submits and, for a new deck, starts with
// the localised default name saved at once. A blank name is never saved: the
// localised "defaultNewDeckName" takes its place. A submitted name loses its
// control characters and is cut to MaxNameLength characters, so a pasted
// text cannot make a name the lists cannot show. Main thread only.
class DeckNameEdit : public engine::Behaviour {
 public:
  static constexpr const char* DefaultDeckNameKey = "defaultNewDeckName";
  static constexpr std::size_t MaxNameLength = 40;  // characters (code points)

  engine::Ref<engine::InputField> _input;
  engine::Ref<engine::GameObject> _saveDeckButton;  // may be absent
  bool IsValidDeckName = true;

  DeckNameEdit();
  ~DeckNameEdit() override;

  void OnInputSubmitted();
  engine::Routine OnInputSubmittedRoutine();
  engine::Routine SaveName(std::string deckName);
  void GetDeckName();
  // text without control characters (tabs become blanks), cut to
  // MaxNameLength code points; invalid UTF-8 bytes are dropped.
  static std::string CleanName(const std::string& text);

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Routine StartRoutine();
  engine::Routine ShowName();

  std::shared_ptr<DynamicRef<DeckEditViewModel>> _deckEditViewModel;
  engine::Ref<MirelleInputFieldHandler> _inputHandler;
  engine::Ref<DeckEditViewModel> _subscribed;

  BOOST_DESCRIBE_CLASS(DeckNameEdit, (engine::Behaviour), (IsValidDeckName), (), (_input, _saveDeckButton))
};

}  // namespace Corvane
