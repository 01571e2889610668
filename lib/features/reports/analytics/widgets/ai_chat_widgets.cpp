#include "features/reports/analytics/widgets/ai_chat_widgets.h"

#include "core/translation/tr.h"
#include "features/reports/analytics/service/sales_ai_answers.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/style/sized_font.h"
#include "kit/style/surface.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/translated_button.h"
#include "kit/widgets/translated_label.h"
#include "kit/widgets/translated_text.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kavsar::reports {

namespace {

const QColor kUserBubble = QColor::fromRgba(0xFF2563EB);

QLabel* chatText(const QString& key, const Tr& tr, QWidget* parent, int pointSize, bool bold) {
    QLabel* label = translatedLabel(tr, key, parent, QString(), LabelWrap::Words);
    setPointFont(*label, pointSize, bold ? QFont::Bold : QFont::Normal);
    return label;
}

// A bubble's frame: rounded, the corner at the bottom on its own side less so.
class BubbleFrame : public QFrame {
public:
    BubbleFrame(bool fromUser, QWidget* parent) : QFrame(parent), m_fromUser(fromUser) {
        setObjectName(fromUser ? QStringLiteral("aiChatUserBubble") : QStringLiteral("aiChatAiBubble"));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        constexpr qreal round = 16;
        constexpr qreal sharp = 4;
        const qreal bottomLeft = m_fromUser ? round : sharp;
        const qreal bottomRight = m_fromUser ? sharp : round;
        QPainterPath path;
        path.moveTo(box.left() + round, box.top());
        path.lineTo(box.right() - round, box.top());
        path.quadTo(box.topRight(), QPointF(box.right(), box.top() + round));
        path.lineTo(box.right(), box.bottom() - bottomRight);
        path.quadTo(box.bottomRight(), QPointF(box.right() - bottomRight, box.bottom()));
        path.lineTo(box.left() + bottomLeft, box.bottom());
        path.quadTo(box.bottomLeft(), QPointF(box.left(), box.bottom() - bottomLeft));
        path.lineTo(box.left(), box.top() + round);
        path.quadTo(box.topLeft(), QPointF(box.left() + round, box.top()));
        painter.setPen(m_fromUser ? Qt::NoPen : QPen(AppColors::border));
        painter.setBrush(m_fromUser ? kUserBubble : QColor(Qt::white));
        painter.drawPath(path);
    }

private:
    bool m_fromUser;
};

}  // namespace

AiLogo::AiLogo(int size, QWidget* parent) : QWidget(parent), m_size(size) {
    setObjectName(QStringLiteral("aiChatLogo"));
    setFixedSize(size, size);
}

void AiLogo::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(QPointF(0, 0), QPointF(m_size, m_size));
    gradient.setColorAt(0, QColor::fromRgba(0xFF2563EB));
    gradient.setColorAt(1, QColor::fromRgba(0xFF7C3AED));
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    const qreal radius = 0.28 * m_size;
    painter.drawRoundedRect(QRectF(0, 0, m_size, m_size), radius, radius);
    const int glyph = qRound(0.55 * m_size);
    const QIcon sparkle = AppStyle::icon(QStringLiteral("auto_awesome"), Qt::white, glyph);
    const int offset = (m_size - glyph) / 2;
    sparkle.paint(&painter, QRect(offset, offset, glyph, glyph));
}

QWidget* aiChatHeaderCard(const Tr& tr, QWidget* parent) {
    auto* card = new QFrame(parent);
    card->setObjectName(QStringLiteral("aiChatHeaderCard"));
    auto* layout = new QHBoxLayout(card);
    layout->addWidget(new AiLogo(44, card));
    auto* texts = new QVBoxLayout();
    texts->addWidget(chatText(QStringLiteral("VELQORA AI ANALYTICS"), tr, card, 13, true));
    texts->addWidget(chatText(QStringLiteral("Savdo, foyda, mijoz, ombor va filiallar bo‘yicha aniq savollar bering."),
                              tr, card, 10, false));
    layout->addLayout(texts, 1);
    return card;
}

QWidget* aiChatEmptyState(const Tr& tr, QWidget* parent, std::function<void(const QString&)> ask) {
    auto* state = new QWidget(parent);
    state->setObjectName(QStringLiteral("aiChatEmptyState"));
    auto* layout = new QVBoxLayout(state);
    layout->setSpacing(12);
    QLabel* sparkle = iconGlyph(state, QStringLiteral("auto_awesome"), AppColors::blue, 40);
    layout->addWidget(sparkle, 0, Qt::AlignHCenter);
    QLabel* invite = chatText(QStringLiteral("Savdo ma’lumotlaringizni so‘rang"), tr, state, 13, true);
    invite->setAlignment(Qt::AlignCenter);
    layout->addWidget(invite);
    const QStringList questions{
        QStringLiteral("Eng ko‘p sotilayotgan tovarim qaysi?"),
        QStringLiteral("Bugungi savdo va foyda qancha?"),
        QStringLiteral("Eng ko‘p sotuvchi xodim kim?"),
        QStringLiteral("Omborda minimal qoldiqdagi mahsulotlar qaysi?"),
    };
    for (const QString& question : questions) {
        QPushButton* chip = translatedButton(tr, question, state, QStringLiteral("aiChatExample"));
        // The question goes out in the language it is shown in.
        QObject::connect(chip, &QPushButton::clicked, state, [chip, ask] { ask(chip->text()); });
        layout->addWidget(chip, 0, Qt::AlignHCenter);
    }
    return state;
}

MessageBubble::MessageBubble(const QString& text, bool fromUser, QWidget* parent) : QWidget(parent) {
    setObjectName(fromUser ? QStringLiteral("aiChatUserMessage") : QStringLiteral("aiChatAiMessage"));
    auto* row = flushRow(this);
    auto* bubble = new BubbleFrame(fromUser, this);
    bubble->setMaximumWidth(kMaxWidth);
    auto* inside = insetColumn(bubble, 14, 10);
    auto* label = new QLabel(bubble);
    label->setObjectName(QStringLiteral("aiChatMessageText"));
    // Rich text of our own making: every character of the message is escaped first.
    label->setTextFormat(Qt::RichText);
    label->setText(richAiTextHtml(text));
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    label->setOpenExternalLinks(false);
    // A wrapping label asks for a narrow width of its own; a short message keeps its one line,
    // a long one fills the bubble's widest.
    QFont measured = label->font();
    measured.setPointSizeF(11.625);
    measured.setBold(true);
    const QFontMetrics metrics(measured);
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    label->setMinimumWidth(std::min(widest + 4, kMaxWidth - 28));
    setTextColour(*label, fromUser ? QColor(Qt::white) : AppColors::text);
    inside->addWidget(label);
    if (fromUser) {
        row->addStretch(1);
        row->addWidget(bubble);
        QLabel* avatar = iconGlyph(this, QStringLiteral("person"), AppColors::mutedText, 28);
        row->addWidget(avatar, 0, Qt::AlignBottom);
    } else {
        row->addWidget(new AiLogo(30, this), 0, Qt::AlignBottom);
        row->addWidget(bubble);
        row->addStretch(1);
    }
}

TypingBubble::TypingBubble(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("aiChatTyping"));
    auto* row = flushRow(this);
    auto* bubble = new BubbleFrame(false, this);
    auto* inside = insetColumn(bubble, 14, 10);
    QWidget* ring = progressRing(bubble, QStringLiteral("aiChatTypingRing"));
    ring->setFixedSize(20, 20);
    inside->addWidget(ring);
    row->addWidget(bubble);
    row->addStretch(1);
}

}  // namespace kavsar::reports
