#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <memory>

#include "presentation/localization/app_message_lookup.h"

namespace brelmx {

class SecurityProvider;

// What the account's security sheets share: the provider they work on, the language of
// their texts, the snackbars they ask for and the close they request with a result. Once the
// sheet is closed a late result changes nothing on screen.
class SecuritySheetController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by SecuritySheets")
  Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY changed)

 public:
  explicit SecuritySheetController(SecurityProvider& security, QObject* parent = nullptr);
  ~SecuritySheetController() override;

  QString language() const { return m_language; }
  void setLanguage(const QString& language);
  bool shown() const { return m_shown; }

  // The sheet was built / went away, however it was closed.
  Q_INVOKABLE virtual void opened() {}
  Q_INVOKABLE virtual void closed() { m_shown = false; }

 signals:
  void changed();
  void snackbar(const QString& message, bool isError);
  // The sheet should close and hand `result` to whoever opened it.
  void closeRequested(const QVariant& result);

 protected:
  SecurityProvider& security() const { return m_security; }
  const MessageLookup& messages() const { return *m_messages; }
  QString text(const char* key) const;
  // The provider's error as text, else the message of `fallbackKey`.
  QString errorText(const char* fallbackKey) const;
  void showSnackBar(const QString& message, bool isError);
  void closeSheet(const QVariant& result);

 private:
  SecurityProvider& m_security;
  QString m_language = QStringLiteral("en");
  std::unique_ptr<AppMessageLookup> m_messages;
  bool m_shown = true;
};

}  // namespace brelmx
