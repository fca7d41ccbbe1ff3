#pragma once

#include <QStringList>

namespace brelmx {

// The address ranges that bypass the tunnel when a server asks for an Iranian split. This
// client keeps every range in the tunnel.
class IranSplitApplier {
 public:
  static QStringList androidExcludeCidrs(bool splitExcludeIran);
};

}  // namespace brelmx
