#include "features/market_care/reviews/care_widgets.h"

#include "core/api_client/http/http_types.h"
#include "core/repositories/failure_text.h"
#include "kit/images/picture_paint.h"
#include "kit/images/remote/scaled_image_cache.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/icon_tool_button.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/multi_line_input.h"
#include "kit/widgets/notice_bar.h"
#include "kit/widgets/page_title.h"
#include "kit/widgets/role_button.h"
#include "kit/widgets/translated_text.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

#include <chrono>

namespace kavsar::market_care {

QFont careBold(const QWidget& widget, qreal scale) {
    QFont font = widget.font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * scale);
    return font;
}

QToolButton* careRefreshButton(const Tr& tr, const QString& objectName, QWidget* parent) {
    auto* button = tippedToolButton(parent, objectName, QStringLiteral("refresh"), QColor(0x1F, 0x29, 0x37), 22, tr,
                                    QStringLiteral("Yangilash"));
    return button;
}

CareAppBar careAppBar(const Tr& tr, const QString& titleKey, const QString& titleName, const QString& refreshName,
                      QWidget* page) {
    auto* bar = new QFrame(page);
    bar->setObjectName(QStringLiteral("careAppBar"));
    auto* row = insetRow(bar, 16, 8);
    auto* title = new QLabel(bar);
    title->setObjectName(titleName);
    title->setFont(careBold(*page, 1.2));
    bindText(*title, tr, titleKey);
    markPageTitle(*title, QColor(0x1F, 0x29, 0x37));
    row->addWidget(title, 1);
    QToolButton* refresh = careRefreshButton(tr, refreshName, bar);
    row->addWidget(refresh);
    return {bar, refresh};
}

CareErrorView careErrorView(const Tr& tr, const QString& namePrefix, QWidget* parent) {
    auto* view = new QWidget(parent);
    view->setObjectName(namePrefix + QStringLiteral("Error"));
    auto* column = new QVBoxLayout(view);
    column->addStretch();
    QLabel* text = plainLabel(QString(), view, namePrefix + QStringLiteral("ErrorText"), LabelWrap::Words);
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    QPushButton* retry = roleButton(view, namePrefix + QStringLiteral("Retry"), tr, QStringLiteral("Qayta urinish"),
                                    ButtonRole::primary);
    column->addWidget(retry, 0, Qt::AlignCenter);
    column->addStretch();
    return {view, text, retry};
}

CareIntro careIntroCard(const QString& objectName, const QString& icon, QWidget* parent) {
    auto* card = new QFrame(parent);
    card->setObjectName(objectName);
    auto* row = insetRow(card, 18, 16, 14);
    auto* glyph = iconGlyph(card, icon, Qt::white, 34);
    row->addWidget(glyph);
    auto* texts = new QVBoxLayout;
    row->addLayout(texts, 1);
    return {card, row, texts};
}

CareSearchRow careSearchRow(const Tr& tr, const QString& namePrefix, const QString& hintKey,
                            std::function<void()> search, QWidget* parent) {
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    auto* field = new QLineEdit(parent);
    field->setObjectName(namePrefix + QStringLiteral("Search"));
    field->addAction(AppStyle::icon(QStringLiteral("search"), QColor(0x64, 0x74, 0x8B), 18),
                     QLineEdit::LeadingPosition);
    bindPlaceholder(*field, tr, hintKey);
    QObject::connect(field, &QLineEdit::returnPressed, field, search);
    row->addWidget(field, 1);
    auto* go = tippedToolButton(parent, namePrefix + QStringLiteral("SearchGo"), QStringLiteral("arrow_forward"),
                                QColor(0x33, 0x7A, 0xFF), 20, tr, QStringLiteral("Qidirish"));
    QObject::connect(go, &QToolButton::clicked, go, std::move(search));
    row->addWidget(go);
    return {row, field};
}

QLabel* careCentredIcon(const QString& icon, const QColor& colour, int size, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setAlignment(Qt::AlignCenter);
    AppStyle::setIcon(*label, icon, colour, size);
    return label;
}

