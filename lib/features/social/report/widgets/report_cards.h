#pragma once

// The views of the AI chat report, in the screen's order: the metrics grid, the saved-time
// banner and the eight list cards (an empty list shows "Ma’lumot yo‘q" in its card alone).
// Shares are whole percentages, halves away from zero; a share of a zero total is 0.

#include "core/page_fwd.h"
#include "features/social/report/models/social_chat_report.h"

#include <QList>
#include <QPointF>
#include <QString>
#include <QWidget>

namespace kavsar::social {

// Rounded whole percentage of count in total: "13%"; 0 when the total is 0.
QString sharePercent(qint64 count, qint64 total);
// The banner's headline: hours with one decimal from one hour up, else minutes.
QString savedTimeHeadline(const SocialChatReport& report, const Tr& tr);
// A report code's label in the interface language; a code without a label as it came.
QString shownReportLabel(const QString& code, const Tr& tr);

// All in the interface language of the moment: the screen builds them anew when it changes.
QWidget* reportMetricsGrid(const SocialChatReport& report, const Tr& tr, int windowWidth, QWidget* parent);
QWidget* savedTimeBanner(const SocialChatReport& report, const Tr& tr, QWidget* parent);
// The eight list cards, each named by its list ("reportCard_byAiStatus" and so on).
QList<QWidget*> reportListCards(const SocialChatReport& report, const Tr& tr, QWidget* parent);

// The hourly activity as a line over the positions 0, 1, 2 … of its counts, the area under it
// filled, horizontal grid lines only, the value axis on the left and the positions along the
// bottom.
class HourlyActivityChart : public QWidget {
    Q_OBJECT

public:
    static constexpr int kHeight = 230;
    static constexpr int kLeftRoom = 44;
    static constexpr int kBottomRoom = 30;

    explicit HourlyActivityChart(QList<qint64> counts, QWidget* parent = nullptr);

    // Where each count is drawn, at the chart's present size.
    QList<QPointF> points() const;
    // The values of the grid lines, from the bottom up.
    QList<double> gridValues() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double top() const;

    QList<qint64> m_counts;
};

}  // namespace kavsar::social
