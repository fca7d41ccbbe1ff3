/*
 * Returns an empty exclude list whatever the split flag says.
 */
#include "core/network/iran_split_applier.h"

namespace brelmx {

QStringList IranSplitApplier::androidExcludeCidrs(bool) { return {}; }

}  // namespace brelmx
