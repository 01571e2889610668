#pragma once

// The pieces of the unsold-products page: the summary card with its profit dial, the
// product card, and the advice typed out as if by a robot under a turning star.

#include "core/page_fwd.h"
#include "kit/widgets/widget_fwd.h"

#include <QFrame>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <chrono>
#include <functional>

class QTimer;
class QVariantAnimation;

namespace kavsar::stock_pages {

struct UnsoldItem;

// A dial from 0 to 100, its 270° arc open at the bottom, with a needle that eases to its
// value in a second and a text in the open part.
class ProfitDial : public QWidget {
    Q_OBJECT

public:
    explicit ProfitDial(QWidget* parent = nullptr);

    // The needle's value (limited to 0 .. 100) and the text under the dial.
    void setValue(double value, const QString& text);
    double value() const { return m_value; }
    double shownValue() const { return m_shown; }
    QString text() const { return m_text; }

    QSize sizeHint() const override { return {170, 170}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_value = 0;
    double m_shown = 0;
    QString m_text;
    QVariantAnimation* m_needle;
};

// The frozen capital, its weight in the budget and the business's profit on the dial.
class LossAndProfitCard : public QFrame {
    Q_OBJECT

public:
    LossAndProfitCard(const Tr& tr, double frozenCapital, double frozenPercent, double profitPercent,
                      QWidget* parent = nullptr);
};

// "✨" under a light that sweeps across it, turned by `driver` (one turn a cycle).
class SpinningShimmeringStar : public QWidget {
    Q_OBJECT

public:
    SpinningShimmeringStar(QVariantAnimation* driver, int pointSize, QWidget* parent = nullptr);

    QSize sizeHint() const override { return {m_size + 12, m_size + 12}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<QVariantAnimation> m_driver;
    int m_size;
};

// Types `text` one character (one UTF-16 unit) every `step` after a pause of `startDelay`;
// figures and full stops are highlighted. A tap shows the whole text at once (after the
// pause, when tapped during it). `finished` runs once, when the whole text is shown.
class TypingWithRobotAnimation : public QWidget {
    Q_OBJECT

public:
    TypingWithRobotAnimation(const Tr& tr, QString text, QColor highlight, std::chrono::milliseconds startDelay,
                             std::chrono::milliseconds step, std::function<void()> finished, QWidget* parent = nullptr);

    bool started() const { return m_started; }
    bool isFinished() const { return m_finished; }
    QString shownText() const { return m_shown; }
    void showAllTextImmediately();

    // The shown text as runs: digits and "." in the highlight, the rest plain; escaped, so
    // nothing of the server's texts is read as markup.
    static QString styledRuns(const QString& text, const QColor& highlight);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void start();
    void tick();
    void finish();
    void render();

    QString m_text;
    QString m_shown;
    QColor m_highlight;
    bool m_started = false;
    bool m_finished = false;
    std::function<void()> m_onFinished;
    QVariantAnimation* m_driver;
    QTimer* m_typing;
    QWidget* m_waiting;
    QLabel* m_label;
};

// The look of the list's cards and their parts, set once on the widget that holds them.

// One unsold product: its four figures, and when opened the initial and current cost and
// margin with the advice.
class UnsoldProductCard : public QFrame {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kStarTurn{2000};

    UnsoldProductCard(const Tr& tr, const UnsoldItem& item, double profitPercent, QWidget* parent = nullptr);
    ~UnsoldProductCard() override;

    bool expanded() const { return m_expanded; }
    bool starShown() const { return m_starShown; }
    bool adviceButtonsShown() const { return m_buttonsShown; }
    TypingWithRobotAnimation* typing() const { return m_typing; }
    void toggle();

private:
    void typingEnded();
    void render();

    const Tr& m_tr;
    std::unique_ptr<UnsoldItem> m_item;
    double m_profitPercent;
    bool m_expanded = false;
    bool m_starShown = true;
    bool m_buttonsShown = false;
    QVariantAnimation* m_starController;
    QPushButton* m_toggle;
    QWidget* m_details;
    QWidget* m_adviceSlot;
    QPointer<TypingWithRobotAnimation> m_typing;
    SpinningShimmeringStar* m_star;
    QWidget* m_buttons;
    QTimer* m_starTimer;
};

}  // namespace kavsar::stock_pages
