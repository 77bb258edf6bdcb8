/*
 * Draws the counter of a hero rule from its model's figures. Start waits for the model, runs the
 * BeforeFirstRefresh hook, draws once and then subscribes; after that, each change event leads
 * through UpdateUi to another Refresh. Refresh fetches the figures and hands them to the
 * subclass's Draw, whose result decides whether the text is visible.
 */
#include "decks/WayriderDeckDetails.h"

#include <algorithm>

#include <boost/describe/enum_to_string.hpp>

#include "common/DynamicRef.h"
#include "common/Format.h"
#include "engine/TypeRegistration.h"

ENGINE_TYPE(Corvane::DuskwardDeckDetail, engine::Behaviour);
ENGINE_TYPE(Corvane::LiomaDeckDetail, engine::Behaviour);
ENGINE_TYPE(Corvane::MaxCountDeckDetail, engine::Behaviour);

namespace Corvane {

template <class M>
WayriderDeckDetail<M>::WayriderDeckDetail() : _splashViewModel(DynamicRef<>::SearchByType<M>()) {}
template <class M>
WayriderDeckDetail<M>::~WayriderDeckDetail() = default;

template <class M>
void WayriderDeckDetail<M>::ShowText(bool show) {
  if (_splashCountText) _splashCountText->gameObject().SetActive(show);
}

template <class M>
void WayriderDeckDetail<M>::SetSplash(int32_t count, int32_t max) {
  if (_splashCountText) _splashCountText->SetText(Format("{0}/{1}", count, max));
}

template <class M>
void WayriderDeckDetail<M>::Start() {
  this->StartCoroutine(StartRoutine());
}

template <class M>
engine::Routine WayriderDeckDetail<M>::BeforeFirstRefresh() {
  co_return;
}

template <class M>
engine::Routine WayriderDeckDetail<M>::StartRoutine() {
  co_await _splashViewModel->Wait();
  engine::Routine before = BeforeFirstRefresh();
  co_await before;
  engine::Routine refresh = Refresh();
  co_await refresh;
  // Subscribing after the first refresh keeps that read's own completion event from starting a
  // second redraw.
  if ((_subscribed = _splashViewModel->Value()))
    _subscribed->OnSplashCountChanged.Add(this, [this] { UpdateUi(); });
}

template <class M>
void WayriderDeckDetail<M>::OnDestroy() {
  // The model may be destroyed before this object, so the event is touched only while the
  // reference still finds one.
  if (_subscribed && _splashViewModel->Value()) _subscribed->OnSplashCountChanged.RemoveAll(this);
  _subscribed = {};
}

template <class M>
void WayriderDeckDetail<M>::UpdateUi() {
  // A change that arrives while the object is inactive or disabled starts no refresh.
  if (this->isActiveAndEnabled()) this->StartCoroutine(Refresh());
}

template <class M>
engine::Routine WayriderDeckDetail<M>::Refresh() {
  co_await _splashViewModel->Wait();
  engine::Ref<M> model = _splashViewModel->Value();
  if (!model) co_return;
  auto figures = model->GetSplashCount();
  co_await engine::EnumPtr(figures);
  if (figures->IsFaulted()) co_return;  // the text keeps what it showed
  ShowText(Draw(figures->Result()));
}

// The member templates are defined in this file, so a detail for another rule model needs its own
// instantiation here.
template class WayriderDeckDetail<DuskwardViewModel>;
template class WayriderDeckDetail<LiomaViewModel>;
template class WayriderDeckDetail<MaxCountViewModel>;

void DuskwardDeckDetail::SetSplash(SharedConstants::QueryColor color, int32_t count, int32_t max) {
  // The enumerator's name becomes part of the sprite name: one called Blue with 2 of 4 gives
  // ManaBlue and 2/4. Renaming an enumerator therefore changes which sprite is asked for.
  if (_splashCountText)
    _splashCountText->SetText(Format(TextFormat, boost::describe::enum_to_string(color, "?"), count, max));
}

bool DuskwardDeckDetail::Draw(const DeckValidationResponse::DuskwardRuleInfo& figures) {
  // Without a splash colour Refresh hides the text; a later verdict with a colour shows it again.
  if (!figures.Splash) return false;
  SetSplash(*figures.Splash, figures.SplashCount, figures.MaxSplashCount);
  return true;
}

bool LiomaDeckDetail::Draw(const DeckValidationResponse::LiomaRuleInfo& figures) {
  SetSplash(figures.SplashCount, figures.MaxSplashCount);
  return true;
}

bool MaxCountDeckDetail::Draw(const DeckValidationResponse::MaxCountRuleInfo& figures) {
  SetSplash(figures.Count, figures.MaxCount);
  return true;
}

engine::Routine MaxCountDeckDetail::BeforeFirstRefresh() {
  engine::Routine icon = SetRuleIcon();
  co_await icon;
}

engine::Routine MaxCountDeckDetail::SetRuleIcon() {
  co_await _splashViewModel->Wait();
  // The default stays if there is no model, the name request faults or holds none, or the hero's
  // entry is absent or has a null icon.
  engine::Ref<engine::Sprite> icon = _defaultRuleIcon;
  if (engine::Ref<MaxCountViewModel> model = _splashViewModel->Value()) {
    auto hero = model->GetWayriderName();
    co_await engine::EnumPtr(hero);
    if (!hero->IsFaulted() && hero->Result()) {
      auto it = std::find_if(_wrRulesIcons.begin(), _wrRulesIcons.end(),
                             [&](const WayriderIcon& entry) { return entry.WayriderId == *hero->Result(); });
      if (it != _wrRulesIcons.end() && it->Icon) icon = it->Icon;
    }
  }
  if (_ruleIcon) _ruleIcon->SetSprite(icon);
}

}  // namespace Corvane
