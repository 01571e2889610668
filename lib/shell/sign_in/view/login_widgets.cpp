#include "shell/sign_in/view/login_widgets.h"

#include "core/translation/tr.h"
#include "kit/style/app_colors.h"
#include "kit/style/wrapped_text.h"

#include <QDialogButtonBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace kavsar {

namespace {

constexpr int kTypingIntervalMs = 20;

QString piece(const QString& text) {
    return QStringLiteral("<span style=\"font-size:12px; font-weight:500; color:rgba(0,0,0,0.35);\">") +
           text.toHtmlEscaped() + QStringLiteral("</span>");
}

QString brand(const QString& text) {
    return QStringLiteral("<span style=\"font-size:16px; font-weight:700; color:%1;\">").arg(AppColors::blue.name()) +
           text.toHtmlEscaped() + QStringLiteral("</span>");
}

}  // namespace

LinkText::LinkText(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setCursor(Qt::PointingHandCursor);
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
}

void LinkText::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}

RichTypewriterText::RichTypewriterText(const QString& part1, const QString& part2, QWidget* parent)
    : QLabel(parent), m_fullText(part1 + QLatin1String(kBrandWord) + part2), m_timer(new QTimer(this)) {
    setObjectName(QStringLiteral("welcomeText"));
    setTextFormat(Qt::RichText);
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    m_timer->setInterval(kTypingIntervalMs);
    connect(m_timer, &QTimer::timeout, this, &RichTypewriterText::step);
}

QString RichTypewriterText::markupOf(const QString& text, qsizetype count) {
    const QString shown = text.left(count);
    const QStringList pieces = shown.split(QLatin1String(kBrandWord));
    QString markup;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (i > 0) {
            markup += brand(QLatin1String(kBrandWord));
        }
        markup += piece(pieces[i]);
    }
    return markup;
}

void RichTypewriterText::setParts(const QString& part1, const QString& part2) {
    m_fullText = part1 + QLatin1String(kBrandWord) + part2;
    m_timer->stop();
    m_shown = m_fullText.size();
    setText(markupOf(m_fullText, m_shown));
}

void RichTypewriterText::showEvent(QShowEvent* event) {
    QLabel::showEvent(event);
    if (m_shown < m_fullText.size()) {
        m_timer->start();
    }
}

void RichTypewriterText::hideEvent(QHideEvent* event) {
    m_timer->stop();
    QLabel::hideEvent(event);
}

void RichTypewriterText::step() {
    if (m_shown >= m_fullText.size()) {
        m_timer->stop();
        return;
    }
    ++m_shown;
    setText(markupOf(m_fullText, m_shown));
}

const QStringList& TermsDialog::pointKeys() {
    static const QStringList keys{QStringLiteral("terms_point_1"), QStringLiteral("terms_point_2"),
                                  QStringLiteral("terms_point_3"), QStringLiteral("terms_point_4"),
                                  QStringLiteral("terms_point_6"), QStringLiteral("terms_point_5")};
    return keys;
}

TermsDialog::TermsDialog(const Tr& tr, QWidget* parent) : AppDialog(QString(), parent) {
    setObjectName(QStringLiteral("termsDialog"));
    setTitle(tr.text(QStringLiteral("terms_title")));
    QVBoxLayout* layout = content();

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->addWidget(wrappedText(tr.text(QStringLiteral("terms_intro")), content));
    for (const QString& key : pointKeys()) {
        QLabel* point = wrappedText(QStringLiteral("•  ") + tr.text(key), content);
        point->setObjectName(QStringLiteral("termsPoint"));
        column->addWidget(point);
    }
    auto* privacy = wrappedText(tr.text(QStringLiteral("privacy_title")), content);
    privacy->setObjectName(QStringLiteral("termsPrivacyTitle"));
    column->addWidget(privacy);
    column->addWidget(wrappedText(tr.text(QStringLiteral("privacy_body")), content));
    auto* consent = wrappedText(tr.text(QStringLiteral("consent_note")), content);
    consent->setObjectName(QStringLiteral("termsConsent"));
    column->addWidget(consent);
    column->addStretch();

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll->setWidget(content);
    const QWidget* window = parent ? parent->window() : nullptr;
    const int width = window ? window->width() : (screen() ? screen()->availableGeometry().width() : 800);
    scroll->setFixedSize(qMax(280, width * 9 / 10), 380);
    layout->addWidget(scroll);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* close = buttons->addButton(tr.text(QStringLiteral("close")), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("termsClose"));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(buttons);
}

TermsDialog* TermsDialog::showTermsDialog(const Tr& tr, QWidget* context) {
    auto* dialog = new TermsDialog(tr, context ? context->window() : nullptr);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setModal(true);
    dialog->show();
    return dialog;
}

}  // namespace kavsar
