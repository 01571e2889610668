#pragma once

#include <QToolButton>

namespace kavsar {

class Tr;
class VectorAnimationPlayer;

// The home screen's round assistant button: the assistant's looping figure, 40 by 40, on the
// primary blue. The figure draws frames only while the button is shown, and stands still as
// a picture when its file cannot be read.
class AIChatButton : public QToolButton {
    Q_OBJECT

public:
    static constexpr int kDiameter = 56;
    static constexpr int kFigure = 40;

    explicit AIChatButton(const Tr& tr, QWidget* parent = nullptr);

    VectorAnimationPlayer* figure() const { return m_figure; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    VectorAnimationPlayer* m_figure;
};

}  // namespace kavsar
