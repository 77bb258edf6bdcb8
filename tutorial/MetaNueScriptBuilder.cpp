/*
 * Turns a menu tutorial script into lists of steps and writes them out again as SQL or script
 * text. A short-lived LineReader matches a line's first word against the known commands, fills the
 * builder's current step through the fluent methods, and hands back the builder that the next line
 * belongs to. A "between" line can swap in a new builder that owns its predecessor, so the result
 * is a chain held from its last script. Commands that finish a step open the next at once, so a
 * trailing empty step is dropped at the end.
 */
#include "tutorial/MetaNueScriptBuilder.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>

#include "common/SqlLiteral.h"
#include "engine/math/Guid.h"
#include "tutorial/NueText.h"

namespace Corvane {
namespace {

using MenuState = SharedConstants::MenuState;
using MenuContext = SharedConstants::MenuContext;
using Location = Note::PointerLocation;

std::string Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(first, last - first + 1));
}

std::vector<std::string> Words(std::string_view line) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < line.size()) {
    const auto start = line.find_first_not_of(" \t\r", i);
    if (start == std::string_view::npos) break;
    auto end = line.find_first_of(" \t\r", start);
    if (end == std::string_view::npos) end = line.size();
    words.emplace_back(line.substr(start, end - start));
    i = end;
  }
  return words;
}

// The whole text must be one int32_t: "12x", an empty text and a number out of range give nullopt.
// A leading minus is accepted, a leading plus is not.
std::optional<int32_t> Decimal(const std::string& text) {
  int32_t v = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, v);
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return v;
}

// A member name (exact case) or a decimal number.
template <class E>
std::optional<E> ReadEnum(std::string_view word) {
  const std::string text = Trimmed(word);
  std::optional<E> found;
  boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>([&](auto e) {
    if (!found && text == e.name) found = e.value;
  });
  if (found) return found;
  if (auto n = Decimal(text)) return static_cast<E>(*n);
  return std::nullopt;
}

// Names joined by commas without blanks, or a decimal number.
std::optional<MenuState> ReadBits(std::string_view word) {
  const std::string text = Trimmed(word);
  if (auto n = Decimal(text)) return static_cast<MenuState>(*n);
  int32_t bits = 0;
  std::size_t i = 0;
  // The bound is <= so that an empty last name is still looked at: "Play," has size 5, the second
  // pass starts at i = 5, reads "" and refuses the whole word.
  while (i <= text.size()) {
    auto comma = text.find(',', i);
    if (comma == std::string::npos) comma = text.size();
    auto name = ReadEnum<MenuState>(text.substr(i, comma - i));
    // Numbers are accepted alone but not inside a list, and one bad name discards the names before
    // it.
    if (!name || Decimal(text.substr(i, comma - i))) return std::nullopt;
    bits |= static_cast<int32_t>(*name);
    i = comma + 1;
  }
  return static_cast<MenuState>(bits);
}

std::string JoinFrom(const std::vector<std::string>& words, std::size_t from) {
  std::string out;
  for (std::size_t i = from; i < words.size(); ++i) out += (i > from ? " " : "") + words[i];
  return out;
}

// One line of a script, read against the builder of the current script.
class LineReader {
 public:
  LineReader(std::shared_ptr<MetaNueScriptBuilder> builder, std::size_t lineNumber)
      : _b(std::move(builder)), _line(lineNumber) {}

