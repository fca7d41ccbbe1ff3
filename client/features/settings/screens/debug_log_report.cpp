/*
 * Formats the connection log as plain text and as short figures. Both reports start with
 * appendSummary, add up to kMaxEventLines entries and end with appendVless; they differ in which
 * end of the log they take and how much they tell of an entry. The functions hold no state, so a
 * text reflects the log and the VLESS text as they are at the call.
 */
#include "features/settings/screens/debug_log_report.h"

#include <algorithm>
#include <cmath>

#include "app_localizations.h"
#include "core/services/debug_log_service.h"
#include "rtl_helper.h"

namespace brelmx {

namespace {

// "=== CONNECTION LOG SUMMARY ===" and the counts, then an empty line.
void appendSummary(QString& text, const DebugLogService& log) {
  const auto line = [&text](const QString& content) { text += content + QLatin1Char('\n'); };
  line(QStringLiteral("=== CONNECTION LOG SUMMARY ==="));
  line(QStringLiteral("Total logs: %1").arg(log.logCount()));
  line(QStringLiteral("Connection attempts: %1").arg(log.connectionAttemptCount()));
  line(QStringLiteral("Successes: %1").arg(log.connectionSuccessCount()));
  line(QStringLiteral("Failures: %1").arg(log.connectionFailureCount()));
  // Without attempts there is no rate to give, so the line is left out. A rate of 0.756 prints as
  // "75.6%"; the last percent sign stays as it is because no digit follows it.
  if (log.connectionAttemptCount() > 0) {
    line(QStringLiteral("Success rate: %1%").arg(log.successRate() * 100, 0, 'f', 1));
  }
  line(QString());
}

void appendVless(QString& text, const QString& header, const QString& vlessLogs) {
  // Without VLESS text the header is dropped too, so no empty section appears.
  if (vlessLogs.isEmpty()) return;
  text += header + QLatin1Char('\n') + vlessLogs + QLatin1Char('\n');
}

// Local time with milliseconds, and microseconds when there are any, without a zone.
QString isoLocalTime(const QDateTime& at) {
  return at.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

}  // namespace

QString DebugLogReport::build(const DebugLogService& log, const QString& vlessLogs) {
  QString text;
  appendSummary(text, log);
  const auto line = [&text](const QString& content) { text += content + QLatin1Char('\n'); };
  if (log.logCount() > 0) {
    line(QStringLiteral("=== CONNECTION EVENTS ==="));
    const auto entries = log.logs();
    // Keeps the loop inside the list when it holds fewer than 50 entries: 12 entries give 12
    // lines.
    const size_t shown = std::min(entries.size(), static_cast<size_t>(kMaxEventLines));
    for (size_t i = 0; i < shown; ++i) {
      // Both values go into one arg call, so a "%1" inside a description is not taken for a
      // placeholder.
      line(QStringLiteral("[%1] %2").arg(entries[i].timestamp.toLocalTime().toString(QStringLiteral("HH:mm:ss")),
                                         entries[i].description()));
    }
    line(QString());
  }
  appendVless(text, QStringLiteral("=== VLESS TUNNEL LOGS ==="), vlessLogs);
  return text;
}

QString DebugLogReport::buildDetailed(const DebugLogService& log, const QString& vlessLogs) {
  QString text;
  appendSummary(text, log);
  const auto line = [&text](const QString& content) { text += content + QLatin1Char('\n'); };
  if (log.logCount() > 0) {
    line(QStringLiteral("=== CONNECTION LOGS ==="));
    const auto entries = log.logs();  // newest first
    const size_t shown = std::min(entries.size(), static_cast<size_t>(kMaxEventLines));
    for (size_t i = 0; i < shown; ++i) {
      // Counts back from the end, where the oldest entry is. With 120 entries, i = 0 reads index
      // 119 and i = 49 reads index 70.
      const DebugLogEntry& entry = entries[entries.size() - 1 - i];
      line(QStringLiteral("[%1] %2: %3").arg(isoLocalTime(entry.timestamp), entry.reportType, entry.description()));
      // Written even without a protocol, then with nothing after the label; server and error lines
      // appear only when set.
      line(QStringLiteral("  Protocol: ") + entry.protocol.value_or(QString()));
      if (entry.serverName) line(QStringLiteral("  Server: ") + *entry.serverName);
      if (entry.errorMessage) line(QStringLiteral("  Error: ") + *entry.errorMessage);
      line(QString());
    }
  }
  appendVless(text, QStringLiteral("=== VLESS NATIVE LOGS ==="), vlessLogs);
  return text;
}

bool DebugLogReport::isEmpty(const DebugLogService& log, const QString& vlessLogs) {
  return log.logCount() == 0 && vlessLogs.isEmpty();
}

QString DebugLogReport::cardRate(const DebugLogService& log, const QString& languageCode) {
  if (log.connectionAttemptCount() < 1) return QStringLiteral("--");
  // Cuts the fraction off: a rate of 0.667 gives 66 here and 67 in roundedCardRate.
  const auto percent = static_cast<qint64>(std::trunc(log.successRate() * 100));
  return ui::RtlHelper::formatNumber(languageCode, percent) + QLatin1Char('%');
}

QString DebugLogReport::roundedCardRate(const DebugLogService& log, const QString& languageCode) {
  if (log.connectionAttemptCount() < 1) return QStringLiteral("--");
  const auto percent = static_cast<qint64>(std::lround(log.successRate() * 100));
  return ui::RtlHelper::formatNumber(languageCode, percent) + QLatin1Char('%');
}

QString DebugLogReport::uploadAge(const l10n::AppLocalizations& texts, const QDateTime& now,
                                  const QDateTime& uploadedAt) {
  // An upload time later than now gives a negative count, which falls under one minute and reads
  // as just now.
  const qint64 seconds = uploadedAt.secsTo(now);
  const qint64 minutes = seconds / 60;
  if (minutes < 1) return texts.justNow();
  if (minutes < 60) return texts.minutesAgo(static_cast<int>(minutes));
  // Whole units only, each division dropping the rest: 5400 seconds are 90 minutes and read as 1
  // hour, and 47 hours read as 1 day.
  const qint64 hours = minutes / 60;
  if (hours < 24) return texts.hoursAgo(static_cast<int>(hours));
  return texts.daysAgo(static_cast<int>(hours / 24));
}

}  // namespace brelmx
