/*
 * Holds the edited name, notes and tags apart from the stored ones and passes them to a callback
 * on save. The edit methods signal only real changes, and nothing leaves the form before save().
 */
#include "features/scanner/screens/device_notes_form_controller.h"

#include "app_localizations.h"

namespace brelmx {

// The labels are copied here once, so an open form keeps the language it was made with.
DeviceNotesFormController::DeviceNotesFormController(const l10n::AppLocalizations& t, const std::optional<QString>& customName,
                                                     const std::optional<QString>& notes, QStringList tags, bool ipBased,
                                                     Save save, QObject* parent)
    : QObject(parent),
      m_texts{{"ipWarning", ipBased ? t.notesWillBeLinkedToIp() : QString()},
              {"nameTitle", t.customName()},
              {"nameHint", t.enterCustomName()},
              {"notesTitle", t.notes()},
              {"notesHint", t.addNotesAboutDevice()},
              {"tagsTitle", t.tagsLabel()},
              {"tagHint", t.addTag()},
              {"save", t.saveNotes()}},
      m_customName(customName.value_or(QString())),
      m_notes(notes.value_or(QString())),
      m_tags(std::move(tags)),
      m_save(std::move(save)) {}

void DeviceNotesFormController::setCustomName(const QString& text) {
  // Stops a bound text field from echoing its own edit back as another change.
  if (text == m_customName) return;
  m_customName = text;
  emit changed();
}

void DeviceNotesFormController::setNotes(const QString& text) {
  if (text == m_notes) return;
  m_notes = text;
  emit changed();
}

bool DeviceNotesFormController::addTag(const QString& text) {
  const QString tag = text.trimmed();
  // The comparison is case-sensitive: with "Office" present, " Office " is refused but "office" is
  // added.
  if (tag.isEmpty() || m_tags.contains(tag)) return false;
  m_tags << tag;
  emit changed();
  return true;
}

void DeviceNotesFormController::removeTag(const QString& tag) {
  if (m_tags.removeOne(tag)) emit changed();
}

void DeviceNotesFormController::save() {
  // Not trimmed: only an empty field counts as empty.
  m_save(m_customName, m_notes, m_tags);
  // Emitted after the callback returns, so listeners run once the values are handed over.
  emit saved();
}

}  // namespace brelmx
