#pragma once

#include <functional>
#include <optional>
#include <string>

#include <boost/describe/class.hpp>

#include "common/MetaGameEnums.h"
#include "matchmaking/DebugMatchArgs.h"
#include "ui/CanvasDialog.h"

class InfoMessageDialog;

namespace Corvane {

class MirelleInputFieldHandler;

// A development dialog that starts a match of any match type by its name or
// number (ignoring case). A text that names no match type shows "Event Not
// Found"; Default starts nothing.
class EventSearchDialog : public CanvasDialog {
 public:
  // Starts a match (the scene's display-name menu unless a test sets it):
  // the match type, no match code, default debug arguments.
  using PlayMatch =
      std::function<void(SharedConstants::MatchType, const std::optional<std::string>& matchCode,
                         const Scripts::Net::DebugMatchArgs& args)>;

  engine::Ref<MirelleInputFieldHandler> EventName;
  engine::Ref<InfoMessageDialog> InfoMessageTemplate;  // from the dialog debug references
  static inline PlayMatch Play;

  // A defined match type named by text (member name, ignoring case) or by
  // its number.
  [[nodiscard]] static std::optional<SharedConstants::MatchType> ParseMatchType(const std::string& text);

  engine::Ref<EventSearchDialog> Show() const;
  void OnMatchButton();
  void OnCancelButton();

 protected:
  void Awake() override;

 private:
  BOOST_DESCRIBE_CLASS(EventSearchDialog, (CanvasDialog), (EventName, InfoMessageTemplate), (), ())
};

}  // namespace Corvane
