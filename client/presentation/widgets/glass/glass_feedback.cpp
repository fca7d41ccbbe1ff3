/*
 * Turns calls from C++ into signals for the host and matches the host's answers to the stored
 * callbacks. Both kinds of request draw their ids from one counter, and a callback leaves its
 * table before it runs, so a repeated or unknown id does nothing.
 */
#include "glass_feedback.h"

namespace brelmx::ui {

GlassFeedback::GlassFeedback(QObject* parent) : QObject(parent) {}

QString GlassFeedback::typeName(GlassSnackBarType type) {
  switch (type) {
    case GlassSnackBarType::success: return QStringLiteral("success");
    case GlassSnackBarType::error: return QStringLiteral("error");
    case GlassSnackBarType::warning: return QStringLiteral("warning");
    case GlassSnackBarType::info: return QStringLiteral("info");
  }
  return {};
}

void GlassFeedback::showGlassSnackBar(const QString& message, GlassSnackBarType type, const QString& actionLabel,
                                      int durationMs, bool hapticFeedback, std::function<void()> onAction) {
  const int id = m_nextId++;
  // Only one bar is on screen, so an earlier bar's action can no longer be tapped.
  m_actions.clear();
  // An action needs both a label and a callback; with either missing, the host gets an empty
  // label.
  const bool chip = !actionLabel.isEmpty() && onAction;
  if (chip) m_actions.insert(id, std::move(onAction));
  if (hapticFeedback) {
    // Indexed by the enum's order: success light, error heavy, warning medium, info selection. A
    // reordered or longer enum needs this list changed with it.
    static const char* const kinds[] = {"light", "heavy", "medium", "selection"};
    emit hapticRequested(QString::fromLatin1(kinds[static_cast<int>(type)]));
  }
  emit snackBarRequested(id, message, typeName(type), chip ? actionLabel : QString(), durationMs, hapticFeedback);
}

void GlassFeedback::showGlassConfirmDialog(const QString& title, const QString& message, const QString& icon,
                                           const QString& confirmLabel, const QString& cancelLabel, bool isDangerous,
                                           std::function<void(bool)> done) {
  const int id = m_nextId++;
  // Unlike bar actions, earlier confirmations are kept, so several can wait at once under their
  // own ids.
  m_confirms.insert(id, std::move(done));
  emit confirmRequested(id, title, message, icon, confirmLabel, cancelLabel, isDangerous);
}

void GlassFeedback::actionTapped(int id) {
  const auto action = m_actions.take(id);
  if (action) {
    emit hapticRequested(QStringLiteral("light"));
    action();
  }
}

void GlassFeedback::confirmFinished(int id, bool confirmed) {
  const auto done = m_confirms.take(id);
  if (done) done(confirmed);
}

}  // namespace brelmx::ui
