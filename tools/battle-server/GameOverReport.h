#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace battle_server {

// The report a game service receives of a game over, as JSON:
// {"matchId": "<id>", "winnerIds": [<player ids>]}.
std::string GameOverReportBody(const std::string& matchId, const std::vector<int32_t>& winnerIds);

// POSTs body (application/json) to url, which must be plain http on this
// machine ("http://127.0.0.1:<port>/<path>" or "http://localhost:..."):
// the report never leaves it. Blocks up to a few seconds; "" on a 2xx
// answer, else why not.
std::string PostGameOverReport(const std::string& url, const std::string& body);

}  // namespace battle_server
