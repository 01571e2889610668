#include "features/orders/waiting/order_title_with_status.h"

#include <array>
#include <utility>

namespace kavsar::orders {

QColor getStatusColor(const QString& statusName) {
    // The first word found decides, so "qisman tayyor" is green, not purple.
    static constexpr std::array<std::pair<const char*, QRgb>, 7> kColours{{
        {"yangi", 0xFFFF9800},
        {"yig'm", 0xFF795548},
        {"tayyor", 0xFF4CAF50},
        {"yetkazilmoqda", 0xFF009688},
        {"yetkazildi", 0xFF4CAF50},
        {"rad", 0xFFF44336},
        {"qisman", 0xFF9C27B0},
    }};
    const QString name = statusName.toLower();
    for (const auto& [part, colour] : kColours) {
        if (name.contains(QLatin1String(part)))
            return QColor::fromRgba(colour);
    }
    return QColor::fromRgba(0xFF448AFF);
}

}  // namespace kavsar::orders
