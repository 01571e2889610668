#include "api_client/src/user_storage/user_storage.h"

#include "toolkit/json/json.h"

#include <QLoggingCategory>

#include <stdexcept>

namespace kavsar {

namespace {

Q_LOGGING_CATEGORY(lcSession, "kavsar.session")

using toolkit::json::JsonParseError;
using toolkit::json::JsonTypeError;

QString key(const char* name) {
    return QString::fromLatin1(name);
}

void reportUndecodable(const char* name, const std::exception& error) {
    qCWarning(lcSession) << "stored" << name << "does not decode, read as empty:" << error.what();
}

}  // namespace

const QStringList& UserStorage::coreRoles() {
    static const QStringList roles{QStringLiteral("DELIVERY"), QStringLiteral("AGENT"), QStringLiteral("TRADER"),
                                   QStringLiteral("ISHLAB_CHIQARUVVCHI"), QStringLiteral("RORAVUZU")};
    return roles;
}

UserStorage::UserStorage(PersistentStorage storage) : m_storage(std::move(storage)) {}

QCoro::Task<QString> UserStorage::readText(const char* name) const {
    const std::optional<QString> stored = co_await m_storage.read(key(name));
    co_return stored.value_or(QString());
}

QCoro::Task<QString> UserStorage::fetchBusinessID() const {
    co_return co_await readText(kBusinessId);
}

QCoro::Task<void> UserStorage::setBusinessId(QString businessId) const {
    co_await m_storage.write(key(kBusinessId), businessId);
}

QCoro::Task<QString> UserStorage::fetchUserId() const {
    co_return co_await readText(kUserId);
}

QCoro::Task<void> UserStorage::setUserId(QString userId) const {
    co_await m_storage.write(key(kUserId), userId);
}

QCoro::Task<std::optional<UserModel>> UserStorage::getCurrentUser() const {
    const QString stored = co_await readText(kUserData);
    if (stored.isEmpty())
        co_return std::nullopt;
    try {
        co_return UserModel::fromJson(toolkit::json::parse(stored.toUtf8()));
    } catch (const JsonParseError& error) {
        reportUndecodable(kUserData, error);
    } catch (const JsonTypeError& error) {
        reportUndecodable(kUserData, error);
    }
    co_return std::nullopt;
}

QCoro::Task<void> UserStorage::setUser(UserModel user) const {
    user.password.clear();
    co_await m_storage.write(key(kUserData), QString::fromUtf8(toolkit::json::toBytes(user.toJson())));
}

QCoro::Task<QStringList> UserStorage::fetchPermissions() const {
    const QString stored = co_await readText(kPermissions);
    if (stored.isEmpty())
        co_return QStringList();
    boost::json::value decoded;
    try {
        decoded = toolkit::json::parse(stored.toUtf8());
    } catch (const JsonParseError& error) {
        reportUndecodable(kPermissions, error);
        co_return QStringList();
    }
    qCDebug(lcSession).noquote() << "Decoded Permissions: " + QString::fromStdString(toolkit::json::toText(decoded));
    QStringList permissions;
    if (const boost::json::array* array = decoded.if_array()) {
        for (const boost::json::value& element : *array)
            permissions.append(toolkit::json::anyAsText(element));
    }
    co_return permissions;
}

QCoro::Task<void> UserStorage::setPermissions(QStringList permissions) const {
    co_await m_storage.write(
        key(kPermissions),
        QString::fromUtf8(toolkit::json::toBytes(toolkit::json::toValue(QList<QString>(permissions)))));
}

QCoro::Task<QStringList> UserStorage::fetchCoreRoles() const {
    const std::optional<QString> stored = co_await m_storage.read(key(kPermissions));
    QStringList roles;
    boost::json::value decoded;
    try {
        decoded = toolkit::json::parse(stored.value_or(QStringLiteral("[]")).toUtf8());
    } catch (const JsonParseError& error) {
        reportUndecodable(kPermissions, error);
        co_return roles;
    }
    const boost::json::array* array = decoded.if_array();
    if (!array) {
        qCWarning(lcSession) << "stored" << kPermissions << "is not a list, read as empty";
        co_return roles;
    }
    for (const boost::json::value& element : *array) {
        if (!element.is_string())
            continue;
        const QString code = toolkit::json::toQString(element.get_string());
        if (coreRoles().contains(code) && !roles.contains(code))
            roles.append(code);
    }
    co_return roles;
}

QCoro::Task<QList<BranchModel>> UserStorage::fetchBranches() const {
    const QString stored = co_await readText(kBranches);
    if (stored.isEmpty())
        co_return QList<BranchModel>();
    try {
        co_return toolkit::json::readList<BranchModel>(toolkit::json::parse(stored.toUtf8()), kBranches);
    } catch (const JsonParseError& error) {
        reportUndecodable(kBranches, error);
    } catch (const JsonTypeError& error) {
        reportUndecodable(kBranches, error);
    }
    co_return QList<BranchModel>();
}

QCoro::Task<void> UserStorage::setBranches(QList<BranchModel> branches) const {
    co_await m_storage.write(key(kBranches),
                             QString::fromUtf8(toolkit::json::toBytes(toolkit::json::toValue(branches))));
}

QCoro::Task<void> UserStorage::clearOnLogout() const {
    co_await m_storage.write(key(kPermissions), QStringLiteral("[]"));
    co_await m_storage.write(key(kBranches), QStringLiteral("[]"));
    co_await m_storage.write(key(kUserId), QString());
    co_await m_storage.write(key(kBusinessId), QString());
    co_await m_storage.write(key(kUserData), QString());
}

}  // namespace kavsar
