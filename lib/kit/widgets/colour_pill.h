#pragma once

#include <QColor>
#include <QLabel>

namespace kavsar {

// A label drawn as a pill of one colour (its ends rounded by half its height, so a square one
// is a dot), its text, if any, centred on it in white. It paints itself rather than take a
// style sheet of its own, which would be parsed anew for every one made.
class ColourPill : public QLabel {
public:
    ColourPill(const QColor& colour, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_colour;
};

}  // namespace kavsar
