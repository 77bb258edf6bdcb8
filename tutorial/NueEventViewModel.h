#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/routine/Routine.h"
#include "platform/json/JsonSpec.h"

namespace Corvane {

class MirelleWebManager;

// The body of a step report: the step's report id and a new transaction id
// (a GUID in its 36-character text form).
struct NueStepBIID {
  std::string Tag;
  std::string TransactionId;
};
BOOST_DESCRIBE_STRUCT(NueStepBIID, (), (Tag, TransactionId))
CORVANE_JSON(NueStepBIID, CamelCase)

// Reports the tutorial steps the player has seen to the gateway's analytics
// endpoint. Only keys listed in the definitions (NueStepKey with the report
// id at the same index of BIIDValue) are reported; a failed report ends its
// own routine only. Main thread only.
class NueEventViewModel : public engine::Behaviour {
 public:
  std::vector<std::string> NueStepKey;
  std::vector<std::string> BIIDValue;

  // The report id of the first key equal to key; empty for none.
  std::string GetBIID(const std::string& key) const;
  // False when the key has no report id; otherwise the report starts.
  bool TrySendNueStep(const std::string& key);
  // Report ids sent, oldest first.
  const std::vector<std::string>& Sent() const { return _sent; }
  // The gateway client the reports go through (none while there is none);
  // given by whoever places this view model.
  using WebManagerSource = std::function<std::shared_ptr<MirelleWebManager>()>;
  void GiveWebManager(WebManagerSource source) { _webManager = std::move(source); }

  BOOST_DESCRIBE_CLASS(NueEventViewModel, (engine::Behaviour), (), (), ())

 private:
  engine::Routine SendNueStep(std::string id);
  std::vector<std::string> _sent;
  WebManagerSource _webManager;
};

}  // namespace Corvane
