#include "presentation/screens/main_shell/main_shell_controller.h"

#include <QTimer>

#include "presentation/navigation/app_routes.h"
#include "presentation/providers/navigation_provider.h"
#include "presentation/screens/main_shell/main_shell_actions.h"

namespace brelmx {

namespace {

struct ShellPage {
  const char* screen;
  const char* qml;
  // The screen is told it is a shell page, which has no route to pop.
  bool embedded = false;
};

// In page order.
constexpr ShellPage kPages[NavigationProvider::kPageCount] = {
    {"HomeScreen", "HomeScreen.qml"},
    {"BrelmMeshShellScreen", "Mesh/BrelmMeshShellScreen.qml"},
    {"ChatScreen", "Assistant/ChatScreen.qml", true},
    {"WalletScreen", "Ledger/WalletTab.qml", true},
    {"SettingsScreen", "Settings/SettingsScreen.qml", true},
};

}  // namespace

MainShellController::MainShellController(NavigationProvider& navigation, MainShellActions& actions, QObject* parent)
    : QObject(parent), m_navigation(navigation), m_actions(actions), m_tabs(buildTabs()) {
  connect(&m_navigation, &NavigationProvider::changed, this, &MainShellController::onNavigationChanged);
  markShownBuilt();
}

void MainShellController::markShownBuilt() {
  const int current = currentIndex();
  if (current >= 0 && current < NavigationProvider::kPageCount) m_built[static_cast<std::size_t>(current)] = true;
}

void MainShellController::notify() {
  QVariantList tabs = buildTabs();
  if (tabs != m_tabs) {
    m_tabs = std::move(tabs);
    emit tabsChanged();
  }
  emit changed();
}

void MainShellController::setLanguage(const QString& language) {
  if (m_language.set(language)) notify();
}

int MainShellController::currentIndex() const { return m_navigation.currentIndex(); }

ScreenNavConfig MainShellController::config() const {
  return navConfigFor(currentIndex(), m_brelmMeshSubTab, m_walletSubTab, m_language.texts());
}

QVariantList MainShellController::pages() const {
  QVariantList list;
  for (const ShellPage& page : kPages) {
    const QString screen = QString::fromLatin1(page.screen);
    QVariantMap properties;
    if (page.embedded) properties.insert(QStringLiteral("embedded"), true);
    list.append(QVariantMap{{QStringLiteral("screen"), screen},
                            {QStringLiteral("source"), AppRoutes::screenSource(page.qml)},
                            {QStringLiteral("properties"), properties}});
  }
  return list;
}

QVariantList MainShellController::builtPages() const {
  QVariantList list;
  for (const bool built : m_built) list.append(built);
  return list;
}

QVariantList MainShellController::buildTabs() const {
  QVariantList list;
  for (const NavTab& tab : config().tabs) {
    list.append(QVariantMap{{QStringLiteral("label"), tab.label}, {QStringLiteral("icon"), tab.iconAsset}});
  }
  return list;
}

int MainShellController::highlightedTab() const { return config().highlighted(currentIndex()); }

QString MainShellController::highlightedIcon() const {
  const ScreenNavConfig bar = config();
  const int position = bar.iconTab(currentIndex());
  return position < 0 ? QString() : bar.tabs.at(position).iconAsset;
}

void MainShellController::setBarState(BarState state) {
  if (state == m_barState) return;
  m_barState = state;
  notify();
}

void MainShellController::selectTab(int position) {
  const int current = currentIndex();
  const ScreenNavConfig bar = config();
  const bool onSubTab = bar.isSubTabBar && position >= 0 && position < bar.tabs.size();
  if (current == NavigationProvider::mesh && onSubTab) {
    if (searchOpen() && position != 0) closeBar();
    emit brelmMeshSubTabRequested(position);
    setBrelmMeshSubTab(position);
    emit hapticRequested(QStringLiteral("selection"));
    return;
  }
  if (current == NavigationProvider::wallet && onSubTab) {
    const int subTab = bar.target(position);
    emit walletSubTabRequested(subTab);
    walletTabChanged(subTab);
    emit hapticRequested(QStringLiteral("selection"));
    return;
  }
  const int page = bar.target(position);
  if (page == current) return;
  emit hapticRequested(QStringLiteral("selection"));
  m_navigation.switchToTab(page);
}

void MainShellController::toggleSearch() { toggleBar(BarState::searchOpen); }

void MainShellController::toggleChatInput() { toggleBar(BarState::chatOpen); }

void MainShellController::toggleBar(BarState open) {
  if (m_barState == open) {
    closeBar();
    return;
  }
  setBarState(open);
  emit hapticRequested(QStringLiteral("medium"));
}

// As by the close icon: the field is emptied, a search no longer filters the server list.
void MainShellController::closeBar() {
  if (m_barState == BarState::tabs) return;
  if (m_barState == BarState::searchOpen) {
    m_searchText.clear();
    m_actions.setServerSearchQuery(QString());
  }
  m_chatText.clear();
  setBarState(BarState::tabs);
  emit hapticRequested(QStringLiteral("medium"));
}

void MainShellController::setSearchText(const QString& text) {
  if (text == m_searchText) return;
  m_searchText = text;
  // Only the mesh page's server list is filtered.
  if (currentIndex() == NavigationProvider::mesh) m_actions.setServerSearchQuery(text);
  notify();
}

void MainShellController::setChatText(const QString& text) {
  if (text == m_chatText) return;
  m_chatText = text;
  notify();
}

void MainShellController::sendChatMessage() {
  const QString message = m_chatText.trimmed();
  if (message.isEmpty()) return;
  // Emptied before the send, so each tap sends its own message; the input stays open.
  m_chatText.clear();
  notify();
  emit chatMessageSent();
  emit hapticRequested(QStringLiteral("light"));
  m_actions.sendAIMessage(message);
}

bool MainShellController::backRequested() {
  if (currentIndex() == NavigationProvider::home) return true;
  m_navigation.switchToTab(NavigationProvider::home);
  return false;
}

void MainShellController::brelmMeshTabChanged(int subTab) {
  if (searchOpen() && subTab != 0) closeBar();
  setBrelmMeshSubTab(subTab);
}

void MainShellController::setBrelmMeshSubTab(int subTab) {
  if (subTab == m_brelmMeshSubTab) return;
  m_brelmMeshSubTab = subTab;
  notify();
}

void MainShellController::walletTabChanged(int subTab) {
  if (subTab == m_walletSubTab) return;
  m_walletSubTab = subTab;
  notify();
}

void MainShellController::onNavigationChanged() {
  closeBar();
  // Built before the change goes out, so a sub-page request finds the page there.
  markShownBuilt();
  const int current = currentIndex();
  if (current == NavigationProvider::mesh && m_navigation.pendingBrelmMeshSubTab()) {
    const int subTab = *m_navigation.pendingBrelmMeshSubTab();
    m_navigation.clearPendingBrelmMeshSubTab();
    // Once the page the switch brings in has been built.
    QTimer::singleShot(0, this, [this, subTab] {
      emit brelmMeshSubTabRequested(subTab);
      setBrelmMeshSubTab(subTab);
    });
  }
  // The wallet page opens its sub-page itself and clears the request.
  if (current == NavigationProvider::wallet && m_navigation.pendingWalletSubTab()) {
    m_walletSubTab = *m_navigation.pendingWalletSubTab();
  }
  notify();
}

void MainShellController::applicationStateChanged(Qt::ApplicationState state) {
  m_actions.setServicesBackgroundMode(state != Qt::ApplicationActive);
}

}  // namespace brelmx
