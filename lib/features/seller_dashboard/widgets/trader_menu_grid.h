#pragma once

#include "kit/widgets/widget_fwd.h"

#include <QFrame>
#include <QList>
#include <QString>

#include <functional>

namespace kavsar::seller_dashboard {

// One large card of the seller's menu: icon, title and subtitle; blue with white texts and
// raised while the pointer is over it, white with a blue icon otherwise.
class TraderMenuCard : public QFrame {
    Q_OBJECT

public:
    TraderMenuCard(const QString& title, const QString& subtitle, const QString& icon, std::function<void()> onTap,
                   QWidget* parent = nullptr);

    const QString& title() const { return m_title; }
    bool hovered() const { return m_hovered; }
    // The title's font size: 20 px, smaller (down to 15) where the title would not fit the
    // card's width on one line, since a wrapped title does not fit the card's height.
    int titlePixels() const { return m_titlePixels; }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void render();
    void fitTitle();

    QString m_title;
    QString m_iconName;
    std::function<void()> m_onTap;
    bool m_hovered = false;
    int m_titlePixels = 20;
    QLabel* m_icon;
    QLabel* m_titleLabel;
    QLabel* m_subtitle;
};

// The cards in a grid of 5 columns from a width of 1200, 3 from 700 and 1 below (or as many as
// another home's rule gives for the width); 18 apart, 24 from every edge, each 1.45 times as
// wide as high.
class TraderMenuGrid : public QWidget {
    Q_OBJECT

public:
    using ColumnRule = int (*)(int width);

    explicit TraderMenuGrid(QWidget* parent = nullptr, ColumnRule columnRule = &TraderMenuGrid::columnsFor);

    void setCards(QList<TraderMenuCard*> cards);
    const QList<TraderMenuCard*>& cards() const { return m_cards; }
    int columns() const;

    static int columnsFor(int width);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();

    QList<TraderMenuCard*> m_cards;
    ColumnRule m_columnRule;
};

}  // namespace kavsar::seller_dashboard
