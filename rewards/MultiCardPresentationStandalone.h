#pragma once

#include <deque>
#include <vector>

#include <boost/describe/class.hpp>

#include "rewards/MultiCardPresentationBase.h"

namespace Corvane {

// A presentation of card lists handed to it: the face-down cards first, then
// the face-up ones, in batches of up to 6, each on the layout of its size
// (a batch whose size has no layout keeps the slots it has). The next
// button shows the next batch; after the last one the dialog closes.
class MultiCardPresentationStandalone : public MultiCardPresentationBase {
 public:
  static constexpr std::size_t MaxBatch = 6;

  // ---- template data ----
  // The layouts: _cardLayoutIds[i] is the number of cards layout i holds,
  // and its slots are the PackCards under _cardLayouts[i], in hierarchy order.
  std::vector<int32_t> _cardLayoutIds;
  std::vector<engine::Ref<engine::GameObject>> _cardLayouts;

  void SetRewards(std::vector<std::shared_ptr<RewardContext>> faceDownCards,
                  std::vector<std::shared_ptr<RewardContext>> faceUpCards, bool faceDownByRarity);
  void NextPack() { DismissCards(CardsLeft()); }
  bool CardsLeft() const { return !_faceDownQueue.empty() || !_faceUpQueue.empty(); }
  void OpenChestPack() { StartCoroutine(OpenPackWait()); }
  void SetInfluence(int32_t influence) { _influenceEarned = influence; }
  void SetLayout(int32_t count);
  bool CardsDismissing() const { return !Dismissing(); }
  // The sizes of the batches shown so far, in order.
  const std::vector<int32_t>& BatchSizes() const { return _batchSizes; }

 protected:
  std::shared_ptr<CardRequest> GetCardData() override;
  void ShowNextCard() override;
  void ResetCards(bool showNextPack) override;
  engine::Routine Finish(bool showNextPack) override;

 private:
  engine::Routine NextBatch(CardRequest::Setter done);

  bool _cardsSet = false;
  bool _faceDownByRarity = false;
  std::deque<std::shared_ptr<RewardContext>> _faceDownQueue;
  std::deque<std::shared_ptr<RewardContext>> _faceUpQueue;
  std::vector<int32_t> _batchSizes;

  BOOST_DESCRIBE_CLASS(MultiCardPresentationStandalone, (MultiCardPresentationBase), (), (),
                       (_cardLayoutIds, _cardLayouts))
};

}  // namespace Corvane
