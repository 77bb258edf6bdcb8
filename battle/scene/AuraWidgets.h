#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "common/BattleEnums.h"
#include "engine/Behaviour.h"
#include "engine/TypeCode.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"

namespace engine {
class GameObject;
class Image;
class MeshText;
class ParticleSystem;
class SpriteRenderer;
class TextGraphic;
class Transform;
}  // namespace engine

namespace Corvane {

class PawnOnTheBench;
class Player;

// The root of a hero-power widget: what is shown and hidden. The Ezmar type
// stays displayed when the server asks to hide auras.
class IAuraUIContainer : public engine::Behaviour {
 public:
  SharedConstants::AuraUIType AuraUiType = SharedConstants::AuraUIType::Halder;

  BOOST_DESCRIBE_CLASS(IAuraUIContainer, (engine::Behaviour), (AuraUiType), (), ())
};

// The interface every hero-power widget answers, so battle messages, the
// client player, the board and the graph tasks drive it without knowing the
// hero. UpdateAuraUi's two values mean what the widget says.
class IAuraUI {
 public:
  virtual ~IAuraUI() = default;
  virtual void UpdateAuraUi(int32_t value, const std::optional<std::string>& alternativeValue) = 0;
  virtual engine::Ref<IAuraUIContainer> AuraContainer() const = 0;
  // The power's input component (press and hold, drag onto a target, drag a
  // summoned creature), or none.
  virtual engine::Ref<engine::Behaviour> AuraDrag() const = 0;
  virtual void CanBeUsed(bool enabled) = 0;
  virtual engine::Ref<engine::Transform> ResetPosition() const = 0;
};

// A widget that shows a pawn preview: the summoning powers.
class IPawnOnTheBenchUser {
 public:
  virtual ~IPawnOnTheBenchUser() = default;
  // The preview; none when the widget's template has none.
  virtual engine::Ref<Corvane::PawnOnTheBench> PawnOnTheBench() const = 0;
};

// One step of a progress row: exactly one of the two sprites shows. A
// template gives a row as a list of {"SpriteEnabled": {"$ref": ...},
// "SpriteDisabled": {"$ref": ...}}.
struct AuraUIChevrons {
  engine::Ref<engine::SpriteRenderer> SpriteEnabled;
  engine::Ref<engine::SpriteRenderer> SpriteDisabled;
};
BOOST_DESCRIBE_STRUCT(AuraUIChevrons, (), (SpriteEnabled, SpriteDisabled))

// A cost number and an effect that shows while the power can be used.
class MirenAuraUI : public engine::Behaviour, public IAuraUI {
 public:
  engine::Ref<engine::MeshText> _manaCostText;
  engine::Ref<engine::Behaviour> _pressAndHoldAura;
  engine::Ref<IAuraUIContainer> _auraContainer;
  engine::Ref<engine::ParticleSystem> _vfxToToggle;

  void UpdateAuraUi(int32_t value, const std::optional<std::string>& alternativeValue) override;
  engine::Ref<IAuraUIContainer> AuraContainer() const override { return _auraContainer; }
  engine::Ref<engine::Behaviour> AuraDrag() const override { return _pressAndHoldAura; }
  void CanBeUsed(bool enabled) override;
  engine::Ref<engine::Transform> ResetPosition() const override;

  BOOST_DESCRIBE_CLASS(MirenAuraUI, (engine::Behaviour),
                       (_manaCostText, _pressAndHoldAura, _auraContainer, _vfxToToggle), (), ())
};

// A cost number on a background that greys out below 1.
class SuleiAuraUI : public engine::Behaviour, public IAuraUI {
 public:
  engine::Ref<engine::MeshText> _manaCostText;
  engine::Ref<IAuraUIContainer> _auraContainer;
  engine::Ref<engine::SpriteRenderer> _auraBackground;

  void UpdateAuraUi(int32_t value, const std::optional<std::string>& alternativeValue) override;
  engine::Ref<IAuraUIContainer> AuraContainer() const override { return _auraContainer; }
  engine::Ref<engine::Behaviour> AuraDrag() const override { return {}; }
  void CanBeUsed(bool) override {}
  engine::Ref<engine::Transform> ResetPosition() const override;
  engine::Ref<engine::GameObject> VFXPivot() const;

