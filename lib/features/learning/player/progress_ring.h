#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace kavsar::learning {

// A shape filled to a share (0 to 1) of its colour on a light grey track, with an optional
// text in it.
class ShareGauge : public QWidget {
public:
    double share() const { return m_share; }
    QColor color() const { return m_color; }
    void setText(const QString& text) {
        m_text = text;
        update();
    }

protected:
    ShareGauge(double share, const QColor& color, QWidget* parent);

    const QString& text() const { return m_text; }

private:
    double m_share;
    QColor m_color;
    QString m_text;
};

// A ring, its text or an icon in its middle.
class ProgressRing : public ShareGauge {
    Q_OBJECT

public:
    ProgressRing(double share, const QColor& color, int size, QWidget* parent = nullptr);

    void setCentreIcon(const QString& icon) {
        m_icon = icon;
        update();
    }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_icon;
};

// A horizontal bar, its text inside the filled part.
class ShareBar : public ShareGauge {
    Q_OBJECT

public:
    ShareBar(double share, const QColor& color, int height, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace kavsar::learning
