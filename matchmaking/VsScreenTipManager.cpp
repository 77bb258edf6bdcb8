/*
 * Shows one tip after another on the versus screen, drawn at random by weight. Awake turns the tip
 * table into the static _filteredTips; Start runs Rotate, which copies that list into the static
 * _sessionRotationTips and draws from the copy until it is used up, then copies again. Awake has
 * to come first: with both lists empty, Rotate ends after its first delay without showing a tip.
 */
#include "matchmaking/VsScreenTipManager.h"

#include <algorithm>

#include "app/Localization.h"
#include "engine/TypeRegistration.h"
#include "engine/animation/Animator.h"
#include "engine/math/Random.h"
#include "engine/routine/Waits.h"
#include "engine/ui/TextGraphic.h"
#include "matchmaking/VsScreenTips.h"

ENGINE_TYPE(Corvane::VsScreenTips, engine::DataAsset);
ENGINE_TYPE(Corvane::VsScreenTipManager, engine::Behaviour);

namespace Corvane {

void VsScreenTipManager::ResetForTesting() {
  _filteredTips.clear();
  _sessionRotationTips.clear();
}

void VsScreenTipManager::Accumulate(std::vector<TipData>& tips) {
  float sum = 0;
  for (TipData& tip : tips) tip.AccumulatedWeight = sum += tip.Weight;
}

// With sums 3, 4, 5 a draw of 3.01 passes the first entry and picks index 1. A draw above the last
// sum falls to the last entry. An empty list gives 0, which is no valid index, so a caller checks
// for emptiness first.
size_t VsScreenTipManager::Pick(const std::vector<TipData>& tips, float drawn) {
  for (size_t i = 0; i < tips.size(); ++i)
    if (tips[i].AccumulatedWeight >= drawn) return i;
  return tips.empty() ? 0 : tips.size() - 1;
}

void VsScreenTipManager::Awake() {
  // Later managers keep the list the first one made, whatever table they hold; without a table it
  // stays empty for the next manager to fill.
  if (!_filteredTips.empty() || !_tipsMappingScriptable) return;
  const auto& table = _tipsMappingScriptable->TipLocKeyToPlatformMap;
  // The stored order when the lists hold the table, else by key: equal
  // weights keep a fixed order either way.
  std::vector<std::pair<std::string, VsScreenTips::TipData>> entries;
  if (table._keys.size() == table.size() && table._vals.size() == table.size()) {
    for (size_t i = 0; i < table._keys.size(); ++i) entries.emplace_back(table._keys[i], table._vals[i]);
  } else {
    entries.assign(table.begin(), table.end());
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  }
  for (const auto& [key, data] : entries)
    if (data.Platform != VsScreenTips::Platform::PC) _filteredTips.push_back({key, data.Weight, 0});
  std::stable_sort(_filteredTips.begin(), _filteredTips.end(),
                   [](const TipData& a, const TipData& b) { return a.Weight > b.Weight; });
  // The sums depend on the order, so they are made after the sort.
  Accumulate(_filteredTips);
}

void VsScreenTipManager::Start() { StartCoroutine(Rotate()); }

engine::Routine VsScreenTipManager::Rotate() {
  if (_sessionRotationTips.empty()) _sessionRotationTips = _filteredTips;
  const float first = _tipsMappingScriptable ? _tipsMappingScriptable->TipFirstAppearanceDelay : 0;
  co_await engine::Seconds{first};
  while (enabled() && !_sessionRotationTips.empty()) {
    const float drawn = engine::Random::Range(0.0f, _sessionRotationTips.back().AccumulatedWeight);
    const size_t chosen = Pick(_sessionRotationTips, drawn);
    // Copied out, since the erase below removes the entry.
    const std::string key = _sessionRotationTips[chosen].Key;
    _sessionRotationTips.erase(_sessionRotationTips.begin() + static_cast<std::ptrdiff_t>(chosen));
    // Refilled before the waits, so a manager that starts meanwhile finds a full cycle. The copy
    // brings its sums along; a shortened list needs new ones: 3, 1, 1 without the 3 gets the sums
    // 1, 2.
    if (_sessionRotationTips.empty())
      _sessionRotationTips = _filteredTips;
    else
      Accumulate(_sessionRotationTips);
    if (_tipsText) _tipsText->SetText(Localization::GetLocalizedString(key));
    if (_tipsAnimator) _tipsAnimator->SetBool(AnimatorShowTipSelector, true);
    co_await engine::Seconds{_tipsMappingScriptable ? _tipsMappingScriptable->TipDisplayDuration : 0};
    if (_tipsAnimator) _tipsAnimator->SetBool(AnimatorShowTipSelector, false);
    co_await engine::Seconds{_tipsMappingScriptable ? _tipsMappingScriptable->TipSwapDelay : 0};
  }
}

}  // namespace Corvane
