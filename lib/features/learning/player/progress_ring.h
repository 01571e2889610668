#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace kavsar::learning {

// A ring on a light grey track filled to a share (0 to 1), with an optional text or icon in it.
class ProgressRing : public QWidget {
    Q_OBJECT

public:
    ProgressRing(double share, const QColor& color, int size, QWidget* parent = nullptr);

    double share() const { return m_share; }
    QColor color() const { return m_color; }
    void setCentreText(const QString& text) { m_text = text; update(); }
    void setCentreIcon(const QString& icon) { m_icon = icon; update(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_share;
    QColor m_color;
    QString m_text;
    QString m_icon;
};

// A horizontal bar filled to a share, with an optional text inside it.
class ShareBar : public QWidget {
    Q_OBJECT

public:
    ShareBar(double share, const QColor& color, int height, QWidget* parent = nullptr);

    double share() const { return m_share; }
    QColor color() const { return m_color; }
    void setInsideText(const QString& text) { m_text = text; update(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_share;
    QColor m_color;
    QString m_text;
};

}  // namespace kavsar::learning
