#pragma once

#include <QObject>
#include <QVariantList>
#include <functional>
#include <QtQml/qqmlregistration.h>

#include "features/mesh/screens/mesh_screen_controller.h"
#include "presentation/localization/screen_language.h"

namespace brelmx {

class BrelmMeshProvider;

// The mesh tab of the main shell: page 0 the server list, pages 1 to 3 the mesh overview, nodes
// and networks. Pages change only through switchToTab (the shell's bottom bar, or a mesh view
// asking for another view); the refresh button reloads what the shown page shows.
class MeshShellController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by MeshFeature")
  Q_PROPERTY(int currentIndex READ currentIndex NOTIFY currentIndexChanged)
  Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY currentIndexChanged)
  Q_PROPERTY(QString pageTitle READ pageTitle NOTIFY currentIndexChanged)
  Q_PROPERTY(QString pageIcon READ pageIcon NOTIFY currentIndexChanged)
  // "lime" or "pink".
  Q_PROPERTY(QString pageAccent READ pageAccent NOTIFY currentIndexChanged)
  Q_PROPERTY(QVariantList helpSections READ helpSections NOTIFY currentIndexChanged)

 public:
  static constexpr int kPages = 4;

  MeshShellController(BrelmMeshProvider& provider, std::function<void()> refreshServers, QObject* parent = nullptr);

  int currentIndex() const { return m_currentIndex; }
  const QString& language() const { return m_language.name(); }
  void setLanguage(const QString& language);
  QString pageTitle() const;
  QString pageIcon() const;
  QString pageAccent() const;
  QVariantList helpSections() const;

  // Makes the controller of an embedded mesh view of the tab (0 overview, 1 nodes, 2 networks).
  using PageFactory = std::function<MeshScreenController*(QObject* screen, int meshTab)>;
  void setPageFactory(PageFactory factory) { m_pageFactory = std::move(factory); }
  Q_INVOKABLE brelmx::MeshScreenController* createPage(QObject* screen, int meshTab) {
    return m_pageFactory ? m_pageFactory(screen, meshTab) : nullptr;
  }

  // After the first frame: the provider's one initialisation.
  Q_INVOKABLE void shown();
  // The home button: the main shell's home page.
  Q_INVOKABLE void goHome();

  // Ignored for the shown page and outside 0..3.
  Q_INVOKABLE void switchToTab(int index);
  // An embedded mesh view's tab n is the shell's page n + 1 (the scan tab has no page).
  Q_INVOKABLE void switchToMeshTab(int meshTab) { switchToTab(meshTab + 1); }
  // The pager reached a page. A slide that skips pages between two frames still reports each
  // page it passed, in order.
  Q_INVOKABLE void pageChanged(int index);
  // Started, not waited for.
  Q_INVOKABLE void refresh();

 signals:
  void currentIndexChanged();
  // For the main shell, which follows the mesh page it shows.
  void pageReported(int index);
  // The pager slides to the page; it reports each page it passes through pageChanged.
  void slideRequested(int index);
  void homeRequested();
  void hapticRequested(const QString& kind);

 private:
  BrelmMeshProvider& m_provider;
  std::function<void()> m_refreshServers;
  PageFactory m_pageFactory;
  ScreenLanguage m_language;
  int m_currentIndex = 0;
  // The last page the pager reported.
  int m_reached = 0;
};

}  // namespace brelmx
