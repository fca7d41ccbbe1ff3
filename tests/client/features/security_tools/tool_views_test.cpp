/*
 * Brings five security tool controllers into a state where their lists have rows, then reads each
 * list twice and expects equal values. The ones that take a clock share one, so a single advance
 * finishes the dark-web check, the footprint analysis and the persistence scan. A table of named
 * readers keeps the comparison in one loop.
 */
#include <gtest/gtest.h>

#include <functional>

#include "features/security_tools/dark_web/dark_web_monitor_controller.h"
#include "features/security_tools/dark_web/dark_web_monitor_model.h"
#include "features/security_tools/firewall/firewall_rules_controller.h"
#include "features/security_tools/footprint/digital_footprint_controller.h"
#include "features/security_tools/network/network_monitor_controller.h"
#include "features/security_tools/persistence/persistence_scanner_controller.h"
#include "features/security_tools/persistence/persistence_scanner_model.h"
#include "features/security_tools/random_source.h"
#include "manual_clock.h"

namespace brelmx::security_tools {
namespace BRELM_TEST_FILE {

using namespace std::chrono_literals;

// Every list of rows a tool's screen binds, asked for twice with nothing changed between, compares
// equal: a Repeater or ListView handed an equal list keeps its delegates, any other list makes
// them anew (and drops what the user was pointing at).
TEST(SecurityToolViews, UnchangedRowsCompareEqual) {
  // Declared first, so it outlives the controllers built on it.
  testing::ManualClock clock;
  DarkWebMonitorController darkWeb{clock};
  QString breached;
  for (int n = 0; breached.isEmpty(); ++n) {
    const QString address = QStringLiteral("user%1@example.com").arg(n);
    // An address without breaches would leave the breach list empty and fail the check for rows
    // below.
    if (!DarkWebMonitorModel::outcomeFor(address).isEmpty()) breached = address;
  }
  darkWeb.check(breached);
  FirewallRulesController firewall;
  DigitalFootprintController footprint{clock, std::make_unique<RandomSource>(11)};
  footprint.startAnalysis();
  NetworkMonitorController network{clock, std::make_unique<RandomSource>(7)};
  // A connection is tapped so that the detail sections and the selection have something to show.
  network.tapConnection(QStringLiteral("6"));
  PersistenceScannerController persistence{clock, std::make_unique<RandomSource>(7)};
  persistence.startScan();
  // 6 * 800 + 4400 = 9200 ms, enough for the scan and the analysis, which start at the same
  // moment.
  clock.advance(std::chrono::milliseconds(6 * PersistenceScannerModel::kStepMs) + 4400ms);

  // The readers capture the controllers by reference and build the list at each call; the name
  // tells which list failed.
  const struct {
    const char* rows;
    std::function<QVariantList()> read;
  } lists[] = {
      {"breaches", [&] { return darkWeb.breaches(); }},
      {"firewall rules", [&] { return firewall.rules(); }},
      {"footprint breakdown", [&] { return footprint.breakdown(); }},
      {"footprint categories", [&] { return footprint.categories(); }},
      {"data brokers", [&] { return footprint.dataBrokers(); }},
      {"social accounts", [&] { return footprint.socialAccounts(); }},
      {"connections", [&] { return network.connections(); }},
      {"processes", [&] { return network.processes(); }},
      {"network tabs", [&] { return network.tabs(); }},
      {"filter chips", [&] { return network.filterChips(); }},
      {"detail sections", [&] { return network.detailSections(); }},
      {"scan categories", [&] { return persistence.categories(); }},
      {"info categories", [&] { return persistence.infoCategories(); }},
      {"findings", [&] { return persistence.items(); }},
  };
  for (const auto& list : lists) {
    const QVariantList first = list.read();
    // Two empty lists are equal too, which would prove nothing.
    EXPECT_FALSE(first.isEmpty()) << list.rows;
    // The comparison goes row by row through QVariant, which uses the equality operator of the
    // row's own type. A field that differs between two reads makes the lists unequal.
    EXPECT_EQ(first, list.read()) << list.rows;
  }
  // The selection is a single value, not a list, so it is wrapped to be compared the same way.
  EXPECT_EQ(QVariant::fromValue(network.selected()), QVariant::fromValue(network.selected()));
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmx::security_tools
