#pragma once

#include <QCoroTask>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <QtQml/qqmlregistration.h>

#include "core/utils/lifetime.h"
#include "features/mesh/screens/keyed_rows_model.h"
#include "features/mesh/screens/mesh_network_values.h"
#include "features/mesh/screens/mesh_nodes_summary.h"
#include "features/mesh/screens/mesh_overview_values.h"
#include "features/mesh/screens/mesh_scan_values.h"
#include "presentation/localization/screen_language.h"

namespace brelmx {

class BrelmMeshProvider;
class Clock;

// The mesh screen: four tabs (overview, nodes, networks, scan). Standalone it pages between
// them under its own header and bottom bar and loads the mesh itself; embedded in the mesh tab
// of the main shell it shows one tab, loads nothing, and a request for another tab goes to the
// shell as its page tab + 1.
class MeshScreenController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by MeshFeature")
  Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY changed)
  Q_PROPERTY(bool embedded READ embedded CONSTANT)
  Q_PROPERTY(int startTab READ startTab CONSTANT)
  Q_PROPERTY(int currentIndex READ currentIndex NOTIFY currentIndexChanged)
  Q_PROPERTY(QString tabTitle READ tabTitle NOTIFY currentIndexChanged)
  Q_PROPERTY(QString tabIcon READ tabIcon NOTIFY currentIndexChanged)
  Q_PROPERTY(bool canPop READ canPop CONSTANT)
  Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
  Q_PROPERTY(bool isLoadingNodes READ isLoadingNodes NOTIFY changed)
  Q_PROPERTY(bool isLoadingNetworks READ isLoadingNetworks NOTIFY changed)
  Q_PROPERTY(bool isCreatingNetwork READ isCreatingNetwork NOTIFY changed)
  Q_PROPERTY(brelmx::MeshOverview overview READ overview NOTIFY changed)
  Q_PROPERTY(brelmx::MeshNodesSummary nodes READ nodes NOTIFY changed)
  // The nodes tab's cards, one per node, changed row by row as the nodes reload.
  Q_PROPERTY(brelmx::KeyedRowsModel* nodeCards READ nodeCards CONSTANT)
  Q_PROPERTY(brelmx::MeshNetworksSummary networks READ networks NOTIFY changed)
  Q_PROPERTY(brelmx::MeshScanSummary scan READ scan NOTIFY changed)
  Q_PROPERTY(QVariantList guideSections READ guideSections NOTIFY changed)

 public:
  static constexpr int kTabs = 4;

  // Where the screen's controls lead, and its messages.
  struct Actions {
    // The pairing, discovery and get-started pages.
    std::function<void()> openPairing;
    std::function<void()> openDiscovery;
    std::function<void()> openGetStarted;
    // Off the screen's route, or, when it is the first route, to the main shell's home page.
    std::function<void()> leave;
    std::function<void()> goHome;
    std::function<void(const QString& text)> copy;
    std::function<void(const QString& message)> info;
  };
  struct Options {
    bool embedded = false;
    int startTab = 0;
    // A route lies below the screen's.
    bool canPop = false;
  };

  MeshScreenController(BrelmMeshProvider& provider, Clock& clock, Actions actions, Options options,
                       QObject* parent = nullptr);
  ~MeshScreenController() override;

  const QString& language() const { return m_language.name(); }
  void setLanguage(const QString& language);
  bool embedded() const { return m_options.embedded; }
  int startTab() const { return m_options.startTab; }
  int currentIndex() const { return m_currentIndex; }
  QString tabTitle() const;
  QString tabIcon() const;
  bool canPop() const { return m_options.canPop; }
  bool isLoading() const;
  bool isLoadingNodes() const;
  bool isLoadingNetworks() const;
  bool isCreatingNetwork() const;
  MeshOverview overview() const;
  MeshNodesSummary nodes() const;
  KeyedRowsModel* nodeCards() { return &m_nodeCards; }
  MeshNetworksSummary networks() const;
  MeshScanSummary scan() const;
  QVariantList guideSections() const;

  // A tab of the bottom bar or a shortcut of the overview.
  Q_INVOKABLE void navTap(int index);
  // The standalone pager settled on a tab.
  Q_INVOKABLE void pageShown(int index);
  // A swipe of the standalone pager let go after `fraction` of the page's width towards the next
  // tab (in the reading direction; negative towards the previous one): a quarter turns the page.
  Q_INVOKABLE void swiped(double fraction);
  Q_INVOKABLE void headerBack();
  // The header's refresh and the pulls of the tabs.
  Q_INVOKABLE void refresh();
  Q_INVOKABLE void reloadNodes();
  Q_INVOKABLE void reloadNetworks();
  // 0 quick, 1 full, 2 deep; nothing while a scan is being started.
  Q_INVOKABLE void startScan(int type);
  // The node card's switch: the record shows the new position once the reload carries it.
  Q_INVOKABLE void setMining(int nodeIndex, bool enabled);
  Q_INVOKABLE void openPairing();
  Q_INVOKABLE void openDiscovery();
  Q_INVOKABLE void openGetStarted();
  // The create sheet's button: false (nothing sent) for an empty name. Otherwise it asks for
  // the network and reports the outcome by createFinished; a failure keeps the sheet and its
  // input with the failure shown.
  Q_INVOKABLE bool createNetwork(const QString& name, const QString& description, int type);
  // The join sheet's button: joining is not offered by the backend, so only a hint for text.
  Q_INVOKABLE void join(const QString& inviteCode);
  Q_INVOKABLE void copyJoinCode(const QString& code);
  // Empty details outside the list.
  Q_INVOKABLE brelmx::MeshNetworkDetails networkDetails(int index) const;

 signals:
  void changed();
  void currentIndexChanged();
  // Embedded: the mesh shell is asked for its page.
  void shellPageRequested(int page);
  void createFinished(bool created, const QString& failure);
  void hapticRequested(const QString& kind);

 private:
  QCoro::Task<void> create(QString name, std::optional<QString> description, int type);
  void showNodeCards();

  BrelmMeshProvider& m_provider;
  Clock& m_clock;
  Actions m_actions;
  Options m_options;
  ScreenLanguage m_language;
  int m_currentIndex = 0;
  KeyedRowsModel m_nodeCards;
  Lifetime m_lifetime;
};

}  // namespace brelmx
