#pragma once

#include <QFrame>

#include <functional>

namespace kavsar {

// A card that runs its action when a left click is released on it, as a button would: a press
// dragged off the card and let go elsewhere runs nothing. It shows the pointing hand; a card
// given no action (a document that is not there) is no more than a frame.
class TapFrame : public QFrame {
public:
    TapFrame(std::function<void()> onTap, QWidget* parent);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> m_onTap;
};

}  // namespace kavsar
