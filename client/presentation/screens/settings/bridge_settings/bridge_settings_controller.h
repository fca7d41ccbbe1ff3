#pragma once

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QVariantList>
#include <QVariantMap>
#include <functional>

#include "presentation/localization/screen_language.h"
#include "presentation/screens/settings/bridge_settings/chosen_bridge.h"

namespace brelmx {

class BridgeProvider;
struct BridgeServer;

// Every decision of the bridge settings screen over the one BridgeProvider: what the body
// shows, the texts of the flow card and the toggle, the bridge cards, the chosen-bridge card,
// the guide sheet and what each tap writes.
class BridgeSettingsController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by AppShell")
  // The progress indicator replaces the body only while a load runs and no bridge is known.
  Q_PROPERTY(bool showLoading READ showLoading NOTIFY changed)
  Q_PROPERTY(bool enabled READ enabled NOTIFY changed)
  Q_PROPERTY(bool autoSelect READ autoSelect NOTIFY changed)
  Q_PROPERTY(bool isSaving READ isSaving NOTIFY changed)
  Q_PROPERTY(bool showBridgeList READ showBridgeList NOTIFY changed)
  Q_PROPERTY(bool refreshing READ refreshing NOTIFY changed)
  Q_PROPERTY(QString flowStatus READ flowStatus NOTIFY changed)
  Q_PROPERTY(QString toggleSubtitle READ toggleSubtitle NOTIFY changed)
  Q_PROPERTY(QString availableText READ availableText NOTIFY changed)
  Q_PROPERTY(QVariantList bridgeCards READ bridgeCards NOTIFY changed)
  Q_PROPERTY(brelmx::ChosenBridge chosenBridge READ chosenBridge NOTIFY changed)
  Q_PROPERTY(QVariantList guideSections READ guideSections NOTIFY changed)
  Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY changed)

 public:
  // `back` leaves the page: it pops the route, or shows the shell's first tab without one.
  BridgeSettingsController(BridgeProvider& bridges, std::function<void()> back, QObject* parent = nullptr);

  QString language() const { return m_language.name(); }
  void setLanguage(const QString& language);

  bool showLoading() const;
  bool enabled() const;
  bool autoSelect() const;
  bool isSaving() const;
  bool showBridgeList() const;
  bool refreshing() const { return m_refreshing; }
  QString flowStatus() const;
  QString toggleSubtitle() const;
  QString availableText() const;
  // One map per bridge in list order: id, flag, country, online, status, selected.
  QVariantList bridgeCards() const;
  ChosenBridge chosenBridge() const;
  // title, content and icon of the guide sheet's four sections.
  QVariantList guideSections() const;

  // The flow card's arrow k (0 to 2) at the motion value t (0 to 1), as an 8-bit alpha: a
  // pulse from the device to the internet while bridging is on, a steady 30 % when off.
  static int arrowAlpha(double t, int arrow, bool bridging);
  Q_INVOKABLE int arrowAlpha(double t, int arrow) const { return arrowAlpha(t, arrow, enabled()); }

  // After the first frame of each opening: loads everything, not awaited.
  Q_INVOKABLE void screenShown();
  Q_INVOKABLE void pullToRefresh() { refresh(); }
  QCoro::Task<void> refresh();
  // Ignored while a write is in flight.
  Q_INVOKABLE void toggleEnabled() { switchEnabled(); }
  QCoro::Task<void> switchEnabled();
  Q_INVOKABLE void chooseAutoSelect(bool autoSelect);
  Q_INVOKABLE void chooseBridge(const QString& bridgeId);
  Q_INVOKABLE void back() { m_back(); }

 signals:
  void changed();

 private:
  QString flagOf(const BridgeServer& bridge) const;
  QString latencyText(const BridgeServer& bridge) const;

  BridgeProvider& m_bridges;
  std::function<void()> m_back;
  ScreenLanguage m_language;
  bool m_refreshing = false;
};

}  // namespace brelmx
