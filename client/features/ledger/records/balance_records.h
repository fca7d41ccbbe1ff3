#pragma once

#include <QDateTime>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

namespace brelmx::ledger {

// The "vpn_time" object of a detailed balance.
struct VPNTimeInfo {
  double credits = 0.0;
  qint64 minutes = 0;
  qint64 seconds = 0;
  double hours = 0.0;
  QString formatted = QStringLiteral("0 min");
  // "ok", "low", "critical", "depleted" when built here; the server's word is kept as sent.
  QString warningLevel = QStringLiteral("ok");

  static VPNTimeInfo fromJson(const nlohmann::ordered_json& json);
  // What the client derives for a number of service credits.
  static VPNTimeInfo forCredits(double credits);
  nlohmann::ordered_json toJson() const;
  bool operator==(const VPNTimeInfo&) const = default;
};

// The answer of both balance calls: a total split into withdrawable tokens and service-only
// credits, each a decimal text.
struct WalletBalance {
  QString id = QStringLiteral("0");
  QString balance = QStringLiteral("0.00000000");
  QString withdrawableBalance = QStringLiteral("0.00000000");
  QString serviceOnlyBalance = QStringLiteral("0.00000000");
  std::optional<VPNTimeInfo> vpnTime;
  std::optional<QDateTime> lastActivityDate;
  QDateTime createdAt;
  QDateTime updatedAt;

  // `now` stands in for a missing creation or update time.
  static WalletBalance fromJson(const nlohmann::ordered_json& json, const QDateTime& now);
  nlohmann::ordered_json toJson() const;

  double serviceOnlyDouble() const;
  double withdrawableDouble() const;
  qint64 vpnMinutes() const;
  qint64 vpnSeconds() const;
  QString vpnTimeFormatted() const;
  // The same account with `credits` service credits, built without the server.
  WalletBalance copyWithServiceBalance(double credits, const QDateTime& now) const;

  bool operator==(const WalletBalance&) const = default;
};

// The seconds balance: read from its own call, or derived from a balance.
struct VPNSecondsBalance {
  qint64 balanceSeconds = 0;
  qint64 totalEarned = 0;
  qint64 totalConsumed = 0;
  std::optional<QDateTime> lastActivityDate;

  static VPNSecondsBalance fromJson(const nlohmann::ordered_json& json);
  bool operator==(const VPNSecondsBalance&) const = default;
};

}  // namespace brelmx::ledger
