#pragma once

#include <vector>

#include "cards/view/CardDesignProperties.h"
#include "engine/Behaviour.h"

namespace engine {
class Mesh;
class MeshRenderer;
}  // namespace engine

namespace Corvane {

class AgentProxy;

// The four pawn frame meshes (the pawn layout preferences' data); installed
// by whoever holds those preferences.
struct PawnFrameMeshes {
  engine::Ref<engine::Mesh> PawnStandardCreatureFrame, PawnLegendaryCreatureFrame, PawnStandardArtifactFrame,
      PawnLegendaryArtifactFrame;
  static PawnFrameMeshes& Current();
};

// Marks the object of a pawn's frame renderer and swaps its mesh by the
// legendary flag.
class PawnFrameMeshIdentifier : public engine::Behaviour {
 public:
  static void SwapCreaturePawnFrames(engine::MeshRenderer& pawnMesh, bool isLegendary);
  static void SwapArtifactPawnFrames(engine::MeshRenderer& pawnMesh, bool isLegendary);
};

// A pawn's or artifact's look on the board in one call: frame mesh, frame
// index, colour cells in both the A and B properties, mask, foil and the
// normal desaturation, written from one shared block (read from the first
// renderer, so what a call does not write keeps that renderer's values) to
// every renderer. Main thread only.
class PawnDesignProperties : public engine::Behaviour {
 public:
  using PawnType = CardDesignProperties::PawnType;
  // std::out_of_range for an empty list, before anything is written.
  static void UpdatePawnAppearance(PawnType pawnType,
                                   const std::vector<engine::Ref<engine::MeshRenderer>>& pawnMeshes,
                                   const AgentProxy& pawn);
  static engine::MaterialPropertyBlock& matBlock();
};

}  // namespace Corvane
