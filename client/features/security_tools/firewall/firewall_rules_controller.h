#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QVariantList>
#include <QVariantMap>

#include "features/security_tools/firewall/firewall_rules_model.h"
#include "features/security_tools/firewall/firewall_views.h"
#include "features/security_tools/tool_messages.h"

namespace brelmx::security_tools {

// The firewall rules screen's decisions over its model: what each part shows, the texts of
// its confirmations and messages, and what a tap does. The screen owns it.
class FirewallRulesController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY changed)
  Q_PROPERTY(int tab READ tab NOTIFY changed)
  Q_PROPERTY(QVariantList tabCounts READ tabCounts NOTIFY changed)
  Q_PROPERTY(QVariantList rules READ rules NOTIFY changed)
  Q_PROPERTY(int total READ total NOTIFY changed)
  Q_PROPERTY(int allowed READ allowed NOTIFY changed)
  Q_PROPERTY(int denied READ denied NOTIFY changed)
  Q_PROPERTY(QString searchQuery READ searchQuery WRITE setSearchQuery NOTIFY changed)
  Q_PROPERTY(QString filterAction READ filterAction WRITE setFilterAction NOTIFY changed)
  Q_PROPERTY(QString filterProtocol READ filterProtocol WRITE setFilterProtocol NOTIFY changed)
  Q_PROPERTY(bool firewallEnabled READ firewallEnabled NOTIFY changed)
  Q_PROPERTY(bool stealthMode READ stealthMode WRITE setStealthMode NOTIFY changed)
  Q_PROPERTY(bool blockAllIncoming READ blockAllIncoming WRITE setBlockAllIncoming NOTIFY changed)
  Q_PROPERTY(QString defaultInbound READ defaultInbound WRITE setDefaultInbound NOTIFY changed)
  Q_PROPERTY(QString defaultOutbound READ defaultOutbound WRITE setDefaultOutbound NOTIFY changed)
  Q_PROPERTY(bool selectionMode READ selectionMode NOTIFY changed)
  Q_PROPERTY(int selectedCount READ selectedCount NOTIFY changed)

 public:
  explicit FirewallRulesController(QObject* parent = nullptr);

  FirewallRulesModel& model() { return m_model; }

  const QString& language() const { return m_messages.language(); }
  void setLanguage(const QString& language);
  int tab() const { return m_model.tab(); }
  QVariantList tabCounts() const;
  // The current tab's filtered rows.
  QVariantList rules() const;
  int total() const { return m_model.totalCount(); }
  int allowed() const { return m_model.allowedCount(); }
  int denied() const { return m_model.deniedCount(); }
  const QString& searchQuery() const { return m_model.searchQuery(); }
  void setSearchQuery(const QString& query) { m_model.setSearchQuery(query); }
  const QString& filterAction() const { return m_model.filterAction(); }
  void setFilterAction(const QString& action) { m_model.setFilterAction(action); }
  const QString& filterProtocol() const { return m_model.filterProtocol(); }
  void setFilterProtocol(const QString& protocol) { m_model.setFilterProtocol(protocol); }
  bool firewallEnabled() const { return m_model.firewallEnabled(); }
  bool stealthMode() const { return m_model.stealthMode(); }
  void setStealthMode(bool on) { m_model.setStealthMode(on); }
  bool blockAllIncoming() const { return m_model.blockAllIncoming(); }
  void setBlockAllIncoming(bool on) { m_model.setBlockAllIncoming(on); }
  const QString& defaultInbound() const { return m_model.defaultInbound(); }
  void setDefaultInbound(const QString& policy) { m_model.setDefaultInbound(policy); }
  const QString& defaultOutbound() const { return m_model.defaultOutbound(); }
  void setDefaultOutbound(const QString& policy) { m_model.setDefaultOutbound(policy); }
  bool selectionMode() const { return m_model.selectionMode(); }
  int selectedCount() const { return static_cast<int>(m_model.selectedIds().size()); }

  Q_INVOKABLE void selectTab(int tab) { m_model.selectTab(tab); }
  Q_INVOKABLE void toggleFirewall() { m_model.toggleFirewall(); }
  Q_INVOKABLE void setRuleEnabled(const QString& id, bool enabled) { m_model.setRuleEnabled(id, enabled); }
  // A tap: picks or unpicks in selection mode, else asks for the details.
  Q_INVOKABLE void tapRule(const QString& id);
  Q_INVOKABLE void longPressRule(const QString& id) { m_model.beginSelection(id); }
  Q_INVOKABLE void setRuleChecked(const QString& id, bool checked) { m_model.setSelected(id, checked); }
  Q_INVOKABLE void cancelSelection() { m_model.endSelection(); }
  Q_INVOKABLE void bulkSetEnabled(bool enabled) { m_model.bulkSetEnabled(enabled); }
  Q_INVOKABLE void duplicateRule(const QString& id);
  Q_INVOKABLE void requestDelete(const QString& id);
  Q_INVOKABLE void requestBulkDelete();
  Q_INVOKABLE void requestReset();
  // The answer of a confirmation this controller asked for.
  Q_INVOKABLE void confirmed(const QString& action, const QString& id, bool yes);
  Q_INVOKABLE void importRules();
  // The details dialog's rows and the editor's opening values.
  Q_INVOKABLE brelmx::security_tools::FirewallRuleView ruleDetails(const QString& id) const;
  Q_INVOKABLE brelmx::security_tools::FirewallDraftView draftFor(const QString& id) const;
  // False, leaving the editor open, when the name is empty.
  Q_INVOKABLE bool saveDraft(const QVariantMap& draft, const QString& id);

 signals:
  void changed();
  void detailsRequested(const QString& id);
  void confirmRequested(const QString& action, const QString& id, const QString& title, const QString& message,
                        const QString& confirmLabel, bool dangerous);
  void messageShown(const QString& text, const QString& type);

 private:
  QString text(const char* key, const QStringList& args = {}) const;

  ToolMessages m_messages;
  FirewallRulesModel m_model;
  bool m_languageSet = false;
};

}  // namespace brelmx::security_tools
