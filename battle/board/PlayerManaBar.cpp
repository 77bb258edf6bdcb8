/*
 * Turns a player's mana counts into the look of a row of gems and places two markers on that row.
 * Binding draws the row once and then redraws it on each mana event. GemTypes does the arithmetic
 * without touching any component, and OnManaChange applies its result to the slots and then moves
 * the markers.
 */
#include "battle/board/PlayerManaBar.h"

#include <algorithm>

#include "battle/state/ClientPlayer.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/ui/RectTransform.h"

namespace Corvane {

std::vector<ManaBondGem::ManaType> PlayerManaBar::GemTypes(int32_t n, int32_t standard, int32_t temporary,
                                                           int32_t reserved, int32_t gemsShown,
                                                           int32_t unreserved, bool showReserved) {
  using MT = ManaBondGem::ManaType;
  // Each count is clamped to what the earlier ones leave, so the bands never overlap or run past
  // the row. With 10 slots, standard 3, temporary 1, reserved 2, gems 7 and unreserved 6 on the
  // local side: gem 0 is Fragile, 1 to 3 Standard, 4 and 5 Reserved, 6 Empty and 7 to 9 Disabled.
  n = std::max(n, 0);
  const int32_t U = std::clamp(unreserved, 0, n);
  const int32_t G = std::min(std::max(gemsShown, U), n);
  const int32_t R = showReserved ? std::clamp(reserved, 0, U) : 0;
  const int32_t T = std::clamp(temporary, 0, U - R);
  const int32_t S = std::clamp(standard, 0, U - R - T);
  std::vector<MT> types(static_cast<size_t>(n), MT::Disabled);
  for (int32_t i = 0; i < n; ++i) {
    MT& t = types[static_cast<size_t>(i)];
    if (i < T) {
      t = MT::Fragile;
    } else if (i < T + S) {
      t = MT::Standard;
    } else if (i < T + S + R) {
      t = MT::Reserved;
    } else if (i < G) {
      t = MT::Empty;
    }
  }
  return types;
}

void PlayerManaBar::BindToPlayer(const std::shared_ptr<ClientPlayer>& player) {
  _player = player;
  if (!_player) return;
  // Drawn before subscribing, as adding a handler doesn't itself report the current mana.
  OnManaChange();
  _player->Mana().OnManaChanged.Add(this, &PlayerManaBar::OnManaChange);
}

void PlayerManaBar::UnbindFromPlayer(const std::shared_ptr<ClientPlayer>& player) {
  if (player) player->Mana().OnManaChanged.Remove(this, &PlayerManaBar::OnManaChange);
}

void PlayerManaBar::OnDestroy() {
  if (_player) UnbindFromPlayer(_player);
}

void PlayerManaBar::OnManaChange() {
  if (!_player) return;
  const ClientMana& mana = _player->Mana();
  const int32_t n = static_cast<int32_t>(_manaSlots.size());
  const std::vector<ManaBondGem::ManaType> types =
      GemTypes(n, mana.Standard(), mana.Temporary(), mana.Reserved(), mana.Gems(), mana.Unreserved(),
               IsHubLocalPlayer(*_player));
  for (int32_t i = 0; i < n; ++i) {
    const ManaBondGem::ManaType t = types[static_cast<size_t>(i)];
    if (ManaBondGem* gem = _manaSlots[static_cast<size_t>(i)].get()) gem->SetMana(t);
  }
  if (n == 0) return;
  const auto gemAt = [&](int32_t i) -> ManaBondGem* { return _manaSlots[static_cast<size_t>(i)].get(); };
  // The same shown count as in GemTypes, so the markers agree with the gems. For 7 shown gems the
  // top marker goes to index 6 and the centre one to index 3; for none both go to index 0.
  const int32_t G = std::min(std::max(mana.Gems(), std::clamp(mana.Unreserved(), 0, n)), n);
  if (ManaBondGem* top = gemAt(G > 0 ? G - 1 : 0); top && _manaBarTop)
    _manaBarTop->transform().SetPosition(top->transform().position());
  const int32_t half = G / 2;
  if (half < n)
    if (ManaBondGem* centre = gemAt(half); centre && _manaBarCenter)
      _manaBarCenter->transform().SetPosition(centre->transform().position());
}

}  // namespace Corvane

ENGINE_TYPE(Corvane::PlayerManaBar, Corvane::PlayerDataBinder);
