#include "sheet_owner.h"

#include <QPointer>
#include <QQuickItem>

namespace brelmx::ui {

SheetOwner::SheetOwner(QObject* parent) : QObject(parent) {}

void SheetOwner::tie(QObject* component, QObject* sheet) {
  if (!component || !sheet) return;
  QObject* holder = component->parent();
  while (holder && !qobject_cast<QQuickItem*>(holder)) holder = holder->parent();
  if (!holder) return;
  const QPointer<QObject> watched(sheet);
  connect(holder, &QObject::destroyed, sheet, [watched] {
    if (!watched || watched->property("closing").toBool()) return;
    // The sheet's own script runs in the context of the screen that is going: this closes it
    // here, as its close() would but without a result, giving back the input it had taken.
    watched->setProperty("closing", true);
    for (QObject* child : watched->children()) {
      if (child->inherits("QQmlBind")) child->setProperty("when", false);
    }
    watched->deleteLater();
  });
}

}  // namespace brelmx::ui