  std::shared_ptr<MetaNueScriptBuilder> Read(std::string_view line) {
    // The comment is cut before the words are split, so a ";" inside the text after "-" ends that
    // text as well.
    if (auto cut = line.find(';'); cut != std::string_view::npos) line = line.substr(0, cut);
    _words = Words(line);
    if (_words.empty()) return _b;
    std::string command = Trimmed(_words[0]);
    std::transform(command.begin(), command.end(), command.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (command == "await") {
      if (Word(1) == "context") {
        // Context runs before Step because a new step takes its context from NextContext. A name
        // that does not read leaves the context as it was, yet the first step is still opened.
        if (auto c = ReadEnum<MenuContext>(Word(2))) _b->Context(*c);
        if (_b->Steps.empty()) _b->Step();
      }
    } else if (command == "restore") {
      const std::string& context = Word(1);
      if (!_b->Current()) _b->Step();
      _b->Current()->Type = MetaNueStep::StepType::Restore;
      if (auto c = ReadEnum<MenuContext>(context)) _b->Context(*c);
      Close();
    } else if (command == "save") {
      Need();
      _b->Save(Trimmed(Word(1)));
      Close();
    } else if (command == "waitframe" || command == "popdialog") {
      Need().Type =
          command == "waitframe" ? MetaNueStep::StepType::WaitFrame : MetaNueStep::StepType::PopDialog;
      // Step is used here and not Close, so the next step keeps the menu state when the context
      // has not changed.
      _b->Step();
    } else if (command == "enable") {
      ReadEnable();
    } else if (command == "disable") {
      const std::string& what = Word(1);
      if (what == "ui") {
        const std::string& bits = Word(2);
        Need();
        if (auto s = ReadBits(bits)) _b->Disable(*s);
      } else if (what == "all") {
        Need();
        _b->DisableAllGuids();
      }
    } else if (command == "note") {
      Need();
      Pairs([&](const std::string& key, const std::string& value) {
        if (key == "ui")
          if (auto l = ReadEnum<Location>(value)) _b->PointingTo(*l);
      });
      // The step stays open after a note, so a speech line that follows adds its text to the same
      // step.
      if (_text) _b->Label(*_text);
    } else if (command == "linger") {
      Need();
      Pairs([&](const std::string& key, const std::string& value) {
        if (key != "ui") return;
        if (auto l = ReadEnum<Location>(value)) {
          _b->State(MenuState::All).EnableAllGuids().Linger(*l);
        }
      });
      if (_text)
        _b->Label(*_text);
      else
        _b->Step();
    } else if (command == "brakkel" || command == "text" || command == "pyrelle" || command == "caption") {
      ReadSpeech(command);
    } else if (command == "between") {
      // "-" names no tag: a script without a start tag is due for a new player.
      const auto tag = [](std::string word) -> std::optional<std::string> {
        if (word == "-") return std::nullopt;
        return word;
      };
      const std::optional<std::string> a = tag(Trimmed(Word(1))), b = tag(Trimmed(Word(2)));
      // Finishing a step leaves an open one behind it, so more than one step means the current
      // script has content and a new one begins. With none or one, the tags go to the current
      // script, so "between" may stand before or just after the first await.
      if (_b->Steps.size() > 1) {
        _b->ClearLastEmpty();
        auto next = std::make_shared<MetaNueScriptBuilder>();
        next->Start = a;
        next->End = b;
        next->SetPrevious(_b);
        _b = next;
      } else {
        _b->Start = a;
        _b->End = b;
      }
    } else if (command == "mode") {
      _b->GameMode =
          ReadEnum<SharedConstants::MatchType>(Word(1)).value_or(SharedConstants::MatchType::Default);
    } else if (command == "priority") {
      _b->Priority = Decimal(Trimmed(Word(1))).value_or(0);
    }
    return _b;
  }

 private:
  // The message counts words from one: for a missing Word(2) it says "needs word 3". _words[0]
  // exists because Read returns early on a line without words.
  const std::string& Word(std::size_t i) const {
    if (i >= _words.size())
      throw std::out_of_range("script line " + std::to_string(_line) + ": \"" + _words[0] + "\" needs word " +
                              std::to_string(i + 1));
    return _words[i];
  }

  // Called before the fluent setters so that the error names the line and command, which Cur
  // cannot do. The reference points into Steps and must not be used after Step, which may
  // reallocate the vector.
  MetaNueStep& Need() const {
    MetaNueStep* step = _b->Current();
    if (!step)
      throw std::out_of_range("script line " + std::to_string(_line) + ": \"" + _words[0] +
                              "\" before any step (start with an await line)");
    return *step;
  }

  // Step would carry the menu state over to the new step; finishing a step this way clears it, so
  // the next one must enable its own bits.
  void Close() {
    _b->Step();
    _b->Current()->State = MenuState::None;
  }

  // Takes the words after the command two at a time until a "-" stands where a key is expected;
  // the rest becomes _text. In "brakkel position TopCenter - Press play" words 1 and 2 are the
  // pair and word 3 is the "-". A "-" with nothing after it sets an empty text, which callers
  // treat differently from no text.
  template <class F>
  void Pairs(F&& onPair) {
    _text.reset();
    for (std::size_t i = 1; i < _words.size(); i += 2) {
      if (_words[i] == "-") {
        _text = JoinFrom(_words, i + 1);
        return;
      }
      if (i + 1 >= _words.size()) return;
      onPair(_words[i], _words[i + 1]);
    }
  }

  void ReadEnable() {
    const std::string& what = Word(1);
    if (what == "all") {
      Need().Type = MetaNueStep::StepType::ItemPointer;
      _b->EnableAllGuids();
    } else if (what == "guids") {
      Need().Type = MetaNueStep::StepType::ItemPointer;
      // Word(1) has shown that at least two words exist, so begin() + 2 is in range; with no ids
      // it equals end() and the list is empty, meaning no item.
      _b->EnableGuids(std::vector<std::string>(_words.begin() + 2, _words.end()));
    } else if (what == "ui") {
      const std::string& bits = Word(2);
      Need();
      if (auto s = ReadBits(bits)) _b->Enable(*s);
    }
  }

  void ReadSpeech(const std::string& command) {
    Need();
    const bool caption = command == "caption";
    // The indicator and awaitPointer keys write the same Pointer field, so the later one on the
    // line decides it; awaitPointer also changes the step type.
    Pairs([&](const std::string& key, const std::string& value) {
      if (key == "position") {
        if (auto l = ReadEnum<Location>(value)) _b->Positioned(*l);
      } else if (key == "voice") {
        _b->Voice(value);
      } else if (!caption && key == "indicator") {
        if (auto l = ReadEnum<Location>(value)) _b->Indicator(*l);
      } else if (!caption && key == "awaitPointer") {
        if (auto l = ReadEnum<Location>(value)) _b->PointingTo(*l);
      }
    });
    if (!_text) {
      _b->Step();
      return;
    }
    const Note::StyleType style = command == "text"      ? Note::StyleType::Text
                                  : command == "pyrelle" ? Note::StyleType::Pyrelle
                                  : caption              ? Note::StyleType::Speech
                                                         : Note::StyleType::Brakkel;
    _b->Text(*_text).Style(style);
    Close();
  }

  std::shared_ptr<MetaNueScriptBuilder> _b;
  std::size_t _line;
  std::vector<std::string> _words;
  std::optional<std::string> _text;
};

}  // namespace

