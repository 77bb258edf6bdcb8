// Fault proxy for manual runs: forwards 127.0.0.1:<port> to one local server
// and misbehaves as the flags say, printing each thing it does.
//
//   corvane-fault-proxy --upstream 127.0.0.1:8080 [--port N] [--seconds N]
//     [--connection N]               stream faults only on this connection (default: every one)
//     [--cut-after-frames N] [--cut-on TEXT] [--cut-on-client TEXT] [--reset]
//     [--delay-ms N] [--duplicate N] [--swap N]
//     [--http-500 KIND] [--http-hold KIND] [--http-drop KIND]   KIND "GET /path", or "all"
#include <charconv>
#include <chrono>
#include <exception>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>

#include "tools/fault-proxy/FaultProxy.h"
#include "tools/server-stream/ListenFailure.h"

namespace {

// Returns the exit status, so a caller can print and leave in one statement. Status 2 means that
// the proxy never started; 1 is kept for a failure while it runs.
int Usage(const std::string& why) {
  std::cerr
      << "corvane-fault-proxy: " << why
      << "\nusage: corvane-fault-proxy --upstream 127.0.0.1:PORT [--port N] [--seconds N] [--connection N]"
         " [--cut-after-frames N] [--cut-on TEXT] [--cut-on-client TEXT] [--reset] [--delay-ms N]"
         " [--duplicate N] [--swap N] [--http-500 KIND] [--http-hold KIND] [--http-drop KIND]\n";
  return 2;
}

// A whole decimal number in [0, max], or nullopt.
std::optional<int64_t> Number(std::string_view text, int64_t max) {
  int64_t value = 0;
  // from_chars stops at the first character it cannot use, so the end is compared as well: "12x"
  // stops after 12 and is refused. A minus sign does parse, hence the test for a negative value.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < 0 || value > max) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

// Reads all flags first, then opens the proxy, then prints its actions until the time is up. No
// flag takes effect before the whole command line was accepted.
int main(int argc, char** argv) {
  fault_proxy::FaultProxyOptions options;
  // The stream flags all write into this one plan, so they combine; a repeated flag replaces its
  // earlier value.
  fault_proxy::StreamPlan plan;
  // -1 stands for every connection. The flag itself cannot produce it, since numbers below 0 are
  // refused.
  int64_t only = -1;
  int64_t seconds = 0;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Handled before the value is fetched, because this flag has none and would otherwise swallow
    // the next argument.
    if (arg == "--reset") {
      plan.cut = fault_proxy::CutKind::Reset;
      continue;
    }
    if (i + 1 >= argc) return Usage("missing value after " + arg);
    std::string value = argv[++i];
    // Throws instead of returning, so that each flag below stays one assignment; the catch at the
    // end of the loop body turns it into the usage text.
    auto number = [&](int64_t max) {
      std::optional<int64_t> n = Number(value, max);
      if (!n) throw std::invalid_argument(arg + " takes a number from 0 to " + std::to_string(max));
      return *n;
    };
    auto http = [&](fault_proxy::HttpFaultKind kind) {
      // Appends, so the HTTP flags may be repeated for several kinds.
      options.httpFaults.push_back({kind, value == "all" ? "" : value});
    };
    try {
      if (arg == "--upstream") {
        // The last colon splits the value, so an address that has colons of its own stays whole:
        // "[::1]:8080" gives "[::1]" and 8080.
        std::size_t colon = value.rfind(':');
        if (colon == std::string::npos) return Usage("--upstream takes ADDRESS:PORT");
        options.upstreamAddress = value.substr(0, colon);
        std::optional<int64_t> port = Number(value.substr(colon + 1), 65535);
        // Port 0 is refused here, so a 0 after the loop can only mean that the flag was not given.
        if (!port || *port == 0) return Usage("--upstream port is not 1 to 65535");
        options.upstreamPort = static_cast<uint16_t>(*port);
      } else if (arg == "--port") {
        options.port = static_cast<uint16_t>(number(65535));
      } else if (arg == "--seconds") {
        seconds = number(1'000'000);
      } else if (arg == "--connection") {
        only = number(1'000'000);
      } else if (arg == "--cut-after-frames") {
        // The bound is below the largest int32_t (2147483647), so the cast loses nothing.
        plan.cutAfterServerFrames = static_cast<int32_t>(number(1'000'000'000));
      } else if (arg == "--cut-on") {
        plan.cutAfterServerFrameWith = value;
      } else if (arg == "--cut-on-client") {
        plan.cutAfterClientFrameWith = value;
      } else if (arg == "--delay-ms") {
        plan.serverFrameDelay = std::chrono::milliseconds(number(600'000));
      } else if (arg == "--duplicate") {
        plan.duplicateServerFrame = static_cast<int32_t>(number(1'000'000'000));
      } else if (arg == "--swap") {
        plan.swapServerFrame = static_cast<int32_t>(number(1'000'000'000));
      } else if (arg == "--http-500") {
        http(fault_proxy::HttpFaultKind::Answer500);
      } else if (arg == "--http-hold") {
        http(fault_proxy::HttpFaultKind::Hold);
      } else if (arg == "--http-drop") {
        http(fault_proxy::HttpFaultKind::Drop);
      } else {
        return Usage("unknown flag " + arg);
      }
    } catch (const std::invalid_argument& e) {
      return Usage(e.what());
    }
  }
  if (options.upstreamPort == 0) return Usage("--upstream is required");
  // Plan and number are copied in, after the last flag was read. With --connection 3, connection 2
  // gets a default plan. The HTTP faults are not narrowed by this number.
  options.streams = [plan, only](int32_t connection) {
    return only < 0 || connection == only ? plan : fault_proxy::StreamPlan{};
  };
  // Kept outside the try so that a failure to open gets its own advice and status 2, while the
  // proxy lives on for the loop below.
  std::optional<fault_proxy::FaultProxy> listening;
  try {
    listening.emplace(options);
  } catch (const std::exception& e) {
    std::cerr << "corvane-fault-proxy: "
              << server_stream::ListenFailure(e, options.port, "choose another with --port N") << "\n";
    return 2;
  }
  try {
    fault_proxy::FaultProxy& proxy = *listening;
    std::cout << "fault proxy on " << proxy.HttpUrl() << " -> " << options.upstreamAddress << ":"
              << options.upstreamPort << std::endl;
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    // The number of actions already printed. It is kept across rounds, so each action is printed
    // once, provided that the list only grows.
    std::size_t shown = 0;
    while (seconds == 0 || std::chrono::steady_clock::now() < end) {
      // The wait is limited to half a second so that the end time is looked at again even when
      // nothing happens.
      proxy.WaitFor([&](const fault_proxy::FaultProxy& p) { return p.Actions().size() > shown; },
                    std::chrono::milliseconds(500));
      std::vector<std::string> actions = proxy.Actions();
      for (; shown < actions.size(); ++shown) std::cout << actions[shown] << std::endl;
    }
  } catch (const std::exception& e) {
    std::cerr << "corvane-fault-proxy: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
