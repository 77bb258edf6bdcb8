/*
 * Fills one entry of the deck feed. Show stores the deck, raises the version and starts
 * ShowRoutine, which sets the texts and card slots before its first wait and the hero art after
 * it. The slots are copies of the template card, made on demand by SlotAt and reused by later
 * decks. After the art has loaded, the routine compares its version with the current one, so only
 * the latest Show sets the images.
 */
#include "decks/SuggestedDeckEntry.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "app/WayriderContainer.h"
#include "cards/view/CardPreview.h"
#include "cards/view/InspectBuilder.h"
#include "cards/view/InspectViewDialog.h"
#include "common/App.h"
#include "common/DynamicRef.h"
#include "common/LocalizationSource.h"
#include "common/Log.h"
#include "common/SceneOverrides.h"
#include "decks/DeckEditCardSlot.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/animation/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"
#include "rewards/RewardContext.h"

ENGINE_TYPE(Corvane::SuggestedDeckEntry, engine::Behaviour);

namespace Corvane {
namespace {

using Harrowfen::Localization::LocalizationSource;
using WRSprite = WayriderContainer::WRSprite;

void ShowImage(const engine::Ref<engine::Image>& image, bool show) {
  if (image) image->gameObject().SetActive(show);
}

}  // namespace

// Only copies of the template are shown, so the template itself is switched off. The user area is
// hidden here as well, so ShowUser has to come after Start to have a lasting effect.
void SuggestedDeckEntry::Start() {
  if (_deckInfoButton) _deckInfoButton->onClick.AddListener(this, &SuggestedDeckEntry::OnDeckInfoPressed);
  if (_templateCard) _templateCard->gameObject().SetActive(false);
  HideUser();
  CommitChanges();
}

void SuggestedDeckEntry::Show(const Net::DeckBlock& info) {
  _deck = info;
  // Each call gets its own number. If a first Show runs as 1 and a second as 2 while the first is
  // loading, the first wakes up, finds 2 and leaves the images alone.
  ++_version;
  StartCoroutine(ShowRoutine(_version));
}

// Makes slots until the index exists. The result is empty when there is no template or when the
// copy has no slot component; such a copy is destroyed so that it does not stay in the layout.
engine::Ref<DeckEditCardSlot> SuggestedDeckEntry::SlotAt(std::size_t index) {
  while (index >= _displays.size()) {
    if (!_templateCard) return {};
    engine::Ref<engine::GameObject> made =
        engine::Instantiate(_templateCard->gameObject(), _templateCard->transform().parent());
    engine::Ref<DeckEditCardSlot> slot =
        made ? made->GetComponent<DeckEditCardSlot>() : engine::Ref<DeckEditCardSlot>();
    if (!slot) {
      if (made) engine::Destroy(made);
      return {};
    }
    _displays.push_back(slot);
  }
  return _displays[index];
}

engine::Routine SuggestedDeckEntry::ShowRoutine(int32_t version) {
  if (_deckName) _deckName->SetText(LocalizationSource::GetText(_deck.Name));
  if (_deckDescription)
    _deckDescription->SetText(LocalizationSource::GetText(_deck.Description.value_or("")));

  // A local copy of the deck's cards with the land added, so a highlighted id may name the land
  // too. The list does not change after this, which keeps the pointers into it valid.
  std::vector<DeckCard> candidates = _deck.Deck.Cards;
  candidates.push_back(_deck.Deck.Land);
  std::size_t next = 0;  // the next highlighted id to try
  const std::size_t slots = _numCards > 0 ? static_cast<std::size_t>(_numCards) : 0;
  for (std::size_t index = 0; index < slots; ++index) {
    const DeckCard* found = nullptr;
    // The position carries over from slot to slot, so each id is tried once. With ids A, X, B,
    // where X is not in the deck, and three slots, the first slot shows A, the second passes over
    // X and shows B, and the third is empty.
    while (!found && next < _deck.HighlightedCards.size()) {
      const std::string& id = _deck.HighlightedCards[next++];
      auto it = std::find_if(candidates.begin(), candidates.end(),
                             [&](const DeckCard& c) { return c.CardId == id; });
      if (it != candidates.end()) found = &*it;
    }
    engine::Ref<DeckEditCardSlot> slot = SlotAt(index);
    if (!slot) break;
    slot->gameObject().SetActive(true);
    if (!found) {
      slot->SetEmpty();
      continue;
    }
    auto context = std::make_shared<RewardContext>(found->CardId, 0, found->VariationId, 0);
    // Filled slots come before the empty ones, so a new context is appended exactly at its slot's
    // index.
    if (index < _cards.size())
      _cards[index] = context;
    else
      _cards.push_back(context);
    slot->SetCard(CardPreviewData{found->CardId, found->VariationId, 0, false}, [context] {
      if (engine::Ref<Tolvar::App> app = Tolvar::App::Instance())
        app->StartCoroutine(
            InspectViewDialog::OpenRoutine(InspectBuilder::CardInspect(context), nullptr, true));
    });
  }
  // Slots made earlier for a larger _numCards: going from 5 to 3 empties and hides the slots at 3
  // and 4.
  for (std::size_t index = slots; index < _displays.size(); ++index) {
    if (!_displays[index]) continue;
    _displays[index]->SetEmpty();
    _displays[index]->gameObject().SetActive(false);
  }

  // Both sprites are requested before either is awaited, so neither request has to wait for the
  // other to finish.
  const SpriteRequest icon = LoadUISprite(_deck.Deck.WayRiderId, WRSprite::Icon);
  const SpriteRequest row = LoadUISprite(
      _deck.Deck.WayRiderId, _isFeaturedDisplay ? WRSprite::DeckFeed_Featured : WRSprite::DeckFeed_Row);
  // Hidden until the new art is there, so the previous deck's hero does not show beside the new
  // texts.
  ShowImage(_characterPortrait, false);
  ShowImage(_background, false);
  const bool landscape = Tolvar::SceneOverrides::IsLandscapeMode();
  const bool secondary = _isFeaturedDisplay && _pcSecondaryBackgroundRoot;
  if (secondary && landscape) _pcSecondaryBackgroundRoot->SetActive(false);
  if (row) co_await row;
  if (icon) co_await icon;
  // A newer Show owns the entry now.
  if (version != _version) co_return;
  engine::Ref<engine::Sprite> rowSprite = row ? row->Result() : engine::Ref<engine::Sprite>();
  if (_characterPortrait) {
    _characterPortrait->SetSprite(icon ? icon->Result() : engine::Ref<engine::Sprite>());
    ShowImage(_characterPortrait, true);
  }
  if (_background) {
    // The background falls back to the default sprite when there is no row art; the portrait has
    // no such fallback.
    _background->SetSprite(rowSprite ? rowSprite : _defaultBackground);
    ShowImage(_background, true);
  }
  if (secondary && landscape) {
    _pcSecondaryBackgroundRoot->SetActive(true);
    if (_pcSecondaryBackgroud)
      _pcSecondaryBackgroud->SetSprite(rowSprite ? rowSprite : _defaultPcSecondaryBackground);
  }
}

SuggestedDeckEntry::SpriteRequest SuggestedDeckEntry::LoadUISprite(const std::string& wayriderId,
                                                                   WayriderContainer::WRSprite which) {
  engine::Ref<WayriderContainer> heroes = DynamicRef<>::FindByType<WayriderContainer>();
  if (!heroes) return SpriteRequest();
  // A hero whose sprites cannot be loaded shows the entry's default art.
  try {
    return heroes->GetUISprite(wayriderId, which);
  } catch (const std::runtime_error& e) {
    Tolvar::Log::Warn("Deck", "No feed art for the hero " + wayriderId + ": " + e.what());
    return SpriteRequest();
  }
}

// The animator flag and the object are both switched, since an entry may have either one without
// the other.
void SuggestedDeckEntry::HideUser() {
  SetUserAreaVisible(false);
  if (_userArea) _userArea->SetActive(false);
}

void SuggestedDeckEntry::ShowUser(const std::string& whom, const std::string& when) {
  SetUserAreaVisible(true);
  if (_userArea) _userArea->SetActive(true);
  if (_byWhom) {
    _byWhom->SetRichText(false);
    _byWhom->SetText(whom);
  }
  if (_sharedWhen) _sharedWhen->SetText(when);
}

void SuggestedDeckEntry::SetUserAreaVisible(bool show) {
  if (_animator) _animator->SetBool(kAnimator_Share, show);
}

void SuggestedDeckEntry::CommitChanges() {
  // A step of zero time applies the animator's state first, so that the layout rebuilt below is
  // measured on it.
  if (_animator) _animator->Update(0.0f);
  if (engine::Ref<engine::RectTransform> rect = gameObject().GetComponent<engine::RectTransform>())
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

void SuggestedDeckEntry::OnDeckInfoPressed() { OnDeckInfo(_deck); }

}  // namespace Corvane
