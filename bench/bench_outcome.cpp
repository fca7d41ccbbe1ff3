#include "bench_outcome.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace brelm::bench {

namespace {

std::vector<std::string>& failures() {
  static std::vector<std::string> recorded;
  return recorded;
}

}  // namespace

double ratio(double figure, double reference, const std::string& what) {
  if (figure > 0 && reference > 0) return figure / reference;
  fail(what + ": no ratio, as " + (reference > 0 ? "the figure" : "its reference") + " did not measure");
  return std::nan("");
}

void fail(const std::string& reason) {
  std::fprintf(stderr, "%s\n", reason.c_str());
  failures().push_back(reason);
}

int exitStatus() {
  for (const auto& reason : failures()) std::fprintf(stderr, "bench failed: %s\n", reason.c_str());
  return failures().empty() ? 0 : 1;
}

}  // namespace brelm::bench
