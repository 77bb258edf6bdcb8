/*
 * Checks typed ids against the player's card list and writes the outcome to a text. ValidateCards
 * drives it as a routine: SplitIds cuts the text, the card list source fills a shared slot while
 * the routine waits, and Validate turns both into matches or a message. Those two helpers use no
 * dialog state.
 */
#include "devtools/CutCardValidatorDialog.h"

#include <algorithm>

#include "devtools/DevelopmentOnly.h"
#include "engine/TypeRegistration.h"
#include "engine/ui/TextGraphic.h"
#include "ui/StandardDialogs.h"

ENGINE_TYPE(Corvane::CutCardValidatorDialog, CanvasDialog);

namespace Corvane {

void CutCardValidatorDialog::Awake() {
  if (!KeepInDevelopmentBuild(*this)) return;
  CanvasDialog::Awake();
}

engine::Ref<CutCardValidatorDialog> CutCardValidatorDialog::Show() const {
  return ShowOnAppStack(*this, true);
}

std::vector<std::string> CutCardValidatorDialog::SplitIds(const std::string& text) {
  std::vector<std::string> ids;
  if (text.empty()) return ids;
  size_t start = 0;
  for (;;) {
    const size_t comma = text.find(',', start);
    ids.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return ids;
}

std::string CutCardValidatorDialog::Validate(const std::vector<std::string>& ids,
                                             const PlayerCards& playerCards) {
  if (ids.empty()) return kNoIds;
  if (!playerCards) return kNoList;
  std::string matches;
  // Walking the player's list, not the ids, keeps its order and repeats: T1,T3 against T3,T1,T3,T9
  // gives T3,T1,T3.
  for (const std::string& owned : *playerCards) {
    if (std::find(ids.begin(), ids.end(), owned) == ids.end()) continue;
    if (!matches.empty()) matches += ",";
    matches += owned;
  }
  return matches.empty() ? std::string(kNoMatch) : matches;
}

void CutCardValidatorDialog::SetResult(const std::string& text) {
  if (Results) Results->SetText(text);
}

engine::Routine CutCardValidatorDialog::ValidateCards() {
  const std::vector<std::string> ids = SplitIds(IdsToCheck);
  if (ids.empty()) {
    SetResult(kNoIds);
    co_return;
  }
  // Shared, so the slot lives as long as the routine or the source needs it. Left unfilled, it
  // ends as kNoList.
  auto cards = std::make_shared<PlayerCards>();
  if (PlayerCardList) {
    engine::Routine fetch = PlayerCardList(cards);
    co_await fetch;
  }
  SetResult(Validate(ids, *cards));
}

}  // namespace Corvane
