#include "features/market_care/reviews/market_reviews_page.h"

#include "core/translation/tr.h"
#include "features/market_care/common/care_load_run.h"
#include "features/market_care/reviews/care_widgets.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/busy_bar.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/load_failure.h"
#include "kit/widgets/multi_line_input.h"
#include "kit/widgets/retire_widget.h"
#include "kit/widgets/translated_button.h"
#include "kit/widgets/translated_text.h"

#include <QAction>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace kavsar::market_care {

namespace {

const QColor kReviewAmber(0xF5, 0x9E, 0x0B);
const QColor kReviewInk(0x1F, 0x29, 0x37);

QLabel* reviewLabel(QWidget* parent, const QString& name, bool wrap = true) {
    QLabel* label = plainLabel(QString(), parent, name, wrap ? LabelWrap::Words : LabelWrap::None);
    return label;
}

// How long one turn of the event loop shows cards; what it showed is laid out and painted after
// it, so the window answers in between: all the cards of a long list at once held it for more
// than 50 ms.
constexpr qint64 kCardTurnNs = 4'000'000;

qint64 reviewUnanswered(const QList<MarketReviewItem>& reviews) {
    return std::count_if(reviews.begin(), reviews.end(), [](const MarketReviewItem& item) { return !item.answered(); });
}

}  // namespace

_Stars::_Stars(double value, int iconSize, QWidget* parent) : QWidget(parent), m_size(iconSize) {
    setObjectName(QStringLiteral("reviewStars"));
    auto* row = flushRow(this, 0);
    for (int i = 0; i < 5; ++i) {
        auto* icon = new QLabel(this);
        icon->setFixedSize(iconSize, iconSize);
        row->addWidget(icon);
        m_icons.append(icon);
    }
    setValue(value);
}

QStringList _Stars::iconsFor(double value) {
    QStringList icons;
    for (int i = 1; i <= 5; ++i) {
        icons.append(value >= i         ? QStringLiteral("star")
                     : value >= i - 0.5 ? QStringLiteral("star_half")
                                        : QStringLiteral("star_border"));
    }
    return icons;
}

void _Stars::setValue(double value) {
    m_value = value;
    const QStringList icons = iconsFor(value);
    for (int i = 0; i < 5; ++i)
        AppStyle::setIcon(*m_icons[i], icons[i], kReviewAmber, m_size);
}

_BusinessReviewCard::_BusinessReviewCard(const Tr& tr, MarketReviewItem review, SaveReply save, QWidget* parent)
    : QFrame(parent), m_tr(tr), m_review(std::move(review)), m_onSave(std::move(save)) {
    setObjectName(QStringLiteral("marketReviewCard"));
    setProperty("careCard", true);
    auto* column = insetColumn(this, 16, 14, 10);

    auto* header = new QHBoxLayout;
    header->setSpacing(12);
    m_picture = new CarePicture(56, QStringLiteral("shopping_bag"), this);
    m_picture->setObjectName(QStringLiteral("reviewProductImage"));
    header->addWidget(m_picture, 0, Qt::AlignTop);
    auto* names = new QVBoxLayout;
    names->setSpacing(2);
    m_productName = reviewLabel(this, QStringLiteral("reviewProductName"));
    m_productName->setFont(careBold(*this));
    names->addWidget(m_productName);
    m_authorLine = reviewLabel(this, QStringLiteral("reviewAuthorLine"), false);
    m_authorLine->setProperty("muted", true);
    names->addWidget(m_authorLine);
    names->addStretch();
    header->addLayout(names, 1);
    m_stars = new _Stars(0, 18, this);
    header->addWidget(m_stars, 0, Qt::AlignTop);
    column->addLayout(header);

    m_comment = reviewLabel(this, QStringLiteral("reviewComment"));
    column->addWidget(m_comment);

    m_replyBox = new QFrame(this);
    m_replyBox->setObjectName(QStringLiteral("reviewReplyBox"));
    auto* replyColumn = insetColumn(m_replyBox, QMargins(14, 10, 12, 10), 4);
    m_replyTitle = new QLabel(m_replyBox);
    m_replyTitle->setObjectName(QStringLiteral("reviewReplyTitle"));
    m_replyTitle->setFont(careBold(*this, 0.9));
    bindText(*m_replyTitle, tr, QStringLiteral("market_reviews.your_reply"));
    replyColumn->addWidget(m_replyTitle);
    m_replyText = reviewLabel(m_replyBox, QStringLiteral("reviewReplyText"));
    replyColumn->addWidget(m_replyText);
    column->addWidget(m_replyBox);

    // The reply editor is made at the first tap on the card's button: a list of reviews makes
    // dozens of cards, and a text box each was a third of their making.
    m_column = column;

    auto* openRow = new QHBoxLayout;
    openRow->addStretch();
    m_open = new QPushButton(this);
    m_open->setObjectName(QStringLiteral("reviewOpenEditor"));
    connect(m_open, &QPushButton::clicked, this, [this] { openEditor(); });
    openRow->addWidget(m_open);
    column->addLayout(openRow);

    followLanguage(*this, tr, [this] { render(); });
}