  BOOST_DESCRIBE_CLASS(SuleiAuraUI, (engine::Behaviour), (_manaCostText, _auraContainer, _auraBackground), (),
                       ())
};

// A summoning power: chevrons count up to the summon; past them the spawn
// aura shows. Follows its side's attacker updates from creation to
// destruction.
class HalderAuraUI : public engine::Behaviour, public IAuraUI, public IPawnOnTheBenchUser {
 public:
  std::vector<AuraUIChevrons> _chevrons;
  engine::Ref<engine::Behaviour> _spawnCreatureAura;
  engine::Ref<IAuraUIContainer> _auraContainer;
  engine::Ref<engine::Transform> _resetPosition;
  engine::Ref<engine::Transform> _remoteResetPosition;
  // The board side whose attacker updates it follows; local decides the
  // reset position.
  Player* Side = nullptr;
  bool Local = true;

  void UpdateAuraUi(int32_t value, const std::optional<std::string>& alternativeValue) override;
  engine::Ref<IAuraUIContainer> AuraContainer() const override { return _auraContainer; }
  engine::Ref<engine::Behaviour> AuraDrag() const override { return _spawnCreatureAura; }
  void CanBeUsed(bool enabled) override;
  engine::Ref<engine::Transform> ResetPosition() const override;
  // Subscribes to the side and puts the spawn aura at the reset position.
  void Bind(Player* side, bool local);
  // The preview on the spawn aura's object.
  engine::Ref<Corvane::PawnOnTheBench> PawnOnTheBench() const override;

 protected:
  void OnDestroy() override;

  BOOST_DESCRIBE_CLASS(HalderAuraUI, (engine::Behaviour),
                       (_chevrons, _spawnCreatureAura, _auraContainer, _resetPosition, _remoteResetPosition,
                        Local),
                       (), ())
};

// A summoning power showing the pawn icon until the attacker update carries
// a text (even an empty one), then the summon aura.
class TarvikAuraUI : public HalderAuraUI {
 public:
  engine::Ref<engine::SpriteRenderer> _pawnIcon;
  void UpdateAuraUi(int32_t value, const std::optional<std::string>& alternativeValue) override;

  BOOST_DESCRIBE_CLASS(TarvikAuraUI, (HalderAuraUI), (_pawnIcon), (), ())
};

// A cost hex and an upgrade display: keyword icons or health/power buffs per
// upgrade card.
class TamselAuraUI : public engine::Behaviour, public IAuraUI {
 public:
  struct KeywordUpgradeType {
    std::string CardId;
    engine::Ref<engine::GameObject> UpgradeImage;
  };
  struct BuffUpgradeType {
    std::string CardId;
    int32_t Health = 0;
    int32_t Power = 0;
  };

  engine::Ref<engine::GameObject> ManaHex;
  engine::Ref<engine::MeshText> _manaCostText;
  engine::Ref<engine::Behaviour> _pressAndHoldAura;
  engine::Ref<IAuraUIContainer> _auraContainer;
  engine::Ref<engine::ParticleSystem> _vfxToToggle;
  engine::Ref<engine::GameObject> TamselAuraBase;
  engine::Ref<engine::GameObject> TamselAuraUpgraded;
  std::vector<KeywordUpgradeType> UpgradeIcons;
  std::vector<BuffUpgradeType> UpgradeText;
  engine::Ref<engine::TextGraphic> HealthBuffText;
  engine::Ref<engine::TextGraphic> PowerBuffText;
  engine::Ref<engine::GameObject> UpgradeNumbers;
  engine::Vector3 _auraUiStartingPosition{};

  void UpdateAuraUi(int32_t value, const std::optional<std::string>& alternativeValue) override;
  engine::Ref<IAuraUIContainer> AuraContainer() const override { return _auraContainer; }
  engine::Ref<engine::Behaviour> AuraDrag() const override { return _pressAndHoldAura; }
  void CanBeUsed(bool enabled) override;
  engine::Ref<engine::Transform> ResetPosition() const override;
  // Moves linearly to the target over the time (the last position set is the
  // target); ResetAuraPosition goes back to where the widget was created.
  engine::Routine MoveAuraToPosition(float timeInSeconds, engine::Vector3 positionToMoveTo);
  void ResetAuraPosition();

 protected:
  void Awake() override;

  BOOST_DESCRIBE_CLASS(TamselAuraUI, (engine::Behaviour),
                       (ManaHex, _manaCostText, _pressAndHoldAura, _auraContainer, _vfxToToggle,
                        TamselAuraBase, TamselAuraUpgraded, UpgradeIcons, UpgradeText, HealthBuffText,
                        PowerBuffText, UpgradeNumbers, _auraUiStartingPosition),
                       (), ())
};
BOOST_DESCRIBE_STRUCT(TamselAuraUI::KeywordUpgradeType, (), (CardId, UpgradeImage))
BOOST_DESCRIBE_STRUCT(TamselAuraUI::BuffUpgradeType, (), (CardId, Health, Power))

// A cost number and its visual elements.
class KeshelAuraUI : public engine::Behaviour, public IAuraUI {
 public:
  engine::Ref<engine::MeshText> _manaCostText;
  engine::Ref<IAuraUIContainer> _auraContainer;
  engine::Ref<engine::Transform> _visualElementsContainer;

