/*
 * Drives the firewall controller as a screen would and reads its answers from signal spies and
 * from the rule total. Destructive actions take two calls: a request emits a confirmation, and a
 * later confirmed() with the same action name carries it out or drops it. The steps share one
 * controller, so each total depends on the steps before it.
 */
#include "features/security_tools/firewall/firewall_rules_controller.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "qstring_printer.h"

namespace brelmx::security_tools {
namespace BRELM_TEST_FILE {

// What the screen is told: confirmations with their texts, the answers, and messages.
TEST(FirewallRulesController, ConfirmationsAndMessages) {
  FirewallRulesController controller;
  controller.setLanguage(QStringLiteral("en"));
  QSignalSpy confirms(&controller, &FirewallRulesController::confirmRequested);
  QSignalSpy messages(&controller, &FirewallRulesController::messageShown);
  QSignalSpy details(&controller, &FirewallRulesController::detailsRequested);

  // The refusal comes at the request, so no confirmation is emitted and the spy stays empty.
  controller.requestDelete(QStringLiteral("in_4"));
  EXPECT_EQ(confirms.size(), 0) << "a system rule is not offered for deletion";
  controller.requestDelete(QStringLiteral("in_1"));
  ASSERT_EQ(confirms.size(), 1);
  EXPECT_EQ(confirms.at(0).at(3).toString(), QStringLiteral("Are you sure you want to delete \"SSH Server\"?"));
  // The last argument is the user's answer: false leaves all 12 rules, true brings them to 11.
  controller.confirmed(QStringLiteral("delete"), QStringLiteral("in_1"), false);
  EXPECT_EQ(controller.total(), 12);
  controller.confirmed(QStringLiteral("delete"), QStringLiteral("in_1"), true);
  EXPECT_EQ(controller.total(), 11);

  controller.tapRule(QStringLiteral("in_2"));
  EXPECT_EQ(details.size(), 1);
  // The long press selects a system rule. The bulk question still counts it as 1 rule, but
  // confirming removes nothing and only ends the selection, so the total stays 11.
  controller.longPressRule(QStringLiteral("in_4"));
  controller.requestBulkDelete();
  EXPECT_EQ(confirms.last().at(3).toString(), QStringLiteral("Are you sure you want to delete 1 rule?"));
  controller.confirmed(QStringLiteral("bulkDelete"), QString(), true);
  EXPECT_EQ(controller.total(), 11);
  EXPECT_FALSE(controller.selectionMode());

  controller.duplicateRule(QStringLiteral("in_4"));
  // A size of one also shows that the deletions above sent no message.
  ASSERT_EQ(messages.size(), 1);
  EXPECT_EQ(messages.at(0).at(0).toString(), QStringLiteral("Duplicated rule: Block Telnet (Copy)"));
  controller.importRules();
  EXPECT_EQ(messages.at(1).at(1).toString(), QStringLiteral("info"));

  EXPECT_FALSE(controller.saveDraft({{"name", QString()}}, QString()));
  EXPECT_TRUE(controller.saveDraft({{"name", QStringLiteral("Web")}, {"outbound", true}}, QString()));
  EXPECT_EQ(controller.model().rules(FirewallRulesModel::Outbound).last().name, QStringLiteral("Web"));
  controller.requestReset();
  // The copy and "Web" had raised 11 to 13, so a return to 12 shows that the reset both drops
  // added rules and restores the deleted one.
  controller.confirmed(QStringLiteral("reset"), QString(), true);
  EXPECT_EQ(controller.total(), 12);
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmx::security_tools
