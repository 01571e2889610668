#pragma once

// One figure of a card that sets a plan against what was done (the sales plan's comparison, the
// day's figures of the usage check): a caption over a bar over an amount in som.

#include "kit/widgets/widget_fwd.h"

#include <QColor>
#include <QFont>
#include <QString>

namespace kavsar {

class Tr;

// The colours such a card draws its four figures in.
struct PlanFactColours {
    static inline const QColor plannedSum = QColor::fromRgba(0xFF2563EB);
    static inline const QColor actualSum = QColor::fromRgba(0xFF16A34A);
    static inline const QColor plannedAverage = QColor::fromRgba(0xFF7C3AED);
    static inline const QColor actualAverage = QColor::fromRgba(0xFFF97316);
};

struct PlanFactFigure {
    // A translation key; the caption follows the language.
    QString captionKey;
    // How far the bar is filled (RatioBar).
    double ratio = 0;
    QColor colour;
    // Already written, without its unit.
    QString amount;
    // The caption and the amount keep to the right edge, else to the left.
    bool atEnd = false;
};

// How a card sets its figures.
struct PlanFactLook {
    QFont::Weight captionWeight = QFont::Normal;
    // Between caption, bar and amount; -1 for the style's.
    int spacing = -1;
};

// The figure as a widget named `name`, its bar `name` + "Bar" and its amount `amountName`.
QWidget* planFactFigure(QWidget* parent, const Tr& tr, const PlanFactFigure& figure, const PlanFactLook& look,
                        const QString& name, const QString& amountName);

}  // namespace kavsar
