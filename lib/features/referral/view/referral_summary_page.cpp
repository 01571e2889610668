#include "features/referral/view/referral_summary_page.h"

#include "core/translation/tr.h"
#include "features/audit/widgets/bouncing_image.h"
#include "features/referral/service/referral_http.h"
#include "features/referral/view/withdraw_dialog.h"
#include "features/referral/widgets/outline_shadow.h"
#include "features/referral/widgets/referral_format.h"
#include "features/referral/widgets/referral_page_bar.h"
#include "features/referral/widgets/tier_progress_card.h"
#include "kit/style/app_style.h"
#include "kit/style/open_until_accepted.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/notice_bar.h"
#include "kit/widgets/translated_text.h"
#include "kit/widgets/youtube_dialog_button.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace kavsar::referral {

namespace {

const QColor kSummaryBlue(0x33, 0x7A, 0xFF);
// How long one turn of the event loop makes cards; the window lays out and paints them after.
constexpr qint64 kCardTurnNs = 6'000'000;

enum SummaryView { Loading, Failed, Loaded };

QLabel* summaryLabel(QWidget* parent, const QString& name) {
    return plainLabel(QString(), parent, name, LabelWrap::Words);
}

QPushButton* filledButton(const Tr& tr, const QString& icon, const QString& key, const QString& name, QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    button->setProperty("referralFilled", true);
    AppStyle::setIcon(*button, icon, Qt::white, 20);
    bindText(*button, tr, key);
    return button;
}

}  // namespace

HeaderCard::HeaderCard(const Tr& tr, const QString& referrerName, const QString& promoCode, ReferralPageHooks hooks,
                       QWidget* parent)
    : QFrame(parent), m_tr(tr), m_promoCode(promoCode), m_hooks(std::move(hooks)) {
    setObjectName(QStringLiteral("referralHeaderCard"));

    castOutlineShadow(*this, 24, 8, QColor(0, 0, 0, 40));
    auto* column = paddedColumn(this, 16, 12);
    auto* figureBox = new QWidget(this);
    figureBox->setFixedHeight(150);
    auto* figureRow = flushRow(figureBox);
    figureRow->addWidget(new audit::BouncingImage(QStringLiteral("assets/images/asist.json"), figureBox), 0,
                         Qt::AlignCenter);
    column->addWidget(figureBox);
    auto* name = summaryLabel(this, QStringLiteral("referralReferrerName"));
    name->setText(referrerName);
    column->addWidget(name);
    auto* intro = summaryLabel(this, QStringLiteral("referralIntro"));
    bindText(*intro, tr, QStringLiteral("referral_programme.intro"));
    column->addWidget(intro);
    auto* copy = filledButton(tr, QStringLiteral("content_copy"), QStringLiteral("referral_programme.copy_promo"),
                              QStringLiteral("referralCopyPromo"), this);
    connect(copy, &QPushButton::clicked, this, [this] { copyPromoCode(); });
    column->addWidget(copy);
    auto* how = new QPushButton(this);
    how->setObjectName(QStringLiteral("referralHowItWorks"));
    how->setCursor(Qt::PointingHandCursor);

    AppStyle::setIcon(*how, QStringLiteral("ondemand_video"), QColor(0xE5, 0x39, 0x35), 20);
    bindText(*how, tr, QStringLiteral("referral_programme.how_it_works"));
    connect(how, &QPushButton::clicked, this, [this] { showHowItWorks(); });
    column->addWidget(how);
}

void HeaderCard::copyPromoCode() {
    QGuiApplication::clipboard()->setText(m_promoCode);
    _showTopToast(m_tr.text(QStringLiteral("referral_programme.copied_promo")) + m_promoCode);
}

QCoro::Task<void> HeaderCard::showHowItWorks() {
    if (!YouTubeDialogButton::videoIdFromLink(m_hooks.videoLink)) {
        if (m_hooks.openLink && !m_hooks.videoLink.isEmpty())
            m_hooks.openLink(QUrl(m_hooks.videoLink));
        co_return;
    }
    auto playing = YouTubeDialogButton::showYouTubeDialog(this, m_hooks.videoLink);
    co_await std::move(playing);
}

