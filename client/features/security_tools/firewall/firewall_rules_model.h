#pragma once

#include <QList>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <optional>

#include "features/security_tools/firewall/firewall_rule.h"

namespace brelmx {
class Clock;
class MessageLookup;
}  // namespace brelmx

namespace brelmx::security_tools {

// The firewall tool's rules, policies, filters and selection, all in memory: it starts from
// the sample set and nothing it holds reaches the system.
class FirewallRulesModel : public QObject {
  Q_OBJECT

 public:
  enum Tab { Inbound = 0, Outbound = 1, Applications = 2 };

  FirewallRulesModel(const MessageLookup& messages, Clock& clock, QObject* parent = nullptr);

  // Replaces the three lists by a fresh sample set in the current language.
  void loadSampleRules();

  int tab() const { return m_tab; }
  // Any tab tap, the current one included, ends selection mode.
  void selectTab(int tab);
  const QList<FirewallRule>& rules(int tab) const;
  // The current tab's rules that pass the search and both filters, in list order.
  QList<FirewallRule> currentRules() const;

  const QString& searchQuery() const { return m_searchQuery; }
  void setSearchQuery(const QString& query);
  const QString& filterAction() const { return m_filterAction; }
  void setFilterAction(const QString& action);
  const QString& filterProtocol() const { return m_filterProtocol; }
  void setFilterProtocol(const QString& protocol);

  void setRuleEnabled(const QString& id, bool enabled);

  bool firewallEnabled() const { return m_firewallEnabled; }
  void toggleFirewall();
  bool stealthMode() const { return m_stealthMode; }
  void setStealthMode(bool on);
  bool blockAllIncoming() const { return m_blockAllIncoming; }
  void setBlockAllIncoming(bool on);
  const QString& defaultInbound() const { return m_defaultInbound; }
  void setDefaultInbound(const QString& policy);
  const QString& defaultOutbound() const { return m_defaultOutbound; }
  void setDefaultOutbound(const QString& policy);

  // The editor's opening values: the rule's, or the defaults with the direction of the tab.
  FirewallRuleDraft draftFor(const std::optional<QString>& editedId) const;
  // False, changing nothing, when the name is empty.
  bool saveRule(const FirewallRuleDraft& draft, const std::optional<QString>& editedId);
  // The copy's name, or nothing when no rule has `id` or the tab has no list.
  std::optional<QString> duplicateRule(const QString& id);
  void deleteRule(const QString& id);
  std::optional<FirewallRule> rule(const QString& id) const;

  bool selectionMode() const { return m_selectionMode; }
  const QStringList& selectedIds() const { return m_selected; }
  void beginSelection(const QString& id);
  void toggleSelected(const QString& id);
  void setSelected(const QString& id, bool selected);
  void endSelection();
  // Skip system rules; both end the selection.
  void bulkSetEnabled(bool enabled);
  void bulkDelete();

  // Fresh sample rules and default policies; tab, search, filters and selection stay.
  void resetToDefaults();

  int tabCount(int tab) const { return rules(tab).size(); }
  int totalCount() const;
  int allowedCount() const;
  int deniedCount() const { return totalCount() - allowedCount(); }

 signals:
  void changed();

 private:
  QList<FirewallRule>* listOf(int tab);
  QString newRuleId();
  template <typename F>
  void forEachRule(F&& f);

  const MessageLookup& m_messages;
  Clock& m_clock;
  int m_tab = Inbound;
  bool m_firewallEnabled = true;
  bool m_stealthMode = false;
  bool m_blockAllIncoming = false;
  QString m_defaultInbound = QStringLiteral("deny");
  QString m_defaultOutbound = QStringLiteral("allow");
  QList<FirewallRule> m_inbound;
  QList<FirewallRule> m_outbound;
  QList<FirewallRule> m_apps;
  QString m_searchQuery;
  QString m_filterAction = QStringLiteral("all");
  QString m_filterProtocol = QStringLiteral("all");
  QStringList m_selected;
  bool m_selectionMode = false;
  QSet<QString> m_issuedIds;
};

}  // namespace brelmx::security_tools