// A missing id gets a fresh GUID, so scripts made by "between" have distinct ids until SetId names
// them. Given steps, the last becomes the current one.
MetaNueScriptBuilder::MetaNueScriptBuilder(std::optional<std::string> id,
                                           const std::vector<MetaNueStep>& steps)
    : Steps(steps), _id(id ? std::move(*id) : engine::Guid::NewGuid().ToString()) {
  if (!Steps.empty()) _current = Steps.size() - 1;
}

MetaNueScriptBuilder::MetaNueScriptBuilder(const MenuDescriptor& descriptor)
    : MetaNueScriptBuilder(descriptor.NueId, descriptor.Steps.value_or(std::vector<MetaNueStep>{})) {}

// Steps hold their own copy of the id and write it into their SQL rows, so both have to change
// together.
void MetaNueScriptBuilder::SetId(std::string id) {
  _id = std::move(id);
  for (MetaNueStep& step : Steps) step.NueId = _id;
}

std::shared_ptr<MetaNueScriptBuilder> MetaNueScriptBuilder::ReadScript(std::string_view text) {
  auto builder = std::make_shared<MetaNueScriptBuilder>();
  std::size_t lineNumber = 0;
  std::size_t i = 0;
  while (i <= text.size()) {
    auto end = text.find('\n', i);
    if (end == std::string_view::npos) end = text.size();
    builder = LineReader(builder, ++lineNumber).Read(text.substr(i, end - i));
    i = end + 1;
  }
  // Scripts earlier in the chain were tidied when "between" left them; this does it for the last.
  builder->ClearLastEmpty();
  return builder;
}

