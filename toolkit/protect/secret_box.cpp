#include "toolkit/protect/secret_box.h"

#include "toolkit/protect/protect.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sodium.h>

#include <array>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace toolkit::protect::detail {

namespace {

constexpr qsizetype kKeySize = crypto_secretbox_KEYBYTES;
constexpr qsizetype kNonceSize = crypto_secretbox_NONCEBYTES;
constexpr qsizetype kMacSize = crypto_secretbox_MACBYTES;

void ensureSodium() {
    // A function-local static runs its initialiser exactly once, whichever thread comes first.
    static const bool ready = sodium_init() >= 0;
    if (!ready) {
        throw ProtectError("The cryptography library could not be initialised");
    }
}

QString systemError(int code) {
    return QString::fromLocal8Bit(std::strerror(code));
}

[[noreturn]] void fail(const QString& message) {
    throw ProtectError(message.toStdString());
}

// Key bytes never outlive their use in memory.
struct SecretKey {
    std::array<unsigned char, kKeySize> bytes{};
    SecretKey() = default;
    SecretKey(const SecretKey&) = delete;
    SecretKey& operator=(const SecretKey&) = delete;
    ~SecretKey() { sodium_memzero(bytes.data(), bytes.size()); }
};

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() { release(); }
    int get() const { return m_fd; }
    int release() {
        const int result = m_fd < 0 ? 0 : ::close(m_fd);
        m_fd = -1;
        return result;
    }

private:
    int m_fd;
};

bool writeAll(int fd, const unsigned char* data, size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

// Reads up to `size` bytes; fewer only at the end of the file.
ssize_t readUpTo(int fd, unsigned char* data, size_t size) {
    size_t total = 0;
    while (total < size) {
        const ssize_t count = ::read(fd, data + total, size - total);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            return -1;
        }
        if (count == 0) {
            break;
        }
        total += static_cast<size_t>(count);
    }
    return static_cast<ssize_t>(total);
}

// The key is written to a private temporary file, which is then hard-linked into place:
// the key file never exists with other permissions or with part of a key, and when two
// processes race, the first link wins and both use its key.
void createKeyFile(const QString& keyFile) {
    const QFileInfo info(keyFile);
    if (!QDir().mkpath(info.absolutePath())) {
        fail(QStringLiteral("Cannot create the folder of the key file %1").arg(info.absolutePath()));
    }
    QByteArray temporaryPath = QFile::encodeName(info.absolutePath() + "/." + info.fileName() + ".XXXXXX");
    FileDescriptor fd(::mkostemp(temporaryPath.data(), O_CLOEXEC));
    if (fd.get() < 0) {
        fail(QStringLiteral("Cannot create the key file %1: %2").arg(keyFile, systemError(errno)));
    }
    SecretKey key;
    randombytes_buf(key.bytes.data(), key.bytes.size());
    const bool written = ::fchmod(fd.get(), S_IRUSR | S_IWUSR) == 0 && writeAll(fd.get(), key.bytes.data(), kKeySize) &&
                         ::fsync(fd.get()) == 0 && fd.release() == 0;
    const int writeError = errno;
    if (!written) {
        ::unlink(temporaryPath.constData());
        fail(QStringLiteral("Cannot write the key file %1: %2").arg(keyFile, systemError(writeError)));
    }
    const int linked = ::link(temporaryPath.constData(), QFile::encodeName(keyFile).constData());
    const int linkError = errno;
    ::unlink(temporaryPath.constData());
    if (linked != 0 && linkError != EEXIST) {
        fail(QStringLiteral("Cannot create the key file %1: %2").arg(keyFile, systemError(linkError)));
    }
}

enum class WhenMissing { Create, Refuse };

void readKey(const QString& keyFile, WhenMissing whenMissing, SecretKey& key) {
    if (keyFile.isEmpty()) {
        fail(QStringLiteral("No location is known for the key file"));
    }
    const QByteArray path = QFile::encodeName(keyFile);
    int descriptor = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0 && errno == ENOENT && whenMissing == WhenMissing::Create) {
        createKeyFile(keyFile);
        descriptor = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    }
    if (descriptor < 0 && errno == ENOENT) {
        fail(QStringLiteral("There is no key file %1, so the value was protected under another key").arg(keyFile));
    }
    if (descriptor < 0) {
        fail(QStringLiteral("Cannot open the key file %1: %2").arg(keyFile, systemError(errno)));
    }
    const FileDescriptor fd(descriptor);
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0) {
        fail(QStringLiteral("Cannot read the key file %1: %2").arg(keyFile, systemError(errno)));
    }
    if (!S_ISREG(status.st_mode)) {
        fail(QStringLiteral("The key file %1 is not a regular file").arg(keyFile));
    }
    if (status.st_uid != ::geteuid()) {
        fail(QStringLiteral("The key file %1 belongs to another user").arg(keyFile));
    }
    if ((status.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        fail(QStringLiteral("The key file %1 is open to other users (mode %2); only its owner may read it (mode 600)")
                 .arg(keyFile, QString::number(status.st_mode & 07777, 8)));
    }
    // One byte more than a key shows a file that is too long without trusting st_size.
    std::array<unsigned char, kKeySize + 1> buffer{};
    const ssize_t count = readUpTo(fd.get(), buffer.data(), buffer.size());
    if (count < 0) {
        fail(QStringLiteral("Cannot read the key file %1: %2").arg(keyFile, systemError(errno)));
    }
    if (count != kKeySize) {
        sodium_memzero(buffer.data(), buffer.size());
        fail(QStringLiteral("The key file %1 does not hold a key of %2 bytes").arg(keyFile).arg(kKeySize));
    }
    std::memcpy(key.bytes.data(), buffer.data(), kKeySize);
    sodium_memzero(buffer.data(), buffer.size());
}

auto bytes(const QByteArray& data) {
    return reinterpret_cast<const unsigned char*>(data.constData());
}
auto bytes(QByteArray& data) {
    return reinterpret_cast<unsigned char*>(data.data());
}

}  // namespace

QByteArray seal(const QByteArray& plain, const QString& keyFile) {
    ensureSodium();
    SecretKey key;
    readKey(keyFile, WhenMissing::Create, key);
    QByteArray sealed(kNonceSize + kMacSize + plain.size(), Qt::Uninitialized);
    randombytes_buf(sealed.data(), kNonceSize);
    crypto_secretbox_easy(bytes(sealed) + kNonceSize, bytes(plain), plain.size(), bytes(sealed), key.bytes.data());
    return sealed;
}

QByteArray open(const QByteArray& sealed, const QString& keyFile) {
    ensureSodium();
    if (sealed.size() < kNonceSize + kMacSize) {
        fail(QStringLiteral("The protected value is truncated"));
    }
    SecretKey key;
    readKey(keyFile, WhenMissing::Refuse, key);
    QByteArray plain(sealed.size() - kNonceSize - kMacSize, Qt::Uninitialized);
    if (crypto_secretbox_open_easy(bytes(plain), bytes(sealed) + kNonceSize, sealed.size() - kNonceSize, bytes(sealed),
                                   key.bytes.data()) != 0) {
        fail(QStringLiteral("The protected value was altered or protected under another key"));
    }
    return plain;
}

}  // namespace toolkit::protect::detail
