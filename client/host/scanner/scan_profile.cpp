#include "host/scanner/scan_profile.h"

#include <algorithm>
#include <utility>

namespace brelmx {

namespace {

struct KnownPort {
  std::uint16_t port;
  const char* service;
};

// Sorted by port. The quick scan tries the first group, the normal scan every port marked
// common, the deep scan all of them.
constexpr KnownPort kKnownPorts[] = {
    {21, "ftp"},        {22, "ssh"},          {23, "telnet"},      {25, "smtp"},         {53, "dns"},
    {80, "http"},       {110, "pop3"},        {111, "rpcbind"},    {135, "msrpc"},       {139, "netbios"},
    {143, "imap"},      {443, "https"},       {445, "smb"},        {515, "lpd"},         {548, "afp"},
    {554, "rtsp"},      {631, "ipp"},         {993, "imaps"},      {995, "pop3s"},       {1883, "mqtt"},
    {1900, "upnp"},     {2049, "nfs"},        {3306, "mysql"},     {3389, "rdp"},        {5000, "upnp-http"},
    {5001, "nas-https"}, {5353, "mdns"},      {5432, "postgresql"}, {5900, "vnc"},       {6379, "redis"},
    {8008, "cast"},     {8009, "cast-tls"},   {8080, "http-alt"},  {8443, "https-alt"},  {8883, "mqtts"},
    {9000, "http-alt"}, {9100, "jetdirect"},  {27017, "mongodb"},  {32400, "plex"},      {49152, "upnp"},
    {62078, "lockdown"},
};

constexpr std::uint16_t kQuickPorts[] = {21, 22, 23, 80, 443, 445, 554, 3389, 8080, 9100};
constexpr std::uint16_t kNormalPorts[] = {21,   22,   23,   25,   53,   80,   110,  139,  143,  443,
                                          445,  515,  548,  554,  631,  1883, 2049, 3306, 3389, 5000,
                                          5001, 5900, 8008, 8080, 8443, 9000, 9100, 62078};
constexpr std::uint16_t kDiscoveryPorts[] = {22, 80, 443, 445, 8080};

template <std::size_t N>
std::vector<std::uint16_t> listOf(const std::uint16_t (&ports)[N]) {
  return {std::begin(ports), std::end(ports)};
}

}  // namespace

ScanProfile ScanProfile::forDepth(ScanDepth depth) {
  ScanProfile p;
  p.discoveryPorts = listOf(kDiscoveryPorts);
  switch (depth) {
    case ScanDepth::quick:
      p.ports = listOf(kQuickPorts);
      p.probeTimeout = std::chrono::milliseconds(500);
      p.deadline = std::chrono::seconds(60);
      break;
    case ScanDepth::normal:
      p.ports = listOf(kNormalPorts);
      p.deadline = std::chrono::minutes(3);
      break;
    case ScanDepth::deep:
      for (const KnownPort& k : kKnownPorts) p.ports.push_back(k.port);
      p.probeTimeout = std::chrono::milliseconds(1500);
      p.deadline = std::chrono::minutes(10);
      break;
  }
  return p;
}

bool ScanProfile::parseDepth(const QString& word, ScanDepth* depth) {
  static const std::pair<const char*, ScanDepth> kWords[] = {
      {"quick", ScanDepth::quick}, {"normal", ScanDepth::normal}, {"deep", ScanDepth::deep}};
  for (const auto& [text, value] : kWords) {
    if (word == QLatin1String(text)) {
      *depth = value;
      return true;
    }
  }
  return false;
}

QString ScanProfile::serviceName(std::uint16_t port) {
  const auto* end = std::end(kKnownPorts);
  const auto* it = std::lower_bound(std::begin(kKnownPorts), end, port,
                                    [](const KnownPort& k, std::uint16_t p) { return k.port < p; });
  if (it == end || it->port != port) return {};
  return QString::fromLatin1(it->service);
}

}  // namespace brelmx
