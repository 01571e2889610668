#pragma once

// A shop's own certificate authority and the server certificates a proxy in front of its
// server may present, made for a test by openssl (installed by scripts/setup) in a folder of
// its own: one the program should trust once the CA is added, and the three it must refuse.

#include <QString>
#include <QTemporaryDir>

namespace kavsar::testing {

struct CertificateFiles {
    QString certificate;  // PEM
    QString key;          // PEM, unencrypted
};

class TestCertificates {
public:
    // Makes every file; false, with failure() saying why, when openssl did not.
    bool make();
    QString failure() const { return m_failure; }

    // The CA's certificate, the file a shop names in KAVSAR_CA_CERTIFICATES.
    QString authority() const { return path(QStringLiteral("ca.pem")); }
    // For 127.0.0.1 and localhost, signed by the CA, valid now.
    CertificateFiles valid() const { return files(QStringLiteral("valid")); }
    // For 127.0.0.1, signed by the CA, valid only in 2020.
    CertificateFiles expired() const { return files(QStringLiteral("expired")); }
    // Signed by the CA, valid now, for another address (shop.example).
    CertificateFiles otherName() const { return files(QStringLiteral("other-name")); }
    // For 127.0.0.1, valid now, signed by nobody the program trusts (itself).
    CertificateFiles untrusted() const { return files(QStringLiteral("untrusted")); }

private:
    // `altNames`: the addresses a leaf is for, read by the CA's configuration.
    bool run(const QStringList& arguments, const QString& altNames = QStringLiteral("DNS:unused"));
    bool leaf(const QString& name, const QString& altNames, const QString& start, const QString& end);
    QString path(const QString& name) const { return m_folder.filePath(name); }
    CertificateFiles files(const QString& name) const {
        return {path(name + QStringLiteral(".pem")), path(name + QStringLiteral(".key"))};
    }

    QTemporaryDir m_folder;
    QString m_failure;
};

}  // namespace kavsar::testing
