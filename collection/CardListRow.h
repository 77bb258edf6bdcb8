#pragma once

#include <memory>
#include <vector>

#include <boost/describe/class.hpp>

#include "cards/view/CardLoadingLayoutItem.h"
#include "cards/view/LoadingLayout.h"
#include "collection/CardCollectionInfo.h"
#include "engine/Behaviour.h"
#include "engine/routine/RoutineHandle.h"

namespace Corvane {

// One row of card slots in the card list. Its slots load their card views
// a short moment after the row is filled, so a fast scroll loads only the
// rows that stay on screen. Main thread only.
class CardListRow : public engine::Behaviour, public ILoadingLayoutItem {
 public:
  static constexpr float LoadDelayTime = 0.1f;

  std::vector<engine::Ref<CardLoadingLayoutItem>> Cards;
  float _loadDelayTime = LoadDelayTime;
  bool Initialized = false;

  const std::vector<engine::Ref<CardLoadingLayoutItem>>& CardList() const { return Cards; }
  size_t CardsCount() const { return Cards.size(); }

  // Slot i takes entry i; slots without an entry are hidden. Raises
  // OnReloadRequired once when a slot changed card or finish.
  void SetCards(const std::vector<std::shared_ptr<CardCollectionInfo>>& entries);
  void CancelableLoad();
  void StopLoad();
  bool IsLoading() const;

  void Preload() override;
  void LoadCanceled() override;
  engine::Routine Load() override;
  engine::Routine Unload() override;

  BOOST_DESCRIBE_CLASS(CardListRow, (engine::Behaviour), (Cards, _loadDelayTime), (), ())

 protected:
  void Awake() override;

 private:
  // The card flip sound of a row whose cards have loaded.
  void PostCardFlip();
  engine::Routine DelayedLoad();
  static engine::Routine UnloadSlot(engine::Ref<CardLoadingLayoutItem> slot);

  engine::RoutineHandle _loadRoutine;
};

}  // namespace Corvane
