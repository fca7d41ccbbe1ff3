#include "features/security_tools/firewall/firewall_rules_controller.h"

#include "core/utils/clock.h"
#include "features/security_tools/tool_text.h"

namespace brelmx::security_tools {

namespace {

FirewallRuleView viewOf(const FirewallRule& r, const QStringList& selected) {
  FirewallRuleView view;
  view.id = r.id;
  view.name = r.name;
  view.description = r.description;
  view.action = r.action;
  view.protocol = r.protocol;
  view.port = r.port;
  view.source = r.source;
  view.destination = r.destination;
  view.enabled = r.enabled;
  view.isSystem = r.isSystem;
  view.appPath = r.appPath.value_or(QString());
  view.isSuspicious = r.isSuspicious;
  view.selected = selected.contains(r.id);
  return view;
}

}  // namespace

FirewallRulesController::FirewallRulesController(QObject* parent)
    : QObject(parent), m_model(m_messages, Clock::current()) {
  connect(&m_model, &FirewallRulesModel::changed, this, &FirewallRulesController::changed);
}

QString FirewallRulesController::text(const char* key, const QStringList& args) const {
  return toolText(m_messages, QString::fromLatin1(key), args);
}

void FirewallRulesController::setLanguage(const QString& language) {
  const bool first = !m_languageSet;
  m_languageSet = true;
  if (language == m_messages.language() && !first) return;
  m_messages.setLanguage(language);
  // The sample rules take the screen's language when it opens; later changes wait for a reset.
  if (first) m_model.loadSampleRules();
  emit changed();
}

QVariantList FirewallRulesController::tabCounts() const {
  return {m_model.tabCount(FirewallRulesModel::Inbound), m_model.tabCount(FirewallRulesModel::Outbound),
          m_model.tabCount(FirewallRulesModel::Applications)};
}

QVariantList FirewallRulesController::rules() const {
  QVariantList out;
  for (const FirewallRule& r : m_model.currentRules()) {
    FirewallRuleView row = viewOf(r, m_model.selectedIds());
    row.selectionMode = m_model.selectionMode();
    out.append(QVariant::fromValue(row));
  }
  return out;
}

void FirewallRulesController::tapRule(const QString& id) {
  if (m_model.selectionMode()) {
    m_model.toggleSelected(id);
    return;
  }
  emit detailsRequested(id);
}

void FirewallRulesController::duplicateRule(const QString& id) {
  const std::optional<QString> name = m_model.duplicateRule(id);
  if (name) emit messageShown(text("duplicatedRule", {*name}), QStringLiteral("success"));
}

void FirewallRulesController::requestDelete(const QString& id) {
  const std::optional<FirewallRule> r = m_model.rule(id);
  if (!r || r->isSystem) return;
  emit confirmRequested(QStringLiteral("delete"), id, text("deleteRule"), text("deleteRuleConfirm", {r->name}),
                        text("delete"), true);
}

void FirewallRulesController::requestBulkDelete() {
  emit confirmRequested(QStringLiteral("bulkDelete"), QString(), text("deleteSelectedRules"),
                        text("deleteNRulesConfirm", {QString::number(selectedCount())}), text("deleteAll"), true);
}

void FirewallRulesController::requestReset() {
  emit confirmRequested(QStringLiteral("reset"), QString(), text("resetToDefaultsTitle"),
                        text("resetToDefaultsConfirm"), text("resetLabel"), false);
}

void FirewallRulesController::confirmed(const QString& action, const QString& id, bool yes) {
  if (!yes) return;
  if (action == QLatin1String("delete")) m_model.deleteRule(id);
  else if (action == QLatin1String("bulkDelete")) m_model.bulkDelete();
  else if (action == QLatin1String("reset")) m_model.resetToDefaults();
}

void FirewallRulesController::importRules() {
  emit messageShown(text("importFunctionalityComingSoon"), QStringLiteral("info"));
}

FirewallRuleView FirewallRulesController::ruleDetails(const QString& id) const {
  const std::optional<FirewallRule> r = m_model.rule(id);
  if (!r) return {};
  FirewallRuleView details = viewOf(*r, m_model.selectedIds());
  details.status = text(r->enabled ? "enabledStatus" : "disabledStatus");
  return details;
}

FirewallDraftView FirewallRulesController::draftFor(const QString& id) const {
  const FirewallRuleDraft d = m_model.draftFor(id.isEmpty() ? std::nullopt : std::optional<QString>(id));
  return {d.name, d.description, d.port, d.action, d.protocol, d.outbound, !id.isEmpty()};
}

bool FirewallRulesController::saveDraft(const QVariantMap& draft, const QString& id) {
  FirewallRuleDraft d;
  d.name = draft.value("name").toString();
  d.description = draft.value("description").toString();
  d.port = draft.value("port").toString();
  d.action = draft.value("action").toString() == QLatin1String("deny") ? QStringLiteral("deny") : QStringLiteral("allow");
  d.protocol = draft.value("protocol", QStringLiteral("TCP")).toString();
  d.outbound = draft.value("outbound").toBool();
  return m_model.saveRule(d, id.isEmpty() ? std::nullopt : std::optional<QString>(id));
}

}  // namespace brelmx::security_tools
