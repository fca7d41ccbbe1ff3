/*
 * Feeds the debug-log sheet from the connection log service and a copy of the VLESS log fetched
 * through the host. open fills that copy, the getters work out their texts from it and the service
 * at each read, and the actions emit changed so that the view reads them again. The layout picks
 * the report form, the number style and whether the sheet closes after an action. Each coroutine
 * takes a lifetime watch before it waits and checks it before it uses a member again.
 */
#include "features/settings/screens/debug_log_sheet_controller.h"

#include "app_localizations.h"
#include "core/platform/desktop_share.h"
#include "core/platform/vless_channel.h"
#include "core/services/debug_log_service.h"
#include "core/utils/clock.h"
#include "core/utils/json_reader.h"
#include "core/utils/log_masking.h"
#include "features/settings/screens/debug_log_report.h"
#include "rtl_helper.h"

namespace brelmx {

DebugLogSheetController::DebugLogSheetController(DebugLogService& log, Host host, Clock& clock, QObject* parent,
                                                 Layout layout)
    : QObject(parent), m_log(log), m_host(std::move(host)), m_clock(clock), m_layout(layout) {}

// Ends what the watches follow, so a coroutine resumed after this finds alive() false and returns
// without touching a member.
DebugLogSheetController::~DebugLogSheetController() { m_lifetime.end(); }

DebugLogSheetController::Host DebugLogSheetController::channelHost() {
  return Host{[]() -> QCoro::Task<QString> {
                const QString logs = co_await VlessChannel::getDebugLogs();
                co_return logs;
              },
              []() -> QCoro::Task<void> { co_await VlessChannel::clearDebugLogs(); },
              copyTextToClipboard};
}

void DebugLogSheetController::setLanguage(const QString& language) {
  if (m_language.set(language)) emit changed();
}

// The property and copyLogs both take their text from here, so the masking below covers what is
// shown and what is copied.
QString DebugLogSheetController::reportText() const {
  const QString report = m_layout == Layout::Support ? DebugLogReport::buildDetailed(m_log, m_vlessLogs)
                                                     : DebugLogReport::build(m_log, m_vlessLogs);
  // What the sheet shows is what the user copies and pastes elsewhere: no server, address, token
  // or user id of theirs in the clear.
  return maskLogForSharing(report, identifyingValues());
}

QStringList DebugLogSheetController::identifyingValues() const {
  QStringList values;
  for (const DebugLogEntry& entry : m_log.logs()) {
    for (const std::optional<QString>& value : {entry.serverName, entry.exitServer, entry.ispName}) {
      // Absent values are skipped and repeated ones kept once: ten entries for one server add its
      // name a single time.
      if (value && !values.contains(*value)) values << *value;
    }
  }
  return values;
}

// The support sheet always shows its report, the summary at the least.
bool DebugLogSheetController::showPlaceholder() const {
  return m_layout == Layout::Settings && DebugLogReport::isEmpty(m_log, m_vlessLogs);
}

QString DebugLogSheetController::number(qint64 value) const {
  if (m_layout == Layout::Support) return QString::number(value);
  return ui::RtlHelper::formatNumber(m_language.code(), value);
}

QString DebugLogSheetController::totalText() const { return number(static_cast<qint64>(m_log.logCount())); }
QString DebugLogSheetController::successText() const { return number(m_log.connectionSuccessCount()); }
QString DebugLogSheetController::failedText() const { return number(m_log.connectionFailureCount()); }
QString DebugLogSheetController::rateText() const {
  return m_layout == Layout::Support ? DebugLogReport::roundedCardRate(m_log, m_language.code())
                                     : DebugLogReport::cardRate(m_log, m_language.code());
}

QString DebugLogSheetController::lastSentText() const {
  const std::optional<QDateTime> at = m_log.lastUploadTime();
  // An empty text stands for no known upload.
  if (!at) return {};
  const auto& texts = m_language.texts();
  return texts.lastSent(DebugLogReport::uploadAge(texts, m_clock.now(), *at));
}

// Also the guard in send, so the button and the action follow one rule.
bool DebugLogSheetController::canSend() const { return !m_uploading && m_log.logCount() > 0; }

bool DebugLogSheetController::canClear() const { return m_log.logCount() > 0; }

QString DebugLogSheetController::sendLabel() const {
  const auto& texts = m_language.texts();
  // Checked before the count, so the label keeps saying that it sends even if the log becomes
  // empty meanwhile.
  if (m_uploading) return texts.sending();
  if (m_log.logCount() == 0) return texts.noLogsToSend();
  return texts.sendLogsToSupport(static_cast<int>(m_log.logCount()));
}

QCoro::Task<void> DebugLogSheetController::open() {
  const Lifetime::Watch watch = m_lifetime.watch();
  co_await m_log.loadLastUploadTime();
  if (!watch.alive()) co_return;
  // Shows the upload time at once, without waiting for the VLESS log.
  emit changed();
  if (!m_host.vlessLogs) co_return;
  // Held in a local until the watch is checked, since m_vlessLogs is gone if the sheet was
  // destroyed during the wait.
  const QString logs = co_await m_host.vlessLogs();
  if (!watch.alive()) co_return;
  m_vlessLogs = logs;
  emit changed();
}

QCoro::Task<void> DebugLogSheetController::send() {
  if (!canSend()) co_return;
  const Lifetime::Watch watch = m_lifetime.watch();
  // Set before the wait, so a second send meanwhile is stopped by canSend.
  m_uploading = true;
  emit changed();
  const UploadResult result = co_await m_log.uploadLogs();
  if (!watch.alive()) co_return;
  // The settings sheet closes as the upload ends; the support sheet stays and can send again.
  if (m_layout == Layout::Settings) {
    // m_uploading stays true here, so canSend refuses another send while the sheet closes.
    emit closeSheet();
  } else {
    m_uploading = false;
    emit changed();
  }
  if (result.success) {
    // The count is brought into the range of int, which the text takes.
    emit snackbar(m_language.texts().logsSentSuccessfully(JsonReader::saturatedInt(result.processedCount)),
                  QStringLiteral("success"), 3000);
  } else if (m_layout == Layout::Support) {
    emit snackbar(m_language.texts().failedToSendLogs(result.message), QStringLiteral("error"), 3000);
  } else {
    emit snackbar(result.message, QStringLiteral("error"), 3000);
  }
}

void DebugLogSheetController::copyLogs() {
  if (m_host.clipboard) m_host.clipboard(reportText());
  emit snackbar(m_language.texts().logsCopiedToClipboard(), QStringLiteral("success"), 3000);
}

QCoro::Task<void> DebugLogSheetController::clear() {
  const Lifetime::Watch watch = m_lifetime.watch();
  // The host's log goes first, as it is the step that waits; the service's log and the local copy
  // are then emptied together, and one changed covers both.
  if (m_host.clearVlessLogs) {
    co_await m_host.clearVlessLogs();
    if (!watch.alive()) co_return;
  }
  m_log.clearLogs();
  m_vlessLogs.clear();
  emit changed();
  // The message comes after the close signal, the same order as in send.
  if (m_layout == Layout::Settings) emit closeSheet();
  emit snackbar(m_language.texts().debugLogsClearedMsg(), QStringLiteral("success"), 3000);
}

}  // namespace brelmx
