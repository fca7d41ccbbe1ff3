#include "presentation/navigation/page_in_front.h"

#include <QQuickItem>

namespace brelmx {

bool pageInFront(const QQuickItem& item) {
  // The root StackView holds its pages as its own child items.
  for (const QQuickItem* page = &item; page; page = page->parentItem()) {
    const QQuickItem* stack = page->parentItem();
    if (stack && stack->objectName() == QLatin1String("rootStack")) {
      return stack->property("currentItem").value<QQuickItem*>() == page;
    }
  }
  return true;
}

}  // namespace brelmx
