/*
 * Checks the values the network controller hands to the screen: tabs, filter chips, connection and
 * process rows, and the sections of the details panel. Each list arrives as variants holding small
 * view structs, which the helpers look up by a key field rather than by position. The clock is
 * never advanced, so the counters keep their starting values and the texts can be compared
 * exactly.
 */
#include "features/security_tools/network/network_monitor_controller.h"

#include <gtest/gtest.h>

#include "features/security_tools/random_source.h"
#include "features/security_tools/tool_detail_line.h"
#include "manual_clock.h"
#include "qstring_printer.h"

namespace brelmx::security_tools {
namespace BRELM_TEST_FILE {

// The entry of the list whose `field` is `value`, or an empty one.
template <typename View>
View rowOf(const QVariantList& list, QString View::*field, const QString& value) {
  // The member pointer selects both the view type and the field to compare. The first match wins,
  // and an unknown key gives a default-constructed view, so a check that expects an empty field
  // would also pass for a missing row.
  for (const QVariant& entry : list)
    if (entry.value<View>().*field == value) return entry.value<View>();
  return {};
}

NetworkTab tabOf(const QVariantList& tabs, const QString& value) { return rowOf(tabs, &NetworkTab::value, value); }
NetworkFilterChip chipOf(const QVariantList& chips, const QString& value) {
  return rowOf(chips, &NetworkFilterChip::value, value);
}

class NetworkMonitorControllerTest : public ::testing::Test {
 protected:
  // The labels depend on the language, so it is set before any test body reads them.
  NetworkMonitorControllerTest() { controller.setLanguage(QStringLiteral("en")); }
  testing::ManualClock clock;
  // The fixed seed makes the random source repeat the same sequence on every run. The clock is
  // declared first because the controller is built from it.
  NetworkMonitorController controller{clock, std::make_unique<RandomSource>(7)};
};

// The tab badges and the suspicious chip count every connection, whatever the filter and search
// hide; a kill of the only suspicious row takes the chip's badge and red look away.
TEST_F(NetworkMonitorControllerTest, BadgesCountEveryConnection) {
  // No connection is both Spotify's and UDP, so the visible list is empty while the badges below
  // still show 8 connections and 7 processes.
  controller.setSearchQuery(QStringLiteral("spotify"));
  controller.tapFilterChip(QStringLiteral("udp"));
  EXPECT_TRUE(controller.connections().isEmpty());
  const QVariantList tabs = controller.tabs();
  ASSERT_EQ(tabs.size(), 2);
  EXPECT_EQ(tabOf(tabs, "connections").badge, QStringLiteral("8"));
  EXPECT_EQ(tabOf(tabs, "connections").label, QStringLiteral("Connections"));
  EXPECT_TRUE(tabOf(tabs, "connections").current);
  EXPECT_EQ(tabOf(tabs, "processes").badge, QStringLiteral("7"));

  // This is a copy taken now, so the chip has to be fetched again after the kill to see its new
  // state.
  NetworkFilterChip suspicious = chipOf(controller.filterChips(), "suspicious");
  EXPECT_EQ(suspicious.badge, QStringLiteral("1"));
  EXPECT_TRUE(suspicious.alert);
  EXPECT_FALSE(suspicious.chosen);
  EXPECT_TRUE(chipOf(controller.filterChips(), "udp").chosen);
  for (const char* other : {"all", "established", "tcp", "udp"}) {
    // The value is compared first because a missing chip would come back empty and pass the badge
    // and alert checks that follow.
    EXPECT_EQ(chipOf(controller.filterChips(), other).value, QLatin1String(other)) << other;
    EXPECT_EQ(chipOf(controller.filterChips(), other).badge, QString()) << other;
    EXPECT_FALSE(chipOf(controller.filterChips(), other).alert) << other;
  }

  // The answer names the process by its pid as text. Pid 4567 owns the suspicious connection, so
  // the badge disappears instead of showing 0 and the tab goes from 8 to 7.
  controller.confirmed(QStringLiteral("kill"), QStringLiteral("4567"), true);
  suspicious = chipOf(controller.filterChips(), "suspicious");
  EXPECT_EQ(suspicious.badge, QString());
  EXPECT_FALSE(suspicious.alert);
  EXPECT_EQ(tabOf(controller.tabs(), "connections").badge, QStringLiteral("7"));
}

// Each state's colour role, the suspicious row's warning tile and the pid line.
TEST_F(NetworkMonitorControllerTest, RowsCarryTheirLook) {
  // States fall into three tones. Anything outside the open and closing states, the empty string
  // included, must come out as "muted".
  const struct {
    const char* state;
    const char* tone;
  } states[] = {{"ESTABLISHED", "accent"}, {"LISTEN", "accent"},  {"CLOSE_WAIT", "pink"}, {"TIME_WAIT", "pink"},
                {"STATELESS", "muted"},    {"SYN_SENT", "muted"}, {"", "muted"}};
  for (const auto& c : states)
    EXPECT_EQ(NetworkMonitorController::stateTone(QLatin1String(c.state)), QLatin1String(c.tone)) << c.state;

  const QVariantList rows = controller.connections();
  const auto dropbox = rowOf(rows, &NetworkConnectionView::id, "8");
  EXPECT_EQ(dropbox.stateTone, QStringLiteral("pink"));
  EXPECT_EQ(dropbox.tileIcon, QStringLiteral("assets/icons/globe.svg"));
  EXPECT_EQ(dropbox.pidLine, QStringLiteral("PID: 7890"));
  // Row 6 is the UDP one, whose state is STATELESS, so it takes the muted tone.
  EXPECT_EQ(rowOf(rows, &NetworkConnectionView::id, "6").stateTone, QStringLiteral("muted"));
  const auto unknown = rowOf(rows, &NetworkConnectionView::id, "4");
  EXPECT_EQ(unknown.tileIcon, QStringLiteral("assets/icons/warning_triangle.svg"));
  // Suspicion changes the tile icon only; the tone still follows the state and stays "accent".
  EXPECT_EQ(unknown.stateTone, QStringLiteral("accent"));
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
  // The size matches the table below, so no process row goes unchecked.
  ASSERT_EQ(processes.size(), 7);
  for (const auto& e : expected) {
    const auto row = rowOf(processes, &NetworkProcessView::name, QString::fromLatin1(e.name));
    EXPECT_EQ(row.icon, QStringLiteral("assets/icons/%1.svg").arg(QLatin1String(e.asset)))
        << e.name;
  }
  EXPECT_EQ(rowOf(processes, &NetworkProcessView::name, "Slack").pidLine, QStringLiteral("PID: 3456"));
  EXPECT_EQ(rowOf(processes, &NetworkProcessView::name, "Slack").connectionsCaption, QStringLiteral("connections"));
  // The fallback is the same picture that "System" has by name, so an unknown process never lacks
  // an icon.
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
    const auto section = s.value<NetworkDetailSection>();
    QStringList items;
    // Each section is flattened to "title: label=value, ...", so that a single list comparison
    // covers the texts, their order and the number of sections.
    for (const QVariant& i : section.items) items << i.value<ToolDetailLine>().label + "=" + i.value<ToolDetailLine>().value;
    shown << section.title + ": " + items.join(", ");
  }
  // The domain is read back from the selection, so this line checks that the panel repeats the
  // selected host, not which host it is. The other values are fixed by the sample row.
  EXPECT_EQ(shown, (QStringList{"Process: Name=System, PID=0", "Connection Info: Protocol=UDP, State=STATELESS",
                                "Local Endpoint: Address=192.168.1.100, Port=53",
                                "Remote Endpoint: Domain=" + controller.selected().remoteHost +
                                    ", Address=1.1.1.1, Port=53, Country=US",
                                "Transfer: Downloaded=12 KB, Uploaded=6 KB"}));
  controller.closeDetails();
  EXPECT_TRUE(controller.detailSections().isEmpty());
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmx::security_tools
