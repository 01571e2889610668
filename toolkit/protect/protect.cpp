#include "toolkit/protect/protect.h"

#include <QStandardPaths>

#ifdef Q_OS_WIN
#include "toolkit/protect/win32/dpapi.h"
#else
#include "toolkit/protect/secret_box.h"
#endif

namespace toolkit::protect {

namespace {

// The first byte names the form of the rest, so that a value from the other platform, or
// from a later form, is refused with a clear message instead of being misread.
constexpr char kSecretBoxFormat = 0x01;
constexpr char kUserDataProtectionFormat = 0x02;

#ifdef Q_OS_WIN
using Win32Call = bool (*)(const std::vector<uint8_t>&, std::vector<uint8_t>&, std::string&);

QByteArray callWin32(Win32Call call, const QByteArray& input) {
    std::vector<uint8_t> output;
    std::string error;
    if (!call(std::vector<uint8_t>(input.begin(), input.end()), output, error)) {
        throw ProtectError(error);
    }
    return QByteArray(reinterpret_cast<const char*>(output.data()), static_cast<qsizetype>(output.size()));
}
#endif

}  // namespace

DataProtector::DataProtector(QString keyFile) : m_keyFile(keyFile.isEmpty() ? defaultKeyFile() : std::move(keyFile)) {}

QString DataProtector::defaultKeyFile() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/protect.key");
}

QByteArray DataProtector::protect(const QByteArray& plain) const {
#ifdef Q_OS_WIN
    return kUserDataProtectionFormat + callWin32(win32::protectForCurrentUser, plain);
#else
    return kSecretBoxFormat + detail::seal(plain, m_keyFile);
#endif
}

QByteArray DataProtector::unprotect(const QByteArray& protectedData) const {
    if (protectedData.isEmpty()) {
        throw ProtectError("The protected value is empty");
    }
    const char format = protectedData.front();
    const QByteArray body = protectedData.sliced(1);
#ifdef Q_OS_WIN
    if (format == kUserDataProtectionFormat) {
        return callWin32(win32::unprotectForCurrentUser, body);
    }
#else
    if (format == kSecretBoxFormat) {
        return detail::open(body, m_keyFile);
    }
#endif
    if (format == kSecretBoxFormat || format == kUserDataProtectionFormat) {
        throw ProtectError("The protected value was made on another operating system");
    }
    throw ProtectError("The protected value has an unknown format");
}

QString DataProtector::protectText(const QString& plain) const {
    return QString::fromLatin1(protect(plain.toUtf8()).toBase64());
}

QString DataProtector::unprotectText(const QString& protectedText) const {
    const auto decoded =
        QByteArray::fromBase64Encoding(protectedText.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) {
        throw ProtectError("The protected text is not base64");
    }
    return QString::fromUtf8(unprotect(*decoded));
}

}  // namespace toolkit::protect
