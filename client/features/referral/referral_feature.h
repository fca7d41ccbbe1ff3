#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <memory>

namespace brelmx {

class ReferralProvider;

// The referral screen's entry from QML, standalone on its route or embedded in the wallet
// screen: it holds the root view's one ReferralProvider, made on first use (with the wallet's
// address rule for payouts) and kept until exit, and makes each screen's controller over it.
class ReferralFeature : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(ReferralFeature)
  QML_SINGLETON

 public:
  explicit ReferralFeature(QObject* parent = nullptr);
  ~ReferralFeature() override;

  // Null without a shell (a failed start-up).
  Q_INVOKABLE QObject* createController(QObject* shell, QObject* screen);

  ReferralProvider& provider();
  // A payout address as the wallet takes it: "0x" and 40 digits, a mixed case only when it is
  // the checksum.
  static bool isWalletAddress(const QString& address);

 private:
  std::unique_ptr<ReferralProvider> m_provider;
};

}  // namespace brelmx
