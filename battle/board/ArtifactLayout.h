#pragma once

#include <memory>
#include <vector>

#include "battle/board/PlayerDataBinder.h"
#include "battle/board/RowSize.h"
#include "engine/Object.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

namespace Corvane {

class ClientArtifact;
class ClientPlayer;

// A side's artifact row: at most two artifacts, in arrival order, each in
// its fixed slot; when the first leaves the second moves up. Main thread
// only.
class ArtifactLayout : public PlayerDataBinder {
 public:
  static constexpr int kArtifactLimit = 2;

  std::vector<std::shared_ptr<ClientArtifact>> ArtifactsOnTheBoard;
  std::vector<engine::Ref<engine::Transform>> ArtifactTransforms;

  bool ArtifactLimitMet() const { return static_cast<int>(ArtifactsOnTheBoard.size()) == kArtifactLimit; }
  void BindToPlayer(const std::shared_ptr<ClientPlayer>& player) override;
  void UnbindFromPlayer(const std::shared_ptr<ClientPlayer>& player) override;
  // The side's whole insert: ignored while the row is full.
  virtual void AddArtifactToGround(ClientArtifact& clientArtifact);
  void OnDestroyArtifact(ClientArtifact& clientArtifact);
  void UpdateArtifactPosition();
  // The midpoint of the first two slots; the one slot's position with one,
  // the origin (asserted) with none.
  engine::Vector3 CenterOfArtifactBoard() const;
  // Artifacts used by activation or targeting that can be cast now glow
  // usable; the others' glow goes out.
  void EnableArtifactGlow();
  void DisableArtifactGlow();

 protected:
  void OnDestroy() override;

 private:
  std::shared_ptr<ClientPlayer> _player;
  RowRefusals _refusals;
};

class PlayerArtifacts final : public ArtifactLayout {};
class OpponentArtifacts final : public ArtifactLayout {};

}  // namespace Corvane
