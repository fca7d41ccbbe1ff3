/*
 * Turns the scanner model's state into the texts, rows and option lists that the QML screen binds
 * to. User actions go to the model, whose changed() signal is passed on as this object's own, and
 * the bound properties are then read again. Little is cached here: rows and filtered lists are
 * rebuilt on each read from the model and the current language. Filter values and their display
 * texts are separate lists matched by position.
 */
#include "features/security_tools/persistence/persistence_scanner_controller.h"

#include "core/utils/clock.h"
#include "features/security_tools/persistence/persistence_views.h"
#include "features/security_tools/random_source.h"
#include "features/security_tools/tool_detail_line.h"
#include "features/security_tools/tool_text.h"

namespace brelmx::security_tools {

namespace {

// Must equal the "all" that the model's filteredItems() tests for; otherwise choosing this option
// would match no finding.
const QString kAllLocations = QStringLiteral("all");

// The theme's icon standing for a location's icon name.
QString persistenceIconAsset(const QString& icon) {
  // A name missing from the table falls back to the settings icon. "schedule", for example,
  // becomes assets/icons/clock_circle.svg.
  static const QHash<QString, QString> assets{{QStringLiteral("settings"), QStringLiteral("settings")},
                                              {QStringLiteral("terminal"), QStringLiteral("command")},
                                              {QStringLiteral("schedule"), QStringLiteral("clock_circle")},
                                              {QStringLiteral("code"), QStringLiteral("code")},
                                              {QStringLiteral("memory"), QStringLiteral("server_device")}};
  return QStringLiteral("assets/icons/%1.svg").arg(assets.value(icon, QStringLiteral("settings")));
}

}  // namespace

// The model is handed m_messages, which the header declares before m_model, so it is constructed
// first and destroyed last. Keep that order.
PersistenceScannerController::PersistenceScannerController(Clock& clock, std::unique_ptr<RandomSource> random,
                                                           QObject* parent)
    : QObject(parent), m_model(m_messages, clock, std::move(random)) {
  // One signal serves every notifying property, so any model change makes the bindings read all of
  // them again.
  connect(&m_model, &PersistenceScannerModel::changed, this, &PersistenceScannerController::changed);
}

// QML creates its elements without arguments, so this constructor supplies the current clock and
// an unseeded random source; the other one lets the caller choose both.
PersistenceScannerController::PersistenceScannerController(QObject* parent)
    : PersistenceScannerController(Clock::current(), RandomSource::unseeded(), parent) {}

QString PersistenceScannerController::text(const QString& key, const QStringList& args) const {
  return toolText(m_messages, key, args);
}

QString PersistenceScannerController::number(int value) const {
  return m_messages.formatNumberForLocale(language(), QString::number(value));
}

void PersistenceScannerController::setLanguage(const QString& language) {
  m_messages.setLanguage(language);
  // The model does not take part in a language change, so the signal has to be sent from here for
  // the texts to be read again.
  emit changed();
}

QString PersistenceScannerController::percentText() const {
  // The cast cuts the fraction off: after one of six locations the progress of 0.1667 shows as 16,
  // and 100 appears only when the last one is done.
  return number(static_cast<int>(m_model.progress() * 100)) + QLatin1Char('%');
}

QString PersistenceScannerController::statusText() const {
  // Scanning is tested first because the model leaves its complete flag set when a new scan
  // starts; the other order would show the previous result during a rescan.
  if (m_model.scanning()) return m_model.status();
  if (!m_model.scanComplete()) return text(QStringLiteral("readyToScan"));
  const int threats = m_model.threatCount();
  return sampleResult(m_messages, threats == 0 ? text(QStringLiteral("systemClean"))
                                                : text(QStringLiteral("nSuspiciousItems"), {number(threats)}));
}

QString PersistenceScannerController::scanButtonText() const {
  // Tested before completion for the same reason as in statusText().
  if (m_model.scanning()) return text(QStringLiteral("scanningDots"));
  return text(m_model.scanComplete() ? QStringLiteral("scanAgain") : QStringLiteral("startScan"));
}

QVariantList PersistenceScannerController::categories() const {
  QVariantList out;
  const QList<ScanCategory>& all = PersistenceScannerModel::categories();
  for (int i = 0; i < all.size(); ++i) {
    const bool current = m_model.scanning() && i == m_model.currentCategoryIndex();
    // Locations are scanned in list order, so those before the current index are finished. In a
    // first scan at index 2, rows 0 and 1 are done, row 2 is current and the rest are neither.
    const bool done = m_model.scanComplete() || (m_model.scanning() && i < m_model.currentCategoryIndex());
    const int count = m_model.categoryCount(all.at(i).id);
    out.append(QVariant::fromValue(PersistenceCategoryView{all.at(i).id, m_model.categoryName(all.at(i).id),
                                                           persistenceIconAsset(all.at(i).icon), current, done,
                                                           count, number(count)}));
  }
  return out;
}

// A fixed extract of the first four locations with no scan state: the flags are false, the count
// is 0 and its text is empty. Reordering the model's list changes which ones appear.
QVariantList PersistenceScannerController::infoCategories() const {
  QVariantList out;
  for (const ScanCategory& c : PersistenceScannerModel::categories().mid(0, 4))
    out.append(QVariant::fromValue(
        PersistenceCategoryView{c.id, m_model.categoryName(c.id), persistenceIconAsset(c.icon), false, false, 0, {}}));
  return out;
}

// "all" is handled before the category branch because it is no category id and has no name to look
// up. The label is used only there, giving the word for "all", a space and the label. An unknown
// severity is shown as its raw value.
QString PersistenceScannerController::optionText(const QString& value, const QString& label, bool isCategory) const {
  if (value == kAllLocations) return text(QStringLiteral("all")) + QLatin1Char(' ') + label;
  if (isCategory) return m_model.categoryName(value);
  static const QHash<QString, QString> severityKeys{{QStringLiteral("high"), QStringLiteral("severityHigh")},
                                                    {QStringLiteral("medium"), QStringLiteral("severityMedium")},
                                                    {QStringLiteral("low"), QStringLiteral("severityLow")}};
  return severityKeys.contains(value) ? text(severityKeys.value(value)) : value;
}

QStringList PersistenceScannerController::severityValues() {
  return {kAllLocations, QStringLiteral("high"), QStringLiteral("medium"), QStringLiteral("low")};
}

QStringList PersistenceScannerController::severityTexts() const {
  const QString label = text(QStringLiteral("severity"));
  QStringList out;
  // Looping over severityValues() itself keeps text and value at the same index, which a selection
  // by position depends on.
  for (const QString& value : severityValues()) out.append(optionText(value, label, false));
  return out;
}

QStringList PersistenceScannerController::categoryValues() {
  QStringList out{kAllLocations};
  for (const ScanCategory& c : PersistenceScannerModel::categories()) out.append(c.id);
  return out;
}

QStringList PersistenceScannerController::categoryTexts() const {
  const QString label = text(QStringLiteral("category"));
  QStringList out;
  // Built from categoryValues() for the same index match; a location added to the model appears in
  // both lists.
  for (const QString& value : categoryValues()) out.append(optionText(value, label, true));
  return out;
}

QVariantList PersistenceScannerController::items() const {
  QVariantList out;
  for (const PersistenceItem& i : m_model.filteredItems()) {
    QVariantList details;
    for (const auto& [key, value] : i.details) details.append(QVariant::fromValue(ToolDetailLine{key, value}));
    // The risk level goes out twice: raw, as the stable value, and in upper case for display.
    out.append(QVariant::fromValue(PersistenceItemView{i.serial, i.name, m_model.categoryName(i.categoryId), i.path,
                                                       i.description, i.riskLevel, i.riskLevel.toUpper(),
                                                       i.isSuspicious, details}));
  }
  return out;
}

// Counts what the filters let through, unlike totalCount(), which counts every result.
QString PersistenceScannerController::itemCountText() const {
  return text(QStringLiteral("nItemsFound"), {number(static_cast<int>(m_model.filteredItems().size()))});
}

QString PersistenceScannerController::content() const {
  if (!m_model.scanComplete()) return QStringLiteral("empty");
  // A finished scan that found nothing, or whose findings were all quarantined, also gives
  // "noMatch".
  return m_model.filteredItems().isEmpty() ? QStringLiteral("noMatch") : QStringLiteral("grid");
}

void PersistenceScannerController::quarantine(int serial) {
  QString name;
  for (const PersistenceItem& i : m_model.results())
    if (i.serial == serial) name = i.name;
  // Generated names are never empty, so an empty one means the serial is not among the results,
  // and neither message nor removal follows.
  if (name.isEmpty()) return;
  // The finding only leaves the sample results; nothing on the machine is touched, and the message says so.
  emit messageShown(text(QStringLiteral("sampleQuarantineNotDone"), {name}), QStringLiteral("info"));
  // The name was copied out above, so it does not depend on the entry removed here. The model's
  // own signal then refreshes the screen.
  m_model.quarantine(serial);
}

}  // namespace brelmx::security_tools
