#pragma once

#include <memory>

#include "battle/protocol/ISubjectMessage.h"

namespace Corvane {

class BBVariables;

// A message that carries a variable map for its subject.
class IVariableMessage : public ISubjectMessage {
 public:
  virtual std::shared_ptr<BBVariables> GetBBVariables() const = 0;
  virtual void SetBBVariables(std::shared_ptr<BBVariables> value) = 0;
};

}  // namespace Corvane
