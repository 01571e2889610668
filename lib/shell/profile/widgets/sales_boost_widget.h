#pragma once

#include <QLabel>
#include <QString>
#include <QWidget>

#include <chrono>

class QVariantAnimation;

namespace kavsar {
class Tr;
}

namespace kavsar {

// A text that types itself out from the left, once, the first time it is shown: 100 ms a
// character, at least one second and at most five.
class AnimatedText : public QLabel {
    Q_OBJECT

public:
    explicit AnimatedText(const QString& text, QWidget* parent = nullptr);

    static std::chrono::milliseconds durationFor(qsizetype length);
    // At progress t (0..1) the first floor(t × length) characters show.
    void showProgress(double t);
    const QString& fullText() const { return m_text; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString m_text;
    QVariantAnimation* m_animation = nullptr;
};

// The assistant's picture, pulsing about its centre between 95 % and 105 % without end, a
// second each way.
class BouncingImage : public QWidget {
    Q_OBJECT

public:
    explicit BouncingImage(QWidget* parent = nullptr);

    qreal scale() const { return m_scale; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QVariantAnimation* m_animation;
    qreal m_scale = 1.0;
};

// The profile's recommendation to sell through more channels, beside the pulsing assistant.
class SalesBoostWidget : public QWidget {
    Q_OBJECT

public:
    explicit SalesBoostWidget(const Tr& tr, QWidget* parent = nullptr);
};

// Paints the assistant figure that the sales-boost card and the Telegram dialog show.
void paintAssistant(QPainter& painter, const QRectF& box);

}  // namespace kavsar
