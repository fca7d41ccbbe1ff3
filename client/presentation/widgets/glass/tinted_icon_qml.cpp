/*
 * Gives QML an icon's path and address; url turns the id builder's std::invalid_argument into a
 * warning and an empty address, so the exception does not reach the QML engine.
 */
#include "tinted_icon_qml.h"

#include <stdexcept>

#include "tinted_icon_id.h"

namespace brelmx::ui {

TintedIconQml::TintedIconQml(QObject* parent) : QObject(parent) {}

QUrl TintedIconQml::url(const QColor& colour, const QString& path) const {
  try {
    return tintedIconUrl(colour, path);
  } catch (const std::invalid_argument& e) {
    qWarning("AppIcon: no icon for \"%s\": %s", qPrintable(path), e.what());
    return {};
  }
}

QString TintedIconQml::path(const QString& name) const {
  return name.isEmpty() ? QString() : QStringLiteral("assets/icons/%1.svg").arg(name);
}

}  // namespace brelmx::ui
