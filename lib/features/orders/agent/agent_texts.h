#pragma once

// The agent home's fixed writing rules: sums in plain fixed point, the order status table, the
// salary kinds and the days left to the pay date. Pure, so every rule is checked alone.

#include <QColor>
#include <QDateTime>
#include <QString>

#include <optional>

namespace kavsar::orders {

// A sum with exactly two decimals after ".", no grouping and no number format: 98000.5 gives
// "98000.50". Not the application's number format: these cards write sums this way everywhere.
QString fixedTwoDecimals(double value);

// The icon and accent colour of an order status by its exact name; `palest` is the card's
// background, the lightest tint of the accent.
struct StatusLook {
    QString icon;
    QColor accent;
    QColor palest;
    bool operator==(const StatusLook&) const = default;
};
StatusLook waitingStatusLook(const QString& statusName);

// A salary agreement's kind: the label (a translation key, or the server's own text), its icon
// (empty when the kind has none) and whether its price is a share in percent.
struct SalaryKind {
    QString label;
    QString icon;
    bool share = false;
    bool operator==(const SalaryKind&) const = default;
};
// `status` is absent when the agreement has no "salaryStatus".
SalaryKind salaryKind(const std::optional<QString>& status);

// The whole days from `now` to the pay date, truncated toward zero: less than 24 hours either
// way counts as today (0).
qint64 daysUntil(qint64 payDateMs, const QDateTime& now);

// The pay date's marker by the days left: its text (translated by the caller from `key`, with
// "{days}" to fill in) and colour.
struct PayDayMarker {
    QString key;
    qint64 days = 0;
    QColor colour;
    bool operator==(const PayDayMarker&) const = default;
};
PayDayMarker payDayMarker(qint64 daysLeft);

}  // namespace kavsar::orders
