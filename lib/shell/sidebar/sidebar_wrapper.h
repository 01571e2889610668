#pragma once

#include <QWidget>

class QVariantAnimation;

namespace kavsar {

class QirraSidebar;

// The layer under the frame's page: closed, the page fills the window; open, the window
// turns into a blue gradient with the side-bar at the left and the page slides 230 units
// right and 80 down, shrunk to 0.88 of its size with rounded corners, over 300 ms. A tap
// on the page while open asks for the side-bar to close.
class SidebarWrapper : public QWidget {
    Q_OBJECT

public:
    SidebarWrapper(QirraSidebar* sidebar, QWidget* child, QWidget* parent = nullptr);

    void setOpen(bool open);
    bool isOpen() const { return m_open; }

Q_SIGNALS:
    void closeRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place(qreal openness);

    QirraSidebar* m_sidebar;
    QWidget* m_child;
    QWidget* m_closeArea;
    QVariantAnimation* m_animation;
    bool m_open = false;
    qreal m_openness = 0;
};

}  // namespace kavsar
