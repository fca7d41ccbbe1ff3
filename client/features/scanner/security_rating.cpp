/*
 * Rates a device list with static functions that keep no state. fullScore() ties them together: it
 * takes the number from score(), its letter from grade(), and one recommendation for each of two
 * ports found open. riskRank() and ipLess() stand apart and give sort keys for single devices and
 * addresses. The score rests on the devices' counts, while the findings look through their port
 * lists.
 */
#include "features/scanner/security_rating.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <optional>
#include <tuple>

namespace brelmx {

namespace {

// Gives the four numbers of a dotted address, or nothing unless there are exactly four parts that
// each read as a decimal number. IPv6 text and "10.0.1" give nothing.
std::optional<std::array<quint32, 4>> numericAddress(const QString& text) {
  const QStringList parts = text.split(QLatin1Char('.'));
  if (parts.size() != 4) return std::nullopt;
  std::array<quint32, 4> out{};
  for (std::size_t i = 0; i < 4; ++i) {
    bool ok = false;
    const uint value = parts[static_cast<int>(i)].toUInt(&ok, 10);
    if (!ok || parts[static_cast<int>(i)].isEmpty()) return std::nullopt;
    out[i] = value;
  }
  return out;
}

bool hasPort(const DiscoveredDevice& d, qint64 port) {
  return std::any_of(d.openPorts.begin(), d.openPorts.end(), [&](const PortInfo& p) { return p.port == port; });
}

// Collects the names of the devices with this port open and yields nothing when there are none, so
// a returned finding names at least one device.
std::optional<SecurityRecommendation> finding(const std::vector<DiscoveredDevice>& devices, qint64 port,
                                              const char* severity, const QString& title, const char* fallback,
                                              const char* description) {
  SecurityRecommendation r;
  for (const DiscoveredDevice& d : devices) {
    if (hasPort(d, port)) r.affectedDevices << d.displayName();
  }
  if (r.affectedDevices.isEmpty()) return std::nullopt;
  r.severity = QString::fromLatin1(severity);
  r.title = title.isEmpty() ? QString::fromLatin1(fallback) : title;
  r.description = QString::fromLatin1(description);
  return r;
}

}  // namespace

// One device with 2 vulnerabilities and 5 open ports gives 100 - 10 - 2 = 88. The sum is clamped
// at the end, so 21 vulnerabilities give 0, not -5.
int SecurityRating::score(const std::vector<DiscoveredDevice>& devices) {
  qint64 total = 100;
  for (const DiscoveredDevice& d : devices) {
    total -= 5 * d.vulnerabilityCount;
    if (d.openPortCount > 3) total -= 2;
  }
  return static_cast<int>(std::clamp<qint64>(total, 0, 100));
}

QString SecurityRating::grade(int score) {
  if (score >= 90) return QStringLiteral("A");
  if (score >= 80) return QStringLiteral("B");
  if (score >= 70) return QStringLiteral("C");
  if (score >= 60) return QStringLiteral("D");
  return QStringLiteral("F");
}

// Telnet is looked for before FTP, so the HIGH finding comes ahead of the MEDIUM one.
SecurityScore SecurityRating::fullScore(const std::vector<DiscoveredDevice>& devices, const Titles& titles) {
  SecurityScore s;
  s.score = score(devices);
  s.grade = grade(static_cast<int>(s.score));
  s.vulnerableDevices = std::count_if(devices.begin(), devices.end(),
                                      [](const DiscoveredDevice& d) { return d.vulnerabilityCount > 0; });
  if (auto telnet = finding(devices, 23, "HIGH", titles.telnet, "Telnet Detected",
                            "Telnet (port 23) is insecure. Consider disabling it or using SSH instead.")) {
    s.recommendations.push_back(*telnet);
  }
  if (auto ftp = finding(devices, 21, "MEDIUM", titles.ftp, "FTP Detected",
                         "FTP (port 21) transmits data in plain text. Consider using SFTP instead.")) {
    s.recommendations.push_back(*ftp);
  }
  s.lastUpdated = QDateTime::currentDateTime();
  return s;
}

int SecurityRating::riskRank(const DiscoveredDevice& device) {
  if (!device.securityRiskLevel) return 0;
  const QString level = device.securityRiskLevel->toUpper();
  if (level == QLatin1String("CRITICAL")) return 4;
  if (level == QLatin1String("HIGH")) return 3;
  if (level == QLatin1String("MEDIUM")) return 2;
  if (level == QLatin1String("LOW")) return 1;
  return 0;
}

bool SecurityRating::ipLess(const QString& a, const QString& b) {
  const auto na = numericAddress(a);
  const auto nb = numericAddress(b);
  if (na && nb) return *na < *nb || (*na == *nb && a < b);
  if (na || nb) return na.has_value();
  return a < b;
}

}  // namespace brelmx
