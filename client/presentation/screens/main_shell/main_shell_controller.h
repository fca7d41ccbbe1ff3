#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QVariantList>

#include <array>

#include "presentation/localization/screen_language.h"
#include "presentation/providers/navigation_provider.h"
#include "presentation/screens/main_shell/main_shell_nav_config.h"

namespace brelmx {

class MainShellActions;

// The main shell's state: the page shown (NavigationProvider's), the sub-pages of the mesh and
// wallet pages, and the floating bar with its tabs, its search field and its chat input.
class MainShellController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by AppShell")
  Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY changed)
  Q_PROPERTY(int currentIndex READ currentIndex NOTIFY changed)
  // The five pages in page order, each {screen, source, properties}.
  Q_PROPERTY(QVariantList pages READ pages CONSTANT)
  // Per page, whether it is built: a page is built the first time it is shown and kept from
  // then on, so the pages never opened cost nothing.
  Q_PROPERTY(QVariantList builtPages READ builtPages NOTIFY changed)
  // The bar's cells, each {label, icon}; notified only when they change.
  Q_PROPERTY(QVariantList tabs READ tabs NOTIFY tabsChanged)
  Q_PROPERTY(int highlightedTab READ highlightedTab NOTIFY changed)
  Q_PROPERTY(QString highlightedIcon READ highlightedIcon NOTIFY changed)
  Q_PROPERTY(bool showSearch READ showSearch NOTIFY changed)
  Q_PROPERTY(bool showChatInput READ showChatInput NOTIFY changed)
  Q_PROPERTY(QString searchHint READ searchHint NOTIFY changed)
  Q_PROPERTY(QString chatHint READ chatHint NOTIFY changed)
  Q_PROPERTY(bool searchOpen READ searchOpen NOTIFY changed)
  Q_PROPERTY(bool chatOpen READ chatOpen NOTIFY changed)
  Q_PROPERTY(QString searchText READ searchText NOTIFY changed)
  Q_PROPERTY(QString chatText READ chatText NOTIFY changed)
  Q_PROPERTY(int brelmMeshSubTab READ brelmMeshSubTab NOTIFY changed)
  Q_PROPERTY(int walletSubTab READ walletSubTab NOTIFY changed)

 public:
  // What the bar shows in place of its tabs; the search and the chat input are never open
  // together, and any page change closes both.
  enum class BarState { tabs, searchOpen, chatOpen };

  MainShellController(NavigationProvider& navigation, MainShellActions& actions, QObject* parent = nullptr);

  QString language() const { return m_language.name(); }
  void setLanguage(const QString& language);

  int currentIndex() const;
  QVariantList pages() const;
  QVariantList builtPages() const;
  const QVariantList& tabs() const { return m_tabs; }
  int highlightedTab() const;
  QString highlightedIcon() const;
  bool showSearch() const { return config().showSearch; }
  bool showChatInput() const { return config().showChatInput; }
  QString searchHint() const { return config().searchHint.value_or(QString()); }
  QString chatHint() const { return config().chatHint.value_or(QString()); }
  BarState barState() const { return m_barState; }
  bool searchOpen() const { return m_barState == BarState::searchOpen; }
  bool chatOpen() const { return m_barState == BarState::chatOpen; }
  const QString& searchText() const { return m_searchText; }
  const QString& chatText() const { return m_chatText; }
  int brelmMeshSubTab() const { return m_brelmMeshSubTab; }
  int walletSubTab() const { return m_walletSubTab; }

  // A tap on the bar's cell at `position`.
  Q_INVOKABLE void selectTab(int position);
  // The search button, the round tab button and the field's close icon.
  Q_INVOKABLE void toggleSearch();
  Q_INVOKABLE void setSearchText(const QString& text);
  // The chat button and the input's close icon.
  Q_INVOKABLE void toggleChatInput();
  Q_INVOKABLE void setChatText(const QString& text);
  // The send button or submitting the input.
  Q_INVOKABLE void sendChatMessage();
  // A back action: true lets the route pop (the home page is shown); on any other page the
  // shell goes home instead.
  Q_INVOKABLE bool backRequested();
  // Reports of the mesh and wallet pages when their shown sub-page changes.
  Q_INVOKABLE void brelmMeshTabChanged(int subTab);
  Q_INVOKABLE void walletTabChanged(int subTab);

  void applicationStateChanged(Qt::ApplicationState state);

 signals:
  void changed();
  void tabsChanged();
  // "selection", "light" or "medium".
  void hapticRequested(const QString& kind);
  // The mesh or wallet page is to show this sub-page.
  void brelmMeshSubTabRequested(int subTab);
  void walletSubTabRequested(int subTab);
  // The chat message went out: the input gives up its focus.
  void chatMessageSent();

 private:
  ScreenNavConfig config() const;
  QVariantList buildTabs() const;
  // Every change goes out through here.
  void notify();
  void setBarState(BarState state);
  void toggleBar(BarState open);
  void closeBar();
  void onNavigationChanged();
  void markShownBuilt();
  void setBrelmMeshSubTab(int subTab);

  NavigationProvider& m_navigation;
  MainShellActions& m_actions;
  ScreenLanguage m_language;
  BarState m_barState = BarState::tabs;
  QString m_searchText;
  QString m_chatText;
  int m_brelmMeshSubTab = 0;
  int m_walletSubTab = 0;
  QVariantList m_tabs;
  std::array<bool, NavigationProvider::kPageCount> m_built{};
};

}  // namespace brelmx
