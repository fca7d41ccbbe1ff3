#pragma once

#include <QString>
#include <QUrl>

namespace brelmx {

// The desktop has no share sheet: a share is a new mail with the subject and the message,
// handed to the desktop's mail handler.
QUrl referralShareLink(const QString& text, const QString& subject);

}  // namespace brelmx
