#include "presentation/screens/main_shell/main_shell_nav_config.h"

#include <algorithm>

#include "app_localizations.h"
#include "presentation/providers/navigation_provider.h"

namespace brelmx {

namespace {

NavTab tab(const QString& label, const char* icon) {
  return NavTab{label, QStringLiteral("assets/icons/") + QLatin1String(icon)};
}

}  // namespace

int ScreenNavConfig::target(int position) const {
  if (indexMap && position >= 0 && position < indexMap->size()) return indexMap->at(position);
  return position;
}

int ScreenNavConfig::highlighted(int currentIndex) const {
  if (isSubTabBar) return selectedIndex.value_or(0);
  if (!indexMap) return currentIndex;
  return static_cast<int>(indexMap->indexOf(currentIndex));
}

int ScreenNavConfig::iconTab(int currentIndex) const {
  if (tabs.isEmpty()) return -1;
  return std::clamp(highlighted(currentIndex), 0, static_cast<int>(tabs.size()) - 1);
}

ScreenNavConfig navConfigFor(int page, int meshSubTab, int walletSubTab, const l10n::AppLocalizations& texts) {
  ScreenNavConfig config;
  switch (page) {
    case NavigationProvider::mesh:
      config.tabs = {tab(texts.navMesh(), "widget.svg"), tab(texts.navOverview(), "chart.svg"),
                     tab(texts.navMyMesh(), "server_device.svg"), tab(texts.networksTab(), "users_group.svg")};
      config.isSubTabBar = true;
      config.selectedIndex = meshSubTab;
      // Searching filters the server list, which only the first sub-page shows.
      config.showSearch = meshSubTab == 0;
      config.searchHint = texts.searchServers();
      return config;
    case NavigationProvider::chat:
      config.tabs = {tab(texts.navHome(), "home.svg"), tab(texts.navLumvo(), "magic_stick_3.svg"),
                     tab(texts.navWallet(), "subscription.svg"), tab(texts.navSettings(), "settings.svg")};
      config.indexMap = QList<int>{0, 2, 3, 4};
      config.showChatInput = true;
      config.chatHint = texts.askAnything();
      return config;
    case NavigationProvider::wallet:
      config.isSubTabBar = true;
      if (walletSubTab >= 2 && walletSubTab <= 4) {
        // The referral form: invite, network, leaders.
        config.tabs = {tab(texts.navWallet(), "wallet.svg"), tab(texts.navInvite(), "gift.svg"),
                       tab(texts.network(), "users_group.svg"), tab(texts.navLeaders(), "medal.svg")};
        config.indexMap = QList<int>{0, 2, 3, 4};
        config.selectedIndex = walletSubTab - 1;
      } else {
        config.tabs = {tab(texts.navWallet(), "wallet.svg"), tab(texts.navStake(), "lock.svg"),
                       tab(texts.navRewards(), "star.svg"), tab(texts.navInvite(), "gift.svg")};
        config.indexMap = QList<int>{0, 1, NavigationProvider::kWalletRewards, 2};
        config.selectedIndex = walletSubTab == NavigationProvider::kWalletRewards ? 2 : walletSubTab;
      }
      return config;
    default:
      config.tabs = {tab(texts.navHome(), "home.svg"), tab(texts.navMesh(), "widget.svg"),
                     tab(texts.navLumvo(), "magic_stick_3.svg"), tab(texts.navWallet(), "subscription.svg"),
                     tab(texts.navSettings(), "settings.svg")};
      return config;
  }
}

}  // namespace brelmx
