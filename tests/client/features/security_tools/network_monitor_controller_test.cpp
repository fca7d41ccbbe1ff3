#include "features/security_tools/network/network_monitor_controller.h"

#include <gtest/gtest.h>

#include "features/security_tools/random_source.h"
#include "manual_clock.h"
#include "qstring_printer.h"

namespace brelmx::security_tools {
namespace BRELM_TEST_FILE {

QVariantMap byValue(const QVariantList& list, const QString& value) {
  for (const QVariant& entry : list)
    if (entry.toMap().value("value").toString() == value) return entry.toMap();
  return {};
}

QVariantMap rowOf(const QVariantList& list, const char* key, const QVariant& value) {
  for (const QVariant& entry : list)
    if (entry.toMap().value(key) == value) return entry.toMap();
  return {};
}

class NetworkMonitorControllerTest : public ::testing::Test {
 protected:
  NetworkMonitorControllerTest() { controller.setLanguage(QStringLiteral("en")); }
  testing::ManualClock clock;
  NetworkMonitorController controller{clock, std::make_unique<RandomSource>(7)};
};

// The tab badges and the suspicious chip count every connection, whatever the filter and search
// hide; a kill of the only suspicious row takes the chip's badge and red look away.
TEST_F(NetworkMonitorControllerTest, BadgesCountEveryConnection) {
  controller.setSearchQuery(QStringLiteral("spotify"));
  controller.tapFilterChip(QStringLiteral("udp"));
  EXPECT_TRUE(controller.connections().isEmpty());
  const QVariantList tabs = controller.tabs();
  ASSERT_EQ(tabs.size(), 2);
  EXPECT_EQ(byValue(tabs, "connections").value("badge").toString(), QStringLiteral("8"));
  EXPECT_EQ(byValue(tabs, "connections").value("label").toString(), QStringLiteral("Connections"));
  EXPECT_TRUE(byValue(tabs, "connections").value("current").toBool());
  EXPECT_EQ(byValue(tabs, "processes").value("badge").toString(), QStringLiteral("7"));

  QVariantMap suspicious = byValue(controller.filterChips(), "suspicious");
  EXPECT_EQ(suspicious.value("badge").toString(), QStringLiteral("1"));
  EXPECT_TRUE(suspicious.value("alert").toBool());
  EXPECT_FALSE(suspicious.value("chosen").toBool());
  EXPECT_TRUE(byValue(controller.filterChips(), "udp").value("chosen").toBool());
  for (const char* other : {"all", "established", "tcp", "udp"}) {
    EXPECT_EQ(byValue(controller.filterChips(), other).value("badge").toString(), QString()) << other;
    EXPECT_FALSE(byValue(controller.filterChips(), other).value("alert").toBool()) << other;
  }

  controller.confirmed(QStringLiteral("kill"), QStringLiteral("4567"), true);
  suspicious = byValue(controller.filterChips(), "suspicious");
  EXPECT_EQ(suspicious.value("badge").toString(), QString());
  EXPECT_FALSE(suspicious.value("alert").toBool());
  EXPECT_EQ(byValue(controller.tabs(), "connections").value("badge").toString(), QStringLiteral("7"));
}

// Each state's colour role, the suspicious row's warning tile and the pid line.
TEST_F(NetworkMonitorControllerTest, RowsCarryTheirLook) {
  const struct {
    const char* state;
    const char* tone;
  } states[] = {{"ESTABLISHED", "accent"}, {"LISTEN", "accent"},  {"CLOSE_WAIT", "pink"}, {"TIME_WAIT", "pink"},
                {"STATELESS", "muted"},    {"SYN_SENT", "muted"}, {"", "muted"}};
  for (const auto& c : states)
    EXPECT_EQ(NetworkMonitorController::stateTone(QLatin1String(c.state)), QLatin1String(c.tone)) << c.state;

  const QVariantList rows = controller.connections();
  const QVariantMap dropbox = rowOf(rows, "id", "8");
  EXPECT_EQ(dropbox.value("stateTone").toString(), QStringLiteral("pink"));
  EXPECT_EQ(dropbox.value("tileIcon").toString(), QStringLiteral("assets/icons/globe.svg"));
  EXPECT_EQ(dropbox.value("pidLine").toString(), QStringLiteral("PID: 7890"));
  EXPECT_EQ(rowOf(rows, "id", "6").value("stateTone").toString(), QStringLiteral("muted"));
  const QVariantMap unknown = rowOf(rows, "id", "4");
  EXPECT_EQ(unknown.value("tileIcon").toString(), QStringLiteral("assets/icons/warning_triangle.svg"));
  EXPECT_EQ(unknown.value("stateTone").toString(), QStringLiteral("accent"));
}

// Every sample process has an icon of its own; a name the controller does not
// know falls back to the computer.
TEST_F(NetworkMonitorControllerTest, ProcessesShowTheirIcons) {
  const struct {
    const char* name;
    const char* asset;
  } expected[] = {{"Google Chrome", "globe"}, {"Spotify", "music_note"}, {"Slack", "chat_round"},
                  {"Discord", "headset"},     {"VS Code", "code"},       {"Dropbox", "cloud"},
                  {"System", "computer"}};
  const QVariantList processes = controller.processes();
  ASSERT_EQ(processes.size(), 7);
  for (const auto& e : expected) {
    const QVariantMap row = rowOf(processes, "name", QString::fromLatin1(e.name));
    EXPECT_EQ(row.value("icon").toString(), QStringLiteral("assets/icons/%1.svg").arg(QLatin1String(e.asset)))
        << e.name;
  }
  EXPECT_EQ(rowOf(processes, "name", "Slack").value("pidLine").toString(), QStringLiteral("PID: 3456"));
  EXPECT_EQ(rowOf(processes, "name", "Slack").value("connectionsCaption").toString(), QStringLiteral("connections"));
  EXPECT_EQ(NetworkMonitorController::processIconAsset(QStringLiteral("rocket")),
            QStringLiteral("assets/icons/computer.svg"));
}

// The details panel's five sections with the protocol and state, the endpoints and the live
// counters; none without a selection.
TEST_F(NetworkMonitorControllerTest, DetailSectionsOfTheSelection) {
  EXPECT_TRUE(controller.detailSections().isEmpty());
  controller.tapConnection(QStringLiteral("6"));
  const QVariantList sections = controller.detailSections();
  QStringList shown;
  for (const QVariant& s : sections) {
    QStringList items;
    for (const QVariant& i : s.toMap().value("items").toList())
      items << i.toMap().value("label").toString() + "=" + i.toMap().value("value").toString();
    shown << s.toMap().value("title").toString() + ": " + items.join(", ");
  }
  EXPECT_EQ(shown, (QStringList{"Process: Name=System, PID=0", "Connection Info: Protocol=UDP, State=STATELESS",
                                "Local Endpoint: Address=192.168.1.100, Port=53",
                                "Remote Endpoint: Domain=" + controller.selected().value("remoteHost").toString() +
                                    ", Address=1.1.1.1, Port=53, Country=US",
                                "Transfer: Downloaded=12 KB, Uploaded=6 KB"}));
  controller.closeDetails();
  EXPECT_TRUE(controller.detailSections().isEmpty());
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmx::security_tools
