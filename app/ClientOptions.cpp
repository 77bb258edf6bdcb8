/*
 * Turns the client's command line into an options record plus an error text. ParseClientOptions
 * starts from the given defaults and walks the arguments from left to right, with small strict
 * parsers that accept a value only as a whole. A bad value or unknown argument ends the walk at
 * once; rules between options are checked after it, when the order of the arguments no longer
 * matters. The options may be partly filled when there is an error, so a caller has to look at the
 * error first.
 */
#include "app/ClientOptions.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include <boost/describe/enum_from_string.hpp>
#include <boost/url/parse.hpp>

namespace Corvane {
namespace {

// A ws:// or wss:// address with a host and, when it names one, a port from
// 1 to 65535: anything else would have the battle link retry a connection
// that can never be made until the run's deadline.
bool IsBattleServerAddress(const std::string& value) {
  if (!value.starts_with("ws://") && !value.starts_with("wss://")) return false;
  auto parsed = boost::urls::parse_uri(value);
  if (!parsed || parsed->encoded_host().empty()) return false;
  // Without a port the scheme's default applies.
  if (!parsed->has_port()) return true;
  const std::string port(parsed->port());
  return !port.empty() && port.size() <= 5 && port.find_first_not_of("0123456789") == std::string::npos &&
         std::stoi(port) >= 1 && std::stoi(port) <= 65535;
}

// Reads a whole decimal number and writes out only on success. As strtoll does, it takes leading
// spaces and a sign, so "+5" gives 5 and "-5" gives -5; callers check the range themselves. "5x"
// fails at the character left over.
bool ParseInteger(const std::string& text, long long& out) {
  if (text.empty()) return false;
  // Cleared first because strtoll sets errno on overflow but does not reset it on success.
  errno = 0;
  char* end = nullptr;
  long long v = std::strtoll(text.c_str(), &end, 10);
  if (errno != 0 || end == text.c_str() || *end != '\0') return false;
  out = v;
  return true;
}

// A seed: decimal digits only, 0 to 2^64-1.
bool ParseSeed(const std::string& text, uint64_t& out) {
  // Digits are checked first because strtoull accepts "-1" and wraps it to the largest value. The
  // largest seed, 18446744073709551615, has 20 digits, so a longer text is refused, even one
  // padded with zeros.
  if (text.empty() || text.size() > 20 || text.find_first_not_of("0123456789") != std::string::npos)
    return false;
  errno = 0;
  char* end = nullptr;
  const unsigned long long v = std::strtoull(text.c_str(), &end, 10);
  // A text of 20 digits can still be too large: 99999999999999999999 passes the test above and is
  // caught here through errno.
  if (errno != 0 || *end != '\0') return false;
  out = v;
  return true;
}

// Same scheme for fractions and exponents: "1.5" and "1e3" are accepted.
bool ParseNumber(const std::string& text, double& out) {
  if (text.empty()) return false;
  errno = 0;
  char* end = nullptr;
  double v = std::strtod(text.c_str(), &end);
  // strtod also reads "inf" and "nan" without an error, so the result must be tested for being
  // finite.
  if (errno != 0 || end == text.c_str() || *end != '\0' || !std::isfinite(v)) return false;
  out = v;
  return true;
}

// The match types a --battle run can play differently: the tutorial battles.
bool IsTutorialMatchType(SharedConstants::MatchType type) {
  using M = SharedConstants::MatchType;
  // The list is repeated in the error text for --match-type; a type added here has to be added
  // there too.
  switch (type) {
    case M::NUE1:
    case M::NUE2:
    case M::TUTORIAL1:
    case M::TUTORIAL2:
    case M::TUTORIAL3:
    case M::TUTORIAL4:
    case M::TUTORIAL5:
      return true;
    default:
      return false;
  }
}

}  // namespace

// A variable that is set but empty counts as not set. With neither variable the folder is relative
// to the working directory, so it depends on where the client is started.
std::string DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/corvane";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::string(home) + "/.local/share/corvane";
  return ".corvane-data";
}

const char* ClientUsage() {
  return "usage: corvane-client [--data-dir DIR] [--streaming-assets DIR] [--frames N] [--seconds S] [--fps "
         "N] [--battle URL [--input FILE | --player SEED] [--match-type TYPE]]\n"
         "                      [--accept-downloads] [--guest-login] [--development] [--offline]\n"
         "                      [--play [--input FILE | --player SEED] [--tutorial-input FILE]] "
         "[--gateway-port N]\n";
}