void HeaderCard::_showTopToast(const QString& message) {
    NoticeBar::show(this, QString(), message, kSummaryBlue, NoticeBar::Edge::Top, std::chrono::seconds(2),
                    QStringLiteral("referralCopiedNotice"), QStringLiteral("check_circle"));
}

StatChip::StatChip(const Tr& tr, const QString& labelKey, const QString& value, const QString& name, QWidget* parent)
    : QFrame(parent) {
    setObjectName(name);
    setProperty("statChip", true);
    auto* column = insetColumn(this, 12, 14, 4);
    auto* label = summaryLabel(this, name + QStringLiteral("Label"));
    label->setProperty("statChipPart", QStringLiteral("label"));
    label->setWordWrap(false);
    bindText(*label, tr, labelKey);
    column->addWidget(label);
    auto* shown = summaryLabel(this, name + QStringLiteral("Value"));
    shown->setProperty("statChipPart", QStringLiteral("value"));
    shown->setWordWrap(false);
    shown->setText(value);
    column->addWidget(shown);
}

ReferralSummaryPage::ReferralSummaryPage(ApiClient& client, const Tr& tr, ReferralPageHooks hooks, QWidget* parent)
    : QWidget(parent), m_client(client), m_tr(tr), m_hooks(std::move(hooks)), m_itemMaker(new QTimer(this)) {
    setObjectName(QStringLiteral("referralSummaryPage"));
    m_itemMaker->setSingleShot(true);
    // Not at once: the cards of one turn are painted before the next are made.
    m_itemMaker->setInterval(2);
    connect(m_itemMaker, &QTimer::timeout, this, [this] { makeItemCards(); });
    auto* column = flushColumn(this, 0);
    column->addWidget(referralPageBar(
        tr, QStringLiteral("referral_programme.title"), QStringLiteral("referralSummary"), LabelWrap::Words,
        [this] { _refresh(); }, this));

    m_stack = new QStackedWidget(this);
    m_stack->addWidget(progressRing(m_stack, QStringLiteral("referralSummaryLoading")));
    auto* failure = new QWidget(m_stack);
    auto* failureColumn = insetColumn(failure, QMargins(16, 80, 16, 16));
    m_error = summaryLabel(failure, QStringLiteral("referralSummaryError"));
    m_error->setAlignment(Qt::AlignCenter);
    failureColumn->addWidget(m_error);
    auto* retry = new QPushButton(failure);
    retry->setObjectName(QStringLiteral("referralSummaryRetry"));
    bindText(*retry, tr, QStringLiteral("referral_programme.retry"));
    connect(retry, &QPushButton::clicked, this, [this] { _refresh(); });
    failureColumn->addWidget(retry, 0, Qt::AlignHCenter);
    failureColumn->addStretch();
    m_stack->addWidget(failure);
    m_scroll = framelessScroll(m_stack, QStringLiteral("referralSummaryScroll"));
    m_stack->addWidget(m_scroll);
    column->addWidget(m_stack, 1);
    followLanguage(*m_error, tr, [this] {
        m_error->setText(m_tr.text(QStringLiteral("referral_programme.error_prefix")) + m_failure);
    });
    _refresh();
}

QCoro::Task<void> ReferralSummaryPage::_refresh() {
    const QPointer<ReferralSummaryPage> self(this);
    const int generation = ++m_generation;
    m_loading = true;
    m_stack->setCurrentIndex(Loading);
    try {
        auto reading = ReferralSummary::fetchReferralSummary(m_client);
        const ReferralSummary summary = co_await std::move(reading);
        if (!self || generation != m_generation)
            co_return;
        showSummary(summary);
    } catch (const std::exception&) {
        if (!self || generation != m_generation)
            co_return;
        showFailure(shownError(std::current_exception(), m_tr));
    }
    m_loading = false;
}

