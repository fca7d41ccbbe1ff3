/*
 * Checks the rule list behind the firewall screen: three tabs of sample rules, their filters, the
 * editor's drafts, duplication, selection and reset. Rules are addressed by id whichever tab is
 * open, while the tab, search and filters decide what currentRules() returns. Edits go through a
 * draft that is taken from the model, changed and saved back. System rules can be selected and
 * copied, but the bulk operations pass over them.
 */
#include "features/security_tools/firewall/firewall_rules_model.h"

#include <gtest/gtest.h>

#include "manual_clock.h"
#include "presentation/localization/app_message_lookup.h"
#include "qstring_printer.h"

namespace brelmx::security_tools {
namespace BRELM_TEST_FILE {

using Tab = FirewallRulesModel::Tab;

// Reduces rules to their names in list order, so that one comparison checks both which rules are
// shown and how they are sorted.
QStringList names(const QList<FirewallRule>& rules) {
  QStringList out;
  for (const FirewallRule& r : rules) out.append(r.name);
  return out;
}

// The model is built from the messages and the clock, so both must be declared before it. Members
// are constructed in order of declaration and destroyed in reverse.
class FirewallRulesModelTest : public ::testing::Test {
 protected:
  AppMessageLookup messages{QStringLiteral("en")};
  testing::ManualClock clock;
  FirewallRulesModel model{messages, clock};
};

TEST_F(FirewallRulesModelTest, SampleSetCounts) {
  // The two splits must agree with the total: 9 allowed + 3 denied = 12, and 5 + 3 + 4 over the
  // tabs = 12.
  EXPECT_EQ(model.totalCount(), 12);
  EXPECT_EQ(model.allowedCount(), 9);
  EXPECT_EQ(model.deniedCount(), 3);
  EXPECT_EQ(model.tabCount(Tab::Inbound), 5);
  EXPECT_EQ(model.tabCount(Tab::Outbound), 3);
  EXPECT_EQ(model.tabCount(Tab::Applications), 4);
  EXPECT_EQ(model.rules(Tab::Inbound).first().name, QStringLiteral("SSH Server"));
  EXPECT_EQ(model.rules(Tab::Inbound).first().destination, QStringLiteral("This Mac"));
}

TEST_F(FirewallRulesModelTest, SearchAndFilters) {
  struct Case {
    int tab;
    QString search, action, protocol;
    QStringList expected;
  };
  // Three application rules appear under both UDP and TCP, so one rule can match more than one
  // protocol filter, while "Unknown App" matches TCP alone. An empty search or the value "all"
  // leaves that filter open.
  const QList<Case> cases{
      {Tab::Inbound, "22", "all", "all", {"SSH Server"}},
      {Tab::Outbound, "HTTPS", "all", "all", {"HTTPS Traffic"}},
      {Tab::Applications, "", "all", "UDP", {"Google Chrome", "Spotify", "Terminal"}},
      {Tab::Inbound, "", "all", "UDP", {"AirDrop"}},
      {Tab::Outbound, "", "deny", "all", {"Block IRC"}},
      {Tab::Applications, "", "all", "TCP", {"Google Chrome", "Spotify", "Terminal", "Unknown App"}},
  };
  for (const Case& c : cases) {
    // Each case sets the tab and all three filters, so nothing carries over from the case before
    // it.
    model.selectTab(c.tab);
    model.setSearchQuery(c.search);
    model.setFilterAction(c.action);
    model.setFilterProtocol(c.protocol);
    EXPECT_EQ(names(model.currentRules()), c.expected) << c.tab << " " << c.search.toStdString();
  }
}

TEST_F(FirewallRulesModelTest, EditorSaves) {
  // Without an id the draft describes a new rule, and its name starts out empty.
  FirewallRuleDraft draft = model.draftFor(std::nullopt);
  EXPECT_FALSE(model.saveRule(draft, std::nullopt)) << "an empty name is refused";
  EXPECT_EQ(model.totalCount(), 12);

  // Added from the applications tab, the rule goes inbound and gets the port "Any".
  model.selectTab(Tab::Applications);
  draft.name = QStringLiteral("Game server");
  ASSERT_TRUE(model.saveRule(draft, std::nullopt));
  EXPECT_EQ(model.tabCount(Tab::Applications), 4);
  EXPECT_EQ(model.rules(Tab::Inbound).last().name, QStringLiteral("Game server"));
  EXPECT_EQ(model.rules(Tab::Inbound).last().port, QStringLiteral("Any"));

  // Editing "Unknown App" keeps it in place but drops its path and its suspicious mark.
  model.setRuleEnabled(QStringLiteral("app_4"), false);
  // The draft carries the rule's name and action, but not the disabled state set just above.
  FirewallRuleDraft edit = model.draftFor(QStringLiteral("app_4"));
  EXPECT_EQ(edit.name, QStringLiteral("Unknown App"));
  EXPECT_EQ(edit.action, QStringLiteral("deny"));
  ASSERT_TRUE(model.saveRule(edit, QStringLiteral("app_4")));
  const FirewallRule edited = model.rules(Tab::Applications).last();
  EXPECT_EQ(edited.id, QStringLiteral("app_4"));
  EXPECT_FALSE(edited.appPath.has_value());
  EXPECT_FALSE(edited.isSuspicious);
  // The rule was disabled before the edit, so this shows that saving turns it on again.
  EXPECT_TRUE(edited.enabled);
  EXPECT_EQ(edited.source, QStringLiteral("Any"));
  EXPECT_EQ(edited.destination, QStringLiteral("This Mac"));
}

TEST_F(FirewallRulesModelTest, DuplicatesGetUniqueIdsWithinOneMillisecond) {
  // The manual clock is never advanced here, so every rule made in this test gets the same
  // timestamp. The time alone cannot keep the ids apart.
  const auto first = model.duplicateRule(QStringLiteral("in_4"));
  ASSERT_TRUE(first);
  EXPECT_EQ(*first, QStringLiteral("Block Telnet (Copy)"));
  model.duplicateRule(QStringLiteral("in_4"));
  model.duplicateRule(QStringLiteral("in_1"));
  FirewallRuleDraft draft;
  draft.name = QStringLiteral("added");
  model.saveRule(draft, std::nullopt);
  // A set keeps equal ids once, so its size matches the tab's count only when every id is
  // different.
  QSet<QString> ids;
  for (const FirewallRule& r : model.rules(Tab::Inbound)) ids.insert(r.id);
  EXPECT_EQ(ids.size(), model.tabCount(Tab::Inbound));
  // The five sample rules fill indexes 0 to 4, so index 5 is the first place after them. The
  // copied rule there is no longer a system rule although "in_4" is, which means it can be edited
  // and deleted.
  const FirewallRule copy = model.rules(Tab::Inbound).at(5);
  EXPECT_FALSE(copy.isSystem);
  EXPECT_TRUE(copy.id.startsWith(QStringLiteral("rule_") + QString::number(clock.now().toMSecsSinceEpoch())));
}

TEST_F(FirewallRulesModelTest, BulkOperationsSkipSystemRules) {
  // One ordinary and one system rule are selected together: the first is disabled, the second
  // stays enabled, and the selection ends all the same.
  model.beginSelection(QStringLiteral("in_1"));
  model.toggleSelected(QStringLiteral("in_4"));
  model.bulkSetEnabled(false);
  EXPECT_FALSE(model.rule(QStringLiteral("in_1"))->enabled);
  EXPECT_TRUE(model.rule(QStringLiteral("in_4"))->enabled);
  EXPECT_FALSE(model.selectionMode());
  EXPECT_TRUE(model.selectedIds().isEmpty());

  // With only a system rule selected there is nothing to delete, yet selection mode must still be
  // left.
  model.beginSelection(QStringLiteral("in_4"));
  model.bulkDelete();
  EXPECT_EQ(model.totalCount(), 12);
  EXPECT_FALSE(model.selectionMode());
  EXPECT_TRUE(model.selectedIds().isEmpty());

  // A selection may span tabs: one inbound and one outbound rule go together, so 12 becomes 10.
  model.beginSelection(QStringLiteral("in_2"));
  model.setSelected(QStringLiteral("out_3"), true);
  model.bulkDelete();
  EXPECT_EQ(model.totalCount(), 10);
}

TEST_F(FirewallRulesModelTest, ResetRestoresRulesAndPoliciesButKeepsSelection) {
  model.deleteRule(QStringLiteral("in_2"));
  model.setDefaultInbound(QStringLiteral("allow"));
  // An empty policy is ignored, so the "allow" set just before it stays.
  model.setDefaultInbound(QString());
  EXPECT_EQ(model.defaultInbound(), QStringLiteral("allow"));
  model.toggleFirewall();
  model.beginSelection(QStringLiteral("in_1"));
  model.resetToDefaults();
  EXPECT_EQ(model.totalCount(), 12);
  EXPECT_EQ(model.defaultInbound(), QStringLiteral("deny"));
  EXPECT_TRUE(model.firewallEnabled());
  EXPECT_EQ(model.selectedIds(), QStringList{QStringLiteral("in_1")});
  // The reset left "in_1" selected; choosing a tab is what ends selection mode.
  model.selectTab(Tab::Inbound);
  EXPECT_FALSE(model.selectionMode());
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmx::security_tools
