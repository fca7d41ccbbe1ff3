#pragma once

#include <QVariant>

#include "features/community/records/community_enums.h"

namespace brelmx::community {

// A chip of the screens' choice rows, as the QML reads it (a `communityChoice`).
QVariant choice(const QString& label, bool selected);
// A category as the screens name it: its icon, a space and its name.
QString categoryLabel(CommunityCategory category);
QVariant categoryChoice(CommunityCategory category, bool selected);

}  // namespace brelmx::community
