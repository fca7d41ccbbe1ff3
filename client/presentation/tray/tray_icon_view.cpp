/*
 * Turns a list of menu items into a real QMenu under the tray icon and reports clicks by key. Each
 * show() builds a complete new menu, so no old action needs updating.
 */
#include "presentation/tray/tray_icon_view.h"

#include <QAction>
#include <QMenu>

namespace brelmx {

TrayIconView::TrayIconView(QObject* parent) : QObject(parent) {}

// The menu is destroyed before the icon, which does not own it, so the icon lets go first.
TrayIconView::~TrayIconView() { m_icon.setContextMenu(nullptr); }

void TrayIconView::show(const QIcon& icon, const QString& tooltip, const QList<TrayMenuItem>& items) {
  auto menu = std::make_unique<QMenu>();
  fill(*menu, items);
  m_icon.setIcon(icon);
  m_icon.setToolTip(tooltip);
  m_icon.setContextMenu(menu.get());
  // Frees the previous menu, only after the icon has taken the new one.
  m_menu = std::move(menu);
  m_icon.show();
}

void TrayIconView::fill(QMenu& menu, const QList<TrayMenuItem>& items) {
  for (const TrayMenuItem& item : items) {
    switch (item.kind) {
      case TrayMenuItem::Kind::separator:
        menu.addSeparator();
        continue;
      case TrayMenuItem::Kind::submenu:
        fill(*menu.addMenu(item.label), item.children);
        continue;
      case TrayMenuItem::Kind::normal:
      case TrayMenuItem::Kind::checkbox:
        break;
    }
    QAction* action = menu.addAction(item.label);
    action->setObjectName(item.key);
    action->setEnabled(!item.disabled);
    if (item.kind == TrayMenuItem::Kind::checkbox) {
      action->setCheckable(true);
      action->setChecked(item.checked);
    }
    const QString key = item.key;
    // Copies the key, since the item list may be gone when the click comes.
    connect(action, &QAction::triggered, this, [this, key] { emit clicked(key); });
  }
}

}  // namespace brelmx
