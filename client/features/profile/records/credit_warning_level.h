#pragma once

#include <QString>

namespace brelmx {

// How close the credit balance is to running out, mildest first.
enum class CreditWarningLevel { none, low, critical, depleted };

// "CreditWarningLevel.low" and so on.
QString creditWarningLevelText(CreditWarningLevel level);

}  // namespace brelmx
