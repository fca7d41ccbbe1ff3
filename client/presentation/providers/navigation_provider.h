#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace brelmx {

// Which page of the main shell is shown, and the sub-page the mesh and wallet pages are still
// to open. Any screen switches the shell's page through it; the shell and the wallet page act
// on the notifications. Sub-page numbers are not checked here: their pages ignore what they
// do not know.
class NavigationProvider : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by AppShell")
  Q_PROPERTY(int currentIndex READ currentIndex NOTIFY changed)

 public:
  // The main shell's pages.
  enum Page { home = 0, mesh = 1, chat = 2, wallet = 3, settings = 4 };
  static constexpr int kPageCount = 5;
  // Sub-pages asked for by name.
  static constexpr int kMeshServerList = 0;
  static constexpr int kWalletBalance = 0;
  static constexpr int kWalletStaking = 1;
  static constexpr int kWalletRewards = 5;

  using QObject::QObject;

  int currentIndex() const { return m_currentIndex; }
  std::optional<int> pendingBrelmMeshSubTab() const { return m_pendingBrelmMeshSubTab; }
  std::optional<int> pendingWalletSubTab() const { return m_pendingWalletSubTab; }

  // Shows page `index`; the current page or a number outside the pages changes nothing and
  // notifies nobody.
  Q_INVOKABLE void switchToTab(int index);
  Q_INVOKABLE void goToHome() { switchToTab(home); }
  // The mesh page on its server list. While the mesh page is shown the request only waits
  // for the next notification.
  Q_INVOKABLE void goToBrelmMesh();
  void clearPendingBrelmMeshSubTab() { m_pendingBrelmMeshSubTab.reset(); }
  // The wallet page on `subTabIndex`; notifies also when the wallet page is already shown.
  Q_INVOKABLE void goToWallet(int subTabIndex = kWalletBalance);
  Q_INVOKABLE void goToWalletBalance() { goToWallet(kWalletBalance); }
  Q_INVOKABLE void goToWalletStaking() { goToWallet(kWalletStaking); }
  Q_INVOKABLE void goToRewards() { goToWallet(kWalletRewards); }
  void clearPendingWalletSubTab() { m_pendingWalletSubTab.reset(); }

 signals:
  // Listeners run inside the notifying call, in the order they connected.
  void changed();

 private:
  int m_currentIndex = home;
  std::optional<int> m_pendingBrelmMeshSubTab;
  std::optional<int> m_pendingWalletSubTab;
};

}  // namespace brelmx
