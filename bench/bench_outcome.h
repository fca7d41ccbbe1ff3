#pragma once

#include <string>

namespace brelm::bench {

// The ratio of a figure to its reference. When either did not measure (0 or less) there is no
// ratio: `what` is recorded as a failure and the ratio is NaN, printed "nan", never a figure.
double ratio(double figure, double reference, const std::string& what);
// Prints a failure to stderr and records it for the bench's exit status.
void fail(const std::string& reason);
// The bench's exit status: 0, or 1 once each recorded failure has been printed to stderr.
int exitStatus();

}  // namespace brelm::bench
