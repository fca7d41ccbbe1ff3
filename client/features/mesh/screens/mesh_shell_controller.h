#pragma once

#include <QObject>
#include <functional>

namespace brelmx {

class BrelmMeshProvider;

// The mesh tab of the main shell: page 0 the server list, pages 1 to 3 the mesh overview, nodes
// and networks. Pages change only through switchToTab (the shell's bottom bar, or a mesh view
// asking for another view); the refresh button reloads what the shown page shows.
class MeshShellController : public QObject {
  Q_OBJECT
  Q_PROPERTY(int currentIndex READ currentIndex NOTIFY currentIndexChanged)

 public:
  static constexpr int kPages = 4;

  MeshShellController(BrelmMeshProvider& provider, std::function<void()> refreshServers, QObject* parent = nullptr);

  int currentIndex() const { return m_currentIndex; }

  // Ignored for the shown page and outside 0..3.
  Q_INVOKABLE void switchToTab(int index);
  // An embedded mesh view's tab n is the shell's page n + 1 (the scan tab has no page).
  Q_INVOKABLE void switchToMeshTab(int meshTab) { switchToTab(meshTab + 1); }
  // The pager reached a page.
  Q_INVOKABLE void pageChanged(int index);
  // Started, not waited for.
  Q_INVOKABLE void refresh();

 signals:
  void currentIndexChanged();
  // For the main shell, which follows the mesh page it shows.
  void pageReported(int index);

 private:
  BrelmMeshProvider& m_provider;
  std::function<void()> m_refreshServers;
  int m_currentIndex = 0;
};

}  // namespace brelmx
