#include "features/mesh/screens/mesh_shell_controller.h"

#include "features/mesh/brelm_mesh_provider.h"

namespace brelmx {

MeshShellController::MeshShellController(BrelmMeshProvider& provider, std::function<void()> refreshServers,
                                         QObject* parent)
    : QObject(parent), m_provider(provider), m_refreshServers(std::move(refreshServers)) {}

void MeshShellController::switchToTab(int index) {
  if (index == m_currentIndex || index < 0 || index >= kPages) return;
  m_currentIndex = index;
  emit currentIndexChanged();
}

void MeshShellController::pageChanged(int index) {
  if (index < 0 || index >= kPages) return;
  if (index != m_currentIndex) {
    m_currentIndex = index;
    emit currentIndexChanged();
  }
  emit pageReported(index);
}

void MeshShellController::refresh() {
  if (m_currentIndex == 0) {
    m_refreshServers();
    return;
  }
  m_provider.refresh();
}

}  // namespace brelmx
