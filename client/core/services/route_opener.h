#pragma once

#include <QString>

namespace brelmx {

// Opens one of the app's own pages by its route name, for services that run beside the view
// layer (a tapped notification) and must not know it.
class RouteOpener {
 public:
  enum class Outcome { opened, noWindow, notOurs };

  virtual ~RouteOpener() = default;
  // notOurs when the route table has no page of that name or argument.
  virtual Outcome openRoute(const QString& route) = 0;
};

}  // namespace brelmx
