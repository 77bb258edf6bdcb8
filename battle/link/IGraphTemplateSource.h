#pragma once

#include <memory>
#include <string_view>

#include "common/AssetRequest.h"
#include "engine/GameObject.h"

namespace Corvane {

// Where the graph handlers load the templates whose graphs they copy: the
// pawns' or the cards' bundle of the game's content, by asset name. The
// content loader implements it; the application provides it to the battle
// as a shared object of this class (DynamicRef<>::FindShared). Main thread
// only.
class IGraphTemplateSource {
 public:
  enum class Bundle { Pawns, Cards };

  virtual ~IGraphTemplateSource() = default;
  // A started load; throws std::runtime_error when the bundle is not open.
  virtual std::shared_ptr<AssetRequest<engine::GameObject>> LoadTemplateAsync(Bundle bundle,
                                                                              std::string_view name) = 0;
};

}  // namespace Corvane
