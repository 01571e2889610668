#pragma once

#include "core/storage/persistent_storage.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace kavsar {

struct BusinessInfo {
    QString businessId;
    QString categoryId;

    bool operator==(const BusinessInfo&) const = default;
};

// The signed-in business's identity under the plain preference keys "businessId" and
// "categoryId", beside the session keys.
class UserStorageTO {
public:
    static constexpr const char* kBusinessId = "businessId";
    static constexpr const char* kCategoryId = "categoryId";

    explicit UserStorageTO(PersistentStorage preferences);

    QCoro::Task<void> saveBusinessInfo(QString businessId, QString categoryId) const;
    // None when either key is missing.
    QCoro::Task<std::optional<BusinessInfo>> restoreBusinessInfo() const;

private:
    PersistentStorage m_preferences;
};

}  // namespace kavsar
