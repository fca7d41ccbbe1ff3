#include "core/di/feature_parts.h"

#include <algorithm>

namespace brelmx {

namespace {

// Built on first use: features join during static initialisation.
std::vector<FeatureParts::Feature>& features() {
  static std::vector<FeatureParts::Feature> list;
  return list;
}

}  // namespace

void FeatureParts::join(Feature feature) {
  auto& list = features();
  const bool known = std::any_of(list.begin(), list.end(), [&](const Feature& f) { return f.name == feature.name; });
  if (!known) list.push_back(std::move(feature));
}

const std::vector<FeatureParts::Feature>& FeatureParts::joined() { return features(); }

}  // namespace brelmx
