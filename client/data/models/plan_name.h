#pragma once

#include <QString>

namespace brelmx {

// The display form of a plan or group name: "Free Plan" for the free groups, otherwise the
// words between underscores and hyphens capitalised and joined by blanks.
QString toDisplayName(const QString& name);

}  // namespace brelmx
