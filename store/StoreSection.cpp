#include "store/StoreSection.h"

#include "engine/Instantiate.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"

ENGINE_TYPE(Corvane::SectionTimer, engine::Behaviour);
ENGINE_TYPE(Corvane::StoreSection, engine::Behaviour);

namespace Corvane {

void StoreSection::SetHeader(const std::string& name) {
  if (_sectionHeaderText) _sectionHeaderText->SetText(name);
}

engine::Ref<engine::GameObject> StoreSection::SectionRowInstance(int32_t index) {
  if (index < 0) return {};
  // A row hidden by an earlier fill with fewer rows shows again; a new row
  // shows whether its template (which stays hidden) does or not.
  if (static_cast<std::size_t>(index) < _rowInstances.size() && _rowInstances[index]) {
    _rowInstances[index]->SetActive(true);
    return _rowInstances[index];
  }
  if (!SectionRow) return {};
  engine::Ref<engine::GameObject> row = engine::Instantiate(*SectionRow, SectionRow->transform().parent());
  row->SetActive(true);
  if (static_cast<std::size_t>(index) < _rowInstances.size()) {
    _rowInstances[index] = row;  // the earlier one was destroyed for being empty
  } else {
    _rowInstances.push_back(row);
  }
  return row;
}

void StoreSection::SetMaxUsedRowInstances(int32_t maxIndex) {
  for (std::size_t i = 0; i < _rowInstances.size(); ++i) {
    if (static_cast<int64_t>(i) >= maxIndex && _rowInstances[i]) _rowInstances[i]->SetActive(false);
  }
}

void StoreSection::ResetPadding() {
  if (_topPad) _topPad->transform().SetAsFirstSibling();
  if (_bottomPad) _bottomPad->transform().SetAsLastSibling();
}

void StoreSection::PadOutRow(float fullHeight) {
  const float content = _contentSize ? _contentSize->rect().height : 0.0f;
  const float pad = (fullHeight - content) / 2;
  if (_topPad) _topPad->SetPreferredHeight(pad);
  if (_bottomPad) _bottomPad->SetPreferredHeight(pad);
}

}  // namespace Corvane
