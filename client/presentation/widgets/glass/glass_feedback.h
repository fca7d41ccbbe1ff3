#pragma once

#include <QHash>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace brelmx::ui {

enum class GlassSnackBarType { success, error, warning, info };

// The C++ entry to the feedback functions: providers and controllers call it, and the
// window's GlassFeedbackHost shows what it asks for. The root view creates one and hands it
// to QML with qmlRegisterSingletonInstance.
class GlassFeedback : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("handed over by the root view")

 public:
  explicit GlassFeedback(QObject* parent = nullptr);

  static QString typeName(GlassSnackBarType type);

  void showGlassSnackBar(const QString& message, GlassSnackBarType type, const QString& actionLabel = {},
                         int durationMs = 3000, bool hapticFeedback = true, std::function<void()> onAction = {});
  void showSuccessSnackBar(const QString& message) { showGlassSnackBar(message, GlassSnackBarType::success, {}, 3000); }
  void showErrorSnackBar(const QString& message) { showGlassSnackBar(message, GlassSnackBarType::error, {}, 4000); }
  void showWarningSnackBar(const QString& message) { showGlassSnackBar(message, GlassSnackBarType::warning, {}, 3000); }

  // The result arrives when the sheet closes: true only for the confirm button.
  void showGlassConfirmDialog(const QString& title, const QString& message, const QString& icon,
                              const QString& confirmLabel, const QString& cancelLabel, bool isDangerous,
                              std::function<void(bool)> done);

  // Called by the host.
  Q_INVOKABLE void actionTapped(int id);
  Q_INVOKABLE void confirmFinished(int id, bool confirmed);

 signals:
  void snackBarRequested(int id, const QString& message, const QString& type, const QString& actionLabel,
                         int durationMs, bool hapticFeedback);
  void confirmRequested(int id, const QString& title, const QString& message, const QString& icon,
                        const QString& confirmLabel, const QString& cancelLabel, bool isDangerous);
  // A haptic of the named kind: "light", "medium", "heavy" or "selection".
  void hapticRequested(const QString& kind);

 private:
  int m_nextId = 1;
  QHash<int, std::function<void()>> m_actions;
  QHash<int, std::function<void(bool)>> m_confirms;
};

}  // namespace brelmx::ui
