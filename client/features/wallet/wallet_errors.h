#pragma once

#include <QString>
#include <stdexcept>

namespace brelmx {

// The stored wallet record cannot be read or lacks required fields: only the phrase restores it.
class WalletCorruptedException : public std::runtime_error {
 public:
  explicit WalletCorruptedException(const QString& message) : std::runtime_error(message.toStdString()) {}
  QString text() const { return QStringLiteral("WalletCorruptedException: ") + QString::fromStdString(what()); }
};

// The data key that encrypts the record was lost.
class WalletDecryptionException : public std::runtime_error {
 public:
  explicit WalletDecryptionException(const QString& message) : std::runtime_error(message.toStdString()) {}
  QString text() const { return QStringLiteral("WalletDecryptionException: ") + QString::fromStdString(what()); }
};

}  // namespace brelmx
