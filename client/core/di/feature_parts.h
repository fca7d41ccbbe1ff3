#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace brelmx {

class AppShell;
class RestApiClient;

// What an add-on feature adds to the start-up while the core never names it: singletons for the
// service locator, made at their row of setupDependencies, and one part of the root view, made
// with the shell at start-up and gone before it. Features join from the program's plugin header.
class FeatureParts {
 public:
  struct Feature {
    QString name;
    // Registers the feature's singletons; may be empty.
    std::function<void(RestApiClient& client)> singletons;
    // The feature's state that lives as long as the root view; empty or null for none.
    std::function<std::unique_ptr<QObject>(AppShell& shell)> rootViewPart;
  };

  // A second join under the same name is ignored: every file that includes the header joins.
  static void join(Feature feature);
  static const std::vector<Feature>& joined();
};

}  // namespace brelmx