ClientOptionsResult ParseClientOptions(const std::vector<std::string>& args,
                                       const std::string& defaultDataDir,
                                       const std::string& defaultStreamingAssets) {
  ClientOptionsResult r;
  // The defaults go in first and stay unless an option replaces them; when an option is repeated,
  // the last one wins.
  r.options.dataDir = defaultDataDir;
  r.options.streamingAssets = defaultStreamingAssets;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Does not end the walk, so a mistake in a later argument is still reported along with the
    // help flag.
    if (a == "--help" || a == "-h") {
      r.options.help = true;
      continue;
    }
    if (a == "--accept-downloads") {
      r.options.acceptDownloads = true;
      continue;
    }
    if (a == "--guest-login") {
      r.options.guestLogin = true;
      continue;
    }
    if (a == "--development") {
      r.options.development = true;
      continue;
    }
    if (a == "--offline") {
      r.options.offline = true;
      continue;
    }
    if (a == "--play") {
      r.options.play = true;
      continue;
    }
    // Takes the next argument as the value and moves the index past it, whatever it looks like:
    // "--data-dir --play" names a folder "--play" and does not set play. Only the end of the list
    // counts as a missing value.
    auto needValue = [&](std::string& value) {
      if (i + 1 >= args.size()) {
        r.error = "missing value for " + a;
        return false;
      }
      value = args[++i];
      return true;
    };
    std::string value;
    if (a == "--data-dir") {
      if (!needValue(value)) return r;
      // The comma expression sets the error and then returns the result, here and in the branches
      // below.
      if (value.empty()) return r.error = "--data-dir needs a folder", r;
      r.options.dataDir = value;
    } else if (a == "--streaming-assets") {
      if (!needValue(value)) return r;
      if (value.empty()) return r.error = "--streaming-assets needs a folder", r;
      r.options.streamingAssets = value;
    } else if (a == "--frames") {
      if (!needValue(value)) return r;
      long long n = 0;
      if (!ParseInteger(value, n) || n < 0)
        return r.error = "--frames needs a whole number >= 0, got '" + value + "'", r;
      r.options.frames = n;
    } else if (a == "--seconds") {
      if (!needValue(value)) return r;
      double s = 0;
      if (!ParseNumber(value, s) || s < 0)
        return r.error = "--seconds needs a number >= 0, got '" + value + "'", r;
      r.options.seconds = s;
    } else if (a == "--fps") {
      if (!needValue(value)) return r;
      long long n = 0;
      // The upper bound also makes the narrowing to int below lossless.
      if (!ParseInteger(value, n) || n < 0 || n > 1000)
        return r.error = "--fps needs a whole number from 0 to 1000, got '" + value + "'", r;
      r.options.fps = static_cast<int>(n);
    } else if (a == "--battle") {
      if (!needValue(value)) return r;
      if (!IsBattleServerAddress(value)) {
        return r.error = "--battle needs a ws:// or wss:// address, got '" + value + "'", r;
      }
      r.options.battle = value;
    } else if (a == "--gateway-port") {
      if (!needValue(value)) return r;
      long long n = 0;
      // The range has to be checked before the cast, which would turn 65536 into 0.
      if (!ParseInteger(value, n) || n < 1 || n > 65535)
        return r.error = "--gateway-port needs a port from 1 to 65535, got '" + value + "'", r;
      r.options.gatewayPort = static_cast<uint16_t>(n);
    } else if (a == "--input") {
      if (!needValue(value)) return r;
      if (value.empty()) return r.error = "--input needs a file of pointer actions", r;
      r.options.input = value;
    } else if (a == "--tutorial-input") {
      if (!needValue(value)) return r;
      if (value.empty()) return r.error = "--tutorial-input needs a file of pointer actions", r;
      r.options.tutorialInput = value;
    } else if (a == "--pictures") {
      if (!needValue(value)) return r;
      if (value.empty()) return r.error = "--pictures needs a folder", r;
      r.options.pictures = value;
    } else if (a == "--player") {
      if (!needValue(value)) return r;
      uint64_t seed = 0;
      // The seed needs its own parser, as ParseInteger stops at 2^63-1.
      if (!ParseSeed(value, seed))
        return r.error = "--player needs a seed, a whole number from 0 to 18446744073709551615, got '" +
                         value + "'",
               r;
      r.options.player = seed;
    } else if (a == "--match-type") {
      if (!needValue(value)) return r;
      SharedConstants::MatchType type{};
      // The text must be the exact name of an enumerator. A real match type that is no tutorial
      // battle is refused with the same message.
      if (!boost::describe::enum_from_string(value.c_str(), type) || !IsTutorialMatchType(type)) {
        return r.error =
                   "--match-type needs a tutorial match type (NUE1, NUE2, TUTORIAL1 .. TUTORIAL5), got '" +
                   value + "'",
               r;
      }
      r.options.matchType = type;
    } else {
      // Stray words without dashes end up here as well.
      r.error = "unknown argument '" + a + "'";
      return r;
    }
  }
  // Refused now rather than by every connection attempt of the battle link.
  if (r.options.battle && r.options.battle->starts_with("ws://") && !r.options.development) {
    r.error = "--battle: a plain ws:// address needs --development";
  }
  // These checks do not return, so the last one that fails decides the message: --input with
  // --player, but without --battle or --play, fails three of them and reports that only one of the
  // two may be given.
  if (r.options.input && !r.options.battle && !r.options.play)
    r.error = "--input plays a battle's moves: it needs --battle or --play";
  if (r.options.tutorialInput && !r.options.play)
    r.error = "--tutorial-input plays the tutorial battle of the main road: it needs --play";
  if (r.options.play && (r.options.frames || r.options.seconds))
    r.error = "--play runs until the road's end: not with --frames or --seconds";
  // For --play with --offline and no --development, this message is replaced by the one of the
  // last check.
  if (r.options.play && (r.options.battle || r.options.offline))
    r.error = "--play plays the main road against the servers: not with --battle or --offline";
  if (r.options.player && !r.options.battle && !r.options.play)
    r.error = "--player plays a battle: it needs --battle or --play";
  if (r.options.player && r.options.input)
    r.error = "--player and --input both play the player's side: give one of them";
  if (r.options.pictures && !r.options.play) r.error = "--pictures draws the main road: it needs --play";
  if (r.options.matchType && !r.options.battle)
    r.error = "--match-type chooses a battle's type: it needs --battle";
  // A player's build has no emulated gateway.
  if (r.options.offline && !r.options.development) r.error = "--offline needs --development";
  return r;
}

}  // namespace Corvane
