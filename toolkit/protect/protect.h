#pragma once

// Per-user protection of small secrets (access tokens, remembered passwords) kept in
// the preferences store. Windows: DPAPI for the current user. Elsewhere: libsodium
// secretbox under a random key created on first use in a file only the user can read.
// There is no built-in key.

#include <QByteArray>
#include <QString>

#include <stdexcept>

namespace toolkit::protect {

// Protection or unprotection failed: a tampered value, a value protected by another
// key, an unreadable key file. Never returns garbage instead.
class ProtectError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class DataProtector {
public:
    // keyFile: where the key lives off Windows (ignored on Windows); empty means the
    // default per-user location (QStandardPaths::AppDataLocation + "/protect.key").
    explicit DataProtector(QString keyFile = {});

    QByteArray protect(const QByteArray& plain) const;
    QByteArray unprotect(const QByteArray& protectedData) const;

    // Text forms for the preferences store: base64 of the protected bytes.
    QString protectText(const QString& plain) const;
    QString unprotectText(const QString& protectedText) const;

    static QString defaultKeyFile();

private:
    QString m_keyFile;
};

}  // namespace toolkit::protect
