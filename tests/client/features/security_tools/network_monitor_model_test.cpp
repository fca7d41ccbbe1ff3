/*
 * Checks the simulated traffic behind the network monitor: what a clock tick changes, what a pause
 * stops, and how filters, selection and kills act on the connections. Advancing the manual clock
 * runs the ticks, so no test waits for real time. Filters only narrow filteredConnections(); the
 * full list keeps changing beneath them, and the selection refers to that full list. The last test
 * covers the byte and speed texts, which need no model.
 */
#include "features/security_tools/network/network_monitor_model.h"

#include <gtest/gtest.h>

#include "features/security_tools/random_source.h"
#include "manual_clock.h"
#include "presentation/localization/app_message_lookup.h"
#include "qstring_printer.h"

namespace brelmx::security_tools {
namespace BRELM_TEST_FILE {

using namespace std::chrono_literals;

// Keeps list order, so the comparisons below check the sorting as well as the filtering.
QStringList ids(const QList<NetworkConnection>& rows) {
  QStringList out;
  for (const NetworkConnection& c : rows) out.append(c.id);
  return out;
}

// Throws when the id is absent, so a removed row fails the test at once instead of giving a zero
// counter that might pass.
const NetworkConnection& row(const NetworkMonitorModel& m, const QString& id) {
  for (const NetworkConnection& c : m.connections())
    if (c.id == id) return c;
  throw std::runtime_error("no such row");
}

class NetworkMonitorModelTest : public ::testing::Test {
 protected:
  testing::ManualClock clock;
  // A fixed seed repeats the same random traffic; the assertions still use ranges, so they do not
  // depend on the exact numbers drawn.
  NetworkMonitorModel model{clock, std::make_unique<RandomSource>(42)};
};

TEST_F(NetworkMonitorModelTest, TickFillsHistoriesAndCountsOnlyEstablished) {
  // The history starts as 60 zeros and keeps that length, with each tick's speed placed at the
  // end.
  EXPECT_EQ(model.downloadHistory(), QList<double>(60, 0.0));
  const qint64 dropbox = row(model, "8").bytesReceived;
  const qint64 system = row(model, "6").bytesSent;
  const qint64 unknown = row(model, "4").bytesReceived;
  clock.advance(1s);
  ASSERT_EQ(model.downloadHistory().size(), 60);
  ASSERT_EQ(model.uploadHistory().size(), 60);
  EXPECT_EQ(model.downloadHistory().last(), model.downloadSpeed());
  EXPECT_EQ(model.uploadHistory().last(), model.uploadSpeed());
  EXPECT_GE(model.downloadSpeed(), 500);
  EXPECT_LT(model.downloadSpeed(), 2500);
  EXPECT_GE(model.uploadSpeed(), 100);
  EXPECT_LT(model.uploadSpeed(), 600);
  // Speeds are in KB/s and a tick covers one second, so a tick at 1536 KB/s would add 1536 / 1024
  // = 1.5 MB.
  EXPECT_DOUBLE_EQ(model.totalDownloadedMb(), model.downloadSpeed() / 1024);
  // Rows 8 and 6 are not established, so even 30 more ticks leave their byte counters alone, while
  // the established row 4 grows.
  clock.advance(30s);
  EXPECT_EQ(row(model, "8").bytesReceived, dropbox);
  EXPECT_EQ(row(model, "6").bytesSent, system);
  EXPECT_GT(row(model, "4").bytesReceived, unknown);
}

TEST_F(NetworkMonitorModelTest, PauseFreezesEverything) {
  // Two ticks run first so that the frozen history and total hold real values and not the initial
  // zeros.
  clock.advance(2s);
  model.toggleMonitoring();
  const QList<double> history = model.downloadHistory();
  const double total = model.totalUploadedMb();
  const qint64 chrome = row(model, "1").bytesReceived;
  clock.advance(5s);
  EXPECT_EQ(model.downloadHistory(), history);
  EXPECT_EQ(model.totalUploadedMb(), total);
  EXPECT_EQ(row(model, "1").bytesReceived, chrome);
  model.toggleMonitoring();
  clock.advance(1s);
  // Monitoring resumes from the kept total; a pause does not reset it.
  EXPECT_GT(model.totalUploadedMb(), total);
}

TEST_F(NetworkMonitorModelTest, FiltersAndSearch) {
  struct Case {
    QString chip, search;
    QStringList expected;
  };
  // The searches show that text is matched within an address as well as a process name, and that
  // case is ignored.
  const QList<Case> cases{
      {"udp", "", {"6"}},
      {"suspicious", "", {"4"}},
      {"established", "", {"1", "2", "3", "4", "5", "7"}},
      {"tcp", "185.220", {"4"}},
      {"tcp", "SPOTIFY", {"2"}},
  };
  for (const Case& c : cases) {
    // Tapping the active chip switches back to "all", so the second "tcp" case must not tap it
    // again.
    if (model.filter() != c.chip) model.tapFilterChip(c.chip);
    model.setSearchQuery(c.search);
    EXPECT_EQ(ids(model.filteredConnections()), c.expected) << c.chip.toStdString();
  }
  model.tapFilterChip(model.filter());
  EXPECT_EQ(model.filter(), QStringLiteral("all"));
  model.setSearchQuery(QString());
  // Opening a process narrows the connections to its own; "System" owns row 6 alone.
  model.openProcess(QStringLiteral("System"));
  EXPECT_EQ(ids(model.filteredConnections()), QStringList{"6"});
}

TEST_F(NetworkMonitorModelTest, KillRemovesByPidAndKeepsProcesses) {
  model.tapConnection("6");
  ASSERT_NE(model.selectedConnection(), nullptr);
  // The search hides row 6 before its process is killed, so the removal has to work on the full
  // list. It also clears the selection, which pointed at that row.
  model.setSearchQuery(QStringLiteral("chrome"));
  model.removeConnectionsOf(row(model, "6").pid);
  EXPECT_EQ(model.selectedConnection(), nullptr);
  EXPECT_EQ(model.connections().size(), 7);
  // These pids own the seven remaining connections. The process list is kept apart from them and
  // still has its seven entries.
  for (const int pid : {1234, 2345, 3456, 4567, 5678, 6789, 7890}) model.removeConnectionsOf(pid);
  EXPECT_TRUE(model.connections().isEmpty());
  EXPECT_EQ(model.establishedCount(), 0);
  EXPECT_EQ(model.suspiciousCount(), 0);
  EXPECT_EQ(model.processes().size(), 7);
}

TEST_F(NetworkMonitorModelTest, SelectedRowStaysLiveWhileHidden) {
  model.tapConnection("1");
  model.tapFilterChip(QStringLiteral("udp"));
  // Row 1 is TCP and hidden by the UDP chip, yet the selection must still follow its growing
  // counter.
  const qint64 before = model.selectedConnection()->bytesReceived;
  clock.advance(3s);
  ASSERT_NE(model.selectedConnection(), nullptr);
  EXPECT_GT(model.selectedConnection()->bytesReceived, before);
  // A second tap on the selected row clears the selection.
  model.tapConnection("1");
  EXPECT_EQ(model.selectedConnection(), nullptr);
}

TEST(NetworkMonitorFormats, BytesAndSpeeds) {
  const AppMessageLookup en(QStringLiteral("en"));
  const AppMessageLookup fa(QStringLiteral("fa"));
  const QString l = QStringLiteral("en");
  EXPECT_EQ(NetworkMonitorModel::formatBytes(0, en, l), QStringLiteral("0 B"));
  // Units change at 1024 and the fraction is cut, not rounded: 1023.9 stays "1023 B". MB has one
  // decimal, so 15234567 / 1048576 = 14.53 becomes "14.5", and GB has two.
  EXPECT_EQ(NetworkMonitorModel::formatBytes(1023.9, en, l), QStringLiteral("1023 B"));
  EXPECT_EQ(NetworkMonitorModel::formatBytes(1024, en, l), QStringLiteral("1 KB"));
  EXPECT_EQ(NetworkMonitorModel::formatBytes(1048576, en, l), QStringLiteral("1.0 MB"));
  EXPECT_EQ(NetworkMonitorModel::formatBytes(15234567, en, l), QStringLiteral("14.5 MB"));
  EXPECT_EQ(NetworkMonitorModel::formatBytes(1073741824.0 * 1.5, en, l), QStringLiteral("1.50 GB"));
  // The input is already in KB/s, so 2048 / 1024 gives "2.0 MB/s".
  EXPECT_EQ(NetworkMonitorModel::formatSpeed(0, en, l), QStringLiteral("0 KB/s"));
  EXPECT_EQ(NetworkMonitorModel::formatSpeed(1023.7, en, l), QStringLiteral("1023 KB/s"));
  EXPECT_EQ(NetworkMonitorModel::formatSpeed(2048, en, l), QStringLiteral("2.0 MB/s"));
  // Persian output must use Persian digits, not only a translated unit.
  EXPECT_TRUE(NetworkMonitorModel::formatSpeed(512, fa, QStringLiteral("fa")).startsWith(QStringLiteral("۵۱۲")));
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmx::security_tools
