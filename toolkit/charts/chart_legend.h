#pragma once

// A legend: one entry per item, a small square in the item's colour, a gap and its text,
// laid out in rows that wrap to the width given.

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

namespace toolkit::charts {

struct LegendEntry {
    QColor color;
    QString text;
    bool operator==(const LegendEntry&) const = default;
};

class ChartLegend : public QWidget {
    Q_OBJECT

public:
    explicit ChartLegend(QWidget* parent = nullptr);

    void setEntries(QList<LegendEntry> entries);
    const QList<LegendEntry>& entries() const { return m_entries; }

    // Gaps between entries of a row and between rows, the square's side and the gap after it,
    // and the text's pixel size.
    struct Metrics {
        int entryGap = 16;
        int rowGap = 8;
        int square = 12;
        int squareGap = 4;
        int textPixels = 12;
    };
    void setMetrics(Metrics metrics);

    // Where each entry stands when laid out `width` wide.
    QList<QRect> entryRects(int width) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont textFont() const;

    QList<LegendEntry> m_entries;
    Metrics m_metrics;
};

}  // namespace toolkit::charts
