/*
 * Turns the network monitor model's raw records into display-ready values for QML and passes user
 * actions back. Getters build their texts and rows afresh on each read, so one changed signal is
 * enough to refresh figures, rows and translations alike. Killing and blocking take two calls: a
 * request emits the question together with an action word and a subject, and the answer comes back
 * through confirmed() with the same two strings. No pending request is kept in between.
 */
#include "features/security_tools/network/network_monitor_controller.h"

#include <QHash>

#include "core/utils/clock.h"
#include "features/security_tools/random_source.h"
#include "features/security_tools/tool_detail_line.h"
#include "features/security_tools/tool_text.h"

namespace brelmx::security_tools {

namespace {

QString iconAsset(const char* name) { return QStringLiteral("assets/icons/%1.svg").arg(QLatin1String(name)); }

}  // namespace

QString NetworkMonitorController::stateTone(const QString& state) {
  if (state == QLatin1String("ESTABLISHED") || state == QLatin1String("LISTEN")) return QStringLiteral("accent");
  if (state == QLatin1String("CLOSE_WAIT") || state == QLatin1String("TIME_WAIT")) return QStringLiteral("pink");
  return QStringLiteral("muted");
}

// The table maps icon names to asset base names, built once on the first call: "chat" becomes
// assets/icons/chat_round.svg, and an unlisted name gives assets/icons/computer.svg.
QString NetworkMonitorController::processIconAsset(const QString& icon) {
  static const QHash<QString, const char*> assets{
      {QStringLiteral("language"), "globe"},   {QStringLiteral("music_note"), "music_note"},
      {QStringLiteral("chat"), "chat_round"},  {QStringLiteral("headset"), "headset"},
      {QStringLiteral("code"), "code"},        {QStringLiteral("cloud"), "cloud"},
      {QStringLiteral("computer"), "computer"}};
  return iconAsset(assets.value(icon, "computer"));
}

NetworkMonitorController::NetworkMonitorController(Clock& clock, std::unique_ptr<RandomSource> random, QObject* parent)
    : QObject(parent), m_model(clock, std::move(random)) {
  // Every property here notifies through this signal, so any model change makes QML bindings read
  // their values again.
  connect(&m_model, &NetworkMonitorModel::changed, this, &NetworkMonitorController::changed);
}

NetworkMonitorController::NetworkMonitorController(QObject* parent)
    : NetworkMonitorController(Clock::current(), RandomSource::unseeded(), parent) {}

QString NetworkMonitorController::text(const char* key, const QStringList& args) const {
  return toolText(m_messages, QString::fromLatin1(key), args);
}

// Emitted even when the language is the same. The signal is what makes bindings fetch the
// translated labels and formatted figures again.
void NetworkMonitorController::setLanguage(const QString& language) {
  m_messages.setLanguage(language);
  emit changed();
}

QString NetworkMonitorController::downloadSpeed() const {
  return NetworkMonitorModel::formatSpeed(m_model.downloadSpeed(), m_messages, language());
}

QString NetworkMonitorController::uploadSpeed() const {
  return NetworkMonitorModel::formatSpeed(m_model.uploadSpeed(), m_messages, language());
}

QString NetworkMonitorController::totalDownloaded() const {
  return NetworkMonitorModel::formatBytes(m_model.totalDownloadedMb() * 1024 * 1024, m_messages, language());
}

QString NetworkMonitorController::totalUploaded() const {
  return NetworkMonitorModel::formatBytes(m_model.totalUploadedMb() * 1024 * 1024, m_messages, language());
}

// Builds the row shown in the list and also the one behind the selected property, so both format a
// connection identically.
NetworkConnectionView NetworkMonitorController::viewOf(const NetworkConnection& c) const {
  const NetworkConnection* shown = m_model.selectedConnection();
  NetworkConnectionView view;
  view.id = c.id;
  view.processName = c.processName;
  view.pid = c.pid;
  view.local = c.localAddress + QLatin1Char(':') + QString::number(c.localPort);
  view.remote = c.remoteAddress + QLatin1Char(':') + QString::number(c.remotePort);
  view.remoteHost = c.remoteHost;
  view.protocol = c.protocol;
  view.state = c.state;
  view.received = NetworkMonitorModel::formatBytes(static_cast<double>(c.bytesReceived), m_messages, language());
  view.sent = NetworkMonitorModel::formatBytes(static_cast<double>(c.bytesSent), m_messages, language());
  view.country = c.country;
  view.isSuspicious = c.isSuspicious;
  view.pidLine = text("pidLabel", {QString::number(c.pid)});
  view.stateTone = stateTone(c.state);
  view.tileIcon = iconAsset(c.isSuspicious ? "warning_triangle" : "globe");
  // Compared by id rather than by address, so the match also holds when c is a copy of the model's
  // record.
  view.selected = shown && shown->id == c.id;
  return view;
}

QVariantList NetworkMonitorController::connections() const {
  QVariantList out;
  for (const NetworkConnection& c : m_model.filteredConnections()) out.append(QVariant::fromValue(viewOf(c)));
  return out;
}

QVariantList NetworkMonitorController::processes() const {
  QVariantList out;
  for (const NetworkProcess& p : m_model.processes()) {
    // Filled by position, so the order here must follow the field order of NetworkProcessView;
    // swapping the two byte counts would still compile.
    out.append(QVariant::fromValue(NetworkProcessView{
        p.name, p.pid, p.connectionCount, text("pidLabel", {QString::number(p.pid)}),
        text("connectionsCount", {QString::number(p.connectionCount)}),
        NetworkMonitorModel::formatBytes(static_cast<double>(p.bytesReceived), m_messages, language()),
        NetworkMonitorModel::formatBytes(static_cast<double>(p.bytesSent), m_messages, language()),
        processIconAsset(p.icon)}));
  }
  return out;
}

// The counts cover the model's whole lists, so the connections figure can exceed the number of
// rows that a filter leaves visible.
QVariantList NetworkMonitorController::tabs() const {
  const auto tab = [this](const char* value, const char* label, int count) {
    return QVariant::fromValue(NetworkTab{QString::fromLatin1(value), text(label), QString::number(count),
                                          m_model.tab() == QLatin1String(value)});
  };
  return {tab("connections", "connectionsLabel", connectionCount()),
          tab("processes", "processesLabel", processCount())};
}

QVariantList NetworkMonitorController::filterChips() const {
  // Counted over every connection, whatever the filter and search hide.
  const int suspicious = suspiciousCount();
  // A badge of 0 yields an empty text and no alert. Passing 0 is therefore how the other four
  // chips go without one, and the suspicious chip looks the same when nothing is suspicious.
  const auto chip = [this](const char* value, const QString& label, int badge) {
    return QVariant::fromValue(NetworkFilterChip{QString::fromLatin1(value), label,
                                                 m_model.filter() == QLatin1String(value),
                                                 badge > 0 ? QString::number(badge) : QString(), badge > 0});
  };
  return {chip("all", text("allFilter"), 0), chip("suspicious", text("suspiciousFilter"), suspicious),
          chip("established", text("establishedFilter"), 0), chip("tcp", QStringLiteral("TCP"), 0),
          chip("udp", QStringLiteral("UDP"), 0)};
}

// Reads the selected record afresh each time, so the transferred amounts follow the model's
// counters whenever changed is emitted. Labels are translated, while PID is a fixed text.
QVariantList NetworkMonitorController::detailSections() const {
  const NetworkConnection* c = m_model.selectedConnection();
  if (!c) return {};
  const auto item = [](const QString& label, const QString& value) {
    return QVariant::fromValue(ToolDetailLine{label, value});
  };
  const auto section = [](const QString& title, const QVariantList& items) {
    return QVariant::fromValue(NetworkDetailSection{title, items});
  };
  const QString received =
      NetworkMonitorModel::formatBytes(static_cast<double>(c->bytesReceived), m_messages, language());
  const QString sent = NetworkMonitorModel::formatBytes(static_cast<double>(c->bytesSent), m_messages, language());
  return {section(text("processLabel"),
                  {item(text("nameLabel"), c->processName), item(QStringLiteral("PID"), QString::number(c->pid))}),
          section(text("connectionInfoLabel"),
                  {item(text("protocolLabel"), c->protocol), item(text("stateLabel"), c->state)}),
          section(text("localEndpoint"), {item(text("addressLabel"), c->localAddress),
                                          item(text("portLabel"), QString::number(c->localPort))}),
          section(text("remoteEndpoint"),
                  {item(text("domain"), c->remoteHost), item(text("addressLabel"), c->remoteAddress),
                   item(text("portLabel"), QString::number(c->remotePort)), item(text("countryLabel"), c->country)}),
          section(text("transferLabel"), {item(text("downloadedLabel"), received), item(text("uploadedLabel"), sent)})};
}

NetworkConnectionView NetworkMonitorController::selected() const {
  const NetworkConnection* c = m_model.selectedConnection();
  // Without a selection a default-constructed view is returned, so QML can still read its fields;
  // hasSelection tells the two cases apart.
  return c ? viewOf(*c) : NetworkConnectionView();
}

// The pid travels with the question as its subject, so the answer applies to the process that was
// asked about even if the selection changes while the dialog is open.
void NetworkMonitorController::requestKill() {
  const NetworkConnection* c = m_model.selectedConnection();
  if (!c) return;
  emit confirmRequested(QStringLiteral("kill"), QString::number(c->pid), text("killProcessQuestion"),
                        text("killProcessMessage", {c->processName, QString::number(c->pid)}), text("kill"));
}

// Here the subject is the remote host, which confirmed() puts into its message unchanged.
void NetworkMonitorController::requestBlock() {
  const NetworkConnection* c = m_model.selectedConnection();
  if (!c) return;
  emit confirmRequested(QStringLiteral("block"), c->remoteHost, text("blockConnectionQuestion"),
                        text("blockConnectionMessage", {c->remoteHost}), text("block"));
}

// Works from the two strings alone and does not look at the selection. A refusal or an unknown
// action word ends without any effect.
void NetworkMonitorController::confirmed(const QString& action, const QString& subject, bool yes) {
  if (!yes) return;
  if (action == QLatin1String("kill")) {
    const int pid = subject.toInt();
    // The name is copied before the rows are removed, because the message needs it afterwards. If
    // several rows share the pid, the last one supplies it.
    QString name;
    for (const NetworkConnection& c : m_model.connections())
      if (c.pid == pid) name = c.processName;
    // Reached when no connection with that pid is left, for instance after a second answer to the
    // same question; then nothing is removed and no message appears.
    if (name.isEmpty()) return;
    // Only the sample rows go; no process of this machine is signalled.
    m_model.removeConnectionsOf(pid);
    emit messageShown(text("sampleKillNotDone", {name}), QStringLiteral("info"));
  } else if (action == QLatin1String("block")) {
    // Nothing is stored or applied: the message is all a block does.
    emit messageShown(text("sampleBlockNotDone", {subject}), QStringLiteral("info"));
  }
}

}  // namespace brelmx::security_tools
