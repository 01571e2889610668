#pragma once

#include "core/page_fwd.h"

#include <QString>
#include <QWidget>

#include <boost/json/fwd.hpp>

#include <optional>

namespace kavsar::orders {

// Nine tiles, three to a row: distance, expenses, all trips, the day's trips and the orders
// under each of the five delivery statuses, all as the server counted them.
class CarStatsGridWidget : public QWidget {
    Q_OBJECT

public:
    // Each tile is named "carStat_" and its title key, its value label "carStatValue".
    CarStatsGridWidget(const boost::json::object& carDetails, const boost::json::object& answer, const Tr& tr,
                       QWidget* parent = nullptr);

    // A figure of the car: "0.0" when absent, a decimal number with one decimal place, an
    // integer its plain digits.
    static QString formatDouble(const boost::json::value* value);
};

}  // namespace kavsar::orders
