#pragma once

#include <QString>
#include <vector>

#include "features/scanner/records/discovered_device.h"
#include "features/scanner/records/security_score.h"

namespace brelmx {

// The scanner's ratings of a device list: the network's score and grade, its findings, a
// device's risk rank and the address order of the device list.
class SecurityRating {
 public:
  // Titles of the two findings; empty ones fall back to the English words.
  struct Titles {
    QString telnet;
    QString ftp;
  };

  // 100 less 5 per vulnerability and 2 per device with more than three ports, in 0..100.
  static int score(const std::vector<DiscoveredDevice>& devices);
  static QString grade(int score);
  static SecurityScore fullScore(const std::vector<DiscoveredDevice>& devices, const Titles& titles);
  // CRITICAL 4, HIGH 3, MEDIUM 2, LOW 1 (any case), anything else 0.
  static int riskRank(const DiscoveredDevice& device);
  // A strict weak order over every text: dotted quads of four decimal parts by their
  // numbers first, then everything else (IPv6, partial or broken addresses) by its text.
  static bool ipLess(const QString& a, const QString& b);
};

}  // namespace brelmx
