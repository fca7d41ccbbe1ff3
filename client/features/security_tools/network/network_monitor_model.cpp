/*
 * Simulates network traffic for the monitor screen: nothing here opens a socket or reads the
 * system. The constructor fills the histories and sample rows, then starts a one-second timer
 * whose ticks draw new speeds, add them to the totals and grow the byte counts of established
 * connections. The tab, search, filter and selection live beside that data, and the queries
 * compute their answers from it on demand. Methods that alter state end by emitting changed(), so
 * a listener reads the finished state.
 */
#include "features/security_tools/network/network_monitor_model.h"

#include <algorithm>
#include <chrono>

#include "core/utils/clock.h"
#include "features/security_tools/random_source.h"
#include "features/security_tools/tool_text.h"

namespace brelmx::security_tools {

namespace {

// Shared by the tick, the filter and the count, so the three agree on what counts as established;
// the sample rows must spell the state the same way.
const QString kEstablished = QStringLiteral("ESTABLISHED");

// No separator is added between number and unit, so any space has to come from the unit's message.
QString withUnit(const QString& digits, const char* unitKey, const MessageLookup& messages, const QString& locale) {
  return messages.formatNumberForLocale(locale, digits) + toolText(messages, QString::fromLatin1(unitKey));
}

}  // namespace

NetworkMonitorModel::NetworkMonitorModel(Clock& clock, std::unique_ptr<RandomSource> random, QObject* parent)
    : QObject(parent), m_random(std::move(random)), m_timer(clock.createTimer(this)) {
  // Both lists start at full length with zeros, because tick() removes the first entry before
  // appending and so relies on them never being empty.
  for (int i = 0; i < kHistoryLength; ++i) {
    m_downloadHistory.append(0);
    m_uploadHistory.append(0);
  }
  loadSampleData();
  // The timer keeps firing while paused; a paused tick changes nothing.
  connect(m_timer.get(), &ClockTimer::timeout, this, [this] {
    if (m_monitoring) tick();
  });
  // Started last, once the data is loaded and the handler connected. The interval must stay one
  // second, since tick() adds a per-second rate to the totals as is.
  m_timer->start(std::chrono::seconds(1));
}

// Defined here because the header only forward-declares RandomSource and ClockTimer, and
// unique_ptr needs the complete types to delete them.
NetworkMonitorModel::~NetworkMonitorModel() = default;

void NetworkMonitorModel::loadSampleData() {
  const QString local = QStringLiteral("192.168.1.100");
  const auto row = [&](const char* id, const char* process, int pid, int localPort, const char* remote, int remotePort,
                       const char* host, const char* protocol, const char* state, qint64 received, qint64 sent,
                       const char* country, bool suspicious) {
    return NetworkConnection{QString::fromLatin1(id),       QString::fromLatin1(process), pid,
                             local,                         localPort,                    QString::fromLatin1(remote),
                             remotePort,                    QString::fromLatin1(host),    QString::fromLatin1(protocol),
                             QString::fromLatin1(state),    received,                     sent,
                             QString::fromLatin1(country),  suspicious};
  };
  // Ids must be unique, as selection looks a row up by id and takes the first match. States and
  // protocols are compared as exact, case-sensitive text by the filter.
  m_connections = {
      row("1", "Google Chrome", 1234, 52341, "142.250.185.78", 443, "www.google.com", "TCP", "ESTABLISHED", 15234567,
          2345678, "US", false),
      row("2", "Spotify", 2345, 52342, "35.186.224.25", 443, "audio-fa.scdn.co", "TCP", "ESTABLISHED", 52345678,
          1234567, "US", false),
      row("3", "Slack", 3456, 52343, "52.204.128.11", 443, "wss-primary.slack.com", "TCP", "ESTABLISHED", 3456789,
          567890, "US", false),
      row("4", "Unknown", 4567, 52344, "185.220.101.42", 9001, "tor-exit-relay.example", "TCP", "ESTABLISHED", 234567,
          567890, "RO", true),
      row("5", "Discord", 5678, 52345, "162.159.128.233", 443, "discord.gg", "TCP", "ESTABLISHED", 8765432, 1234567,
          "US", false),
      row("6", "System", 0, 53, "1.1.1.1", 53, "cloudflare-dns.com", "UDP", "STATELESS", 12345, 6789, "US", false),
      row("7", "VS Code", 6789, 52346, "140.82.121.4", 443, "github.com", "TCP", "ESTABLISHED", 4567890, 890123, "US",
          false),
      row("8", "Dropbox", 7890, 52347, "162.125.66.1", 443, "dropbox.com", "TCP", "CLOSE_WAIT", 23456789, 3456789,
          "US", false),
  };
  // Names repeat those of the connection rows because openProcess() searches by name. The
  // connection with pid 4567 has no process row.
  m_processes = {
      {QStringLiteral("Google Chrome"), 1234, 12, 45678901, 12345678, QStringLiteral("language")},
      {QStringLiteral("Spotify"), 2345, 3, 123456789, 2345678, QStringLiteral("music_note")},
      {QStringLiteral("Slack"), 3456, 5, 8765432, 1234567, QStringLiteral("chat")},
      {QStringLiteral("Discord"), 5678, 4, 34567890, 4567890, QStringLiteral("headset")},
      {QStringLiteral("VS Code"), 6789, 8, 12345678, 2345678, QStringLiteral("code")},
      {QStringLiteral("Dropbox"), 7890, 2, 56789012, 6789012, QStringLiteral("cloud")},
      {QStringLiteral("System"), 0, 15, 5678901, 678901, QStringLiteral("computer")},
  };
}

// Draws are taken in a fixed order: download, upload, then two for each established connection. A
// source that replays a sequence gives the same figures only while that order holds.
void NetworkMonitorModel::tick() {
  m_downloadSpeed = 500 + 2000 * m_random->nextUnit();
  m_uploadSpeed = 100 + 500 * m_random->nextUnit();
  // Kilobytes per second over one second, turned into megabytes: a draw of 0.5 gives 1500 KB/s and
  // adds about 1.46 MB.
  m_totalDownloaded += m_downloadSpeed / 1024;
  m_totalUploaded += m_uploadSpeed / 1024;
  m_downloadHistory.removeFirst();
  m_downloadHistory.append(m_downloadSpeed);
  m_uploadHistory.removeFirst();
  m_uploadHistory.append(m_uploadSpeed);
  for (NetworkConnection& c : m_connections) {
    // Connections in other states keep their starting figures and use up no draws; in the sample
    // these are rows 6 and 8.
    if (c.state != kEstablished) continue;
    c.bytesReceived += static_cast<qint64>(m_random->nextUnit() * 10000);
    c.bytesSent += static_cast<qint64>(m_random->nextUnit() * 2000);
  }
  emit changed();
}

void NetworkMonitorModel::toggleMonitoring() {
  m_monitoring = !m_monitoring;
  emit changed();
}

QList<NetworkConnection> NetworkMonitorModel::filteredConnections() const {
  // The query is lowered once, and names and hosts are lowered to match. Addresses are compared as
  // they stand, since the sample ones hold only digits and dots.
  const QString q = m_searchQuery.toLower();
  QList<NetworkConnection> out;
  for (const NetworkConnection& c : m_connections) {
    const bool found = q.isEmpty() || c.processName.toLower().contains(q) || c.remoteAddress.contains(q) ||
                       c.remoteHost.toLower().contains(q);
    // "all", or a value none of the branches know, leaves this true and hides nothing. With the
    // filter "tcp" and the query "git", only the github.com row passes both tests.
    bool kept = true;
    if (m_filter == QLatin1String("suspicious")) kept = c.isSuspicious;
    else if (m_filter == QLatin1String("established")) kept = c.state == kEstablished;
    else if (m_filter == QLatin1String("tcp")) kept = c.protocol == QLatin1String("TCP");
    else if (m_filter == QLatin1String("udp")) kept = c.protocol == QLatin1String("UDP");
    if (found && kept) out.append(c);
  }
  return out;
}

void NetworkMonitorModel::tapFilterChip(const QString& value) {
  m_filter = m_filter == value ? QStringLiteral("all") : value;
  emit changed();
}

void NetworkMonitorModel::setSearchQuery(const QString& query) {
  m_searchQuery = query;
  emit changed();
}

void NetworkMonitorModel::selectTab(const QString& tab) {
  m_tab = tab;
  // A selection belongs to the tab being left, so it is dropped even when the same tab is chosen
  // again.
  m_selectedId.reset();
  emit changed();
}

// The pointer leads into m_connections, so use it at once and don't keep it past a change to the
// list. It is null when nothing is selected or the id is no longer there.
const NetworkConnection* NetworkMonitorModel::selectedConnection() const {
  if (!m_selectedId) return nullptr;
  for (const NetworkConnection& c : m_connections)
    if (c.id == *m_selectedId) return &c;
  return nullptr;
}

void NetworkMonitorModel::tapConnection(const QString& id) {
  // An empty optional never equals an id, so the first tap always selects; a second tap on the
  // same row clears it.
  if (m_selectedId == id) {
    m_selectedId.reset();
  } else {
    m_selectedId = id;
  }
  emit changed();
}

void NetworkMonitorModel::closeDetails() {
  m_selectedId.reset();
  emit changed();
}

// Both fields are set before the one signal, so no listener sees the new tab with the old query.
// The chip filter stays in force and can narrow the result further.
void NetworkMonitorModel::openProcess(const QString& name) {
  m_tab = QStringLiteral("connections");
  m_searchQuery = name;
  emit changed();
}

void NetworkMonitorModel::removeConnectionsOf(int pid) {
  m_connections.removeIf([pid](const NetworkConnection& c) { return c.pid == pid; });
  // Cleared whichever row was selected, so the details cannot point at a removed connection.
  m_selectedId.reset();
  emit changed();
}

// Counts the whole list, whatever the search and filter hide; the untouched sample gives 6 of 8.
int NetworkMonitorModel::establishedCount() const {
  return static_cast<int>(std::count_if(m_connections.begin(), m_connections.end(),
                                        [](const NetworkConnection& c) { return c.state == kEstablished; }));
}

int NetworkMonitorModel::suspiciousCount() const {
  return static_cast<int>(std::count_if(m_connections.begin(), m_connections.end(),
                                        [](const NetworkConnection& c) { return c.isSuspicious; }));
}

// The largest unit that fits is chosen first, then the digits: two decimals for gigabytes, one for
// megabytes, and a cut-off whole number below that. So 15234567 shows 14.5 in megabytes, and 1536
// shows 1 in kilobytes.
QString NetworkMonitorModel::formatBytes(double bytes, const MessageLookup& messages, const QString& locale) {
  constexpr double kKb = 1024;
  constexpr double kMb = kKb * 1024;
  constexpr double kGb = kMb * 1024;
  if (bytes >= kGb) return withUnit(QString::number(bytes / kGb, 'f', 2), "gigabytesUnit", messages, locale);
  if (bytes >= kMb) return withUnit(QString::number(bytes / kMb, 'f', 1), "megabytesUnit", messages, locale);
  if (bytes >= kKb)
    return withUnit(QString::number(static_cast<qint64>(bytes / kKb)), "kilobytesUnit", messages, locale);
  return withUnit(QString::number(static_cast<qint64>(bytes)), "bytesUnit", messages, locale);
}

QString NetworkMonitorModel::formatSpeed(double kilobytesPerSecond, const MessageLookup& messages,
                                         const QString& locale) {
  if (kilobytesPerSecond >= 1024)
    return withUnit(QString::number(kilobytesPerSecond / 1024, 'f', 1), "megabytesPerSecond", messages, locale);
  return withUnit(QString::number(static_cast<qint64>(kilobytesPerSecond)), "kilobytesPerSecond", messages, locale);
}

}  // namespace brelmx::security_tools
