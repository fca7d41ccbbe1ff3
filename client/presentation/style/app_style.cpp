#include "app_style.h"

#include <QQuickStyle>

namespace brelmx::ui {

const char* AppStyle::name() { return "BrelmX.Style"; }

void AppStyle::select() {
  // Once per process: the toolkit takes no second choice after its controls are registered.
  static const bool selected = [] {
    QQuickStyle::setStyle(QString::fromLatin1(name()));
    return true;
  }();
  Q_UNUSED(selected);
}

}  // namespace brelmx::ui
