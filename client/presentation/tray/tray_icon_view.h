#pragma once

#include <QApplication>
#include <QIcon>
#include <QObject>
#include <QSystemTrayIcon>
#include <memory>

#include "presentation/tray/tray_menu.h"

class QMenu;

namespace brelmx {

// The desktop's tray icon with its context menu, built from menu items; a click comes back as
// the item's key. Needs a QApplication and a tray host on the display.
class TrayIconView : public QObject {
  Q_OBJECT

 public:
  explicit TrayIconView(QObject* parent = nullptr);
  ~TrayIconView() override;

  // The menu is a widget: a process without a widgets application (a test host made on
  // QGuiApplication) has no tray, whatever the desktop offers.
  static bool isAvailable() {
    return qobject_cast<QApplication*>(QCoreApplication::instance()) && QSystemTrayIcon::isSystemTrayAvailable();
  }
  // Replaces icon, tooltip and the whole menu.
  void show(const QIcon& icon, const QString& tooltip, const QList<TrayMenuItem>& items);
  QSystemTrayIcon& icon() { return m_icon; }
  QMenu* menu() const { return m_menu.get(); }

 signals:
  void clicked(const QString& key);

 private:
  void fill(QMenu& menu, const QList<TrayMenuItem>& items);

  QSystemTrayIcon m_icon;
  std::unique_ptr<QMenu> m_menu;
};

}  // namespace brelmx
