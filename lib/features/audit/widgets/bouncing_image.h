#pragma once

#include <QString>
#include <QWidget>

class QVariantAnimation;

namespace kavsar {
class VectorAnimationPlayer;
}

namespace kavsar::audit {

// The assistant figure: a looping vector animation in a 150 x 150 box that slides 3 % of its
// height up and down once a second.
class BouncingImage : public QWidget {
    Q_OBJECT

public:
    explicit BouncingImage(const QString& assetPath, QWidget* parent = nullptr);

    VectorAnimationPlayer* player() const { return m_player; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    // The slide runs only while the figure is on screen.
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void place(double offset);

    VectorAnimationPlayer* m_player;
    QVariantAnimation* m_slide;
    double m_offset = -0.03;
};

}  // namespace kavsar::audit
