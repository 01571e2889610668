#include "core/network/http/trusted_certificates.h"

#include "core/config/deployment_config.h"

#include <QLoggingCategory>
#include <QSslCertificate>
#include <QSslConfiguration>

namespace kavsar {

namespace {

Q_LOGGING_CATEGORY(lcTrust, "kavsar.http.trust")

}  // namespace

int trustCertificatesFrom(const QString& pemFile) {
    const QList<QSslCertificate> certificates = QSslCertificate::fromPath(pemFile, QSsl::Pem);
    if (certificates.isEmpty()) {
        qCCritical(lcTrust).noquote() << pemFile + QStringLiteral(
                                                       ": no certificate could be read; the server's "
                                                       "certificate must then be trusted by the system");
        return 0;
    }
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.addCaCertificates(certificates);
    QSslConfiguration::setDefaultConfiguration(configuration);
    qCInfo(lcTrust).noquote()
        << QStringLiteral("%1 certificate authorities trusted from %2").arg(certificates.size()).arg(pemFile);
    return int(certificates.size());
}

void trustConfiguredCertificates() {
    static const bool done = [] {
        const QString file = DeploymentConfig::current().caCertificatesFile;
        if (!file.isEmpty())
            trustCertificatesFrom(file);
        return true;
    }();
    Q_UNUSED(done);
}

}  // namespace kavsar
