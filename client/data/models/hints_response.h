#pragma once

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <nlohmann/json.hpp>
#include <optional>

#include "data/models/mimicry_protocol.h"
#include "data/models/ranked_arm.h"
#include "data/models/vpn_protocol.h"

namespace brelmx {

// The backend's Smart Connect hints for a country and network, read leniently: absent members
// take their defaults, a member of the wrong type fails the whole reading.
struct HintsResponse {
  QString recommendedVpn;
  QString recommendedMimicry = QStringLiteral("teams");
  bool useBridge = false;
  std::optional<qint64> bridgeServerId;
  // Keys are canonical protocol wire texts.
  QMap<QString, double> protocolSuccessRates;
  double timeoutAdjustment = 1.0;
  std::optional<QString> message;
  QDateTime updatedAt;
  double confidence = 0.0;
  QString source = QStringLiteral("static");
  QList<RankedArm> protocolRanking;
  QStringList skipProtocols;

  // `parsedAt` stands in for a missing or unreadable "updated_at". Throws JsonTypeError.
  static HintsResponse fromJson(const nlohmann::ordered_json& json, const QDateTime& parsedAt);
  // The built-in hints of IR, CN and RU, and of every other country.
  static HintsResponse defaultsForRegion(const std::optional<QString>& country, const QDateTime& now);
  // Neither the ranking nor the skip list is written.
  nlohmann::ordered_json toJson() const;

  std::optional<VPNProtocol> recommendedVpnProtocol() const;
  // Nothing for "none" and for unknown words.
  std::optional<MimicryProtocol> recommendedMimicryProtocol() const;
  QString toString() const;
};

}  // namespace brelmx
