/*
 * Counts the members at one exact depth by walking the downline tree recursively.
 */
#include "features/referral/screens/network_head_count.h"

namespace brelmx {

namespace {

// Depth 1 means the children of the given nodes, so level 3 arrives here as depth 2.
qint64 countAtDepth(const std::vector<DownlineNode>& nodes, qint64 depth) {
  qint64 count = 0;
  for (const DownlineNode& node : nodes) {
    count += depth == 1 ? static_cast<qint64>(node.children.size()) : countAtDepth(node.children, depth - 1);
  }
  return count;
}

}  // namespace

qint64 countLevelReferrals(const std::optional<DownlineNode>& downline, qint64 level) {
  if (!downline || level < 1) return 0;
  if (level == 1) return static_cast<qint64>(downline->children.size());
  return countAtDepth(downline->children, level - 1);
}

}  // namespace brelmx
