#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "common/CardColors.h"
#include "decks/DeckValidationResponse.h"
#include "decks/IWayriderDeckRuleViewModel.h"
#include "engine/Event.h"
#include "net/GivenService.h"
#include "net/MetaViewModel.h"

namespace Corvane {

class CollectionService;
class DeckEditViewModel;
template <class T>
class DynamicRef;

// What the three hero rule models share: the editor's model found by type,
// the rule's figures read from the current verdict's rule information and
// dropped on every fresh verdict. R is the record the figures read into.
template <class R>
class WayriderRuleModelBase : public IWayriderDeckRuleViewModel {
 public:
  engine::Event<> OnSplashCountChanged;

  WayriderRuleModelBase();
  ~WayriderRuleModelBase() override;

  bool Ready() const { return _isReady; }
  void InvalidatePartialDeckInfo();
  // Faults when the verdict faults or carries no rule information.
  RequestPtr<R> GetSplashCount();

 protected:
  void OnDestroy() override;
  // Waits for the editor's model and follows its verdicts.
  engine::Routine Subscribe();
  engine::Routine ReadCount(std::function<void(R)> done);

  std::shared_ptr<DynamicRef<DeckEditViewModel>> _deckEditViewModel;
  engine::Ref<DeckEditViewModel> _subscribed;
  bool _isReady = false;
  RequestPtr<R> _splashCount;
  bool _startingCount = false;              // GetSplashCount is starting _splashCount
  bool _countChangedWhileStarting = false;  // ... and it completed meanwhile
};

// The splash rule that lets a deck take a few cards of one colour the
// player chooses. Opening the editor makes the colour the rules derive from
// the deck the choice and removes cards of every other colour.
class DuskwardViewModel : public WayriderRuleModelBase<DeckValidationResponse::DuskwardRuleInfo> {
 public:
  using Color = SharedConstants::QueryColor;
  struct WayriderColor {
    std::string WayriderId;
    Color HeroColor = Color::Colorless;
  };

  std::vector<WayriderColor> _wayriderColorDict;
  engine::Event<> OnSplashChoiceChanged;

  // The collection service the final choice's colour query calls; given by
  // whoever places the model.
  void GiveCollectionService(GivenService<CollectionService>::Source source) {
    _collectionService.Give(std::move(source));
  }

  engine::Routine IsReady() override;
  RequestPtr<std::vector<Color>> GetSplashChoices();
  RequestPtr<std::optional<Color>> GetSplashChoice();
  RequestPtr<bool> SetSplashChoice(std::optional<Color> choice);
  // True when cards would have to go and approved is false; false when
  // nothing (more) is to be done.
  RequestPtr<bool> FinalizeSplashChoice(bool approved);
  engine::Routine SetFilter(std::optional<Color> splashChoice);
  // Colorless, the hero's colour, then the choice; throws std::out_of_range
  // for a hero the colour table does not hold.
  std::vector<Color> GetFilterColorListForSplashChoice(const std::string& wayriderId,
                                                       std::optional<Color> splashChoice) const;

 protected:
  void Start() override;

 private:
  engine::Routine StartUp();
  engine::Routine Choices(std::function<void(std::vector<Color>)> done);
  engine::Routine Finalize(bool approved, std::function<void(bool)> done);

  RequestPtr<std::vector<Color>> _splashChoices;
  RequestPtr<std::optional<Color>> _splashChoice;
  GivenService<CollectionService> _collectionService{"collection service"};

  BOOST_DESCRIBE_CLASS(DuskwardViewModel, (IWayriderDeckRuleViewModel), (_wayriderColorDict), (), ())
};
BOOST_DESCRIBE_STRUCT(DuskwardViewModel::WayriderColor, (), (WayriderId, HeroColor))

// The splash rule that counts splash cards against a maximum.
class LiomaViewModel : public WayriderRuleModelBase<DeckValidationResponse::LiomaRuleInfo> {
 public:
  engine::Routine IsReady() override;

 protected:
  void Start() override;

  BOOST_DESCRIBE_CLASS(LiomaViewModel, (IWayriderDeckRuleViewModel), (), (), ())
};

// The rule that counts some of the deck's cards against a maximum.
class MaxCountViewModel : public WayriderRuleModelBase<DeckValidationResponse::MaxCountRuleInfo> {
 public:
  engine::Routine IsReady() override;
  // The hero id; completes with none when the verdict cannot be had.
  RequestPtr<std::optional<std::string>> GetWayriderName();

 protected:
  void Start() override;

 private:
  RequestPtr<std::optional<std::string>> _wayriderName;

  BOOST_DESCRIBE_CLASS(MaxCountViewModel, (IWayriderDeckRuleViewModel), (), (), ())
};

}  // namespace Corvane
