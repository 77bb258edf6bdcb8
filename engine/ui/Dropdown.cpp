/*
 * Keeps a list of options, the index of the chosen one and an open or closed flag, and mirrors the
 * choice into an optional caption text and image. Clicks and submits open the list, SelectItem
 * goes through Set and then closes it, and cancelling or disabling closes it without a choice.
 * Code that changes the options, the index or a caption target must end in RefreshShownValue, or
 * the caption goes stale.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/TypeRegistration.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Image.h"

ENGINE_TYPE(engine::Dropdown, engine::Selectable, engine::IPointerClickHandler, engine::ISubmitHandler,
            engine::ICancelHandler);

namespace engine {

void Dropdown::SetOptions(std::vector<OptionData> options) {
  options_ = std::move(options);
  RefreshShownValue();
}
void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (const std::string& t : texts) options_.push_back({t, {}});
  RefreshShownValue();
}
void Dropdown::AddOptions(const std::vector<OptionData>& options) {
  options_.insert(options_.end(), options.begin(), options.end());
  RefreshShownValue();
}
void Dropdown::ClearOptions() {
  options_.clear();
  // Written directly rather than through Set, so clearing does not raise onValueChanged.
  value_ = 0;
  RefreshShownValue();
}

void Dropdown::Set(int32_t v, bool sendCallback) {
  // With three options last is 2, so 7 becomes 2 and -1 becomes 0. An empty list also gives 0,
  // which keeps the clamp range valid.
  const int32_t last = std::max<int32_t>(0, static_cast<int32_t>(options_.size()) - 1);
  const int32_t next = std::clamp(v, 0, last);
  if (next == value_) return;
  value_ = next;
  RefreshShownValue();
  // Comes last, so listeners already see the new value and caption.
  if (sendCallback) onValueChanged.Invoke(value_);
}

void Dropdown::RefreshShownValue() {
  // An index with no option behind it, such as 0 in an empty list, shows empty text and no sprite.
  const OptionData* shown =
      value_ >= 0 && static_cast<std::size_t>(value_) < options_.size() ? &options_[static_cast<std::size_t>(value_)] : nullptr;
  if (TextGraphic* t = captionText_.get()) t->SetText(shown ? shown->text : std::string());
  if (Image* i = dynamic_cast<Image*>(captionImage_.get())) {
    i->SetSprite(shown ? shown->image : Ref<Sprite>());
    // Without a sprite the graphic is switched off rather than left on with nothing to show.
    i->SetEnabled(shown && shown->image);
  }
}

void Dropdown::SetCaptionText(Ref<TextGraphic> t) {
  captionText_ = std::move(t);
  RefreshShownValue();
}
Ref<Image> Dropdown::captionImage() const { return captionImage_.as<Image>(); }
void Dropdown::SetCaptionImage(Ref<Image> i) {
  captionImage_ = i;
  RefreshShownValue();
}

void Dropdown::Show() {
  if (!IsActive() || !IsInteractable() || expanded_) return;
  expanded_ = true;
}
void Dropdown::Hide() { expanded_ = false; }

std::vector<std::string> Dropdown::shownOptions() const {
  std::vector<std::string> out;
  if (!expanded_) return out;
  for (const OptionData& o : options_) out.push_back(o.text);
  return out;
}

void Dropdown::SelectItem(int32_t index) {
  if (!expanded_ || index < 0 || static_cast<std::size_t>(index) >= options_.size()) return;
  // Listeners run while the list still counts as expanded. Picking the current option raises
  // nothing but still closes the list.
  SetValue(index);
  Hide();
}

void Dropdown::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  Show();
}
void Dropdown::OnSubmit(BaseEventData&) { Show(); }
void Dropdown::OnCancel(BaseEventData&) { Hide(); }
void Dropdown::OnDisable() {
  Hide();
  Selectable::OnDisable();
}

}  // namespace engine
