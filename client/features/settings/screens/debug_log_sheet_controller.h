#pragma once

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QStringList>
#include <functional>

#include "core/utils/lifetime.h"
#include "presentation/localization/screen_language.h"

namespace brelmx {

class Clock;
class DebugLogService;

// The debug-log sheet: the client's connection log as figures and a report, the VLESS
// tunnel's own log from the host, both masked for sharing (shown and copied), and the send,
// copy and clear actions. It shows the log as of its last change, not live. The settings area's
// sheet closes after a send or a clear; the support area's stays open, lists every entry in
// full and gives its counts in plain digits.
class DebugLogSheetController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by SettingsFeature")
  Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY changed)
  Q_PROPERTY(QString reportText READ reportText NOTIFY changed)
  Q_PROPERTY(bool showPlaceholder READ showPlaceholder NOTIFY changed)
  Q_PROPERTY(QString totalText READ totalText NOTIFY changed)
  Q_PROPERTY(QString successText READ successText NOTIFY changed)
  Q_PROPERTY(QString failedText READ failedText NOTIFY changed)
  Q_PROPERTY(QString rateText READ rateText NOTIFY changed)
  // Empty while no upload time is known.
  Q_PROPERTY(QString lastSentText READ lastSentText NOTIFY changed)
  Q_PROPERTY(bool uploading READ uploading NOTIFY changed)
  Q_PROPERTY(bool canSend READ canSend NOTIFY changed)
  Q_PROPERTY(bool canClear READ canClear NOTIFY changed)
  Q_PROPERTY(QString sendLabel READ sendLabel NOTIFY changed)

 public:
  // The host's VLESS log as text; VlessChannel in the program.
  using VlessLogs = std::function<QCoro::Task<QString>()>;
  using ClearVlessLogs = std::function<QCoro::Task<void>()>;
  // Where the copy action puts the report; the system clipboard in the program.
  using Clipboard = std::function<void(const QString&)>;

  struct Host {
    VlessLogs vlessLogs;
    ClearVlessLogs clearVlessLogs;
    Clipboard clipboard;
  };

  enum class Layout { Settings, Support };

  DebugLogSheetController(DebugLogService& log, Host host, Clock& clock, QObject* parent = nullptr,
                          Layout layout = Layout::Settings);
  ~DebugLogSheetController() override;

  // Over VlessChannel and the system clipboard.
  static Host channelHost();

  QString language() const { return m_language.name(); }
  void setLanguage(const QString& language);
  QString reportText() const;
  bool showPlaceholder() const;
  QString totalText() const;
  QString successText() const;
  QString failedText() const;
  QString rateText() const;
  QString lastSentText() const;
  bool uploading() const { return m_uploading; }
  bool canSend() const;
  bool canClear() const;
  QString sendLabel() const;

  // The last upload's time, then the VLESS log.
  QCoro::Task<void> open();
  QCoro::Task<void> send();
  QCoro::Task<void> clear();

  Q_INVOKABLE void start() { open(); }
  Q_INVOKABLE void sendLogs() { send(); }
  Q_INVOKABLE void copyLogs();
  Q_INVOKABLE void clearLogs() { clear(); }

 signals:
  void changed();
  // An action is done: the sheet closes (its message follows).
  void closeSheet();
  void snackbar(const QString& message, const QString& type, int durationMs);

 private:
  QString number(qint64 value) const;
  // The names in the log that no masking pattern recognises.
  QStringList identifyingValues() const;

  DebugLogService& m_log;
  Host m_host;
  Clock& m_clock;
  ScreenLanguage m_language;
  QString m_vlessLogs;
  bool m_uploading = false;
  Layout m_layout;
  Lifetime m_lifetime;
};

}  // namespace brelmx
