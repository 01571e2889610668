#pragma once

// A ring chart: sections around a hole, each sized by its value, with a radius of its own and
// lines of text inside it, and lines of text over the hole.

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace toolkit::charts {

struct RingSection {
    double value = 0.0;  // a value that is not above 0 (or not finite) takes no room
    QColor color;
    double radius = 100.0;  // the outer radius
    QStringList lines;
    bool operator==(const RingSection&) const = default;
};

// Where a section stands: its start and sweep in degrees, clockwise from twelve o'clock.
struct RingSweep {
    double start = 0.0;
    double sweep = 0.0;
    bool operator==(const RingSweep&) const = default;
};

// The sweeps of sections by their values; all of them 0 when no value is above 0.
QList<RingSweep> ringSweeps(const QList<RingSection>& sections);

class RingChart : public QWidget {
    Q_OBJECT

public:
    explicit RingChart(QWidget* parent = nullptr);

    void setSections(QList<RingSection> sections);
    const QList<RingSection>& sections() const { return m_sections; }
    // The text over the hole: a bold first line and a smaller second one.
    void setCentre(QString title, QString subtitle);
    QString centreTitle() const { return m_centreTitle; }
    QString centreSubtitle() const { return m_centreSubtitle; }
    void setHoleRadius(double radius);
    // The white space between neighbouring sections, 2 unless set.
    void setSeparatorWidth(double width);
    double separatorWidth() const { return m_separatorWidth; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double largestRadius() const;

    QList<RingSection> m_sections;
    QString m_centreTitle;
    QString m_centreSubtitle;
    double m_holeRadius = 40.0;
    double m_separatorWidth = 2.0;
};

}  // namespace toolkit::charts
