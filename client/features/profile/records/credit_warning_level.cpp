#include "features/profile/records/credit_warning_level.h"

namespace brelmx {

QString creditWarningLevelText(CreditWarningLevel level) {
  const char* name = "none";
  switch (level) {
    case CreditWarningLevel::none: name = "none"; break;
    case CreditWarningLevel::low: name = "low"; break;
    case CreditWarningLevel::critical: name = "critical"; break;
    case CreditWarningLevel::depleted: name = "depleted"; break;
  }
  return QStringLiteral("CreditWarningLevel.") + QLatin1String(name);
}

}  // namespace brelmx
