#pragma once

// The small pieces the balance report's views are drawn with: painted cards and badges (no
// style sheets on containers, which Qt would polish again with every child moved in), labels
// of a given size, and a grid whose number of columns follows its width.

#include "kit/style/plain_label.h"
#include "kit/widgets/widget_fwd.h"

#include <QColor>
#include <QFrame>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

namespace kavsar::balance_report {

// The report's own shades, beside the kit's material colours.
namespace balance_colors {
inline const QColor accent = QColor::fromRgba(0xFF2563EB);
inline const QColor grey = QColor::fromRgba(0xFF6B7280);
inline const QColor darkBlue = QColor::fromRgba(0xFF1E3A8A);
inline const QColor paleBlue = QColor::fromRgba(0xFFEFF6FF);
// Captions and notes beside a figure.
inline const QColor captionGrey = QColor::fromRgba(0xFF757575);
// A failure's text and icon.
inline const QColor errorText = QColor::fromRgba(0xFFB71C1C);
}  // namespace balance_colors

// `color` at `alpha` (0..1) over white, for tints and pale grounds.
QColor balanceTint(const QColor& color, double alpha);

// A rounded card in one colour with a thin border.
class BalancePanel : public QFrame {
public:
    BalancePanel(QColor background, QColor border, QWidget* parent = nullptr, int radius = 12);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_background;
    QColor m_border;
    int m_radius;
};

// A round badge tinted with `color` holding the icon in that colour.
class IconBadge : public QWidget {
public:
    IconBadge(const QString& icon, const QColor& color, int diameter, QWidget* parent = nullptr);
    const QString& iconName() const { return m_icon; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_icon;
    QColor m_color;
};

// A plain-text label in a given size and weight, `color` when valid.
QLabel* balanceLabel(QWidget* parent, const QString& objectName, int pixelSize, bool bold, const QColor& color = {});

// A plain-text label showing `text` in `colour` (the palette's own when invalid), bold or not,
// `pixelSize` high (the font's own size when 0).
QLabel* inkLabel(QWidget* parent, const QString& text, const QString& objectName, const QColor& colour, bool bold,
                 int pixelSize = 0, LabelWrap wrap = LabelWrap::Words);

// Tiles in rows of as many columns as `columnsFor(width)` gives, `gap` apart both ways, each
// (width − (columns − 1) × gap) / columns wide.
class ColumnsGrid : public QWidget {
public:
    ColumnsGrid(std::function<int(int)> columnsFor, int gap, QWidget* parent = nullptr);
    void addTile(QWidget* tile);
    int columns() const { return m_columns; }
    const QList<QWidget*>& tiles() const { return m_tiles; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange(int width);

    std::function<int(int)> m_columnsFor;
    QGridLayout* m_grid;
    QList<QWidget*> m_tiles;
    int m_columns = 0;
};

// The built tab bodies of a page, each filling the pile, the current one on top. A switch
// raises a body instead of hiding one and showing another: hiding and showing walk every
// widget of a body, which for a report of fifty branches is thousands of them. Bodies are
// opaque, so those under the current one are never painted. Keyboard focus that lands on a
// control of a covered body moves on along the focus chain to one the user can see.
class TabPile : public QWidget {
public:
    explicit TabPile(QWidget* parent = nullptr);
    void add(QWidget* body);
    void remove(QWidget* body);
    void setCurrent(QWidget* body);
    QWidget* current() const { return m_current; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    bool covers(const QWidget* widget) const;
    void passFocusOn(QWidget* focused);

    QWidget* m_current = nullptr;
};

// Columns by thresholds: `wide` from `wideFrom` up, `middle` from `middleFrom` up, else one.
std::function<int(int)> columnsFrom(int wideFrom, int wide, int middleFrom, int middle);

}  // namespace kavsar::balance_report
