#pragma once

#include <QString>
#include <QUrl>

namespace brelmx {

// Puts plain text on the system clipboard.
void copyTextToClipboard(const QString& text);

// The clipboard's plain text as a paste gives it: another program put it there, so it is
// outside text as containedOutsideText makes it. Empty without a clipboard.
QString pastedClipboardText();

// The mail a share opens: the desktop has no share sheet, so a share is a new mail with the
// subject and the message, handed to the desktop's mail handler.
QUrl shareMailLink(const QString& text, const QString& subject);

// Shares through the desktop's mail handler; without one the message goes to the clipboard, so
// it still reaches the user.
void shareThroughDesktop(const QString& text, const QString& subject);

}  // namespace brelmx
