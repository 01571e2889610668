#pragma once

// The protection used where the operating system offers none to us: libsodium secretbox
// (XSalsa20-Poly1305) under a random per-user key kept in a file only its owner can read.

#include <QByteArray>
#include <QString>

namespace toolkit::protect::detail {

// The nonce followed by the authenticated ciphertext. Creates the key file when missing.
QByteArray seal(const QByteArray& plain, const QString& keyFile);

// The inverse of seal; throws ProtectError for a truncated or altered value, a value sealed
// under another key, or a key file that is missing or unsafe. Never creates a key.
QByteArray open(const QByteArray& sealed, const QString& keyFile);

}  // namespace toolkit::protect::detail
