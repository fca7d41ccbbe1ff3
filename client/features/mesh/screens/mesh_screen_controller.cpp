/*
 * Turns the provider's mesh data into values for QML, and the screen's taps into provider calls,
 * actions or signals. The tabs' values come from MeshTabEntries, which rebuilds them from the
 * provider at each read. The node cards are the exception: they live in a keyed model, refilled
 * before changed is emitted. After construction the current tab is set in pageShown alone, which
 * navTap and swiped also go through when the screen is standalone. Creating a network is the one
 * call awaited here, and it ends in createFinished.
 */
#include "features/mesh/screens/mesh_screen_controller.h"

#include "core/utils/clock.h"
#include "features/mesh/brelm_mesh_provider.h"
#include "features/mesh/screens/mesh_figures.h"
#include "features/mesh/screens/mesh_tab_entries.h"
#include "app_localizations.h"
#include "presentation/widgets/guide_section_entry.h"

namespace brelmx {

namespace {

// Indexed by m_currentIndex, so the order is that of the tabs in tabTitle: overview, nodes,
// networks, scan.
constexpr const char* kTabIcons[MeshScreenController::kTabs] = {"widget", "cpu", "lan", "radar"};

}  // namespace

// The listed roles must match the keys that MeshTabEntries::nodeCards puts in each row, and nodeId
// is the key that tells the rows apart.
MeshScreenController::MeshScreenController(BrelmMeshProvider& provider, Clock& clock, Actions actions, Options options,
                                           QObject* parent)
    : QObject(parent),
      m_provider(provider),
      m_clock(clock),
      m_actions(std::move(actions)),
      m_options(options),
      m_currentIndex(MeshFigures::embeddedTab(options.startTab)),
      m_nodeCards({"nodeId", "position", "icon", "title", "subtitle", "online", "connections", "speed", "served",
                   "canEarn", "earned", "mining"},
                  "nodeId") {
  // The cards are refilled first, so a handler of changed that looks at nodeCards finds rows as
  // new as the other values.
  connect(&m_provider, &BrelmMeshProvider::changed, this, [this] {
    showNodeCards();
    emit changed();
  });
  // Shows the nodes the provider already holds; the connection above covers later changes only.
  showNodeCards();
  // An embedded screen leaves loading to the shell, whose shown() makes the same call.
  if (!m_options.embedded) m_provider.loadPages();
}

// Ends the lifetime before the members are destroyed, so a create() still waiting sees it on
// resuming and touches nothing of this object.
MeshScreenController::~MeshScreenController() { m_lifetime.end(); }

// The cards hold translated text and need a refill. Both signals are needed as well: tabTitle is
// notified by currentIndexChanged, the other translated values by changed.
void MeshScreenController::setLanguage(const QString& language) {
  if (m_language.set(language)) {
    showNodeCards();
    emit changed();
    emit currentIndexChanged();
  }
}

QString MeshScreenController::tabTitle() const {
  const l10n::AppLocalizations& t = m_language.texts();
  switch (m_currentIndex) {
    case 1:
      return t.nodesTabLabel();
    case 2:
      return t.networksTab();
    case 3:
      return t.networkScanTabLabel();
    default:
      return t.brelmMeshTabLabel();
  }
}

QString MeshScreenController::tabIcon() const { return QString::fromLatin1(kTabIcons[m_currentIndex]); }

bool MeshScreenController::isLoading() const { return m_provider.isLoading(); }
bool MeshScreenController::isLoadingNodes() const { return m_provider.isLoadingNodes(); }
bool MeshScreenController::isLoadingNetworks() const { return m_provider.isLoadingNetworks(); }
bool MeshScreenController::isCreatingNetwork() const { return m_provider.isCreatingNetwork(); }

MeshOverview MeshScreenController::overview() const { return MeshTabEntries::overview(m_provider, m_language); }
MeshNodesSummary MeshScreenController::nodes() const { return MeshTabEntries::nodes(m_provider, m_language); }
void MeshScreenController::showNodeCards() { m_nodeCards.replaceRows(MeshTabEntries::nodeCards(m_provider, m_language)); }

MeshNetworksSummary MeshScreenController::networks() const { return MeshTabEntries::networks(m_provider, m_language); }
MeshScanSummary MeshScreenController::scan() const { return MeshTabEntries::scan(m_provider, m_language); }

QVariantList MeshScreenController::guideSections() const {
  const l10n::AppLocalizations& t = m_language.texts();
  return {guideSectionEntry(t.whatIsBrelmMesh(), t.whatIsBrelmMeshDescription(), "widget"),
          guideSectionEntry(t.nodesGuide(), t.nodesGuideDescription(), "cpu"),
          guideSectionEntry(t.networksTab(), t.networksGuideDescription(), "lan"),
          guideSectionEntry(t.networkScanningGuide(), t.networkScanningGuideDescription(), "radar"),
          guideSectionEntry(t.earningsGuide(), t.earningsGuideDescription(), "dollar"),
          guideSectionEntry(t.brelmMeshComputeNodeGuide(), t.brelmMeshComputeNodeGuideDescription(), "server")};
}

// The tap is felt even on the tab already shown, as pageShown drops the repeat only afterwards.
// Embedded, the index stays as it is and the shell is asked: the nodes tab, 1, asks for page 2.
void MeshScreenController::navTap(int index) {
  if (index < 0 || index >= kTabs) return;
  emit hapticRequested(QStringLiteral("selection"));
  if (m_options.embedded) {
    emit shellPageRequested(index + 1);
    return;
  }
  pageShown(index);
}

// The range check keeps m_currentIndex valid for kTabIcons. A report of the current tab is
// dropped, so the pager settling where navTap already led emits no second signal.
void MeshScreenController::pageShown(int index) {
  if (index < 0 || index >= kTabs || index == m_currentIndex) return;
  m_currentIndex = index;
  emit currentIndexChanged();
}

// The ends need no check here, because pageShown refuses indexes outside the tabs: 0.3 on tab 3
// asks for 4 and -0.3 on tab 0 asks for -1, and both leave the tab as it is.
void MeshScreenController::swiped(double fraction) {
  if (m_options.embedded) return;
  if (fraction >= 0.25) pageShown(m_currentIndex + 1);
  if (fraction <= -0.25) pageShown(m_currentIndex - 1);
}

void MeshScreenController::headerBack() {
  emit hapticRequested(QStringLiteral("light"));
  if (m_options.canPop) {
    m_actions.leave();
  } else {
    m_actions.goHome();
  }
}

void MeshScreenController::refresh() {
  emit hapticRequested(QStringLiteral("light"));
  m_provider.refresh();
}

void MeshScreenController::reloadNodes() { m_provider.loadNodes(); }
void MeshScreenController::reloadNetworks() { m_provider.loadNetworks(); }

// The range is checked before the cast, which would accept any number; the enumerators' values
// must stay in step with the 0 to 2 that QML sends.
void MeshScreenController::startScan(int type) {
  if (m_provider.isScanning() || type < 0 || type > 2) return;
  m_provider.startNetworkScan(static_cast<mesh::NetworkScanType>(type));
}

// The index is the card's position, which nodeCards counts in the order of provider.nodes().
void MeshScreenController::setMining(int nodeIndex, bool enabled) {
  const auto& nodes = m_provider.nodes();
  if (nodeIndex < 0 || nodeIndex >= static_cast<int>(nodes.size())) return;
  emit hapticRequested(QStringLiteral("light"));
  m_provider.updateNode(nodes[static_cast<std::size_t>(nodeIndex)].id, enabled);
  // The switch follows the record, which only the reload changes.
  emit changed();
}

void MeshScreenController::openPairing() {
  emit hapticRequested(QStringLiteral("light"));
  m_actions.openPairing();
}

void MeshScreenController::openDiscovery() {
  emit hapticRequested(QStringLiteral("light"));
  m_actions.openDiscovery();
}

void MeshScreenController::openGetStarted() {
  emit hapticRequested(QStringLiteral("light"));
  m_actions.openGetStarted();
}

bool MeshScreenController::createNetwork(const QString& name, const QString& description, int type) {
  // Not trimmed: a name of spaces is a name.
  if (name.isEmpty() || m_provider.isCreatingNetwork()) return false;
  // An empty description is sent as no description, not as empty text.
  std::optional<QString> text;
  if (!description.isEmpty()) text = description;
  // The returned task is dropped on purpose: a QCoro task starts at once and runs on without its
  // handle. True therefore means that the request was started, not that the network exists.
  create(name, text, type);
  return true;
}

// Takes its texts by value, since the caller's references may be gone when the coroutine resumes.
QCoro::Task<void> MeshScreenController::create(QString name, std::optional<QString> description, int type) {
  const Lifetime::Watch alive = m_lifetime.watch();
  // 1 is team and 2 is public; any other number, 0 or 7 alike, gives a private network.
  const auto networkType = type == 1 ? NetworkType::team : type == 2 ? NetworkType::public_ : NetworkType::private_;
  auto created = co_await m_provider.createNetwork(name, description, networkType);
  // The screen may have been closed during the wait, so this must come before any use of a member
  // or signal.
  if (!alive.alive()) co_return;
  emit createFinished(created.has_value(), created ? QString() : m_language.texts().errorGeneric());
}

void MeshScreenController::join(const QString& inviteCode) {
  if (inviteCode.isEmpty()) return;
  m_actions.info(m_language.texts().enterInviteLinkOrCode());
}

void MeshScreenController::copyJoinCode(const QString& code) {
  m_actions.copy(code);
  m_actions.info(m_language.texts().joinCodeCopied());
}

// The index is the one carried by the network's card. The clock is read at the call, so who is
// online is judged as of that moment and does not update in the returned value.
MeshNetworkDetails MeshScreenController::networkDetails(int index) const {
  const auto& networks = m_provider.networks();
  if (index < 0 || index >= static_cast<int>(networks.size())) return {};
  return MeshTabEntries::networkDetails(networks[static_cast<std::size_t>(index)], m_language.texts(), m_clock.now());
}

}  // namespace brelmx
