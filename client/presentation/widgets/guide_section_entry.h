#pragma once

#include <QString>
#include <QVariantMap>

namespace brelmx {

// One section of a guide sheet as the feedback host's showGlassGuide reads it: title, content
// and the icon under "assets/icons/".
QVariantMap guideSectionEntry(const QString& title, const QString& body, const char* iconFile);

}  // namespace brelmx
