#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace brelmx {

namespace l10n {
class AppLocalizations;
}

// One cell of the main shell's bar.
struct NavTab {
  QString label;
  QString iconAsset;
};

// What the bar shows for one page.
struct ScreenNavConfig {
  QList<NavTab> tabs;
  bool showSearch = false;
  std::optional<QString> searchHint;
  bool showChatInput = false;
  std::optional<QString> chatHint;
  // The tabs are the page's sub-pages rather than the main pages.
  bool isSubTabBar = false;
  // The highlighted tab of a sub-page bar.
  std::optional<int> selectedIndex;
  // Entry i is the page (or sub-page) that tab i opens; without it tab i opens page i.
  std::optional<QList<int>> indexMap;

  // The page (or sub-page) that tab `position` opens.
  int target(int position) const;
  // The highlighted cell for page `currentIndex`; -1 when no cell stands for it.
  int highlighted(int currentIndex) const;
  // The tab whose icon the search's round button shows: the highlighted one, kept inside the
  // list (the first tab when none is highlighted).
  int iconTab(int currentIndex) const;
};

// The bar of page `page`, with the mesh and wallet pages on the given sub-pages.
ScreenNavConfig navConfigFor(int page, int meshSubTab, int walletSubTab, const l10n::AppLocalizations& texts);

}  // namespace brelmx
