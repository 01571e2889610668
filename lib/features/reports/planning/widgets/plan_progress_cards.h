#pragma once

// The plan page's progress cards: the sales-count progress as three small pies, one planned
// figure against the actual one with its ring, and the plan's first and last day; and the
// date helpers that turn the plan's dates into days and display text.

#include "core/page_fwd.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QWidget>

#include <boost/json/fwd.hpp>

#include <optional>

class QGraphicsOpacityEffect;

namespace kavsar {
class NumberFormatStore;
}  // namespace kavsar

namespace kavsar::reports {

namespace formatSana {
// Whole days from `now` to `deadline`, truncated toward zero.
int calculateDaysLeft(const QDateTime& deadline, const QDateTime& now);
// A date sent as [year, month, day, ...] as "yyyy-MM-dd"; "Noma'lum" for anything else.
QString formatDeadlineDate(const boost::json::value* value);
// The local midnight of such a date; none for anything else.
std::optional<QDateTime> dateOf(const boost::json::value* value);
}  // namespace formatSana

struct PieSection {
    double value = 0;
    QColor color;
    int radius = 0;
    QString badge;  // empty: none
    QColor badgeText;
    QColor badgeBackground;

    bool operator==(const PieSection&) const = default;
};

// The sections of one of the progress pies: a single grey circle when both values are 0,
// otherwise the two values (at least 0.01 each), the first carrying the badge.
QList<PieSection> buildPieChartSections(const QString& label, const QColor& color, const QColor& light, double first,
                                        double second);

class PlanningChartCard : public QWidget {
    Q_OBJECT

public:
    PlanningChartCard(const QString& plannedCount, const QString& actualCount, double progress, int daysLeft,
                      int daysPassed, const Tr& tr, QWidget* parent = nullptr);

    // The pie of column 0 (done), 1 (still to go) or 2 (days left).
    const QList<PieSection>& sections(int column) const { return m_sections[column]; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<PieSection> m_sections[3];
    QGraphicsOpacityEffect* m_fades[4] = {};
    double m_border = 0;
};

// The card's status colour for a filled share: red at nothing, then orange accent, deep
// orange, blue and green by quarters.
QColor singleDataStatusColor(double fill);

class SingleDataCard : public QWidget {
    Q_OBJECT

public:
    // What the figures count: a sum of money is written with its unit.
    enum class Figure { count, money };

    SingleDataCard(const QString& title, const QString& planned, const QString& actual,
                   const NumberFormatStore& formats, const Tr& tr, QWidget* parent = nullptr,
                   Figure figure = Figure::count);

    // A number written with the separators of a number format; 0 for a text that holds none.
    static double parseLocalized(const QString& text, const QString& decimalSeparator, const QString& groupSeparator);

    double ratio() const { return m_ratio; }
    QColor statusColor() const { return m_color; }
    QString centreText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_ratio = 0;
    double m_fill = 0;
    bool m_noTarget = false;
    QColor m_color;
};

class DateInfoCard : public QWidget {
    Q_OBJECT

public:
    DateInfoCard(const QString& start, const QString& end, const Tr& tr, QWidget* parent = nullptr);
};

}  // namespace kavsar::reports