QString _BusinessReviewCard::_date(const QDateTime& moment) {
    return moment.date().toString(QStringLiteral("dd.MM.yyyy"));
}

void _BusinessReviewCard::makeEditor() {
    m_editor = new QWidget(this);
    m_editor->setObjectName(QStringLiteral("reviewEditor"));
    auto* editorColumn = flushColumn(m_editor, 6);
    m_replyLabel = new QLabel(m_editor);
    bindText(*m_replyLabel, m_tr, QStringLiteral("market_reviews.reply_label"));
    editorColumn->addWidget(m_replyLabel);
    m_replyController = new LimitedTextBox(4000, 2, 4, m_editor);
    m_replyController->setObjectName(QStringLiteral("reviewReplyField"));
    m_replyController->setText(m_review.businessReply.value_or(QString()));
    editorColumn->addWidget(m_replyController);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_cancel = new QPushButton(m_editor);
    m_cancel->setObjectName(QStringLiteral("reviewCancel"));
    m_cancel->setFlat(true);
    bindText(*m_cancel, m_tr, QStringLiteral("Bekor qilish"));
    connect(m_cancel, &QPushButton::clicked, this, [this] { closeEditor(); });
    buttons->addWidget(m_cancel);
    m_send = new QPushButton(m_editor);
    m_send->setObjectName(QStringLiteral("reviewSave"));
    m_send->setProperty("role", QStringLiteral("primary"));
    connect(m_send, &QPushButton::clicked, this, [this] { _save(); });
    buttons->addWidget(m_send);
    editorColumn->addLayout(buttons);
    m_column->insertWidget(m_column->indexOf(m_replyBox) + 1, m_editor);
}

void _BusinessReviewCard::setReview(MarketReviewItem review) {
    // What is being typed is never replaced under the user's hands.
    if (m_editor && !m_editing && review.businessReply != m_review.businessReply)
        m_replyController->setText(review.businessReply.value_or(QString()));
    m_review = std::move(review);
    render();
}

void _BusinessReviewCard::openEditor() {
    if (!m_editor)
        makeEditor();
    m_editing = true;
    render();
    m_replyController->box()->setFocus();
}

void _BusinessReviewCard::closeEditor() {
    if (m_saving)
        return;
    m_editing = false;
    render();
}

QCoro::Task<void> _BusinessReviewCard::_save() {
    // Unopened, the editor would hold the stored answer.
    const QString text = m_replyController ? m_replyController->text() : m_review.businessReply.value_or(QString());
    if (m_saving || text.trimmed().isEmpty())
        co_return;
    const QPointer<_BusinessReviewCard> self(this);
    m_saving = true;
    render();
    try {
        auto saving = m_onSave(m_review, text);
        co_await saving;
        if (!self)
            co_return;
        m_editing = false;
        showCareMessage(this, m_tr.text(QStringLiteral("market_reviews.saved")));
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        showCareMessage(this, careFailureText(error), true);
    }
    m_saving = false;
    render();
}

void _BusinessReviewCard::renderEditor() {
    if (!m_editor)
        return;
    m_editor->setVisible(m_editing);
    m_replyController->box()->setPlaceholderText(m_tr.text(QStringLiteral("market_reviews.reply_hint")));
    m_replyController->setEnabled(!m_saving);
    m_cancel->setEnabled(!m_saving);
    m_send->setEnabled(!m_saving);
    AppStyle::setIcon(*m_send, m_saving ? QStringLiteral("hourglass_top") : QStringLiteral("send"), Qt::white, 18);
    m_send->setText(
        m_tr.text(m_saving ? QStringLiteral("market_reviews.saving") : QStringLiteral("market_reviews.send_reply")));
}

