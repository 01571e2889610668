#include "features/org_structure/chat/chat_list_widget.h"

#include "core/translation/tr.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/translated_text.h"

#include <QEasingCurve>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace kavsar::org_structure {

namespace {



// A key's text with a place for the message's own text takes it there; any other has it after.
QString messageText(const Tr& tr, const ChatMessage& message) {
    if (message.key.isEmpty())
        return message.text;
    const QString shown = tr.text(message.key);
    return shown.contains(QLatin1String("%1")) ? shown.arg(message.text) : shown + message.text;
}

}  // namespace

QString bubbleMarkup(const QString& text) {
    const QLatin1String mark("**");
    QString html = QStringLiteral("<span style=\"white-space: pre-wrap;\">");
    qsizetype from = 0;
    for (;;) {
        const qsizetype open = text.indexOf(mark, from);
        const qsizetype close = open < 0 ? -1 : text.indexOf(mark, open + mark.size());
        if (close < 0) {
            html += text.mid(from).toHtmlEscaped();
            break;
        }
        html += text.mid(from, open - from).toHtmlEscaped() + QStringLiteral("<b>") +
                text.mid(open + mark.size(), close - open - mark.size()).toHtmlEscaped() + QStringLiteral("</b>");
        from = close + mark.size();
    }
    return html + QStringLiteral("</span>");
}

ChatListWidget::ChatListWidget(const Tr& tr, const std::vector<std::shared_ptr<StructureVariant>>& variants,
                               ViewVariant view, QWidget* parent)
    : QScrollArea(parent), m_tr(tr), m_variants(variants), m_view(std::move(view)) {
    setObjectName(QStringLiteral("chatList"));
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget(this);
    m_column = paddedColumn(content, 12, 8);
    m_column->addStretch(1);
    setWidget(content);
    // Messages are laid out after they are added: the end moves, and the list follows it.
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { easeToEnd(); });
}

void ChatListWidget::append(const ChatMessage& message) {
    QWidget* shown = message.kind == ChatMessage::Kind::variant ? variantCard(message) : bubble(message);
    m_column->insertWidget(m_column->count() - 1, shown);
}

void ChatListWidget::clear() {
    while (m_column->count() > 1) {
        QLayoutItem* item = m_column->takeAt(0);
        delete item->widget();
        delete item;
    }
}

QWidget* ChatListWidget::bubble(const ChatMessage& message) {
    const bool user = message.kind == ChatMessage::Kind::user;
    auto* row = new QWidget(widget());
    auto* line = flushRow(row);
    auto* label = new QLabel(row);
    label->setObjectName(user ? QStringLiteral("userMessage") : QStringLiteral("systemMessage"));
    // What the user typed is shown as typed; the assistant's lines mark their bold runs.
    label->setTextFormat(user ? Qt::PlainText : Qt::RichText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setMaximumWidth(520);

    followLanguage(*label, m_tr, [label, message, user, this] {
        QString text = messageText(m_tr, message);
        QFont measured = label->font();
        if (user) {
            label->setText(text);
        } else {
            label->setText(bubbleMarkup(text));
            // A text with bold runs is measured as if all bold, so a bold run never wraps a line that fits.
            measured.setBold(text.contains(QLatin1String("**")));
            text.remove(QLatin1String("**"));
        }
        // A wrapped label asks for little width; a bubble is as wide as its text, up to its limit.
        const QFontMetrics metrics(measured);
        int widest = 0;
        for (const QString& line : text.split(u'\n'))
            widest = std::max(widest, metrics.horizontalAdvance(line));
        label->setMinimumWidth(std::min(label->maximumWidth(), widest + 40));
    });
    if (user)
        line->addStretch(1);
    line->addWidget(label);
    if (!user)
        line->addStretch(1);
    return row;
}

QWidget* ChatListWidget::variantCard(const ChatMessage& message) {
    const std::shared_ptr<StructureVariant> variant = message.variant;
    const bool analysis = isAnalysisResult(*variant);
    auto* card = new QFrame(widget());
    card->setObjectName(QStringLiteral("variantCard"));
    card->setProperty("analysis", analysis);
    auto* row = new QHBoxLayout(card);
    auto* texts = new QVBoxLayout;
    auto* title = plainLabel(QString(), card, QStringLiteral("variantTitle"), LabelWrap::Words);
    auto* subtitle = plainLabel(QString(), card, QStringLiteral("variantSubtitle"));
    const int index = message.index;
    const auto show = [=, this] {
        title->setText(m_tr.text(QStringLiteral("org_generator.variant")) + QString::number(index) +
                       QStringLiteral(" — ") + shownVariantType(variant->type, m_tr));
        subtitle->setText(m_tr.text(QStringLiteral("org_generator.recommended")) + variant->recommendedSize +
                          QStringLiteral(" | ") + QString::number(variant->roles.size()) +
                          m_tr.text(QStringLiteral("org_generator.roles")));
    };
    followLanguage(*card, m_tr, show);
    connect(this, &ChatListWidget::variantsChanged, card, show);
    texts->addWidget(title);
    texts->addWidget(subtitle);
    row->addLayout(texts, 1);
    auto* view = new QPushButton(card);
    view->setObjectName(QStringLiteral("viewVariant"));
    view->setIcon(AppStyle::icon(QStringLiteral("visibility"), Qt::white, 18));
    bindText(*view, m_tr, QStringLiteral("org_generator.view"));
    view->setProperty("analysis", analysis);
    connect(view, &QPushButton::clicked, this, [this, variant, analysis] {
        std::shared_ptr<StructureVariant> compare;
        if (analysis && m_variants.size() > 1)
            compare = m_variants[1];
        m_view(variant, analysis, compare);
    });
    row->addWidget(view);
    return card;
}

void ChatListWidget::scrollToBottom() {
    m_toEnd = true;
    QTimer::singleShot(0, this, &ChatListWidget::easeToEnd);
}

void ChatListWidget::easeToEnd() {
    if (!m_toEnd)
        return;
    QScrollBar* bar = verticalScrollBar();
    if (m_ease)
        m_ease->stop();
    auto* ease = new QPropertyAnimation(bar, "value", bar);
    m_ease = ease;
    ease->setDuration(300);
    ease->setEasingCurve(QEasingCurve::OutCubic);
    ease->setStartValue(bar->value());
    ease->setEndValue(bar->maximum());
    connect(ease, &QPropertyAnimation::finished, this, [this, bar] {
        if (bar->value() == bar->maximum())
            m_toEnd = false;
    });
    ease->start(QAbstractAnimation::DeleteWhenStopped);
}

}  // namespace kavsar::org_structure