void ReferralSummaryPage::showFailure(const QString& text) {
    m_itemMaker->stop();
    m_summary.reset();
    m_failure = text;
    m_error->setText(m_tr.text(QStringLiteral("referral_programme.error_prefix")) + m_failure);
    m_stack->setCurrentIndex(Failed);
}

void ReferralSummaryPage::showSummary(const ReferralSummary& summary) {
    m_summary = summary;
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("referralSummaryContent"));
    auto* column = paddedColumn(content, 16, 12);
    column->addWidget(new HeaderCard(m_tr, summary.referrerName, summary.promoCode, m_hooks, content));
    auto* chips = new QHBoxLayout;
    chips->setSpacing(12);
    chips->addWidget(
        new StatChip(m_tr, QStringLiteral("referral_programme.referred_count"), QString::number(summary.referredCount),
                     QStringLiteral("referralReferredChip"), content),
        1);
    chips->addWidget(new StatChip(m_tr, QStringLiteral("referral_programme.total_bonus"),
                                  formatMoney(m_tr, summary.totalEarned), QStringLiteral("referralBonusChip"), content),
                     1);
    column->addLayout(chips);
    auto* withdraw =
        filledButton(m_tr, QStringLiteral("account_balance_wallet"), QStringLiteral("referral_programme.withdraw"),
                     QStringLiteral("referralWithdrawButton"), content);
    connect(withdraw, &QPushButton::clicked, this, [this] { openWithdrawDialog(); });
    column->addWidget(withdraw);
    column->addWidget(new MyWithdrawalsSummary(m_client, m_tr, content));
    column->addWidget(new TierProgressCard(m_tr, summary.referredCount, content));
    auto* heading = summaryLabel(content, QStringLiteral("referralListHeading"));
    bindText(*heading, m_tr, QStringLiteral("referral_programme.referred_list"));
    column->addWidget(heading);
    if (summary.referredList.isEmpty()) {
        column->addSpacing(24);
        auto* empty = summaryLabel(content, QStringLiteral("referralEmpty"));
        bindText(*empty, m_tr, QStringLiteral("referral_programme.no_referrals"));
        column->addWidget(empty);
    }
    m_items = new QVBoxLayout;
    m_items->setSpacing(column->spacing());
    column->addLayout(m_items);
    column->addSpacing(24);
    column->addStretch();
    // The old list goes with its cards; the scroll area deletes the widget it held.
    m_scroll->setWidget(content);
    m_stack->setCurrentIndex(Loaded);
    m_itemMaker->stop();
    m_itemHost = content;
    m_madeItems = 0;
    makeItemCards();
}

bool ReferralSummaryPage::makingCards() const {
    return m_itemMaker->isActive();
}

void ReferralSummaryPage::makeItemCards() {
    if (!m_itemHost || !m_summary)
        return;
    const QList<ReferralSummaryItem>& items = m_summary->referredList;
    QElapsedTimer spent;
    spent.start();
    // At least one card a turn, however slow cards are to make.
    while (m_madeItems < items.size()) {
        auto* card = new ReferralItemCard(m_tr, items.at(m_madeItems++), m_hooks.openLink, m_itemHost);
        m_items->addWidget(card);
        // Shown, and so styled, now, in the time of this turn.
        card->show();
        if (spent.nsecsElapsed() >= kCardTurnNs)
            break;
    }
    if (m_madeItems < items.size())
        m_itemMaker->start();
}

QCoro::Task<void> ReferralSummaryPage::openWithdrawDialog() {
    const QPointer<ReferralSummaryPage> self(this);
    auto* dialog = new WithdrawDialog(m_client, m_tr, window());
    QCoro::Task<bool> opening = acceptedWhenClosed(dialog);
    const bool accepted = co_await opening;
    if (!self || !accepted)
        co_return;
    _refresh();
}

}  // namespace kavsar::referral
