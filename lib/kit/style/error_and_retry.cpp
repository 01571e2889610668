#include "kit/style/error_and_retry.h"

#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/widgets/flush_layouts.h"

#include <QFrame>
#include <QPainter>
#include <QPushButton>
#include <QTextLayout>
#include <QVBoxLayout>

namespace kavsar {

namespace {

// Wrapped text that ends in an ellipsis on the last line that fits its height.
class ElidedText : public QWidget {
public:
    ElidedText(const QString& text, QWidget* parent) : QWidget(parent) {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
        setText(text);
    }

    void setText(const QString& text) {
        m_text = text;
        setAccessibleName(text);
        setToolTip(text);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        const QFontMetricsF metrics(font());
        QTextLayout layout(m_text, font());
        QTextOption option(Qt::AlignHCenter);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        qreal y = 0;
        while (true) {
            QTextLine line = layout.createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(width());
            const bool lastThatFits = y + 2 * metrics.lineSpacing() > height();
            if (lastThatFits) {
                const QString rest = m_text.mid(line.textStart());
                const QString elided = metrics.elidedText(rest.simplified(), Qt::ElideRight, width());
                painter.drawText(QRectF(0, y, width(), metrics.lineSpacing()), Qt::AlignHCenter | Qt::AlignTop, elided);
                break;
            }
            line.draw(&painter, QPointF(0, y));
            y += metrics.lineSpacing();
        }
        layout.endLayout();
    }

private:
    QString m_text;
};

}  // namespace

ErrorAndRetry::ErrorAndRetry(const QString& message, std::function<void()> retry, QWidget* parent, const QString& label)
    : QWidget(parent), m_message(message), m_retry(std::move(retry)) {
    auto* outer = flushColumn(this);
    auto* box = new QFrame(this);
    box->setObjectName(QStringLiteral("errorAndRetryBox"));
    box->setFixedHeight(kBoxHeight);
    outer->addStretch();
    outer->addWidget(box);
    outer->addStretch();

    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(12, 8, 12, 4);
    layout->setSpacing(2);
    auto* text = new ElidedText(message, box);
    text->setObjectName(QStringLiteral("errorAndRetryMessage"));
    layout->addWidget(text, 1);
    m_text = text;
    auto* button = new QPushButton(AppStyle::icon(QStringLiteral("refresh"), AppColors::white, 18), label, box);
    m_button = button;
    button->setObjectName(QStringLiteral("errorAndRetryButton"));
    button->setFlat(true);
    layout->addWidget(button, 0, Qt::AlignHCenter);
    connect(button, &QPushButton::clicked, this, [this] {
        if (m_retry)
            m_retry();
    });
}

void ErrorAndRetry::setTexts(const QString& message, const QString& label) {
    m_message = message;
    static_cast<ElidedText*>(m_text)->setText(message);
    m_button->setText(label);
}

}  // namespace kavsar
