#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QVariantList>

#include "features/security_tools/network/network_monitor_model.h"
#include "features/security_tools/network/network_views.h"
#include "features/security_tools/tool_messages.h"

namespace brelmx::security_tools {

// The network monitor screen's decisions over its model: the formatted rates and totals, the
// rows of both tabs, the details panel and the texts of the kill and block confirmations.
class NetworkMonitorController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY changed)
  Q_PROPERTY(bool monitoring READ monitoring NOTIFY changed)
  Q_PROPERTY(QString downloadSpeed READ downloadSpeed NOTIFY changed)
  Q_PROPERTY(QString uploadSpeed READ uploadSpeed NOTIFY changed)
  Q_PROPERTY(QString totalDownloaded READ totalDownloaded NOTIFY changed)
  Q_PROPERTY(QString totalUploaded READ totalUploaded NOTIFY changed)
  Q_PROPERTY(QList<qreal> downloadHistory READ downloadHistory NOTIFY changed)
  Q_PROPERTY(QList<qreal> uploadHistory READ uploadHistory NOTIFY changed)
  Q_PROPERTY(QVariantList connections READ connections NOTIFY changed)
  Q_PROPERTY(QVariantList processes READ processes NOTIFY changed)
  Q_PROPERTY(int connectionCount READ connectionCount NOTIFY changed)
  Q_PROPERTY(int establishedCount READ establishedCount NOTIFY changed)
  Q_PROPERTY(int suspiciousCount READ suspiciousCount NOTIFY changed)
  Q_PROPERTY(int processCount READ processCount NOTIFY changed)
  Q_PROPERTY(QVariantList tabs READ tabs NOTIFY changed)
  // The five filter chips; the suspicious chip alerts while any connection is suspicious.
  Q_PROPERTY(QVariantList filterChips READ filterChips NOTIFY changed)
  // The details panel's sections for the selected connection; empty without a selection.
  Q_PROPERTY(QVariantList detailSections READ detailSections NOTIFY changed)
  Q_PROPERTY(QString filter READ filter NOTIFY changed)
  Q_PROPERTY(QString tab READ tab NOTIFY changed)
  Q_PROPERTY(brelmx::security_tools::NetworkConnectionView selected READ selected NOTIFY changed)
  Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY changed)

 public:
  NetworkMonitorController(Clock& clock, std::unique_ptr<RandomSource> random, QObject* parent = nullptr);
  explicit NetworkMonitorController(QObject* parent = nullptr);

  NetworkMonitorModel& model() { return m_model; }
  const QString& language() const { return m_messages.language(); }
  void setLanguage(const QString& language);
  bool monitoring() const { return m_model.monitoring(); }
  QString downloadSpeed() const;
  QString uploadSpeed() const;
  QString totalDownloaded() const;
  QString totalUploaded() const;
  QList<qreal> downloadHistory() const { return m_model.downloadHistory(); }
  QList<qreal> uploadHistory() const { return m_model.uploadHistory(); }
  QVariantList connections() const;
  QVariantList processes() const;
  int connectionCount() const { return static_cast<int>(m_model.connections().size()); }
  int establishedCount() const { return m_model.establishedCount(); }
  int suspiciousCount() const { return m_model.suspiciousCount(); }
  int processCount() const { return static_cast<int>(m_model.processes().size()); }
  QVariantList tabs() const;
  QVariantList filterChips() const;
  QVariantList detailSections() const;

  // The colour role of a socket state: "accent" for the open ones, "pink" for those closing,
  // "muted" for any other (a stateless UDP socket).
  static QString stateTone(const QString& state);
  // The kit's icon of a process icon name; the computer for one it does not know.
  static QString processIconAsset(const QString& icon);
  const QString& filter() const { return m_model.filter(); }
  const QString& tab() const { return m_model.tab(); }
  // The details panel's connection, empty when none is shown.
  NetworkConnectionView selected() const;
  bool hasSelection() const { return m_model.selectedConnection() != nullptr; }

  Q_INVOKABLE void toggleMonitoring() { m_model.toggleMonitoring(); }
  Q_INVOKABLE void tapFilterChip(const QString& value) { m_model.tapFilterChip(value); }
  Q_INVOKABLE void setSearchQuery(const QString& query) { m_model.setSearchQuery(query); }
  Q_INVOKABLE void selectTab(const QString& tab) { m_model.selectTab(tab); }
  Q_INVOKABLE void tapConnection(const QString& id) { m_model.tapConnection(id); }
  Q_INVOKABLE void closeDetails() { m_model.closeDetails(); }
  Q_INVOKABLE void openProcess(const QString& name) { m_model.openProcess(name); }
  Q_INVOKABLE void requestKill();
  Q_INVOKABLE void requestBlock();
  // The answer of a confirmation; `subject` is what it was asked about (a pid or a host).
  Q_INVOKABLE void confirmed(const QString& action, const QString& subject, bool yes);

 signals:
  void changed();
  void confirmRequested(const QString& action, const QString& subject, const QString& title, const QString& message,
                        const QString& confirmLabel);
  void messageShown(const QString& text, const QString& type);

 private:
  QString text(const char* key, const QStringList& args = {}) const;
  NetworkConnectionView viewOf(const NetworkConnection& c) const;

  ToolMessages m_messages;
  NetworkMonitorModel m_model;
};

}  // namespace brelmx::security_tools