void _BusinessReviewCard::render() {
    m_picture->setAddress(m_review.productPhotoUrl.value_or(QString()));
    m_productName->setText(m_review.productName);
    // Two lines at most; the rest is cut with an ellipsis.
    const QFontMetrics metrics(m_productName->font());
    m_productName->setMaximumHeight(metrics.lineSpacing() * 2 + 2);
    m_authorLine->setText(m_review.authorName + QStringLiteral(" · ") + _date(m_review.createdAt));
    m_stars->setValue(static_cast<double>(m_review.rating));
    m_comment->setText(m_review.comment);
    m_comment->setVisible(!m_review.comment.isEmpty());
    m_replyBox->setVisible(m_review.answered() && !m_editing);
    m_replyText->setText(m_review.businessReply.value_or(QString()));
    renderEditor();
    m_open->setVisible(!m_editing);
    const bool answered = m_review.answered();
    AppStyle::setIcon(*m_open, answered ? QStringLiteral("edit") : QStringLiteral("reply"), QColor(0x33, 0x7A, 0xFF),
                      18);
    m_open->setText(m_tr.text(answered ? QStringLiteral("market_reviews.edit_reply")
                                       : QStringLiteral("market_reviews.write_reply")));
}

MarketReviewsPage::MarketReviewsPage(ApiClient& client, const Tr& tr, QString businessId, QWidget* parent)
    : QWidget(parent), m_service(client), m_tr(tr), m_businessId(std::move(businessId)), m_showNext(new QTimer(this)) {
    setObjectName(QStringLiteral("marketReviewsPage"));
    m_showNext->setSingleShot(true);
    // Not at once: the cards of one turn are laid out and painted before the next are shown.
    m_showNext->setInterval(2);
    connect(m_showNext, &QTimer::timeout, this, [this] { showSomeCards(); });
    auto* column = flushColumn(this, 0);

    const CareAppBar bar = careAppBar(tr, QStringLiteral("market_reviews.title"), QStringLiteral("marketReviewsTitle"),
                                      QStringLiteral("marketReviewsRefresh"), this);
    m_refresh = bar.refresh;
    connect(m_refresh, &QToolButton::clicked, this, [this] { _load(); });
    column->addWidget(bar.bar);

    m_stack = new QStackedWidget(this);
    column->addWidget(m_stack, 1);
    m_spinner = progressRing(m_stack, QStringLiteral("marketReviewsLoading"));
    m_stack->addWidget(m_spinner);

    // Holds the kit's failure view of the failed first load.
    m_errorView = new QWidget(m_stack);
    m_errorView->setObjectName(QStringLiteral("marketReviewsErrorView"));
    new QVBoxLayout(m_errorView);
    m_stack->addWidget(m_errorView);

    m_scroll = framelessScroll(m_stack, QStringLiteral("marketReviewsScroll"));
    auto* canvas = new QWidget(m_scroll);
    canvas->setObjectName(QStringLiteral("careCanvas"));
    auto* body = insetColumn(canvas, QMargins(16, 12, 16, 24), 12);

    const CareIntro intro = careIntroCard(QStringLiteral("marketReviewsIntro"), QStringLiteral("rate_review"), canvas);
    intro.texts->setSpacing(3);
    auto* introTitle = new QLabel(intro.card);
    introTitle->setFont(careBold(*this, 1.15));
    bindText(*introTitle, tr, QStringLiteral("market_reviews.intro_title"));
    intro.texts->addWidget(introTitle);
    m_summary = reviewLabel(intro.card, QStringLiteral("marketReviewsSummary"), false);
    intro.texts->addWidget(m_summary);
    m_unanswered = reviewLabel(intro.card, QStringLiteral("marketReviewsUnanswered"), false);
    intro.texts->addWidget(m_unanswered);
    m_introStars = new _Stars(0, 22, intro.card);
    m_introStars->setObjectName(QStringLiteral("marketReviewsIntroStars"));
    intro.row->addWidget(m_introStars);
    body->addWidget(intro.card);

    const CareSearchRow search = careSearchRow(
        tr, QStringLiteral("marketReviews"), QStringLiteral("market_reviews.search_hint"), [this] { _load(); }, canvas);
    m_search = search.field;
    body->addLayout(search.row);

    m_progress = busyBar(canvas, QStringLiteral("marketReviewsProgress"));
    m_progress->setFixedHeight(3);
    body->addWidget(m_progress);
    m_errorLine = reviewLabel(canvas, QStringLiteral("marketReviewsErrorLine"));
    m_errorLine->setProperty("careError", true);
    body->addWidget(m_errorLine);

    m_empty = new QWidget(canvas);
    m_empty->setObjectName(QStringLiteral("marketReviewsEmpty"));
    auto* emptyColumn = insetColumn(m_empty, 0, 32);
    emptyColumn->addWidget(careCentredIcon(QStringLiteral("rate_review"), QColor(0x94, 0xA3, 0xB8), 52, m_empty));
    auto* emptyTitle = new QLabel(m_empty);
    emptyTitle->setAlignment(Qt::AlignCenter);
    emptyTitle->setFont(careBold(*this));
    bindText(*emptyTitle, tr, QStringLiteral("market_reviews.empty_title"));
    emptyColumn->addWidget(emptyTitle);
    auto* emptyLine = new QLabel(m_empty);
    emptyLine->setAlignment(Qt::AlignCenter);
    emptyLine->setWordWrap(true);
    emptyLine->setProperty("muted", true);
    bindText(*emptyLine, tr, QStringLiteral("market_reviews.empty_line"));
    emptyColumn->addWidget(emptyLine);
    body->addWidget(m_empty);

    m_list = new QVBoxLayout;
    m_list->setSpacing(12);
    body->addLayout(m_list);
    body->addStretch();
    m_scroll->setWidget(canvas);
    m_stack->addWidget(m_scroll);

    followLanguage(*this, tr, [this] { renderIntro(); });
    render();
    _load();
}

