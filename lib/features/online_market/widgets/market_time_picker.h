#pragma once

#include "core/page_fwd.h"
#include "kit/widgets/widget_fwd.h"

#include <QTime>

#include <QCoroTask>

#include <optional>

namespace kavsar::online_market {

// "Ish vaqtini tanlang": a time of day from `start`; none when cancelled.
QCoro::Task<std::optional<QTime>> pickMarketTime(QWidget* context, const Tr& tr, QTime start);

// The time as "HH:mm".
QString marketTimeText(QTime time);

}  // namespace kavsar::online_market
