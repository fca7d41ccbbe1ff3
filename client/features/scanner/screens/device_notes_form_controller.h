#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <optional>

namespace brelmx {

namespace l10n {
class AppLocalizations;
}

// The notes-and-tags form of a device: a working copy of its custom name, notes and tags that
// only the save hands on. An emptied field is handed on as empty, which clears the stored one.
class DeviceNotesFormController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by DeviceDetailController")
  Q_PROPERTY(QVariantMap texts READ texts CONSTANT)
  Q_PROPERTY(QString customName READ customName WRITE setCustomName NOTIFY changed)
  Q_PROPERTY(QString notes READ notes WRITE setNotes NOTIFY changed)
  Q_PROPERTY(QStringList tags READ tags NOTIFY changed)

 public:
  using Save = std::function<void(const QString& customName, const QString& notes, const QStringList& tags)>;

  DeviceNotesFormController(const l10n::AppLocalizations& t, const std::optional<QString>& customName,
                            const std::optional<QString>& notes, QStringList tags, bool ipBased, Save save,
                            QObject* parent = nullptr);

  QVariantMap texts() const { return m_texts; }
  QString customName() const { return m_customName; }
  void setCustomName(const QString& text);
  QString notes() const { return m_notes; }
  void setNotes(const QString& text);
  QStringList tags() const { return m_tags; }

  // True when the tag was added (trimmed, not blank, not already there): the field is cleared.
  Q_INVOKABLE bool addTag(const QString& text);
  Q_INVOKABLE void removeTag(const QString& tag);
  Q_INVOKABLE void save();

 signals:
  void changed();
  // The form saved; the sheet closes.
  void saved();

 private:
  QVariantMap m_texts;
  QString m_customName;
  QString m_notes;
  QStringList m_tags;
  Save m_save;
};

}  // namespace brelmx
