#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <memory>

namespace brelmx {

class DocsHelpApi;
class SupportApi;
class SupportProvider;

// The support screens' entry from QML: each screen asks it for its controller over the root
// view's shell. It holds the area's one provider, made on first use and kept until exit, and
// hands it a sign-out of the shell's account.
class SupportFeature : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(SupportFeature)
  QML_SINGLETON

 public:
  explicit SupportFeature(QObject* parent = nullptr);
  ~SupportFeature() override;

  // Null without a shell (a failed start-up).
  Q_INVOKABLE QObject* createHub(QObject* shell, QObject* screen);
  Q_INVOKABLE QObject* createDocsArticle(QObject* shell, const QString& slug, QObject* screen);
  Q_INVOKABLE QObject* createDocsCategory(QObject* shell, const QString& slug, QObject* screen);
  Q_INVOKABLE QObject* createHelpArticle(QObject* shell, const QString& slug, QObject* screen);
  Q_INVOKABLE QObject* createHelpCenter(QObject* shell, QObject* screen);
  Q_INVOKABLE QObject* createHelpCategory(QObject* shell, const QString& slug, QObject* screen);
  Q_INVOKABLE QObject* createStatus(QObject* shell, QObject* screen);

  // The area's provider over the process-wide REST client and the documentation site.
  SupportProvider& provider(QObject* shell);

 private:
  std::unique_ptr<SupportApi> m_support;
  std::unique_ptr<DocsHelpApi> m_docs;
  std::unique_ptr<SupportProvider> m_provider;
};

}  // namespace brelmx
