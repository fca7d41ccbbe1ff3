#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>

#include "core/smart_connect/smart_connect_status.h"
#include "presentation/theme/palette.h"

namespace brelmx {

namespace l10n {
class AppLocalizations;
}
class AppMessageLookup;

// What the Smart Connect progress card draws for one status: the stage's colour and icon, the
// pulse, the localised message, attempt and percentage lines, the badges, the error box and
// which buttons show. The card itself only lays these out; its taps come back here and go to
// the owner's actions. The owner makes one model per card it shows, so the bar starts empty.
class SmartConnectProgressModel : public QObject {
  Q_OBJECT
  // Set by the card from the theme and the language in use.
  Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY changed)
  Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY changed)

  Q_PROPERTY(bool hasStatus READ hasStatus NOTIFY changed)
  Q_PROPERTY(QColor stageColor READ stageColor NOTIFY changed)
  Q_PROPERTY(QString stageIcon READ stageIcon NOTIFY changed)
  Q_PROPERTY(bool pulsing READ pulsing NOTIFY changed)
  Q_PROPERTY(QString message READ message NOTIFY changed)
  // Empty while no attempt has started.
  Q_PROPERTY(QString attemptText READ attemptText NOTIFY changed)
  Q_PROPERTY(QString percentText READ percentText NOTIFY changed)
  // The bar glides from barFrom to barTo each time barMoved is emitted.
  Q_PROPERTY(double barFrom READ barFrom NOTIFY barMoved)
  Q_PROPERTY(double barTo READ barTo NOTIFY barMoved)
  // Entries with kind ("protocol", "mimicry", "bridge"), icon, label, color and textColor.
  Q_PROPERTY(QVariantList badges READ badges NOTIFY changed)
  Q_PROPERTY(bool failed READ failed NOTIFY changed)
  Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
  Q_PROPERTY(bool showRetry READ showRetry NOTIFY changed)
  Q_PROPERTY(bool showDismiss READ failed NOTIFY changed)
  Q_PROPERTY(bool showCancel READ showCancel NOTIFY changed)
  // The theme's colours of the card's texts, bar track and error box.
  Q_PROPERTY(QColor textColor READ textColor NOTIFY changed)
  Q_PROPERTY(QColor captionColor READ captionColor NOTIFY changed)
  Q_PROPERTY(QColor trackColor READ trackColor NOTIFY changed)
  Q_PROPERTY(QColor errorBoxColor READ errorBoxColor CONSTANT)
  Q_PROPERTY(QColor errorColor READ errorColor NOTIFY changed)
  Q_PROPERTY(QColor retryColor READ retryColor CONSTANT)
  Q_PROPERTY(QColor onRetryColor READ onRetryColor CONSTANT)

 public:
  // The owner's callbacks; without onRetry a failed run offers no Retry button.
  struct Actions {
    std::function<void()> onRetry;
    std::function<void()> onDismiss;
    std::function<void()> onCancel;
  };

  static constexpr QRgb kGrey = ui::palette::text2.dark;
  static constexpr QRgb kPink = ui::palette::brandPink.dark;
  static constexpr QRgb kLime = ui::palette::accent.dark;
  static constexpr QRgb kGreen = ui::palette::accent.light;
  static constexpr QRgb kRedDark = ui::palette::danger.dark;
  static constexpr QRgb kRedLight = ui::palette::danger.light;

  SmartConnectProgressModel(std::optional<SmartConnectStatus> status, Actions actions, QObject* parent = nullptr);
  ~SmartConnectProgressModel() override;

  // A new status of the run; the bar moves when its progress differs from the last one's.
  void setStatus(std::optional<SmartConnectStatus> status);
  const std::optional<SmartConnectStatus>& status() const { return m_status; }

  bool dark() const { return m_dark; }
  void setDark(bool dark);
  QString language() const { return m_language; }
  // An unsupported language is ignored.
  void setLanguage(const QString& language);

  bool hasStatus() const { return m_status.has_value(); }
  QColor stageColor() const;
  QString stageIcon() const;
  bool pulsing() const { return m_status && m_status->isConnecting(); }
  QString message() const;
  QString attemptText() const;
  QString percentText() const;
  double barFrom() const { return m_barFrom; }
  double barTo() const { return m_barTo; }
  QVariantList badges() const;
  bool failed() const { return m_status && m_status->stage == SmartConnectStage::failed; }
  QString errorText() const;
  bool showRetry() const { return failed() && static_cast<bool>(m_actions.onRetry); }
  bool showCancel() const { return m_status && !failed(); }
  QColor textColor() const;
  QColor captionColor() const;
  QColor trackColor() const;
  QColor errorBoxColor() const { return QColor::fromRgba(kRedDark); }
  QColor errorColor() const;
  QColor retryColor() const { return QColor::fromRgba(kGrey); }
  QColor onRetryColor() const { return ui::palette::white.in(m_dark); }

  // The card's buttons; each does nothing while its button is hidden.
  Q_INVOKABLE void retry();
  Q_INVOKABLE void dismiss();
  Q_INVOKABLE void cancel();

 signals:
  void changed();
  void barMoved();

 private:
  QString number(int value) const;
  QColor badgeTextColor() const;

  std::optional<SmartConnectStatus> m_status;
  Actions m_actions;
  bool m_dark = true;
  QString m_language = QStringLiteral("en");
  std::unique_ptr<l10n::AppLocalizations> m_l10n;
  std::unique_ptr<AppMessageLookup> m_messages;
  double m_barFrom = 0.0;
  double m_barTo = 0.0;
};

}  // namespace brelmx
