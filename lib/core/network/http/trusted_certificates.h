#pragma once

// The certificate authorities every TLS connection of the program trusts: the system's, and
// those of the deployment's own PEM file (a shop's CA in front of its server). Checks are
// never turned off; a CA is only added.

#include <QString>

namespace kavsar {

// Adds the certificates of `pemFile` to the default TLS configuration, which every
// connection made afterwards starts from. Answers how many were added; 0 when the file cannot
// be read or holds no certificate (logged).
int trustCertificatesFrom(const QString& pemFile);

// Adds the deployment's CA file once per process, before the first connection.
void trustConfiguredCertificates();

}  // namespace kavsar