  void UpdateAuraUi(int32_t value, const std::optional<std::string>& alternativeValue) override;
  engine::Ref<IAuraUIContainer> AuraContainer() const override { return _auraContainer; }
  engine::Ref<engine::Behaviour> AuraDrag() const override { return {}; }
  void CanBeUsed(bool) override {}
  engine::Ref<engine::Transform> ResetPosition() const override { return _visualElementsContainer; }

  BOOST_DESCRIBE_CLASS(KeshelAuraUI, (engine::Behaviour),
                       (_manaCostText, _auraContainer, _visualElementsContainer), (), ())
};

// A targeted power with a cost shown only at value 1; sprites white while
// usable, grey otherwise.
class EzmarAuraUI : public engine::Behaviour, public IAuraUI {
 public:
  engine::Ref<engine::GameObject> _manaCost;
  engine::Ref<engine::Behaviour> _targetedAura;
  engine::Ref<IAuraUIContainer> _auraContainer;
  std::vector<engine::Ref<engine::SpriteRenderer>> _auraSprites;
  std::vector<engine::Ref<engine::ParticleSystem>> _vfxToToggle;

  void UpdateAuraUi(int32_t value, const std::optional<std::string>& alternativeValue) override;
  engine::Ref<IAuraUIContainer> AuraContainer() const override { return _auraContainer; }
  engine::Ref<engine::Behaviour> AuraDrag() const override { return _targetedAura; }
  void CanBeUsed(bool enabled) override;
  engine::Ref<engine::Transform> ResetPosition() const override;

  BOOST_DESCRIBE_CLASS(EzmarAuraUI, (engine::Behaviour),
                       (_manaCost, _targetedAura, _auraContainer, _auraSprites, _vfxToToggle), (), ())
};

// A targeted power with an upgraded look for positive values.
class BroskAuraUI : public engine::Behaviour, public IAuraUI {
 public:
  engine::Ref<engine::Behaviour> _targetedAura;
  engine::Ref<IAuraUIContainer> _auraContainer;
  std::vector<engine::Ref<engine::GameObject>> _normalPowerToggle;
  std::vector<engine::Ref<engine::GameObject>> _upgradePowerToggle;

  void UpdateAuraUi(int32_t value, const std::optional<std::string>& alternativeValue) override;
  engine::Ref<IAuraUIContainer> AuraContainer() const override { return _auraContainer; }
  engine::Ref<engine::Behaviour> AuraDrag() const override { return _targetedAura; }
  void CanBeUsed(bool enabled) override;
  engine::Ref<engine::Transform> ResetPosition() const override;

  BOOST_DESCRIBE_CLASS(BroskAuraUI, (engine::Behaviour),
                       (_targetedAura, _auraContainer, _normalPowerToggle, _upgradePowerToggle), (), ())
};

// A passive counter: chevron i lit while i < value.
class PassiveCountingAuraUI : public engine::Behaviour, public IAuraUI {
 public:
  std::vector<AuraUIChevrons> _chevrons;
  engine::Ref<IAuraUIContainer> _auraContainer;
  engine::Ref<engine::SpriteRenderer> _auraBackground;

  void UpdateAuraUi(int32_t value, const std::optional<std::string>& alternativeValue) override;
  engine::Ref<IAuraUIContainer> AuraContainer() const override { return _auraContainer; }
  engine::Ref<engine::Behaviour> AuraDrag() const override { return {}; }
  void CanBeUsed(bool) override {}
  engine::Ref<engine::Transform> ResetPosition() const override;

  BOOST_DESCRIBE_CLASS(PassiveCountingAuraUI, (engine::Behaviour),
                       (_chevrons, _auraContainer, _auraBackground), (), ())
};

// A power meter: the last currAmt slots are lit.
class WayriderPowerBar : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Image>> _wrPowerSlot;

  void UpdateWRPowerSlots(int32_t currAmt);
  // Throws std::out_of_range (after an assertion line) outside the slots.
  engine::Vector3 PositionOfSlot(int32_t index) const;

  BOOST_DESCRIBE_CLASS(WayriderPowerBar, (engine::Behaviour), (_wrPowerSlot), (), ())
};

}  // namespace Corvane

ENGINE_TYPE_EXTERN(Corvane::TamselAuraUI);
