#include "core/api_client/user_storage/user_storage.h"

#include "toolkit/json/json.h"

#include <QLoggingCategory>

#include <stdexcept>

namespace kavsar {

namespace {

Q_LOGGING_CATEGORY(lcSession, "kavsar.session", QtInfoMsg)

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
    const QString storeKey = key(name);
    const std::optional<QString> stored = co_await m_storage.read(storeKey);
    co_return stored.value_or(QString());
}

QCoro::Task<QString> UserStorage::fetchBusinessID() const {
    co_return co_await readText(kBusinessId);
}

QCoro::Task<void> UserStorage::setBusinessId(QString businessId) const {
    const QString storeKey = key(kBusinessId);
    co_await m_storage.write(storeKey, businessId);
}

QCoro::Task<QString> UserStorage::fetchUserId() const {
    co_return co_await readText(kUserId);
}

QCoro::Task<void> UserStorage::setUserId(QString userId) const {
    const QString storeKey = key(kUserId);
    co_await m_storage.write(storeKey, userId);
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
    const QString storeKey = key(kUserData);
    const QString stored = QString::fromUtf8(toolkit::json::toBytes(user.toJson()));
    co_await m_storage.write(storeKey, stored);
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
    const QString storeKey = key(kPermissions);
    const QString stored = QString::fromUtf8(toolkit::json::toBytes(toolkit::json::toValue(QList<QString>(permissions))));
    co_await m_storage.write(storeKey, stored);
}

QCoro::Task<QStringList> UserStorage::fetchCoreRoles() const {
    const QString storeKey = key(kPermissions);
    const std::optional<QString> stored = co_await m_storage.read(storeKey);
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
    const QString storeKey = key(kBranches);
    const QString stored = QString::fromUtf8(toolkit::json::toBytes(toolkit::json::toValue(branches)));
    co_await m_storage.write(storeKey, stored);
}

QCoro::Task<void> UserStorage::clearOnLogout() const {
    const QString emptyList = QStringLiteral("[]");
    const QString empty;
    const QString permissionsKey = key(kPermissions);
    const QString branchesKey = key(kBranches);
    const QString userIdKey = key(kUserId);
    const QString businessIdKey = key(kBusinessId);
    const QString userDataKey = key(kUserData);
    co_await m_storage.write(permissionsKey, emptyList);
    co_await m_storage.write(branchesKey, emptyList);
    co_await m_storage.write(userIdKey, empty);
    co_await m_storage.write(businessIdKey, empty);
    co_await m_storage.write(userDataKey, empty);
}

}  // namespace kavsar
