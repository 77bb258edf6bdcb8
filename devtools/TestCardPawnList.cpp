/*
 * Keeps a list of selectable items under one scene object and filters it by text. AddItem gives
 * each new item a reference back to the list, through which a selected item makes itself the
 * current one. Searching only switches the items' objects on or off, so a later search can bring
 * them back; ClearList destroys them and drops the selection.
 */
#include "devtools/TestCardPawnList.h"

#include "devtools/DevelopmentOnly.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/ui/TextGraphic.h"

ENGINE_TYPE(Corvane::ListItemCard, engine::Behaviour);
ENGINE_TYPE(Corvane::TestCardPawnList, engine::Behaviour);

namespace Corvane {

namespace {

// Only ASCII letters change; other bytes, such as those of UTF-8 characters, must match exactly.
std::string Lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

}  // namespace

void ListItemCard::Setup(const std::string& name, const std::string& id, const std::string& tolvarID,
                         engine::Ref<TestCardPawnList> cpList) {
  _decoratedName = tolvarID + " - " + name;
  // AddItem assigns no label, so the name is also stored for the search to read.
  if (Label) Label->SetText(_decoratedName);
  _id = id;
  _list = std::move(cpList);
}

void ListItemCard::OnSelected() {
  if (_list) _list->SetCurObj(this);
}

void TestCardPawnList::Awake() { (void)KeepInDevelopmentBuild(*this); }

engine::Ref<ListItemCard> TestCardPawnList::AddItem(const std::string& name, const std::string& id,
                                                    const std::string& tolvarID) {
  engine::Ref<engine::GameObject> object = engine::GameObject::Create(tolvarID);
  object->transform().SetParent(&transform(), false);
  engine::Ref<ListItemCard> item = object->AddComponent<ListItemCard>();
  item->Setup(name, id, tolvarID, this);
  _items.push_back(item);
  return item;
}

void TestCardPawnList::ClearList() {
  for (auto it = _items.rbegin(); it != _items.rend(); ++it) {
    // An entry may hold an empty reference, so each is checked before use.
    if (*it) engine::Object::Destroy(&(*it)->gameObject());
  }
  _items.clear();
  _current = {};
}

bool TestCardPawnList::Matches(const std::string& decoratedName, const std::string& search) {
  return search.empty() || Lower(decoratedName).find(Lower(search)) != std::string::npos;
}

void TestCardPawnList::OnSearchFieldChanged(const std::string& changeValue) {
  for (const engine::Ref<ListItemCard>& item : _items) {
    if (item) item->gameObject().SetActive(Matches(item->DecoratedName(), changeValue));
  }
}

}  // namespace Corvane
