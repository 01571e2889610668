#include "features/purchases/editor/view/labeled_divider.h"

#include "core/translation/tr.h"
#include "kit/style/plain_label.h"
#include "kit/style/surface.h"
#include "kit/widgets/frame_kinds.h"
#include "kit/widgets/icon_button.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/translated_text.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <chrono>

namespace kavsar::purchases {

namespace {

constexpr std::chrono::milliseconds kTypingStep{10};
constexpr std::chrono::seconds kPauseBeforeColored{1};

QLabel* tooltipText(QWidget* parent, const QString& objectName, const QColor& colour) {
    auto* label = plainLabel(QString(), parent, objectName, LabelWrap::Words);
    QFont font = label->font();
    font.setPointSize(13);
    label->setFont(font);
    setTextColour(*label, colour);
    return label;
}

}  // namespace

TooltipContent::TooltipContent(const Tr& tr, const QString& imageAsset, QString plainText, QString coloredText,
                               std::function<void()> onClose, QWidget* parent)
    : QFrame(parent), m_plainText(std::move(plainText)), m_coloredText(std::move(coloredText)) {
    setObjectName(QStringLiteral("labeledDividerTooltip"));
    setMaximumWidth(kMaxWidth);
    fillBackground(*this, QColor(0, 0, 0, 222));
    auto* column = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    if (!imageAsset.isEmpty()) {
        auto* picture = new QLabel(this);
        picture->setObjectName(QStringLiteral("labeledDividerPicture"));
        picture->setPixmap(QPixmap(imageAsset).scaled(48, 48, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        picture->setFixedSize(48, 48);
        row->addWidget(picture, 0, Qt::AlignTop);
        row->addSpacing(12);
    }
    auto* texts = new QVBoxLayout;
    m_plain = tooltipText(this, QStringLiteral("labeledDividerPlain"), Qt::white);
    m_colored = tooltipText(this, QStringLiteral("labeledDividerColored"), QColor(0x69, 0xf0, 0xae));
    m_plain->installEventFilter(this);
    m_colored->installEventFilter(this);
    texts->addWidget(m_plain);
    texts->addWidget(m_colored);
    row->addLayout(texts, 1);
    column->addLayout(row);
    auto* close = iconButton(this, QStringLiteral("labeledDividerClose"), tr, QStringLiteral("Yopish"),
                             QStringLiteral("close"), Qt::white, 16);
    close->setFlat(true);
    connect(close, &QPushButton::clicked, this, [onClose = std::move(onClose)] { onClose(); });
    column->addWidget(close, 0, Qt::AlignRight | Qt::AlignBottom);

    m_typing.setInterval(kTypingStep);
    connect(&m_typing, &QTimer::timeout, this, &TooltipContent::step);
    m_pause.setSingleShot(true);
    m_pause.setInterval(kPauseBeforeColored);
    connect(&m_pause, &QTimer::timeout, this, &TooltipContent::startColored);
    m_typing.start();
}

QString TooltipContent::shownPlain() const {
    return m_plain->text();
}

QString TooltipContent::shownColored() const {
    return m_colored->text();
}

void TooltipContent::step() {
    QLabel* label = m_coloredStarted ? m_colored : m_plain;
    const QString& full = m_coloredStarted ? m_coloredText : m_plainText;
    if (label->text().size() < full.size())
        label->setText(full.left(label->text().size() + 1));
    if (label->text().size() < full.size())
        return;
    m_typing.stop();
    if (!m_coloredStarted)
        m_pause.start();
}

void TooltipContent::startColored() {
    m_pause.stop();
    m_coloredStarted = true;
    m_typing.start();
}

bool TooltipContent::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseButtonPress)
        return QFrame::eventFilter(watched, event);
    if (watched == m_plain && !m_coloredStarted) {
        if (m_pause.isActive()) {
            startColored();
        } else {
            m_plain->setText(m_plainText);
            m_typing.stop();
            m_pause.start();
        }
    } else if (watched == m_colored && m_coloredStarted) {
        m_colored->setText(m_coloredText);
        m_typing.stop();
    }
    return true;
}

LabeledDivider::LabeledDivider(const Tr& tr, const QString& label, std::optional<QString> tooltipPlain,
                               std::optional<QString> tooltipColored, std::optional<QString> imageAsset,
                               QWidget* parent)
    : QWidget(parent),
      m_tr(tr),
      m_tooltipPlain(std::move(tooltipPlain)),
      m_tooltipColored(std::move(tooltipColored)),
      m_imageAsset(std::move(imageAsset)) {
    setObjectName(QStringLiteral("labeledDivider"));
    auto* row = insetRow(this, {0, 8, 0, 8}, 12);
    auto* caption = new QLabel(this);
    caption->setObjectName(QStringLiteral("labeledDividerCaption"));
    bindText(*caption, tr, label);
    caption->setTextFormat(Qt::PlainText);
    QFont font = caption->font();
    font.setWeight(QFont::DemiBold);
    caption->setFont(font);
    setTextColour(*caption, QColor(0x61, 0x61, 0x61));
    row->addWidget(caption);
    auto* line = horizontalRule(this);
    line->setFixedHeight(1);
    setTextColour(*line, QColor(0xe0, 0xe0, 0xe0));
    row->addWidget(line, 1);
    if (m_tooltipPlain) {
        auto* help = iconButton(this, QStringLiteral("labeledDividerHelp"), tr.text(QStringLiteral("Yordam")),
                                QStringLiteral("help_outline"), QColor(0x15, 0x65, 0xc0), 26);
        help->setFlat(true);
        connect(help, &QPushButton::clicked, this, &LabeledDivider::showOverlayTooltip);
        row->addWidget(help);
    }
}

LabeledDivider::~LabeledDivider() {
    hideTooltip();
}

void LabeledDivider::showOverlayTooltip() {
    hideTooltip();
    QWidget* overlay = window();
    const QPoint corner = mapTo(overlay, QPoint(0, 0));
    const QString plain = m_tooltipPlain ? m_tr.text(*m_tooltipPlain) : QString();
    const QString colored = m_tooltipColored ? m_tr.text(*m_tooltipColored) : QString();
    m_tooltip = new TooltipContent(
        m_tr, m_imageAsset.value_or(QString()), plain, colored, [this] { hideTooltip(); }, overlay);
    m_tooltip->setFixedWidth(TooltipContent::kMaxWidth);
    m_tooltip->adjustSize();
    m_tooltip->move(corner.x() + width() - TooltipContent::kMaxWidth, corner.y() + 30);
    m_tooltip->raise();
    m_tooltip->show();
}

void LabeledDivider::hideTooltip() {
    if (m_tooltip)
        m_tooltip->deleteLater();
    m_tooltip.clear();
}

}  // namespace kavsar::purchases
