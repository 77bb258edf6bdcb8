#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/MetaGameEnums.h"
#include "tutorial/MenuDescriptor.h"
#include "tutorial/MetaNueStep.h"

namespace Corvane {

// An authoring aid: reads a menu tutorial script written in the small line
// language below, builds its steps, and writes the SQL rows of the server's
// "nue" and "nue_steps" tables (every text quoted through SqlLiteral) or the
// script text back. Nothing calls it during play.
//
//   mode NUE1                      ; the script's game mode
//   await context Main             ; opens the first step in Main
//   enable ui Play,Store           ; menu-state bits of the current step
//   note ui PlayButton - label     ; the current step points at PlayButton
//   brakkel position TopCenter - Press play   ; its text; opens the next step
//   save FirstStepsDone            ; a Save step
//   between StartTag EndTag        ; starts the next script of the chain
//   between - EndTag               ; "-": no start tag (due for a new player)
//
// Text after ";" is a comment. A "-" text is kept as typed; an apostrophe in
// it is doubled only in the SQL. A command that lacks a word it needs, or
// that fills a step before any is open, fails the whole reading with
// std::out_of_range naming the line.
class MetaNueScriptBuilder {
 public:
  explicit MetaNueScriptBuilder(std::optional<std::string> id = std::nullopt,
                                const std::vector<MetaNueStep>& steps = {});
  explicit MetaNueScriptBuilder(const MenuDescriptor& descriptor);

  // Reads a script text; answers the builder of its last script, which
  // reaches the earlier ones through Previous().
  static std::shared_ptr<MetaNueScriptBuilder> ReadScript(std::string_view text);

  const std::string& Id() const { return _id; }
  void SetId(std::string id);

  std::optional<std::string> Start;
  std::optional<std::string> End;
  int32_t Priority = 1;
  SharedConstants::MatchType GameMode = SharedConstants::MatchType::Default;
  SharedConstants::MenuContext NextContext = SharedConstants::MenuContext::All;
  std::vector<MetaNueStep> Steps;

  // The step the next lines fill in; none before the first step.
  MetaNueStep* Current() { return _current ? &Steps[*_current] : nullptr; }
  const std::shared_ptr<MetaNueScriptBuilder>& Previous() const { return _snoc; }
  void SetPrevious(std::shared_ptr<MetaNueScriptBuilder> previous) { _snoc = std::move(previous); }

  // The builders of the chain: this one first, then each earlier one.
  std::vector<const MetaNueScriptBuilder*> Each() const;

  MenuDescriptor Build() const;

  std::string ToNueSql() const;
  std::string ToInsertSql() const;
  std::string ToDeleteStepsSql() const;
  std::string ToInsertStepsSql() const;
  std::string ToScript() const;

  void ClearLastEmpty();

  // Fluent operations on the current step (Step() opens one).
  MetaNueScriptBuilder& Step();
  MetaNueScriptBuilder& Clear();
  MetaNueScriptBuilder& Context(SharedConstants::MenuContext context);
  MetaNueScriptBuilder& Linger(Note::PointerLocation location);
  MetaNueScriptBuilder& Indicator(Note::PointerLocation location);
  MetaNueScriptBuilder& PointingTo(Note::PointerLocation location);
  MetaNueScriptBuilder& Positioned(Note::PointerLocation location);
  MetaNueScriptBuilder& Text(std::string text);
  MetaNueScriptBuilder& Label(std::string label);
  MetaNueScriptBuilder& Voice(std::string voice);
  MetaNueScriptBuilder& State(SharedConstants::MenuState bits);
  MetaNueScriptBuilder& Enable(SharedConstants::MenuState bits);
  MetaNueScriptBuilder& Disable(SharedConstants::MenuState bits);
  MetaNueScriptBuilder& Style(Note::StyleType style);
  MetaNueScriptBuilder& EnableGuids(std::vector<std::string> ids);
  MetaNueScriptBuilder& PointingToEnabledGuid(std::string id);
  MetaNueScriptBuilder& PointingToEnabledGuids(std::vector<std::string> ids);
  MetaNueScriptBuilder& EnableAllGuids();
  MetaNueScriptBuilder& DisableAllGuids();
  MetaNueScriptBuilder& Save(std::string tag);

 private:
  // The current step; throws when none is open.
  MetaNueStep& Cur();

  std::string _id;
  std::optional<std::size_t> _current;
  std::shared_ptr<MetaNueScriptBuilder> _snoc;
};

}  // namespace Corvane
