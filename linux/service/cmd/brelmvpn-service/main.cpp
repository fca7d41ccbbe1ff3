#include <cstdio>
#include <cstring>

namespace {
constexpr const char* kProgramName = "brelmvpn-service";
constexpr const char* kVersion = "1.0.0";

bool isFlag(const char* arg, const char* name) {
  if (arg[0] != '-') return false;
  const char* rest = arg[1] == '-' ? arg + 2 : arg + 1;
  return std::strcmp(rest, name) == 0;
}
}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (isFlag(argv[i], "version")) {
      std::printf("%s version %s\n", kProgramName, kVersion);
      return 0;
    }
  }
  std::fprintf(stderr, "%s: the service is not built yet; only -version is available\n", kProgramName);
  return 1;
}
