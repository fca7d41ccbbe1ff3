#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "core/utils/lifetime.h"
#include "features/ledger/records/staking_records.h"
#include "presentation/localization/screen_language.h"

namespace brelmx::ledger {

class WalletProvider;

// The stake sheet of one opening for one tier: its texts, the Max amount, the amount's
// check and the stake, which closes the sheet when a stake comes back.
class StakeSheetController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by StakingPageController")
  Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY changed)
  Q_PROPERTY(QString title READ title NOTIFY changed)
  Q_PROPERTY(QString info READ info NOTIFY changed)
  Q_PROPERTY(QString hint READ hint CONSTANT)
  Q_PROPERTY(QString lockNote READ lockNote NOTIFY changed)
  Q_PROPERTY(bool staking READ staking NOTIFY changed)
  // Set by a press of the stake button, and kept up to date while the text changes after it.
  Q_PROPERTY(QString fieldError READ fieldError NOTIFY changed)

 public:
  StakeSheetController(WalletProvider& wallet, StakingTier tier, QObject* parent = nullptr);
  ~StakeSheetController() override;

  QString language() const { return m_language.name(); }
  void setLanguage(const QString& language);
  QString title() const;
  QString info() const;
  QString hint() const { return m_tier.minStakeAmount; }
  QString lockNote() const;
  bool staking() const;
  QString fieldError() const { return m_fieldError; }

  // The service-only balance cut (never rounded up) to two decimals, plain digits.
  Q_INVOKABLE QString maxAmount() const;
  // The amount's message; empty when the amount is valid.
  Q_INVOKABLE QString validate(const QString& text) const;
  Q_INVOKABLE void amountEdited(const QString& text);
  Q_INVOKABLE void submit(const QString& text);

 signals:
  void changed();
  void staked(const QString& message);

 private:
  void notify() { emit changed(); }

  WalletProvider& m_wallet;
  StakingTier m_tier;
  Lifetime m_lifetime;
  ScreenLanguage m_language;
  QString m_fieldError;
  bool m_validated = false;
};

}  // namespace brelmx::ledger
