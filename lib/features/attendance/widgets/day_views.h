#pragma once

// The days of a month as the attendance views draw them: a sideways strip of tiles for wide
// space, a grid of seven columns for narrow space, and the switch between the two at 600
// logical pixels of width (the strip above 600, the other at 600 or less).

#include <QColor>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace kavsar::attendance {

// One day as drawn: two lines of text (the strip's weekday and number; the grid's number
// only), its colours, and whether it is the selected day.
struct DayTile {
    QDate date;
    QString top;
    QString bottom;
    QColor fill;
    QColor text;
    QColor topText;  // the first line's colour, when it differs from `text`
    bool topBold = false;
    bool bottomBold = false;
    bool selected = false;
};

// Day tiles, each where its view places it; a click on one says which day.
class DayTiles : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;

    const QList<DayTile>& tiles() const { return m_tiles; }

Q_SIGNALS:
    void dayClicked(const QDate& day);

protected:
    virtual QRect placeOf(int index) const = 0;
    void mouseReleaseEvent(QMouseEvent* event) override;

    QList<DayTile> m_tiles;
};

// Tiles side by side, `tileWidth` wide and as high as the strip.
class DayStrip : public DayTiles {
    Q_OBJECT

public:
    DayStrip(int tileWidth, int height, QWidget* parent = nullptr);

    void setTiles(QList<DayTile> tiles);
    QRect tileRect(int index) const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    QRect placeOf(int index) const override { return tileRect(index); }

private:
    int m_tileWidth;
    int m_height;
};

// A month in seven columns, Monday first, under a row of weekday initials; day 1 sits in its
// weekday's column. Cells are 1.1 times as wide as high; the grid is as high as its rows.
class DayGrid : public DayTiles {
    Q_OBJECT

public:
    explicit DayGrid(QStringList weekdayInitials, QWidget* parent = nullptr);

    // The tiles of the month's days in order, day 1 first.
    void setTiles(QList<DayTile> tiles);
    QRect cellRect(int index) const;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    void setWeekdayInitials(QStringList initials);

protected:
    void paintEvent(QPaintEvent* event) override;
    QRect placeOf(int index) const override { return cellRect(index); }

private:
    int leadingBlanks() const;
    int rowCount() const;

    QStringList m_initials;
};

// Shows `wide` while the width `measured` is given is above 600 logical pixels, and `narrow`
// otherwise: the view that holds the switch decides by its own width, margins included.
class WidthSwitch : public QWidget {
    Q_OBJECT

public:
    static constexpr int kNarrowWidth = 600;

    WidthSwitch(QWidget* wide, QWidget* narrow, QWidget* measured, QWidget* parent = nullptr);
    bool showsWide() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow();

    QWidget* m_wide;
    QWidget* m_narrow;
    QWidget* m_measured;
};

}  // namespace kavsar::attendance
