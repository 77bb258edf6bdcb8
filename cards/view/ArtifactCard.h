#pragma once

#include <boost/describe/class.hpp>

#include "cards/view/CardDetail.h"

namespace Corvane {

class VisualComponents;

// The face of an artifact: its durability, whose base is the value at the
// moment the face is bound. A preview may hide the durability; a reused
// face shows it again.
class ArtifactCard : public CardDetail {
 public:
  engine::Ref<engine::MeshText> DurabilityTextMesh;

  const char* ClassName() const override { return "ArtifactCard"; }
  engine::Routine Initialize(std::shared_ptr<NetCard> card, engine::Ref<engine::GameObject> proxyTemplate,
                             std::string variant) override;
  void Uninitialize() override;
  void SetVisible(bool visible) override;

  int32_t Health() const { return _health; }
  // Stored and shown never below 0.
  void SetHealth(int32_t v);
  void HideDuration();

 private:
  void ShowDuration(bool show);
  engine::Ref<Corvane::VisualComponents> _visualComponents;
  int32_t _baseHealth = 0, _health = 0;

 public:
  BOOST_DESCRIBE_CLASS(ArtifactCard, (CardDetail), (DurabilityTextMesh), (), ())
};

}  // namespace Corvane
