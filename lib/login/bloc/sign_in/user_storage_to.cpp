#include "login/bloc/sign_in/user_storage_to.h"

namespace kavsar::login {

UserStorageTO::UserStorageTO(PersistentStorage preferences) : m_preferences(std::move(preferences)) {}

QCoro::Task<void> UserStorageTO::saveBusinessInfo(QString businessId, QString categoryId) const {
    co_await m_preferences.write(QString::fromLatin1(kBusinessId), businessId);
    co_await m_preferences.write(QString::fromLatin1(kCategoryId), categoryId);
}

QCoro::Task<std::optional<BusinessInfo>> UserStorageTO::restoreBusinessInfo() const {
    const std::optional<QString> businessId = co_await m_preferences.read(QString::fromLatin1(kBusinessId));
    const std::optional<QString> categoryId = co_await m_preferences.read(QString::fromLatin1(kCategoryId));
    if (!businessId || !categoryId) {
        co_return std::nullopt;
    }
    co_return BusinessInfo{*businessId, *categoryId};
}

}  // namespace kavsar::login