QCoro::Task<void> MarketReviewsPage::_load() {
    return runCareLoad(
        this, m_load, [this] { render(); }, [this] { return m_service.fetchAll(m_businessId, m_search->text()); },
        [this](MarketReviewPageData data) {
            m_data = std::move(data);
            rebuildCards();
        });
}

QCoro::Task<MarketReviewItem> MarketReviewsPage::_reply(MarketReviewItem review, QString text) {
    const QPointer<MarketReviewsPage> self(this);
    auto replying = m_service.reply(text, review.id);
    MarketReviewItem updated = co_await replying;
    if (self && m_data) {
        MarketReviewPageData next = *m_data;
        for (MarketReviewItem& item : next.reviews) {
            if (item.id == updated.id)
                item = updated;
        }
        next.unansweredCount = reviewUnanswered(next.reviews);
        m_data = std::move(next);
        for (_BusinessReviewCard* card : std::as_const(m_cards)) {
            if (card->review().id == updated.id)
                card->setReview(updated);
        }
        renderIntro();
    }
    co_return updated;
}

void MarketReviewsPage::rebuildCards() {
    m_showNext->stop();
    for (_BusinessReviewCard* card : std::as_const(m_cards)) {
        card->hide();
        card->deleteLater();
    }
    m_cards.clear();
    m_shown = 0;
    if (!m_data)
        return;
    QWidget* host = m_list->parentWidget();
    for (const MarketReviewItem& review : std::as_const(m_data->reviews)) {
        auto* card = new _BusinessReviewCard(
            m_tr, review,
            [this](MarketReviewItem item, QString text) { return _reply(std::move(item), std::move(text)); }, host);
        // Shown a few at a time by showSomeCards(), not all by the layout at once.
        card->hide();
        m_list->addWidget(card);
        m_cards.append(card);
    }
    showSomeCards();
}

void MarketReviewsPage::showSomeCards() {
    QElapsedTimer spent;
    spent.start();
    // At least one card a turn, however slow cards are to show.
    while (m_shown < m_cards.size()) {
        m_cards[m_shown++]->show();
        if (spent.nsecsElapsed() >= kCardTurnNs)
            break;
    }
    if (m_shown < m_cards.size())
        m_showNext->start();
}

void MarketReviewsPage::renderIntro() {
    const MarketReviewPageData data = m_data.value_or(MarketReviewPageData());
    m_summary->setText(m_tr.text(QStringLiteral("market_reviews.summary"))
                           .replace(QStringLiteral("{count}"), QString::number(data.totalItems))
                           .replace(QStringLiteral("{rating}"), QString::number(data.averageRating, 'f', 1)));
    m_unanswered->setVisible(data.unansweredCount > 0);
    m_unanswered->setText(m_tr.text(QStringLiteral("market_reviews.unanswered"))
                              .replace(QStringLiteral("{count}"), QString::number(data.unansweredCount)));
    m_introStars->setValue(data.averageRating);
}

void MarketReviewsPage::render() {
    m_refresh->setEnabled(!m_load.loading);
    if (m_load.loading && !m_data)
        m_stack->setCurrentWidget(m_spinner);
    else if (m_load.error && !m_data)
        m_stack->setCurrentWidget(m_errorView);
    else
        m_stack->setCurrentWidget(m_scroll);
    if (m_load.failure != m_shownFailure) {
        m_shownFailure = m_load.failure;
        retireWidget(m_failureView);
        m_failureView = m_shownFailure ? loadFailureView(
                                             m_tr, m_shownFailure, [this] { _load(); }, m_errorView)
                                       : nullptr;
        if (m_failureView)
            m_errorView->layout()->addWidget(m_failureView);
    }
    m_progress->setVisible(m_load.loading);
    m_errorLine->setVisible(m_load.error.has_value());
    m_errorLine->setText(m_load.error.value_or(QString()));
    m_empty->setVisible(m_data && m_data->reviews.isEmpty());
    renderIntro();
}

}  // namespace kavsar::market_care