std::vector<const MetaNueScriptBuilder*> MetaNueScriptBuilder::Each() const {
  std::vector<const MetaNueScriptBuilder*> chain;
  for (const MetaNueScriptBuilder* b = this; b; b = b->_snoc.get()) chain.push_back(b);
  return chain;
}

MenuDescriptor MetaNueScriptBuilder::Build() const {
  MenuDescriptor d;
  d.NueId = _id;
  d.Steps = Steps;
  return d;
}

// Recursion puts earlier scripts first. Within one script the old step rows are deleted before the
// new ones are inserted, so a shortened script leaves no rows behind and repeated runs do not pile
// up duplicates.
std::string MetaNueScriptBuilder::ToNueSql() const {
  std::string sql = _snoc ? _snoc->ToNueSql() : "";
  return sql + ToInsertSql() + "\n\n" + ToDeleteStepsSql() + "\n" + ToInsertStepsSql() + "\n\n";
}

std::string MetaNueScriptBuilder::ToInsertSql() const {
  return "INSERT INTO nue (id, \"start\", \"end\", priority, game_mode) VALUES (" + SqlLiteral(_id, "id") +
         ", " + SqlLiteral(Start.value_or(""), "start") + ", " + SqlLiteral(End.value_or(""), "end") +
         ", 1, " + SqlLiteral(NueEnumName(GameMode), "game_mode") +
         ")\n\tON CONFLICT (id) DO\n\tUPDATE SET (\"start\",\"end\", priority, game_mode) "
         "=\n\t\t(EXCLUDED.\"start\", "
         "EXCLUDED.\"end\", EXCLUDED.priority, EXCLUDED.game_mode);";
}

std::string MetaNueScriptBuilder::ToDeleteStepsSql() const {
  return "DELETE FROM nue_steps WHERE nue_id = " + SqlLiteral(_id, "id") + ";";
}

std::string MetaNueScriptBuilder::ToInsertStepsSql() const {
  if (Steps.empty()) return {};
  // The column order has to match the order in which ToSqlValues lists its values.
  std::string sql =
      "INSERT INTO nue_steps (nue_id, step, \"type\", style, state, context, \"position\", target, guids, "
      "label, "
      "\"text\", \"voice_line\", show_indicator) VALUES\n\t";
  for (std::size_t i = 0; i < Steps.size(); ++i) sql += (i ? ",\n\t" : "") + Steps[i].ToSqlValues();
  return sql + ";";
}

std::string MetaNueScriptBuilder::ToScript() const {
  std::string script = _snoc ? _snoc->ToScript() + "\n" : "";
  for (std::size_t i = 0; i < Steps.size(); ++i)
    script += Steps[i].ToScript(i ? &Steps[i - 1] : nullptr) + "\n; ---------\n";
  return script;
}

void MetaNueScriptBuilder::ClearLastEmpty() {
  if (Steps.empty() || !Steps.back().IsEmpty()) return;
  Steps.pop_back();
  // _current is an index into Steps and must follow the removal, or Current would point past the
  // end.
  _current = Steps.empty() ? std::nullopt : std::optional<std::size_t>(Steps.size() - 1);
}

MetaNueScriptBuilder& MetaNueScriptBuilder::Step() {
  MetaNueStep step;
  const MetaNueStep* previous = Current();
  // Menu state carries over within one context: after a step in Main with Play enabled, a new step
  // in Main starts with Play, while with NextContext at Store it would start with None.
  step.State = previous && previous->Context == NextContext ? previous->State : MenuState::None;
  step.NueId = _id;
  step.Step = static_cast<int32_t>(Steps.size());
  step.Context = NextContext;
  step.Position = Location::Auto;
  // An empty list enables no item; an unset one would mean every item.
  step.Guids.emplace();
  Steps.push_back(std::move(step));
  _current = Steps.size() - 1;
  return *this;
}

