#pragma once

#include <QColor>
#include <QFrame>

namespace kavsar::role_dashboards {

// A rounded box that paints its own fill and frame, so that a drop zone can light up while
// something is held over it without a style sheet of its own.
class ZoneFrame : public QFrame {
    Q_OBJECT

public:
    explicit ZoneFrame(QWidget* parent = nullptr);

    void setLook(const QColor& fill, const QColor& frame, int frameWidth);
    QColor fill() const { return m_fill; }
    int frameWidth() const { return m_frameWidth; }

Q_SIGNALS:
    // Pressed and let go over the box.
    void tapped();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QColor m_fill = Qt::white;
    QColor m_frame = QColor::fromRgba(0xFFE5E7EB);
    int m_frameWidth = 1;
    bool m_pressed = false;
};

}  // namespace kavsar::role_dashboards
