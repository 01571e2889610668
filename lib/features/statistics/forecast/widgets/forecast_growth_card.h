#pragma once

#include "kit/widgets/widget_fwd.h"

#include <QColor>
#include <QString>
#include <QWidget>

class QVariantAnimation;

namespace kavsar {
class AppNumberFormatter;
}  // namespace kavsar

namespace kavsar::statistics {

// A share drawn from empty up to its value the first time it is shown; the bar and the ring
// differ only in how they paint what has grown so far.
class ForecastGrowth : public QWidget {
    Q_OBJECT

public:
    double fraction() const { return m_fraction; }

protected:
    ForecastGrowth(double fraction, QWidget* parent);
    double shown() const { return m_shown; }

private:
    double m_fraction;
    double m_shown = 0.0;
    QVariantAnimation* m_grow;
};

// A bar on a light grey track filled from the left to a share, grown from empty when shown.
class ForecastBar : public ForecastGrowth {
    Q_OBJECT

public:
    ForecastBar(QColor fill, QColor track, double fraction, QWidget* parent = nullptr);
    QColor fillColor() const { return m_fill; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_fill;
    QColor m_track;
};

// A ring of radius 45 on a light grey track, filled clockwise to a share in one colour inside a
// faint glow of that colour, with a bold text in its middle; grown from empty when shown.
class ForecastRing : public ForecastGrowth {
    Q_OBJECT

public:
    ForecastRing(QColor colour, double fraction, QString text, QColor textColour, QWidget* parent = nullptr);
    QColor colour() const { return m_colour; }
    QString text() const { return m_text; }
    QColor textColour() const { return m_textColour; }
    QSize sizeHint() const override { return {120, 120}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_colour;
    QString m_text;
    QColor m_textColour;
};

// One figure of the forecast: its value now and in the period before, their bars, and its
// growth on a ring.
class ForecastGrowthCard : public QWidget {
    Q_OBJECT

public:
    // `title` is the text shown, already translated; `current` and `previous` are the texts
    // before the two values ("Joriy", "Oldingi").
    ForecastGrowthCard(const QString& title, double current, double previous, double growth,
                       const AppNumberFormatter& format, const QString& currentLabel, const QString& previousLabel,
                       QWidget* parent = nullptr);

    // Two for a title that speaks of an average ("avg", "average", "o'rtacha", "o‘rtacha" in
    // any case), none otherwise.
    static int fractionDigitsForTitle(const QString& title);
    // Red below 0, orange accent below 10, deep orange below 25, blue below 50, green from 50.
    static QColor growthColor(double growth);
    // current ÷ previous within 0..2 when previous is above 0; 1 otherwise.
    static double ratio(double current, double previous);
    // |growth| ÷ 100, at most the whole ring.
    static double ringFraction(double growth);
    // The growth with one decimal in the chosen format, and "%".
    static QString growthText(double growth, const AppNumberFormatter& format);
};

}  // namespace kavsar::statistics
