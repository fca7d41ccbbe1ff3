#pragma once

#include <QObject>

namespace brelmx {

class AddonProvider;
class CreditProvider;
class Clock;
class RestApiClient;

// The root view's part of the usage feature: the add-on and the credit provider as its direct
// children, and what the home page asks of it by name.
class UsageRootPart : public QObject {
  Q_OBJECT

 public:
  UsageRootPart(RestApiClient& client, Clock& clock, QObject* parent = nullptr);

  AddonProvider& addons() const { return *m_addons; }
  CreditProvider& credits() const { return *m_credits; }

  // After the home page's first frame: the credit balance, not awaited.
  Q_INVOKABLE void homeStarted();

 private:
  AddonProvider* m_addons;
  CreditProvider* m_credits;
};

}  // namespace brelmx
