#include "battle/board/Hand.h"

#include <algorithm>
#include <string>

#include <boost/json/parse.hpp>

#include "app/Log.h"
#include "battle/board/SpringFollow.h"
#include "battle/state/ClientCard.h"
#include "cards/view/CardBehaviour.h"
#include "cards/view/CardDetail.h"
#include "cards/view/CardTweaker.h"
#include "cards/view/TrickCard.h"
#include "engine/DataAsset.h"
#include "engine/FieldTable.h"
#include "engine/GameObject.h"
#include "engine/RegularFile.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"

namespace Corvane {

namespace {
using Layout = HandLayoutTweaker::Wrapper;

bool InHandZone(const ClientCard& card) { return card.Location() == SharedConstants::CardLocation::Hand; }

// Slot i of a layout, or none when the layout is too short.
bool HasSlot(const Layout& layout, int i) {
  return i >= 0 && static_cast<size_t>(i) < layout.Positions.size() &&
         static_cast<size_t>(i) < layout.Rotations.size();
}
}  // namespace

engine::Ref<HandLayoutTweaker> HandLayoutTweaker::Active() {
  if (auto variant = OrientationTweaker::Active().as<HandLayoutTweaker>()) return variant;
  return engine::Ref<HandLayoutTweaker>(this, cell());
}

engine::Ref<HandLayoutTweaker> HandLayoutTweaker::Load(const std::string& path, std::string& error) {
  constexpr std::uintmax_t kMaxBytes = 1 << 20;
  engine::RegularFile::Error readError;
  std::optional<std::string> text = engine::RegularFile::ReadAll(path, {kMaxBytes}, &readError);
  if (!text) {
    error = readError.text;
    return {};
  }
  boost::system::error_code ec;
  boost::json::value doc = boost::json::parse(*text, ec);
  if (ec || !doc.is_object()) {
    error = path + " is not a JSON object" + (ec ? " (" + ec.message() + ")" : "");
    return {};
  }
  engine::Ref<HandLayoutTweaker> asset = engine::DataAsset::CreateInstance<HandLayoutTweaker>();
  for (const auto& member : doc.as_object()) {
    const engine::FieldResult r = engine::FieldTable::Set(*asset, member.key(), member.value());
    if (r.ok()) continue;
    error =
        path + ": " + (r.kind == engine::FieldResult::Kind::Unknown ? "no field '" + r.field + "'" : r.error);
    engine::Object::DestroyImmediate(asset);
    return {};
  }
  return asset;
}

const HandLayoutTweaker* Hand::Preferences() const { return _prefs ? _prefs->Active().get() : nullptr; }

const Layout* Hand::LayoutAt(int index, bool assertMissing) const {
  const HandLayoutTweaker* prefs = Preferences();
  const bool ok = prefs && index >= 0 && static_cast<size_t>(index) < prefs->Locations.size();
  if (!ok && assertMissing)
    Tolvar::Log::Assert(false, "Hand was not prepared to handle " + std::to_string(index + 1) + " cards");
  return ok ? &prefs->Locations[static_cast<size_t>(index)] : nullptr;
}

const Layout* Hand::GetTransformForCardsInHand() const {
  const int n = Count();
  if (n <= 0) {
    Tolvar::Log::Assert(false, "Hand was not prepared to handle 0 cards");
    return nullptr;
  }
  return LayoutAt(n - 1, true);
}

const Layout* Hand::GetHandPreferencesForHandSize(int count) const {
  return LayoutAt(std::min(count, kMaxLayout - 1), true);
}

engine::Quaternion Hand::HandRotation() const { return transform().rotation(); }

engine::Ref<CardBehaviour> Hand::ViewOf(const ClientCard& card) const {
  for (size_t i = 0; i < _cards.size(); ++i)
    if (_cards[i].get() == &card) return _views[i];
  return {};
}

void Hand::PlaceAt(CardBehaviour& view, engine::Vector3 position, engine::Quaternion rotation,
                   bool moveOverTime, bool hasFactor) {
  view.SetHomePosition(position, rotation);
  view.SwitchCardFrame(true, true, false, false);
  auto spring = view.gameObject().GetComponent<SpringFollow>();
  if (moveOverTime && spring) {
    spring->MoveTo(position, rotation, false, hasFactor, nullptr);
  } else {
    if (spring) spring->HaltMovement();
    view.transform().SetPositionAndRotation(position, rotation);
  }
}

void Hand::UpdateCardPositions(bool moveOverTime, bool hasFactor, bool flipCards) {
  if (_cards.empty()) return;
  const Layout* layout = GetTransformForCardsInHand();
  if (!layout) return;  // asserted: the cards keep their places
  engine::Quaternion base = HandRotation();
  if (flipCards) base = base * engine::Quaternion::AngleAxis(180.0f, engine::Vector3::forward());
  int slot = 0;
  for (size_t c = 0; c < _cards.size(); ++c) {
    CardBehaviour* view = _views[c].get();
    if (!view || !InHandZone(*_cards[c])) continue;
    if (!HasSlot(*layout, slot)) break;
    PlaceAt(*view, transform().TransformPoint(layout->Positions[static_cast<size_t>(slot)]),
            base * layout->Rotations[static_cast<size_t>(slot)], moveOverTime, hasFactor);
    ++slot;
  }
}

void Hand::AddACardToHand(const std::shared_ptr<ClientCard>& card, engine::Ref<CardBehaviour> view,
                          bool flipCard) {
  if (!card) return;
  if (ViewOf(*card) || std::find(_cards.begin(), _cards.end(), card) != _cards.end()) {
    Tolvar::Log::Warn("Hand", "A card already in the hand was added again");
    return;
  }
  card->SetLocation(SharedConstants::CardLocation::Hand);
  if (view) {
    view->transform().SetParent(&transform(), true);
    if (auto spring = view->gameObject().GetComponent<SpringFollow>()) spring->Cam = Cam;
  }
  _cards.push_back(card);
  _views.push_back(view);
  if (view) view->Hand = this;
  if (view)
    if (auto spring = view->gameObject().GetComponent<SpringFollow>(); spring && Preferences()) {
      const Layout* layout = LayoutAt(Count() - 1, false);
      if (layout && HasSlot(*layout, Count() - 1))
        spring->ScaleOverDistance(
            view->transform(), engine::Vector3::one() * CardTweaker::Active().Scale,
            transform().TransformPoint(layout->Positions[static_cast<size_t>(Count() - 1)]));
    }
  UpdateCardPositions(true, true, flipCard);
}

void Hand::RemoveACard(const std::shared_ptr<ClientCard>& card, bool flipCards) {
  auto it = std::find(_cards.begin(), _cards.end(), card);
  if (it == _cards.end()) return;
  const auto index = it - _cards.begin();
  _cards.erase(it);
  if (const engine::Ref<CardBehaviour>& view = _views[static_cast<size_t>(index)]; view && view->Hand == this)
    view->Hand = nullptr;
  _views.erase(_views.begin() + index);
  UpdateCardPositions(true, false, flipCards);
}

void Hand::OnDestroy() {
  for (const engine::Ref<CardBehaviour>& view : _views)
    if (view && view->Hand == this) view->Hand = nullptr;
}

bool Hand::PlayableCards() const {
  return std::any_of(_cards.begin(), _cards.end(), [](const std::shared_ptr<ClientCard>& card) {
    return card->CanBeCast() && card->CardType() != SharedConstants::CardType::Trick;
  });
}

void Hand::UpdateCardGlow() {
  for (size_t i = 0; i < _cards.size(); ++i) {
    CardDetail* face = dynamic_cast<CardDetail*>(_views[i].get());
    if (!face) continue;
    if (_cards[i]->CanBeCast()) {
      face->UpdateCardGlow();
    } else {
      face->DisableCardGlow();
    }
  }
}

void Hand::ForceEnableCardGlow(const std::vector<int32_t>& targetCards) {
  for (size_t i = 0; i < _cards.size(); ++i) {
    CardDetail* face = dynamic_cast<CardDetail*>(_views[i].get());
    if (!face) continue;
    if (std::find(targetCards.begin(), targetCards.end(), _cards[i]->LivingID()) == targetCards.end()) {
      face->DisableCardGlow();
    } else if (!dynamic_cast<TrickCard*>(face)) {
      face->BeginTargetGlow();
    }
  }
}

void Hand::DisableCardGlow() {
  for (const engine::Ref<CardBehaviour>& view : _views)
    if (auto* face = dynamic_cast<CardDetail*>(view.get())) face->DisableCardGlow();
}

void Hand::AddCardToHand(const std::shared_ptr<ClientCard>& drawnCard, engine::Ref<CardBehaviour> view) {
  AddACardToHand(drawnCard, std::move(view), false);
}

void Hand::RemoveCard(const std::shared_ptr<ClientCard>& playedCard) { RemoveACard(playedCard, false); }

engine::Vector3 Hand::NextCardPosition() const {
  const int n = Count();
  const int layoutIndex = std::min(n, kMaxLayout - 1);
  const Layout* layout = LayoutAt(layoutIndex, true);
  if (!layout || !HasSlot(*layout, layoutIndex)) return transform().position();
  return transform().TransformPoint(layout->Positions[static_cast<size_t>(layoutIndex)]);
}

engine::Quaternion Hand::NextCardRotation() const {
  const int layoutIndex = std::min(Count(), kMaxLayout - 1);
  const Layout* layout = LayoutAt(layoutIndex, true);
  if (!layout || !HasSlot(*layout, layoutIndex)) return HandRotation();
  return HandRotation() * layout->Rotations[static_cast<size_t>(layoutIndex)];
}

engine::Vector3 Hand::NextCardScale() const { return engine::Vector3::one() * CardTweaker::Active().Scale; }

std::optional<engine::Vector3> Hand::CentreOfHand() const {
  const int n = Count();
  if (n <= 0) return std::nullopt;
  const Layout* layout = LayoutAt(n - 1, false);
  if (!layout || !HasSlot(*layout, 0) || !HasSlot(*layout, n - 1)) return std::nullopt;
  return (transform().TransformPoint(layout->Positions.front()) +
          transform().TransformPoint(layout->Positions[static_cast<size_t>(n - 1)])) *
         0.5f;
}

void Hand::PrepareForNewCard() {
  const int n = Count();
  if (n == 0 || n == kMaxLayout) return;
  const Layout* layout = GetHandPreferencesForHandSize(n);
  if (!layout) return;
  const engine::Quaternion base =
      HandRotation() * engine::Quaternion::AngleAxis(180.0f, engine::Vector3::forward());
  int slot = 0;
  for (size_t c = 0; c < _cards.size(); ++c) {
    CardBehaviour* view = _views[c].get();
    if (!view || !InHandZone(*_cards[c])) continue;
    if (!HasSlot(*layout, slot)) break;  // past the layout's last slot: not moved
    PlaceAt(*view, transform().TransformPoint(layout->Positions[static_cast<size_t>(slot)]),
            base * layout->Rotations[static_cast<size_t>(slot)], true, false);
    ++slot;
  }
}

}  // namespace Corvane

ENGINE_TYPE(Corvane::HandLayoutTweaker, Drovask::Tweaker::OrientationTweaker);
ENGINE_TYPE(Corvane::Hand, engine::Behaviour);
ENGINE_TYPE(Corvane::Hand_Opponent, Corvane::Hand);
