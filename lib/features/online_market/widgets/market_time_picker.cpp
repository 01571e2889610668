#include "features/online_market/widgets/market_time_picker.h"

#include "kit/widgets/time_of_day_dialog.h"

namespace kavsar::online_market {

QString marketTimeText(QTime time) {
    return time.toString(QStringLiteral("HH:mm"));
}

QCoro::Task<std::optional<QTime>> pickMarketTime(QWidget* context, const Tr& tr, QTime start) {
    return pickTimeOfDay(context, tr, QStringLiteral("Ish vaqtini tanlang"), QStringLiteral("market"), start);
}

}  // namespace kavsar::online_market
