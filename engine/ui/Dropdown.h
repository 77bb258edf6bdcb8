#pragma once

#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/render/Sprite.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextGraphic.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Image;

// A choice among options. A click or submit opens the list (IsExpanded,
// shownOptions); choosing an item sets value and closes it; cancel closes
// it. Setting value (clamped to the options) raises onValueChanged only
// when it changes; SetValueWithoutNotify never does. captionText shows the
// chosen option's text.
class Dropdown : public Selectable, public IPointerClickHandler, public ISubmitHandler, public ICancelHandler {
 public:
  struct OptionData {
    std::string text;
    Ref<Sprite> image;
  };

  Dropdown() = default;

  const std::vector<OptionData>& options() const { return options_; }
  void SetOptions(std::vector<OptionData> options);
  void AddOptions(const std::vector<std::string>& texts);
  void AddOptions(const std::vector<OptionData>& options);
  void ClearOptions();

  int32_t value() const { return value_; }
  void SetValue(int32_t v) { Set(v, true); }
  void SetValueWithoutNotify(int32_t v) { Set(v, false); }
  void RefreshShownValue();

  Ref<TextGraphic> captionText() const { return captionText_; }
  void SetCaptionText(Ref<TextGraphic> t);
  Ref<Image> captionImage() const;
  void SetCaptionImage(Ref<Image> i);

  void Show();
  void Hide();
  bool IsExpanded() const { return expanded_; }
  // The texts of the open list, in order; empty while closed.
  std::vector<std::string> shownOptions() const;
  // The player picks item i of the open list.
  void SelectItem(int32_t index);

  UIEvent<int32_t> onValueChanged;

  void OnPointerClick(PointerEventData& eventData) override;
  void OnSubmit(BaseEventData& eventData) override;
  void OnCancel(BaseEventData& eventData) override;

 protected:
  void OnDisable() override;

 private:
  void Set(int32_t v, bool sendCallback);
  std::vector<OptionData> options_;
  int32_t value_ = 0;
  Ref<TextGraphic> captionText_;
  Ref<Graphic> captionImage_;
  bool expanded_ = false;

  BOOST_DESCRIBE_CLASS(Dropdown, (Selectable), (), (), (value_, captionText_, captionImage_))
};

}  // namespace engine
