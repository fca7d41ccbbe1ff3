/*
 * Turns the callbacks in Sources into the texts and maps the services page binds to, and sends the
 * page's taps back through the same callbacks. The getters work out their result on each read, so
 * emitting changed is what makes the view ask again. The chat sheet borrows the AI callbacks from
 * the controller's own sources, so it must not outlive them. Work that waits for a reply takes a
 * Lifetime watch first and checks it before touching members again.
 */
#include "features/profile/services/services_screen_controller.h"

#include <QQmlEngine>

#include "app_localizations.h"
#include "presentation/theme/rtl_helper.h"

namespace brelmx {

namespace {

// The keys are the contract with the view and the same for each service. The icon is a bare name:
// "key" becomes assets/icons/key.svg. An empty badge stands for none.
QVariantMap card(const char* id, const char* icon, const char* tone, const QString& title, const QString& subtitle,
                 const QString& status, const char* statusTone, const QStringList& features, const QString& button,
                 const QString& badge, bool tappable) {
  return {{QStringLiteral("id"), QLatin1String(id)},
          {QStringLiteral("icon"), QStringLiteral("assets/icons/%1.svg").arg(QLatin1String(icon))},
          {QStringLiteral("tone"), QLatin1String(tone)},
          {QStringLiteral("title"), title},
          {QStringLiteral("subtitle"), subtitle},
          {QStringLiteral("status"), status},
          {QStringLiteral("statusTone"), QLatin1String(statusTone)},
          {QStringLiteral("features"), features},
          {QStringLiteral("button"), button},
          {QStringLiteral("badge"), badge},
          {QStringLiteral("tappable"), tappable}};
}

}  // namespace

ServicesScreenController::ServicesScreenController(Sources sources, QObject* parent)
    : QObject(parent), m_sources(std::move(sources)) {}

// A sheet's send may still wait: it ends with the sheet, before the sources go.
ServicesScreenController::~ServicesScreenController() {
  m_lifetime.end();
  // Deleted by hand because QObject deletes its children only after this class's members are
  // destroyed, and the sheet holds a reference into m_sources. Without an open sheet the pointer
  // is null and this does nothing.
  delete m_chat;
}

void ServicesScreenController::setLanguage(const QString& language) {
  if (!m_language.set(language)) return;
  if (m_chat) m_chat->setLanguage(language);
  emit changed();
}

QString ServicesScreenController::title() const { return m_language.texts().servicesTitle(); }

// Each condition counts as 0 or 1: VPN connected, DNS off, AI available and three mesh nodes
// online give 1 + 0 + 1 + 1 = 3. The sum can't exceed kServices, so a fifth term needs that
// constant raised too.
int ServicesScreenController::activeCount() const {
  return int(m_sources.vpnConnected()) + int(m_sources.dnsProtected()) + int(m_sources.ai.available()) +
         int(m_sources.mesh.summary().onlineNodes > 0);
}

QVariantMap ServicesScreenController::overview() const {
  const auto& t = m_language.texts();
  const int count = activeCount();
  return {{QStringLiteral("title"), t.brelmServices()},
          // The message takes plain numbers: its digits become the language's own.
          {QStringLiteral("count"),
           ui::RtlHelper::formatNumberForLocale(m_language.code(), t.servicesActiveCount(count, kServices))},
          {QStringLiteral("active"), count > 0},
          {QStringLiteral("pill"), count > 0 ? t.active() : t.inactive()}};
}

// The button's text and the action in buttonTapped both follow vpnConnected, so they have to
// change together.
QVariantMap ServicesScreenController::vpnCard() const {
  const auto& t = m_language.texts();
  const bool connected = m_sources.vpnConnected();
  const QString server = m_sources.serverName();
  return card("vpn", "key", "accent", t.brelmVpn(),
              connected ? t.connectedToServer(server.isEmpty() ? t.noServer() : server) : t.securePrivateBrowsing(),
              connected ? t.connected() : t.disconnected(), connected ? "success" : "muted",
              {t.militaryGradeEncryption(), t.noLogsPolicy(), t.multipleProtocols()},
              connected ? t.disconnect() : t.connect(), {}, true);
}

QVariantMap ServicesScreenController::dnsCard() const {
  const auto& t = m_language.texts();
  const bool on = m_sources.dnsProtected();
  return card("dns", "dns", "success", t.smartDns(),
              on ? t.queriesProcessed(m_sources.dnsQueries()) : t.encryptedDnsProtection(),
              on ? t.enabled() : t.disabled(), on ? "success" : "muted",
              {t.streamingServicesFeature(), t.regionalContentAccess(), t.ipWhitelistForDevices()}, t.configure(), {},
              true);
}

// Credits and availability are judged apart: with 0 credits and an available service the card
// shows the general subtitle and no badge, yet still the success tone. The card itself is not
// tappable, as cardTapped has no branch for "ai"; only its button opens the chat.
QVariantMap ServicesScreenController::aiCard() const {
  const auto& t = m_language.texts();
  const qint64 credits = m_sources.ai.credits();
  const bool available = m_sources.ai.available();
  return card("ai", "magic_stick", "accent", t.brelmAi(),
              credits < 1 ? t.aiPoweredAssistant() : t.creditsRemaining(credits),
              available ? t.available() : t.unavailable(), available ? "success" : "accent",
              {t.smartSupportAssistant(), t.accountManagementHelp(), t.troubleshootingGuidance()}, t.chat(),
              credits >= 1 ? t.nCredits(credits) : QString(), false);
}

QVariantMap ServicesScreenController::meshCard() const {
  const auto& t = m_language.texts();
  const ServicesMesh::Summary s = m_sources.mesh.summary();
  const bool contributing = s.onlineNodes > 0;
  // With 0 nodes the mesh is not set up and the button offers to start; with 3 nodes and 0 online
  // it is offline; with 1 of 3 online it is active. The earnings badge depends on neither count.
  const QString status = contributing ? t.active() : (s.totalNodes < 1 ? t.notSetUp() : t.offline());
  const QString badge = s.totalEarnings > 0
                            ? t.brelmAmount(ui::RtlHelper::formatDouble(m_language.code(), s.totalEarnings, 1))
                            : QString();
  return card("mesh", "grid", "accent", QStringLiteral("BrelmMesh"),
              contributing ? t.nodesOnline(s.onlineNodes, s.totalNodes) : t.decentralizedNetworkNode(), status,
              contributing ? "success" : "muted",
              {t.earnTokensBySharingBandwidth(), t.supportTheNetwork(), t.priorityAccessToServices()},
              s.totalNodes < 1 ? t.getStarted() : t.manageNodes(), badge, true);
}

QVariantList ServicesScreenController::cards() const { return {vpnCard(), dnsCard(), aiCard(), meshCard()}; }

QString ServicesScreenController::quickActionsTitle() const { return m_language.texts().quickActions(); }

// The order matters: quickActionTapped tells the entries apart by their index, 0 for the wallet
// and 1 for the referrals.
QVariantList ServicesScreenController::quickActions() const {
  const auto& t = m_language.texts();
  return {QVariantMap{{QStringLiteral("icon"), QStringLiteral("assets/icons/wallet.svg")},
                      {QStringLiteral("label"), t.walletTab()}},
          QVariantMap{{QStringLiteral("icon"), QStringLiteral("assets/icons/users_group.svg")},
                      {QStringLiteral("label"), t.referrals()}}};
}

// The AI and mesh sources are initialized only if they aren't yet, while the DNS figures are
// loaded on each call.
void ServicesScreenController::start() {
  if (!m_sources.ai.initialized()) m_sources.ai.initialize();
  m_sources.loadDnsStats();
  if (!m_sources.mesh.initialized()) m_sources.mesh.initialize();
}

QCoro::Task<void> ServicesScreenController::refreshAll() {
  const Lifetime::Watch alive = m_lifetime.watch();
  // A counter and not a flag, because refreshes may overlap: a second one raises it to 2, the
  // first to finish leaves 1, and refreshing turns false only when the last one brings it to 0.
  ++m_refreshes;
  emit changed();
  // A QCoro task starts running when it is called, so all three loads are under way before the
  // first co_await. Awaiting each call directly would run them one after another.
  QCoro::Task<void> ai = m_sources.ai.refresh();
  QCoro::Task<void> dns = m_sources.loadDnsStats();
  QCoro::Task<void> mesh = m_sources.mesh.refresh();
  co_await std::move(ai);
  co_await std::move(dns);
  co_await std::move(mesh);
  // The controller may have been destroyed during the waits, so this comes before the counter is
  // touched.
  alive.ensureAlive();
  --m_refreshes;
  emit changed();
}

void ServicesScreenController::refresh() { refreshAll(); }

void ServicesScreenController::back() { m_sources.leave(); }

// Only "vpn" and "ai" have a button that differs from tapping the card; other ids go on to
// cardTapped, which ignores those it doesn't know.
void ServicesScreenController::buttonTapped(const QString& id) {
  if (id == QLatin1String("vpn")) {
    // At once and without asking; the card follows the connection as it goes down.
    if (m_sources.vpnConnected()) {
      m_sources.disconnect();
    } else {
      m_sources.push(QStringLiteral("/"));
    }
  } else if (id == QLatin1String("ai")) {
    openChat();
  } else {
    cardTapped(id);
  }
}

void ServicesScreenController::cardTapped(const QString& id) {
  if (id == QLatin1String("vpn")) m_sources.push(QStringLiteral("/"));
  if (id == QLatin1String("dns")) m_sources.push(QStringLiteral("/dns-settings"));
  if (id == QLatin1String("mesh")) m_sources.push(QStringLiteral("/brelmmesh"));
}

void ServicesScreenController::quickActionTapped(int index) {
  if (index == 0) {
    // This page is popped first, so that the main shell is what the wallet call then acts on.
    m_sources.leave();
    m_sources.goToWallet();
  } else if (index == 1) {
    m_sources.push(QStringLiteral("/referrals"));
  }
}

QObject* ServicesScreenController::openChat() {
  closeChat();
  m_chat = new ServicesChatSheet(m_sources.ai, m_language.name(), this);
  // States that C++ owns the sheet, so the QML garbage collector leaves it alone after it is
  // returned to the view.
  QQmlEngine::setObjectOwnership(m_chat, QQmlEngine::CppOwnership);
  // The sources' changes reach the controller; the sheet shows the credits and the sending flag.
  connect(this, &ServicesScreenController::changed, m_chat, &ServicesChatSheet::changed);
  return m_chat;
}

// Later, not now: the sheet's own view may be the caller.
void ServicesScreenController::closeChat() {
  if (m_chat) m_chat->deleteLater();
  // Cleared at once, so a later setLanguage or openChat doesn't reach the sheet that is waiting
  // for deletion.
  m_chat = nullptr;
}

ServicesChatSheet::ServicesChatSheet(const ServicesAi& ai, const QString& language, QObject* parent)
    : QObject(parent), m_ai(ai) {
  m_language.set(language);
}

ServicesChatSheet::~ServicesChatSheet() = default;

void ServicesChatSheet::setLanguage(const QString& language) {
  if (m_language.set(language)) emit changed();
}

QString ServicesChatSheet::title() const { return m_language.texts().brelmAiAssistant(); }

QString ServicesChatSheet::credits() const { return m_language.texts().creditsRemaining(m_ai.credits()); }

QVariantMap ServicesChatSheet::empty() const {
  const auto& t = m_language.texts();
  return {{QStringLiteral("title"), t.startAConversation()},
          {QStringLiteral("body"), t.askAboutAccountBillingTechnical()}};
}

QString ServicesChatSheet::hint() const { return m_language.texts().typeAMessage(); }

// The flag belongs to the AI source, not to this sheet: a newly opened sheet also reports sending
// while a message from an earlier one is under way.
bool ServicesChatSheet::sending() const { return m_ai.sending(); }

void ServicesChatSheet::setDraft(const QString& text) {
  // Stops the round trip between a bound text field and this property, as an unchanged text emits
  // nothing.
  if (text == m_draft) return;
  m_draft = text;
  emit draftChanged();
}

void ServicesChatSheet::append(bool user, const QString& text) {
  m_messages << QVariantMap{{QStringLiteral("user"), user}, {QStringLiteral("text"), text}};
  emit changed();
}

void ServicesChatSheet::send() {
  const QString text = m_draft.trimmed();
  // Checked before the draft is cleared, so a refused text stays in the field.
  if (text.isEmpty() || sending()) return;
  setDraft(QString());
  // The user's message is listed before the request starts, so it stays there even if no reply
  // comes.
  append(true, text);
  sendText(text);
}

// The text is taken by value because the coroutine goes on after send has returned and its local
// is gone.
QCoro::Task<void> ServicesChatSheet::sendText(QString text) {
  const Lifetime::Watch alive = m_lifetime.watch();
  std::optional<QString> reply = co_await m_ai.send(std::move(text));
  alive.ensureAlive();
  // A failure adds nothing and says nothing; the button comes back with the sending flag.
  if (reply) {
    append(false, *reply);
  } else {
    // Nothing was appended, so changed is emitted here to make the view read sending again.
    emit changed();
  }
}

}  // namespace brelmx
