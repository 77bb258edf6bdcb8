#pragma once

#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"

namespace engine {
class TextGraphic;
}

namespace Corvane {

class TestCardPawnList;

// One entry of the card and pawn test list: "<tolvarID> - <name>".
class ListItemCard : public engine::Behaviour {
 public:
  engine::Ref<engine::TextGraphic> Label;

  void Setup(const std::string& name, const std::string& id, const std::string& tolvarID,
             engine::Ref<TestCardPawnList> cpList);
  void OnSelected();
  const std::string& ID() const { return _id; }
  const std::string& DecoratedName() const { return _decoratedName; }

 private:
  std::string _id;
  std::string _decoratedName;
  engine::Ref<TestCardPawnList> _list;
  BOOST_DESCRIBE_CLASS(ListItemCard, (engine::Behaviour), (Label), (), ())
};

// A searchable list of card or pawn templates in a test scene. The search
// keeps an item shown when its decorated name, lower-cased, contains the
// lower-cased search text; an empty text shows every item.
class TestCardPawnList : public engine::Behaviour {
 public:
  engine::Ref<ListItemCard> CurObj() const { return _current; }
  void SetCurObj(engine::Ref<ListItemCard> item) { _current = std::move(item); }
  const std::vector<engine::Ref<ListItemCard>>& Items() const { return _items; }

  // Adds an item (under the list's object) for a template.
  engine::Ref<ListItemCard> AddItem(const std::string& name, const std::string& id,
                                    const std::string& tolvarID);
  void ClearList();
  void OnSearchFieldChanged(const std::string& changeValue);
  [[nodiscard]] static bool Matches(const std::string& decoratedName, const std::string& search);

 protected:
  void Awake() override;

 private:
  std::vector<engine::Ref<ListItemCard>> _items;
  engine::Ref<ListItemCard> _current;
  BOOST_DESCRIBE_CLASS(TestCardPawnList, (engine::Behaviour), (), (), ())
};

}  // namespace Corvane
