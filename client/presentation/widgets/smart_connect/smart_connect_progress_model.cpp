#include "presentation/widgets/smart_connect/smart_connect_progress_model.h"

#include <QVariantMap>
#include <utility>

#include "app_localizations.h"
#include "app_colors.h"
#include "core/constants/mimicry_protocols.h"
#include "core/constants/vpn_protocols.h"
#include "core/smart_connect/smart_connect_messages.h"
#include "presentation/localization/app_message_lookup.h"
#include "rtl_helper.h"

namespace brelmx {

namespace {

QString progressIcon(const char* name) { return QStringLiteral("assets/icons/%1.svg").arg(QLatin1String(name)); }

// White on the dark theme, black on the light one, at an 8-bit opacity.
QColor contrast(bool dark, int alpha) {
  QColor color = ui::palette::contrast.in(dark);
  color.setAlpha(alpha);
  return color;
}

QString languageCode(const QString& language) { return language.section(QLatin1Char('_'), 0, 0); }

}  // namespace

SmartConnectProgressModel::SmartConnectProgressModel(std::optional<SmartConnectStatus> status, Actions actions,
                                                     QObject* parent)
    : QObject(parent),
      m_status(std::move(status)),
      m_actions(std::move(actions)),
      m_dark(ui::AppColors::isDark()),
      m_l10n(l10n::lookupAppLocalizations(m_language, {}, {})),
      m_messages(std::make_unique<AppMessageLookup>(m_language)) {}

SmartConnectProgressModel::~SmartConnectProgressModel() = default;

void SmartConnectProgressModel::setStatus(std::optional<SmartConnectStatus> status) {
  const std::optional<double> before = m_status ? std::optional(m_status->progress) : std::nullopt;
  const std::optional<double> after = status ? std::optional(status->progress) : std::nullopt;
  m_status = std::move(status);
  if (before != after) {
    m_barFrom = m_barTo;
    m_barTo = after.value_or(0.0);
    emit barMoved();
  }
  emit changed();
}

void SmartConnectProgressModel::setDark(bool dark) {
  if (dark == m_dark) return;
  m_dark = dark;
  emit changed();
}

void SmartConnectProgressModel::setLanguage(const QString& language) {
  const QString code = languageCode(language);
  if (language == m_language || !l10n::isSupported(code)) return;
  m_l10n = l10n::lookupAppLocalizations(code, {}, language.section(QLatin1Char('_'), 1));
  m_messages = std::make_unique<AppMessageLookup>(code);
  m_language = language;
  emit changed();
}

QColor SmartConnectProgressModel::stageColor() const {
  if (!m_status) return QColor::fromRgba(kGrey);
  switch (m_status->stage) {
    case SmartConnectStage::enablingBridge:
      return QColor::fromRgba(kPink);
    case SmartConnectStage::connected:
      return QColor::fromRgba(m_dark ? kLime : kGreen);
    case SmartConnectStage::failed:
      return errorColor();
    default:
      return QColor::fromRgba(kGrey);
  }
}

QString SmartConnectProgressModel::stageIcon() const {
  if (!m_status) return progressIcon("wifi_find");
  switch (m_status->stage) {
    case SmartConnectStage::initializing:
      return progressIcon("settings");
    case SmartConnectStage::attemptingPrimary:
      return progressIcon("wifi_find");
    case SmartConnectStage::switchingProtocol:
      return progressIcon("swap_horiz");
    case SmartConnectStage::enablingBridge:
      return progressIcon("hub");
    case SmartConnectStage::connected:
      return progressIcon("check_circle");
    case SmartConnectStage::failed:
      return progressIcon("error_outline");
  }
  return progressIcon("wifi_find");
}

QString SmartConnectProgressModel::message() const {
  return m_status ? localizeSmartConnectMessage(m_status->message, *m_messages) : QString();
}

QString SmartConnectProgressModel::attemptText() const {
  if (!m_status || m_status->attempt <= 0 || m_status->totalAttempts <= 0) return {};
  return m_l10n->attemptOfTotal(number(m_status->attempt), number(m_status->totalAttempts));
}

QString SmartConnectProgressModel::percentText() const {
  if (!m_status) return {};
  return number(static_cast<int>(m_status->progress * 100)) + QLatin1Char('%');
}

QVariantList SmartConnectProgressModel::badges() const {
  if (!m_status || (!m_status->protocol && !m_status->usingBridge)) return {};
  QVariantList badges;
  const QColor textColor = badgeTextColor();
  auto add = [&badges, &textColor](const char* kind, const char* iconName, const QString& label, const QColor& color) {
    badges.append(QVariantMap{{QStringLiteral("kind"), QString::fromLatin1(kind)},
                              {QStringLiteral("icon"), progressIcon(iconName)},
                              {QStringLiteral("label"), label},
                              {QStringLiteral("color"), color},
                              {QStringLiteral("textColor"), textColor}});
  };
  if (m_status->protocol) add("protocol", "shield", name(*m_status->protocol), stageColor());
  if (m_status->mimicry) {
    const MimicryProtocol mimicry = *m_status->mimicry;
    add("mimicry", "masks", mimicry == MimicryProtocol::none ? m_l10n->noneLabel() : wireName(mimicry), stageColor());
  }
  if (m_status->usingBridge) add("bridge", "hub", m_l10n->bridgeLabel(), QColor::fromRgba(kPink));
  return badges;
}

QString SmartConnectProgressModel::errorText() const {
  if (!failed()) return {};
  return m_status->error ? *m_status->error : m_l10n->connectionFailed();
}

QColor SmartConnectProgressModel::textColor() const { return contrast(m_dark, m_dark ? 255 : 222); }
QColor SmartConnectProgressModel::captionColor() const { return contrast(m_dark, m_dark ? 150 : 138); }
QColor SmartConnectProgressModel::badgeTextColor() const {
  return contrast(m_dark, m_dark ? 200 : 222);
}
QColor SmartConnectProgressModel::trackColor() const { return contrast(m_dark, m_dark ? 20 : 10); }
QColor SmartConnectProgressModel::errorColor() const { return QColor::fromRgba(m_dark ? kRedDark : kRedLight); }

void SmartConnectProgressModel::retry() {
  if (showRetry()) m_actions.onRetry();
}

void SmartConnectProgressModel::dismiss() {
  if (failed() && m_actions.onDismiss) m_actions.onDismiss();
}

void SmartConnectProgressModel::cancel() {
  if (showCancel() && m_actions.onCancel) m_actions.onCancel();
}

QString SmartConnectProgressModel::number(int value) const {
  return ui::RtlHelper::formatNumber(languageCode(m_language), value);
}

}  // namespace brelmx
