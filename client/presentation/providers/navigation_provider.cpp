/*
 * Records the requested sub-page before announcing the page, so a listener running inside
 * changed() finds both the new index and the pending sub-page already in place.
 */
#include "presentation/providers/navigation_provider.h"

namespace brelmx {

void NavigationProvider::switchToTab(int index) {
  if (index == m_currentIndex || index < 0 || index >= kPageCount) return;
  m_currentIndex = index;
  emit changed();
}

void NavigationProvider::goToBrelmMesh() {
  m_pendingBrelmMeshSubTab = kMeshServerList;
  switchToTab(mesh);
}

void NavigationProvider::goToWallet(int subTabIndex) {
  m_pendingWalletSubTab = subTabIndex;
  if (m_currentIndex == wallet) {
    emit changed();
  } else {
    switchToTab(wallet);
  }
}

}  // namespace brelmx
