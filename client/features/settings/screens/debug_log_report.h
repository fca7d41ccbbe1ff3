#pragma once

#include <QDateTime>
#include <QString>

namespace brelmx {

class DebugLogService;

namespace l10n {
class AppLocalizations;
}

// The debug-log sheet's texts that do not depend on the view: the plain-text report handed
// to support, the rate on the card and the age of the last upload.
class DebugLogReport {
 public:
  DebugLogReport() = delete;

  static constexpr int kMaxEventLines = 50;

  // The summary, the 50 newest events (local time) and the VLESS section when there is one.
  static QString build(const DebugLogService& log, const QString& vlessLogs);
  // The support area's fuller form: the same summary, then the 50 oldest entries held, oldest
  // first, each with its ISO local time, type, protocol, server and error, then the VLESS log.
  static QString buildDetailed(const DebugLogService& log, const QString& vlessLogs);
  // Only the summary of an empty log with no VLESS section: nothing worth showing.
  static bool isEmpty(const DebugLogService& log, const QString& vlessLogs);
  // Successes per attempt, truncated to a whole percentage; "--" without attempts.
  static QString cardRate(const DebugLogService& log, const QString& languageCode);
  // The same, rounded to the nearest whole percentage (the support area's card).
  static QString roundedCardRate(const DebugLogService& log, const QString& languageCode);
  static QString uploadAge(const l10n::AppLocalizations& texts, const QDateTime& now, const QDateTime& uploadedAt);
};

}  // namespace brelmx
