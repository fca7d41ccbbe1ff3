/*
 * Packs a guide section into a map; iconFile is a Latin-1 file name with its extension, since only
 * the folder is added.
 */
#include "presentation/widgets/guide_section_entry.h"

namespace brelmx {

QVariantMap guideSectionEntry(const QString& title, const QString& body, const char* iconFile) {
  return QVariantMap{{QStringLiteral("title"), title},
                     {QStringLiteral("content"), body},
                     {QStringLiteral("icon"), QStringLiteral("assets/icons/") + QLatin1String(iconFile)}};
}

}  // namespace brelmx
