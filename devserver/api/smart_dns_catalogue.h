#pragma once

#include <string>

#include "core/json_reply.h"

namespace brelmvpn::devserver {

// The demo catalogue of Smart DNS: streaming and regional services in their categories, the
// regional DNS servers and the configuration every account gets. Logo addresses point back
// at this server (`origin`, e.g. "http://127.0.0.1:8080").
Json smartDnsStreamingCategories(const std::string& origin);
Json smartDnsRegionalCategories(const std::string& origin);
Json smartDnsRegionalServers();
Json smartDnsConfig();
// Every service id of the type's catalogue ("STREAMING" or "REGIONAL"), each once.
std::vector<std::string> smartDnsServiceIds(const std::string& serviceType);

// A logo by file name ("netflix.svg", "bbc.png"): its bytes and content type; false for none.
bool smartDnsLogo(const std::string& file, std::string& bytes, std::string& contentType);

}  // namespace brelmvpn::devserver
