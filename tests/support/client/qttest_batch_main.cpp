// The main of an executable of batched Qt Test classes: `<executable> <class> [Qt Test arguments]`.

#include <cstdio>
#include <cstring>
#include <vector>

#include "qttest_batch.h"

namespace brelmx::testing {
namespace {

struct RegisteredTest {
  const char* className;
  QtTestRun run;
};

std::vector<RegisteredTest>& registeredTests() {
  static std::vector<RegisteredTest> all;
  return all;
}

void listClasses(const char* program) {
  std::fprintf(stderr, "usage: %s <test class> [Qt Test arguments]\ntest classes here:", program);
  for (const RegisteredTest& test : registeredTests()) std::fprintf(stderr, " %s", test.className);
  std::fprintf(stderr, "\n");
}

}  // namespace

bool registerQtTest(const char* className, QtTestRun run) {
  registeredTests().push_back({className, run});
  return true;
}

}  // namespace brelmx::testing

int main(int argc, char** argv) {
  using brelmx::testing::RegisteredTest;
  if (argc < 2 || argv[1][0] == '-') {
    brelmx::testing::listClasses(argv[0]);
    return 2;
  }
  const RegisteredTest* chosen = nullptr;
  for (const RegisteredTest& test : brelmx::testing::registeredTests()) {
    if (std::strcmp(test.className, argv[1]) != 0) continue;
    if (chosen) {
      std::fprintf(stderr, "%s: two test classes are named %s; rename one\n", argv[0], argv[1]);
      return 2;
    }
    chosen = &test;
  }
  if (!chosen) {
    std::fprintf(stderr, "%s: no test class %s\n", argv[0], argv[1]);
    brelmx::testing::listClasses(argv[0]);
    return 2;
  }
  // Qt Test sees the program and the arguments after the class, as a test of its own would.
  argv[1] = argv[0];
  return chosen->run(argc - 1, argv + 1);
}
