#include "shell/sign_in/bloc/user_storage_to.h"

namespace kavsar {

UserStorageTO::UserStorageTO(PersistentStorage preferences) : m_preferences(std::move(preferences)) {}

QCoro::Task<void> UserStorageTO::saveBusinessInfo(QString businessId, QString categoryId) const {
    const QString businessKey = QString::fromLatin1(kBusinessId);
    const QString categoryKey = QString::fromLatin1(kCategoryId);
    co_await m_preferences.write(businessKey, businessId);
    co_await m_preferences.write(categoryKey, categoryId);
}

QCoro::Task<std::optional<BusinessInfo>> UserStorageTO::restoreBusinessInfo() const {
    const QString businessKey = QString::fromLatin1(kBusinessId);
    const QString categoryKey = QString::fromLatin1(kCategoryId);
    const std::optional<QString> businessId = co_await m_preferences.read(businessKey);
    const std::optional<QString> categoryId = co_await m_preferences.read(categoryKey);
    if (!businessId || !categoryId) {
        co_return std::nullopt;
    }
    co_return BusinessInfo{*businessId, *categoryId};
}

}  // namespace kavsar
