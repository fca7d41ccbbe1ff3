/*
 * Moves text between the client and the desktop through the clipboard and mailto links, with the
 * clipboard doubling as the fallback for sharing.
 */
#include "core/platform/desktop_share.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrlQuery>

#include "core/utils/outside_text.h"
#include "data/api/rest/path_segment.h"

namespace brelmx {

void copyTextToClipboard(const QString& text) {
  if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(text);
}

QString pastedClipboardText() {
  const QClipboard* clipboard = QGuiApplication::clipboard();
  return clipboard ? containedOutsideText(clipboard->text()) : QString();
}

QUrl shareMailLink(const QString& text, const QString& subject) {
  QUrl url(QStringLiteral("mailto:"));
  QUrlQuery query;
  // Encoded by us: "&", "+" and "#" in the message stay its own text.
  query.addQueryItem(QStringLiteral("subject"), encodedQueryValue(subject));
  query.addQueryItem(QStringLiteral("body"), encodedQueryValue(text));
  url.setQuery(query);
  return url;
}

void shareThroughDesktop(const QString& text, const QString& subject) {
  // A false result means no handler took the link. Only the message is then copied; the subject is
  // dropped.
  if (!QDesktopServices::openUrl(shareMailLink(text, subject))) copyTextToClipboard(text);
}

}  // namespace brelmx