LimitedTextBox::LimitedTextBox(int limit, int minLines, int maxLines, QWidget* parent)
    : QWidget(parent), m_limit(limit) {
    auto* column = flushColumn(this, 2);
    m_box = new MultiLineInput(minLines, maxLines, this);
    column->addWidget(m_box);
    m_counter = plainLabel(QString(), this, QStringLiteral("careTextCounter"));
    m_counter->setAlignment(Qt::AlignRight);
    m_counter->setProperty("muted", true);
    column->addWidget(m_counter);
    connect(m_box, &QPlainTextEdit::textChanged, this, [this] {
        enforce();
        Q_EMIT textEdited();
    });
    enforce();
}

QString LimitedTextBox::text() const {
    return m_box->toPlainText();
}

void LimitedTextBox::setText(const QString& text) {
    m_box->setPlainText(text.left(m_limit));
}

void LimitedTextBox::enforce() {
    const QString text = m_box->toPlainText();
    if (text.size() > m_limit) {
        // Cut what went past the limit where it was typed or pasted, keeping the rest in place.
        QTextCursor cursor = m_box->textCursor();
        const int excess = static_cast<int>(text.size()) - m_limit;
        const int end = cursor.position();
        const int start = std::max(0, end - excess);
        const QSignalBlocker quiet(m_box);
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        if (m_box->toPlainText().size() > m_limit)
            m_box->setPlainText(m_box->toPlainText().left(m_limit));
        m_box->setTextCursor(cursor);
    }
    m_counter->setText(QStringLiteral("%1 / %2").arg(m_box->toPlainText().size()).arg(m_limit));
}

QString careFailureText(const std::exception& error) {
    return shownReason(error);
}

void showCareMessage(QWidget* context, const QString& text, bool error, int seconds, const QColor& errorColor) {
    NoticeBar::show(context, QString(), text, error ? errorColor : QColor(0x1F, 0x29, 0x37), NoticeBar::Edge::Bottom,
                    std::chrono::seconds(seconds), QStringLiteral("careMessage"));
}

CarePicture::CarePicture(int side, QString fallbackIcon, QWidget* parent)
    : QWidget(parent), m_side(side), m_icon(std::move(fallbackIcon)) {
    setFixedSize(side, side);
    ScaledImageCache& cache = ScaledImageCache::shared();
    connect(&cache, &ScaledImageCache::remoteLoaded, this, [this](const QUrl& loaded) {
        if (loaded == m_address && m_state == State::loading)
            ask();
    });
    connect(&cache, &ScaledImageCache::remoteFailed, this, [this](const QUrl& failed) {
        if (failed == m_address && m_state == State::loading) {
            m_state = State::fallback;
            update();
        }
    });
}

void CarePicture::setAddress(const QString& address) {
    const QUrl url(address.trimmed());
    if (url == m_address && m_state != State::fallback)
        return;
    m_address = url;
    m_image = QImage();
    // Only a web address of the server's pictures is fetched, and without credentials.
    m_state = ScaledImageCache::isLoadableAddress(url) ? State::loading : State::fallback;
    if (m_state == State::loading)
        ask();
    update();
}

void CarePicture::ask() {
    switch (ScaledImageCache::shared().remote(m_address, QSize(m_side, m_side) * devicePixelRatioF(), m_image)) {
    case ScaledImageCache::Remote::shown:
        m_state = State::shown;
        break;
    case ScaledImageCache::Remote::failed:
        m_state = State::fallback;
        break;
    case ScaledImageCache::Remote::waiting:
        break;
    }
    update();
}

void CarePicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    clipToRoundedBox(painter, QRectF(rect()), 12);
    if (m_state != State::shown || m_image.isNull()) {
        painter.fillRect(rect(), QColor(0xEE, 0xF2, 0xF7));
        const int glyph = m_side / 2;
        AppStyle::icon(m_icon, QColor(0x94, 0xA3, 0xB8), glyph)
            .paint(&painter, QRect(rect().center() - QPoint(glyph / 2, glyph / 2), QSize(glyph, glyph)));
        return;
    }
    drawImageCovering(painter, QRectF(rect()), m_image);
}

}  // namespace kavsar::market_care
