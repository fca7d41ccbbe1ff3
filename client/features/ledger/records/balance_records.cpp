/*
 * Reads the balance answers from JSON, writes them back, and derives a changed balance without the
 * server. The amounts stay decimal texts and become doubles only for arithmetic. A balance's VPN
 * time comes from its vpnTime part when there is one and is otherwise worked out from the
 * service-only credits.
 */
#include "features/ledger/records/balance_records.h"

#include "core/utils/json_reader.h"
#include "features/ledger/records/ledger_reading.h"

namespace brelmx::ledger {

VPNTimeInfo VPNTimeInfo::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  VPNTimeInfo info;
  info.credits = r.number({"credits"}).value_or(0.0);
  info.minutes = r.integer({"minutes"}).value_or(0);
  info.seconds = r.integer({"seconds"}).value_or(0);
  info.hours = r.number({"hours"}).value_or(0.0);
  info.formatted = r.text({"formatted"}).value_or(info.formatted);
  info.warningLevel = r.text({"warning_level"}).value_or(info.warningLevel);
  return info;
}

// One credit is one minute: 90.5 credits give 91 minutes, 5430 seconds and "1 hr 31 min". Minutes
// and seconds are each rounded from the credits, so seconds need not equal minutes times 60.
VPNTimeInfo VPNTimeInfo::forCredits(double credits) {
  VPNTimeInfo info;
  info.credits = credits;
  info.minutes = roundedAway(credits);
  info.seconds = roundedAway(credits * 60);
  info.hours = credits / 60;
  info.formatted = formatVPNTime(info.minutes);
  // The unrounded credits decide the level: 0.3 shows "0 min" yet is "critical", not "depleted".
  // The bounds belong to the lower level, so 5 is "low", and anything above keeps the default
  // "ok".
  if (credits <= 0) {
    info.warningLevel = QStringLiteral("depleted");
  } else if (credits <= 1) {
    info.warningLevel = QStringLiteral("critical");
  } else if (credits <= 5) {
    info.warningLevel = QStringLiteral("low");
  }
  return info;
}

nlohmann::ordered_json VPNTimeInfo::toJson() const {
  return {{"credits", credits},     {"minutes", minutes},
          {"seconds", seconds},     {"hours", hours},
          {"formatted", formatted.toStdString()}, {"warning_level", warningLevel.toStdString()}};
}

// Missing amounts keep the zero texts of the defaults. A missing last activity stays empty, while
// the creation and update times fall back to `now`.
WalletBalance WalletBalance::fromJson(const nlohmann::ordered_json& json, const QDateTime& now) {
  const JsonReader r(json);
  WalletBalance b;
  b.id = r.anyAsText({"id"}).value_or(b.id);
  b.balance = r.anyAsText({"balance"}).value_or(b.balance);
  b.withdrawableBalance = r.anyAsText({"withdrawable_balance"}).value_or(b.withdrawableBalance);
  b.serviceOnlyBalance = r.anyAsText({"service_only_balance"}).value_or(b.serviceOnlyBalance);
  if (const auto* time = r.object({"vpn_time"})) b.vpnTime = VPNTimeInfo::fromJson(*time);
  b.lastActivityDate = ledgerDateOrNone(r, "last_activity_date");
  b.createdAt = ledgerDate(r, "created_at", now);
  b.updatedAt = ledgerDate(r, "updated_at", now);
  return b;
}

// Uses the keys that fromJson reads; an absent VPN time is written as null rather than left out.
nlohmann::ordered_json WalletBalance::toJson() const {
  return {{"id", id.toStdString()},
          {"balance", balance.toStdString()},
          {"withdrawable_balance", withdrawableBalance.toStdString()},
          {"service_only_balance", serviceOnlyBalance.toStdString()},
          {"vpn_time", vpnTime ? vpnTime->toJson() : nlohmann::ordered_json(nullptr)},
          {"last_activity_date", toJsonOrNull(lastActivityDate)},
          {"created_at", isoDateText(createdAt).toStdString()},
          {"updated_at", isoDateText(updatedAt).toStdString()}};
}

double WalletBalance::serviceOnlyDouble() const { return decimalValue(serviceOnlyBalance); }

double WalletBalance::withdrawableDouble() const { return decimalValue(withdrawableBalance); }

// Without vpnTime, "2.50000000" gives 3 minutes here and 150 seconds in vpnSeconds.
qint64 WalletBalance::vpnMinutes() const {
  return vpnTime ? vpnTime->minutes : roundedAway(serviceOnlyDouble());
}

qint64 WalletBalance::vpnSeconds() const {
  return vpnTime ? vpnTime->seconds : roundedAway(serviceOnlyDouble() * 60);
}

QString WalletBalance::vpnTimeFormatted() const {
  return vpnTime ? vpnTime->formatted : formatVPNTime(vpnMinutes());
}

WalletBalance WalletBalance::copyWithServiceBalance(double credits, const QDateTime& now) const {
  WalletBalance copy = *this;
  // The total is rebuilt so that it stays the sum of both parts: "10.00000000" withdrawable and
  // 2.5 credits give "12.50000000".
  copy.balance = decimalText(withdrawableDouble() + credits);
  copy.serviceOnlyBalance = decimalText(credits);
  // Must be replaced along with the text, because the VPN time getters prefer vpnTime and would go
  // on showing the old credits.
  copy.vpnTime = VPNTimeInfo::forCredits(credits);
  copy.lastActivityDate = now;
  copy.updatedAt = now;
  return copy;
}

VPNSecondsBalance VPNSecondsBalance::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  VPNSecondsBalance s;
  s.balanceSeconds = r.integer({"balance_seconds"}).value_or(0);
  s.totalEarned = r.integer({"total_earned"}).value_or(0);
  s.totalConsumed = r.integer({"total_consumed"}).value_or(0);
  s.lastActivityDate = ledgerDateOrNone(r, "last_activity_date");
  return s;
}

}  // namespace brelmx::ledger
