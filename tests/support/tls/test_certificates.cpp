#include "support/tls/test_certificates.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace kavsar::testing {

namespace {

// openssl ca keeps a small database; this is all it needs for a test CA.
const char* const kAuthorityConfiguration = R"([ca]
default_ca = shop
[shop]
dir = .
database = index.txt
new_certs_dir = .
serial = serial
default_md = sha256
policy = anything
unique_subject = no
copy_extensions = none
[anything]
commonName = supplied
[leaf]
basicConstraints = CA:FALSE
keyUsage = critical, digitalSignature, keyEncipherment
extendedKeyUsage = serverAuth
subjectAltName = ${ENV::ALT_NAMES}
)";

bool writeFile(const QString& name, const QByteArray& text) {
    QFile file(name);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

}  // namespace

bool TestCertificates::run(const QStringList& arguments, const QString& altNames) {
    const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
    if (openssl.isEmpty()) {
        m_failure = QStringLiteral("openssl is not installed (scripts/setup installs it)");
        return false;
    }
    QProcess process;
    process.setWorkingDirectory(m_folder.path());
    process.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ALT_NAMES"), altNames);
    process.setProcessEnvironment(environment);
    process.start(openssl, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        m_failure = QStringLiteral("openssl %1: %2").arg(arguments.join(u' '), QString::fromUtf8(process.readAll()));
        return false;
    }
    return true;
}

bool TestCertificates::leaf(const QString& name, const QString& altNames, const QString& start, const QString& end) {
    const QString key = name + QStringLiteral(".key");
    const QString request = name + QStringLiteral(".csr");
    if (!run({QStringLiteral("req"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"), QStringLiteral("-nodes"),
              QStringLiteral("-keyout"), key, QStringLiteral("-out"), request, QStringLiteral("-subj"),
              QStringLiteral("/CN=") + name}))
        return false;
    return run({QStringLiteral("ca"), QStringLiteral("-batch"), QStringLiteral("-config"), QStringLiteral("ca.cnf"),
                QStringLiteral("-extensions"), QStringLiteral("leaf"), QStringLiteral("-cert"),
                QStringLiteral("ca.pem"), QStringLiteral("-keyfile"), QStringLiteral("ca.key"),
                QStringLiteral("-startdate"), start, QStringLiteral("-enddate"), end, QStringLiteral("-notext"),
                QStringLiteral("-in"), request, QStringLiteral("-out"), name + QStringLiteral(".pem")},
               altNames);
}

bool TestCertificates::make() {
    if (!m_folder.isValid()) {
        m_failure = QStringLiteral("no temporary folder for the certificates");
        return false;
    }
    if (!writeFile(path(QStringLiteral("ca.cnf")), kAuthorityConfiguration) ||
        !writeFile(path(QStringLiteral("index.txt")), {}) || !writeFile(path(QStringLiteral("serial")), "1000\n")) {
        m_failure = QStringLiteral("the CA's files cannot be written");
        return false;
    }
    const QString now = QStringLiteral("20200101000000Z");
    const QString later = QStringLiteral("20991231235959Z");
    const QString here = QStringLiteral("IP:127.0.0.1,DNS:localhost");
    return run({QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                QStringLiteral("-nodes"), QStringLiteral("-keyout"), QStringLiteral("ca.key"), QStringLiteral("-out"),
                QStringLiteral("ca.pem"), QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                QStringLiteral("/CN=Test shop CA"), QStringLiteral("-addext"),
                QStringLiteral("basicConstraints=critical,CA:TRUE"), QStringLiteral("-addext"),
                QStringLiteral("keyUsage=critical,keyCertSign,cRLSign")}) &&
           leaf(QStringLiteral("valid"), here, now, later) &&
           leaf(QStringLiteral("expired"), here, now, QStringLiteral("20200201000000Z")) &&
           leaf(QStringLiteral("other-name"), QStringLiteral("DNS:shop.example"), now, later) &&
           run({QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                QStringLiteral("-nodes"), QStringLiteral("-keyout"), QStringLiteral("untrusted.key"),
                QStringLiteral("-out"), QStringLiteral("untrusted.pem"), QStringLiteral("-days"), QStringLiteral("2"),
                QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                QStringLiteral("subjectAltName=") + here});
}

}  // namespace kavsar::testing
