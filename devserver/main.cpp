#include "application.h"
#include "core/dev_config.h"

#include <exception>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  using brelmvpn::devserver::DevConfig;
  const std::vector<std::string> args(argv + 1, argv + argc);
  for (const auto& a : args) {
    if (a == "--help" || a == "-h") {
      std::cout << DevConfig::usage();
      return 0;
    }
  }
  std::string error;
  auto config = DevConfig::parse(args, error);
  if (!config) {
    std::cerr << "devserver: " << error << "\n" << DevConfig::usage();
    return 2;
  }
  try {
    brelmvpn::devserver::Application app(std::move(*config));
    return app.run();
  } catch (const std::exception& e) {
    std::cerr << "devserver: " << e.what() << "\n";
    return 1;
  }
}
