/*
 * Turns tagged UTF-8 text into positioned characters, lines and a total size. Compute decodes the
 * text to code points, Parser::Run resolves tags into a flat list of items plus the plain text,
 * and BreakLines cuts that list into spans. Compute then walks the spans to assign x positions and
 * widths. Each item carries its own colour, font name and advance, so the later stages need to
 * know nothing of tags. A tag that cannot be resolved stays in the output as ordinary characters.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "engine/math/ColorUtility.h"
#include "engine/ui/FontAsset.h"
#include "engine/Utf8.h"

namespace engine {

namespace {
constexpr std::size_t kMaxTagLength = 256;
// The Unicode object replacement character stands for a sprite, so a sprite counts as one
// character in both the items and the parsed text.
constexpr char32_t kSpriteCharacter = U'\uFFFC';

// Non-ASCII characters become '?', which occurs in no tag name or key compared here, so such a
// name cannot match by accident.
std::string Lower(std::u32string_view s) {
  std::string out;
  for (char32_t c : s) out.push_back(c < 0x80 ? static_cast<char>(std::tolower(static_cast<int>(c))) : '?');
  return out;
}
std::string Narrow(std::u32string_view s) { return utf8::Encode(s); }

std::u32string_view Trim(std::u32string_view s) {
  while (!s.empty() && s.front() == U' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == U' ') s.remove_suffix(1);
  return s;
}
// The result is a view into the argument's storage, which must outlive it. Quotes go only when
// both ends carry the same one.
std::u32string_view Unquote(std::u32string_view s) {
  s = Trim(s);
  if (s.size() >= 2 && (s.front() == U'"' || s.front() == U'\'') && s.back() == s.front()) return s.substr(1, s.size() - 2);
  return s;
}

std::optional<Color> NamedColor(std::string_view name) {
  if (name == "red") return Color::red();
  if (name == "green") return Color::green();
  if (name == "blue") return Color::blue();
  if (name == "white") return Color::white();
  if (name == "black") return Color::black();
  if (name == "yellow") return Color(1.0f, 1.0f, 0.0f, 1.0f);
  if (name == "orange") return Color(1.0f, 0.5f, 0.0f, 1.0f);
  if (name == "purple") return Color(0.627451f, 0.1254902f, 0.9411765f, 1.0f);
  return std::nullopt;
}

std::optional<int32_t> Number(std::u32string_view s) {
  s = Unquote(s);
  // Nine digits at most keep n below the int32_t limit: 999999999 still fits. Signs are rejected
  // by the digit check, so a result cannot be negative.
  if (s.empty() || s.size() > 9) return std::nullopt;
  int32_t n = 0;
  for (char32_t c : s) {
    if (c < U'0' || c > U'9') return std::nullopt;
    n = n * 10 + static_cast<int32_t>(c - U'0');
  }
  return n;
}

// Attributes after the tag name: the value given right after "name=", and
// further key=value pairs (values quoted or bare).
struct Attributes {
  // Unset when no '=' directly follows the tag name; an '=' with nothing after it gives an empty
  // string instead.
  std::optional<std::u32string> main;
  std::vector<std::pair<std::string, std::u32string>> named;
  const std::u32string* Find(std::string_view key) const {
    // With duplicate keys the first one wins.
    for (const auto& [k, v] : named)
      if (k == key) return &v;
    return nullptr;
  }
};

// Splits what follows the tag name: ="icons" index=3 gives main icons and the pair index, 3. A key
// without '=' gets an empty value.
Attributes ParseAttributes(std::u32string_view rest) {
  Attributes a;
  std::size_t i = 0;
  auto readValue = [&]() {
    std::u32string v;
    while (i < rest.size() && rest[i] == U' ') ++i;
    // A quoted value may contain spaces; without its closing quote it runs to the end of the tag.
    if (i < rest.size() && (rest[i] == U'"' || rest[i] == U'\'')) {
      const char32_t q = rest[i++];
      while (i < rest.size() && rest[i] != q) v.push_back(rest[i++]);
      if (i < rest.size()) ++i;
    } else {
      while (i < rest.size() && rest[i] != U' ') v.push_back(rest[i++]);
    }
    return v;
  };
  if (i < rest.size() && rest[i] == U'=') {
    ++i;
    a.main = readValue();
  }
  while (i < rest.size()) {
    while (i < rest.size() && rest[i] == U' ') ++i;
    std::u32string key;
    while (i < rest.size() && rest[i] != U'=' && rest[i] != U' ') key.push_back(rest[i++]);
    // Reached at trailing spaces or at an '=' without a key; the pairs read so far are kept.
    if (key.empty()) break;
    std::u32string value;
    if (i < rest.size() && rest[i] == U'=') {
      ++i;
      value = readValue();
    }
    a.named.emplace_back(Lower(key), std::move(value));
  }
  return a;
}

// One output character with its style already resolved: a glyph, a space, a sprite or a line
// break.
struct Item {
  char32_t c = 0;
  // Position in the decoded code points, not in the UTF-8 bytes; for an item made by a tag, that
  // of the opening bracket.
  int32_t index = 0;
  bool lineBreak = false;
  bool space = false;
  bool sprite = false;
  bool missing = false;
  std::string spriteAsset, spriteName;
  int32_t spriteIndex = -1;
  std::string fontName;
  Color color;
  bool bold = false, italic = false;
  float advance = 0.0f;
};

// Walks the text once while holding the current style. The colour and font stacks start with the
// style's own entries and closing tags leave that last entry in place, so back() is valid
// throughout; the font there may be null. The style is held by reference and must outlive the
// parser.
class Parser {
 public:
  Parser(const TextStyle& style) : style_(style) {
    colors_.push_back(style.color);
    fonts_.push_back(style.font.get());
  }

  std::vector<Item> Run(std::u32string_view s, std::string& parsed) {
    std::vector<Item> items;
    std::size_t i = 0;
    while (i < s.size()) {
      const char32_t c = s[i];
      if (style_.richText && c == U'<') {
        // Only a tag's length ahead is searched, so text full of '<' stays linear.
        const std::u32string_view window = s.substr(i + 1, kMaxTagLength + 1);
        const std::size_t closeAt = window.find(U'>');
        const std::size_t reopenAt = window.find(U'<');
        // closeAt counts from the window's start, one past the bracket: i = 4 and closeAt = 1 give
        // close = 6 and a tag of one character.
        const std::size_t close = closeAt == std::u32string_view::npos ? closeAt : i + 1 + closeAt;
        // Another opening bracket before the closing one means this bracket is plain text; the
        // later one gets its own try.
        if (close != std::u32string_view::npos && (reopenAt == std::u32string_view::npos || reopenAt > closeAt)) {
          const std::u32string_view tag = s.substr(i + 1, close - i - 1);
          // When Tag refuses, only the bracket is emitted as a glyph and scanning goes on right
          // behind it, so the whole refused tag appears as text.
          if (Tag(tag, static_cast<int32_t>(i), items, parsed)) {
            i = close + 1;
            continue;
          }
        }
      }
      Glyph(c, static_cast<int32_t>(i), items);
      if (c != U'\n') utf8::Append(parsed, c);
      else parsed.push_back('\n');
      ++i;
    }
    return items;
  }

 private:
  const FontAsset* font() const { return fonts_.back(); }
  float Size() const { return style_.fontSize; }

  void Glyph(char32_t c, int32_t index, std::vector<Item>& items) {
    Item it = Base(index);
    it.c = c;
    if (c == U'\n') {
      it.lineBreak = true;
      items.push_back(std::move(it));
      return;
    }
    it.space = c == U' ';
    const FontAsset* primary = font();
    const FontAsset* g = primary ? fonts.FindFontFor(*primary, c) : nullptr;
    // Missing means a font is set but the lookup found none for the character; without any font
    // nothing is flagged. The primary font's metrics then still give the character a width.
    it.missing = primary && !g;
    const FontAsset* metrics = g ? g : primary;
    it.fontName = metrics ? metrics->name() : std::string();
    it.advance = (metrics ? metrics->advance : FontAsset::kDefaultAdvance) * Size();
    items.push_back(std::move(it));
  }

  Item Base(int32_t index) const {
    Item it;
    it.index = index;
    it.color = colors_.back();
    it.bold = bold_ > 0;
    it.italic = italic_ > 0;
    return it;
  }

  // Returns true when the tag is consumed, false when it must appear as text. Refusals happen
  // before any item or style state is changed, so the caller can simply go on with the bracket.
  bool Tag(std::u32string_view tag, int32_t index, std::vector<Item>& items, std::string& parsed) {
    std::size_t nameEnd = 0;
    while (nameEnd < tag.size() && tag[nameEnd] != U'=' && tag[nameEnd] != U' ') ++nameEnd;
    const std::string name = Lower(tag.substr(0, nameEnd));
    const std::u32string_view rest = tag.substr(nameEnd);
    // Until the closing noparse tag, every other tag is refused and so shown as written.
    if (noparse_) {
      if (name == "/noparse" && Trim(rest).empty()) {
        noparse_ = false;
        return true;
      }
      return false;
    }
    const bool bare = Trim(rest).empty();
    if (name == "noparse" && bare) return noparse_ = true;
    // Bold and italic are counters, so nested tags need as many closings: after two openings and
    // one closing the text is still bold. Surplus closings stop at zero and do not cancel a later
    // opening.
    if (name == "b" && bare) return ++bold_, true;
    if (name == "/b" && bare) return bold_ = std::max(0, bold_ - 1), true;
    if (name == "i" && bare) return ++italic_, true;
    if (name == "/i" && bare) return italic_ = std::max(0, italic_ - 1), true;
    // Accepted so they do not show as text, but they leave no mark on the items.
    if ((name == "u" || name == "/u" || name == "s" || name == "/s") && bare) return true;
    if (name == "br" && bare) {
      Item it = Base(index);
      it.c = U'\n';
      it.lineBreak = true;
      items.push_back(std::move(it));
      parsed.push_back('\n');
      return true;
    }
    if (name == "/color" && bare) {
      if (colors_.size() > 1) colors_.pop_back();
      return true;
    }
    if (name == "/font" && bare) {
      if (fonts_.size() > 1) fonts_.pop_back();
      return true;
    }
    const Attributes attrs = ParseAttributes(rest);
    if (name == "color" && attrs.main) {
      const std::string value = Narrow(Unquote(*attrs.main));
      Color c;
      // A '#' value that fails to parse falls through to the names, matches none and is refused.
      if (!value.empty() && value[0] == '#' && ColorUtility::TryParseHtmlString(value, c)) {
        colors_.push_back(c);
        return true;
      }
      std::string lower;
      for (char ch : value) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(ch))));
      if (auto named = NamedColor(lower)) {
        colors_.push_back(*named);
        return true;
      }
      return false;
    }
    if (name == "font" && attrs.main) {
      Ref<FontAsset> f = TextAssetRegistry::GetFontAsset(Narrow(Unquote(*attrs.main)));
      if (!f) return false;
      fonts_.push_back(f.get());
      return true;
    }
    if (name == "sprite") return Sprite(attrs, index, items, parsed);
    return false;
  }

  bool Sprite(const Attributes& attrs, int32_t index, std::vector<Item>& items, std::string& parsed) {
    const SpriteAsset* asset = style_.spriteAsset.get();
    std::string assetName = asset ? asset->name() : std::string();
    std::optional<int32_t> spriteIndex;
    if (attrs.main) {
      // A number alone is an index into the style's sprite asset. With further attributes it is
      // taken as an asset name: =3 picks sprite 3, while =3 name=x looks for an asset called 3.
      if (auto n = Number(*attrs.main); n && attrs.named.empty()) {
        spriteIndex = n;
      } else {
        assetName = Narrow(Unquote(*attrs.main));
        Ref<SpriteAsset> named = TextAssetRegistry::GetSpriteAsset(assetName);
        asset = named.get();
      }
    }
    if (!asset) return false;
    std::string spriteName;
    // A name takes precedence over an index attribute, and an unknown name refuses the tag rather
    // than falling back to the index.
    if (const std::u32string* n = attrs.Find("name")) {
      spriteName = Narrow(*n);
      const int32_t found = asset->GetSpriteIndexFromName(spriteName);
      if (found < 0) return false;
      spriteIndex = found;
    } else if (const std::u32string* ix = attrs.Find("index")) {
      spriteIndex = Number(*ix);
    }
    // Also refuses a tag that names an asset but no sprite, and an index that is not a plain
    // number.
    if (!spriteIndex || *spriteIndex < 0 || static_cast<std::size_t>(*spriteIndex) >= asset->spriteNames.size())
      return false;
    Item it = Base(index);
    it.c = kSpriteCharacter;
    it.sprite = true;
    it.spriteAsset = assetName;
    it.spriteIndex = *spriteIndex;
    it.spriteName = asset->spriteNames[static_cast<std::size_t>(*spriteIndex)];
    // A sprite is one font size wide, whatever the font's own advance.
    it.advance = Size();
    items.push_back(std::move(it));
    utf8::Append(parsed, kSpriteCharacter);
    return true;
  }

  const TextStyle& style_;
  std::vector<Color> colors_;
  std::vector<const FontAsset*> fonts_;
  int32_t bold_ = 0, italic_ = 0;
  bool noparse_ = false;
  FontLookup fonts;
};

struct Span {
  std::size_t begin, end;
};

std::vector<Span> BreakLines(const std::vector<Item>& items, float wrapWidth) {
  std::vector<Span> lines;
  if (items.empty()) return lines;
  std::size_t start = 0;
  float width = 0.0f;
  constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  std::size_t lastSpace = kNone;
  for (std::size_t k = 0; k < items.size(); ++k) {
    const Item& it = items[k];
    if (it.lineBreak) {
      lines.push_back({start, k + 1});
      start = k + 1;
      width = 0.0f;
      lastSpace = kNone;
      continue;
    }
    // Spaces may hang over the edge rather than start a line, and k > start puts at least one item
    // on each line, even one wider than wrapWidth.
    if (wrapWidth > 0.0f && !it.space && k > start && width + it.advance > wrapWidth + 1e-4f) {
      if (lastSpace != kNone) {
        // The space stays on the old line and the word begun after it moves down. With advances of
        // 10 and a width of 45, "aa bbb" overflows at the second b: the first line is 0..3, and
        // width restarts at 10 for the b already passed.
        lines.push_back({start, lastSpace + 1});
        start = lastSpace + 1;
        width = 0.0f;
        for (std::size_t m = start; m < k; ++m) width += items[m].advance;
      } else {
        // With no space to break at, the word is cut before the item that overflows.
        lines.push_back({start, k});
        start = k;
        width = 0.0f;
      }
      // The remembered space lies before the new start; keeping it would make the next overflow
      // cut there again.
      lastSpace = kNone;
    }
    width += it.advance;
    if (it.space) lastSpace = k;
  }
  lines.push_back({start, items.size()});
  return lines;
}
}  // namespace

TextInfo TextLayout::Compute(std::string_view text, const TextStyle& style, float wrapWidth) {
  TextInfo info;
  const std::u32string s = utf8::Decode(text);
  Parser parser(style);
  const std::vector<Item> items = parser.Run(s, info.parsedText);
  // A width of 0 turns off wrapping only; line breaks in the text still split it.
  const std::vector<Span> lines = BreakLines(items, style.wordWrap ? wrapWidth : 0.0f);
  const float size = style.fontSize;
  // Taken from the style's font for all lines, so a font tag changes advances but not line height.
  info.lineHeight = (style.font ? style.font->lineHeight : FontAsset::kDefaultLineHeight) * size;
  for (std::size_t l = 0; l < lines.size(); ++l) {
    TextLineInfo line;
    line.firstCharacterIndex = static_cast<int32_t>(info.characterInfo.size());
    float x = 0.0f, width = 0.0f;
    for (std::size_t k = lines[l].begin; k < lines[l].end; ++k) {
      const Item& it = items[k];
      TextCharacterInfo ci;
      ci.character = it.c;
      ci.index = it.index;
      ci.lineNumber = static_cast<int32_t>(l);
      ci.x = x;
      ci.advance = it.lineBreak ? 0.0f : it.advance;
      ci.color = it.color;
      ci.fontName = it.fontName;
      ci.isVisible = !it.lineBreak && !it.space;
      ci.missingGlyph = it.missing;
      ci.isSprite = it.sprite;
      ci.spriteAsset = it.spriteAsset;
      ci.spriteName = it.spriteName;
      ci.spriteIndex = it.spriteIndex;
      ci.bold = it.bold;
      ci.italic = it.italic;
      info.characterInfo.push_back(std::move(ci));
      x += it.lineBreak ? 0.0f : it.advance;
      // Trailing spaces advance x but not width: "ab " with advances of 10 ends at x 30 and width
      // 20, so alignment goes by the visible text.
      if (!it.lineBreak && !it.space) width = x;
    }
    line.characterCount = static_cast<int32_t>(info.characterInfo.size()) - line.firstCharacterIndex;
    line.width = width;
    info.width = std::max(info.width, width);
    info.lineInfo.push_back(line);
  }
  const auto n = static_cast<float>(lines.size());
  // n lines have n - 1 gaps: 3 lines of height 40 with spacing 0.5 at size 20 give 120 + 20 = 140.
  // Empty text has no lines and needs its own case, as n - 1 would be negative.
  info.height = lines.empty() ? 0.0f : n * info.lineHeight + (n - 1.0f) * style.lineSpacing * size;
  return info;
}

float TextLayout::PreferredWidth(std::string_view text, const TextStyle& style) {
  // Without wrapping this is the width of the widest line between line breaks.
  return Compute(text, style, 0.0f).width;
}

float TextLayout::PreferredHeight(std::string_view text, const TextStyle& style, float wrapWidth) {
  return Compute(text, style, wrapWidth).height;
}

}  // namespace engine