MetaNueScriptBuilder& MetaNueScriptBuilder::Clear() {
  Steps.clear();
  NextContext = MenuContext::All;
  _current.reset();
  return *this;
}

MetaNueStep& MetaNueScriptBuilder::Cur() {
  MetaNueStep* step = Current();
  if (!step) throw std::out_of_range("the script has no step open");
  return *step;
}

// Works without an open step, unlike the setters that go through Cur: the context is then just
// kept for the next Step.
MetaNueScriptBuilder& MetaNueScriptBuilder::Context(MenuContext context) {
  if (MetaNueStep* step = Current()) step->Context = context;
  NextContext = context;
  return *this;
}

MetaNueScriptBuilder& MetaNueScriptBuilder::Linger(Location location) {
  Cur().Pointer = location;
  Cur().Type = MetaNueStep::StepType::LingeringPointer;
  return *this;
}

// Leaves Type alone, so a step of another type can show an indicator too, but it overwrites the
// pointer set by PointingTo or Linger.
MetaNueScriptBuilder& MetaNueScriptBuilder::Indicator(Location location) {
  Cur().Indicator = Note::Indicator::Indicator;
  Cur().Pointer = location;
  return *this;
}

MetaNueScriptBuilder& MetaNueScriptBuilder::PointingTo(Location location) {
  Cur().Pointer = location;
  Cur().Type = MetaNueStep::StepType::Pointer;
  return *this;
}

MetaNueScriptBuilder& MetaNueScriptBuilder::Positioned(Location location) {
  Cur().Position = location;
  return *this;
}

MetaNueScriptBuilder& MetaNueScriptBuilder::Text(std::string text) {
  Cur().Text = std::move(text);
  return *this;
}

MetaNueScriptBuilder& MetaNueScriptBuilder::Label(std::string label) {
  Cur().Label = std::move(label);
  return *this;
}

MetaNueScriptBuilder& MetaNueScriptBuilder::Voice(std::string voice) {
  Cur().VoiceLine = std::move(voice);
  return *this;
}

MetaNueScriptBuilder& MetaNueScriptBuilder::State(MenuState bits) {
  Cur().State = bits;
  return *this;
}

// Adds bits and keeps those already set: 4 with 4096 gives 4100. Disable with 4 turns 4100 back
// into 4096.
MetaNueScriptBuilder& MetaNueScriptBuilder::Enable(MenuState bits) {
  Cur().State = static_cast<MenuState>(static_cast<int32_t>(Cur().State) | static_cast<int32_t>(bits));
  return *this;
}

MetaNueScriptBuilder& MetaNueScriptBuilder::Disable(MenuState bits) {
  Cur().State = static_cast<MenuState>(static_cast<int32_t>(Cur().State) & ~static_cast<int32_t>(bits));
  return *this;
}

MetaNueScriptBuilder& MetaNueScriptBuilder::Style(Note::StyleType style) {
  Cur().Style = style;
  return *this;
}

MetaNueScriptBuilder& MetaNueScriptBuilder::EnableGuids(std::vector<std::string> ids) {
  Cur().Guids = std::move(ids);
  return *this;
}

MetaNueScriptBuilder& MetaNueScriptBuilder::PointingToEnabledGuid(std::string id) {
  return PointingToEnabledGuids({std::move(id)});
}

MetaNueScriptBuilder& MetaNueScriptBuilder::PointingToEnabledGuids(std::vector<std::string> ids) {
  Cur().Type = MetaNueStep::StepType::ItemPointer;
  Cur().Guids = std::move(ids);
  return *this;
}

MetaNueScriptBuilder& MetaNueScriptBuilder::EnableAllGuids() {
  Cur().Guids.reset();
  return *this;
}

MetaNueScriptBuilder& MetaNueScriptBuilder::DisableAllGuids() {
  Cur().Guids.emplace();
  return *this;
}

// The tag is stored in Label, so a label set before on this step is replaced.
MetaNueScriptBuilder& MetaNueScriptBuilder::Save(std::string tag) {
  Cur().Label = std::move(tag);
  Cur().Type = MetaNueStep::StepType::Save;
  return *this;
}

}  // namespace Corvane
