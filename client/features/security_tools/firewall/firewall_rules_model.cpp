#include "features/security_tools/firewall/firewall_rules_model.h"

#include "core/utils/clock.h"
#include "features/security_tools/tool_text.h"

namespace brelmx::security_tools {

namespace {

const QString kAllow = QStringLiteral("allow");
const QString kDeny = QStringLiteral("deny");
const QString kAllRules = QStringLiteral("all");

bool isPolicy(const QString& value) { return value == kAllow || value == kDeny; }

}  // namespace

FirewallRulesModel::FirewallRulesModel(const MessageLookup& messages, Clock& clock, QObject* parent)
    : QObject(parent), m_messages(messages), m_clock(clock) {
  loadSampleRules();
}

void FirewallRulesModel::loadSampleRules() {
  const auto text = [this](const char* key) { return toolText(m_messages, QString::fromLatin1(key)); };
  const QString any = text("anySource");
  const QString mac = text("thisMac");
  const auto rule = [](QString id, QString name, QString description, const QString& action, const QString& protocol,
                       QString port, QString source, QString destination, bool system) {
    return FirewallRule{std::move(id), std::move(name), std::move(description), action, protocol, std::move(port),
                        std::move(source), std::move(destination), true, system, std::nullopt, false};
  };
  const QString tcp = QStringLiteral("TCP");
  const QString udp = QStringLiteral("UDP");
  m_inbound = {
      rule("in_1", text("sshServer"), text("allowIncomingSsh"), kAllow, tcp, "22", any, mac, false),
      rule("in_2", text("httpServer"), text("allowIncomingHttp"), kAllow, tcp, "80", any, mac, false),
      rule("in_3", text("httpsServer"), text("allowIncomingHttps"), kAllow, tcp, "443", any, mac, false),
      rule("in_4", text("blockTelnet"), text("blockInsecureTelnet"), kDeny, tcp, "23", any, mac, true),
      rule("in_5", QStringLiteral("AirDrop"), text("appleAirdropService"), kAllow, udp, "5353", text("localNetwork"),
           mac, true),
  };
  m_outbound = {
      rule("out_1", text("dnsQueries"), text("allowDnsLookups"), kAllow, udp, "53", mac, any, true),
      rule("out_2", text("httpsTraffic"), text("allowSecureWebBrowsing"), kAllow, tcp, "443", mac, any, true),
      rule("out_3", text("blockIrc"), text("blockIrcConnections"), kDeny, tcp, "6667", mac, any, false),
  };
  const auto app = [&](QString id, QString name, QString description, const QString& action, const QString& protocol,
                       const QString& path, bool system, bool suspicious) {
    FirewallRule r = rule(std::move(id), std::move(name), std::move(description), action, protocol,
                          QStringLiteral("Any"), path, any, system);
    r.appPath = path;
    r.isSuspicious = suspicious;
    return r;
  };
  const QString both = QStringLiteral("TCP/UDP");
  m_apps = {
      app("app_1", QStringLiteral("Google Chrome"), text("webBrowser"), kAllow, both,
          QStringLiteral("/Applications/Google Chrome.app"), false, false),
      app("app_2", QStringLiteral("Spotify"), text("musicStreaming"), kAllow, both,
          QStringLiteral("/Applications/Spotify.app"), false, false),
      app("app_3", QStringLiteral("Terminal"), text("commandLine"), kAllow, both,
          QStringLiteral("/System/Applications/Utilities/Terminal.app"), true, false),
      app("app_4", text("unknownApp"), text("suspiciousApplication"), kDeny, tcp,
          QStringLiteral("/Users/user/Downloads/suspicious.app"), false, true),
  };
  emit changed();
}

QList<FirewallRule>* FirewallRulesModel::listOf(int tab) {
  switch (tab) {
    case Inbound: return &m_inbound;
    case Outbound: return &m_outbound;
    case Applications: return &m_apps;
    default: return nullptr;
  }
}

const QList<FirewallRule>& FirewallRulesModel::rules(int tab) const {
  static const QList<FirewallRule> none;
  const QList<FirewallRule>* list = const_cast<FirewallRulesModel*>(this)->listOf(tab);
  return list ? *list : none;
}

template <typename F>
void FirewallRulesModel::forEachRule(F&& f) {
  for (QList<FirewallRule>* list : {&m_inbound, &m_outbound, &m_apps})
    for (FirewallRule& r : *list) f(r);
}

void FirewallRulesModel::selectTab(int tab) {
  m_tab = tab;
  endSelection();
}

QList<FirewallRule> FirewallRulesModel::currentRules() const {
  const QString query = m_searchQuery.toLower();
  const QString protocol = m_filterProtocol.toLower();
  QList<FirewallRule> out;
  for (const FirewallRule& r : rules(m_tab)) {
    const bool found = query.isEmpty() || r.name.toLower().contains(query) ||
                       r.description.toLower().contains(query) || r.port.toLower().contains(query);
    const bool actionOk = m_filterAction == kAllRules || m_filterAction == r.action;
    const bool protocolOk = m_filterProtocol == kAllRules || r.protocol.toLower().contains(protocol);
    if (found && actionOk && protocolOk) out.append(r);
  }
  return out;
}

void FirewallRulesModel::setSearchQuery(const QString& query) {
  m_searchQuery = query;
  emit changed();
}

void FirewallRulesModel::setFilterAction(const QString& action) {
  m_filterAction = action;
  emit changed();
}

void FirewallRulesModel::setFilterProtocol(const QString& protocol) {
  m_filterProtocol = protocol;
  emit changed();
}

void FirewallRulesModel::setRuleEnabled(const QString& id, bool enabled) {
  // A system rule's switch is locked.
  forEachRule([&](FirewallRule& r) {
    if (r.id == id && !r.isSystem) r.enabled = enabled;
  });
  emit changed();
}

void FirewallRulesModel::toggleFirewall() {
  m_firewallEnabled = !m_firewallEnabled;
  emit changed();
}

void FirewallRulesModel::setStealthMode(bool on) {
  m_stealthMode = on;
  emit changed();
}

void FirewallRulesModel::setBlockAllIncoming(bool on) {
  m_blockAllIncoming = on;
  emit changed();
}

void FirewallRulesModel::setDefaultInbound(const QString& policy) {
  if (!isPolicy(policy)) return;
  m_defaultInbound = policy;
  emit changed();
}

void FirewallRulesModel::setDefaultOutbound(const QString& policy) {
  if (!isPolicy(policy)) return;
  m_defaultOutbound = policy;
  emit changed();
}

std::optional<FirewallRule> FirewallRulesModel::rule(const QString& id) const {
  for (const int tab : {Inbound, Outbound, Applications})
    for (const FirewallRule& r : rules(tab))
      if (r.id == id) return r;
  return std::nullopt;
}

FirewallRuleDraft FirewallRulesModel::draftFor(const std::optional<QString>& editedId) const {
  FirewallRuleDraft draft;
  draft.outbound = m_tab == Outbound;
  const std::optional<FirewallRule> existing = editedId ? rule(*editedId) : std::nullopt;
  if (existing) {
    draft.name = existing->name;
    draft.description = existing->description;
    draft.port = existing->port;
    draft.action = existing->action;
    draft.protocol = existing->protocol;
  }
  return draft;
}

QString FirewallRulesModel::newRuleId() {
  // Two rules made in one millisecond get a counter after the time, so ids stay unique.
  const QString base = QStringLiteral("rule_") + QString::number(m_clock.now().toMSecsSinceEpoch());
  QString id = base;
  for (int n = 1; m_issuedIds.contains(id) || rule(id); ++n) id = base + QLatin1Char('_') + QString::number(n);
  m_issuedIds.insert(id);
  return id;
}

bool FirewallRulesModel::saveRule(const FirewallRuleDraft& draft, const std::optional<QString>& editedId) {
  if (draft.name.isEmpty()) return false;
  FirewallRule r;
  r.id = editedId ? *editedId : newRuleId();
  r.name = draft.name;
  r.description = draft.description;
  r.action = draft.action;
  r.protocol = draft.protocol;
  r.port = draft.port.isEmpty() ? QStringLiteral("Any") : draft.port;
  // Fixed English places, as the saved rule is shown.
  const QString any = QStringLiteral("Any");
  const QString mac = QStringLiteral("This Mac");
  r.source = draft.outbound ? mac : any;
  r.destination = draft.outbound ? any : mac;
  if (editedId) {
    QList<FirewallRule>& list = m_tab == Inbound ? m_inbound : m_tab == Outbound ? m_outbound : m_apps;
    for (FirewallRule& existing : list) {
      if (existing.id != *editedId) continue;
      existing = r;
      break;
    }
  } else {
    (draft.outbound ? m_outbound : m_inbound).append(r);
  }
  emit changed();
  return true;
}

std::optional<QString> FirewallRulesModel::duplicateRule(const QString& id) {
  const std::optional<FirewallRule> original = rule(id);
  QList<FirewallRule>* list = listOf(m_tab);
  if (!original || !list) return std::nullopt;
  FirewallRule copy = *original;
  copy.id = newRuleId();
  copy.name = original->name + QStringLiteral(" (Copy)");
  copy.isSystem = false;
  copy.isSuspicious = false;
  copy.appPath.reset();
  list->append(copy);
  emit changed();
  return copy.name;
}

void FirewallRulesModel::deleteRule(const QString& id) {
  for (QList<FirewallRule>* list : {&m_inbound, &m_outbound, &m_apps})
    list->removeIf([&](const FirewallRule& r) { return r.id == id; });
  emit changed();
}

void FirewallRulesModel::beginSelection(const QString& id) {
  m_selectionMode = true;
  setSelected(id, true);
}

void FirewallRulesModel::toggleSelected(const QString& id) { setSelected(id, !m_selected.contains(id)); }

void FirewallRulesModel::setSelected(const QString& id, bool selected) {
  if (selected && !m_selected.contains(id)) m_selected.append(id);
  if (!selected) m_selected.removeAll(id);
  emit changed();
}

void FirewallRulesModel::endSelection() {
  m_selected.clear();
  m_selectionMode = false;
  emit changed();
}

void FirewallRulesModel::bulkSetEnabled(bool enabled) {
  const QSet<QString> ids(m_selected.begin(), m_selected.end());
  forEachRule([&](FirewallRule& r) {
    if (ids.contains(r.id) && !r.isSystem) r.enabled = enabled;
  });
  endSelection();
}

void FirewallRulesModel::bulkDelete() {
  const QSet<QString> ids(m_selected.begin(), m_selected.end());
  for (QList<FirewallRule>* list : {&m_inbound, &m_outbound, &m_apps})
    list->removeIf([&](const FirewallRule& r) { return ids.contains(r.id) && !r.isSystem; });
  endSelection();
}

void FirewallRulesModel::resetToDefaults() {
  m_firewallEnabled = true;
  m_stealthMode = false;
  m_blockAllIncoming = false;
  m_defaultInbound = kDeny;
  m_defaultOutbound = kAllow;
  loadSampleRules();
}

int FirewallRulesModel::totalCount() const { return m_inbound.size() + m_outbound.size() + m_apps.size(); }

int FirewallRulesModel::allowedCount() const {
  int allowed = 0;
  for (const int tab : {Inbound, Outbound, Applications})
    for (const FirewallRule& r : rules(tab)) allowed += r.action == kAllow ? 1 : 0;
  return allowed;
}

}  // namespace brelmx::security_tools
