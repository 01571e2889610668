#include "features/attendance/ranking/attendance_ranking_page.h"
#include "kit/widgets/repolish.h"

#include "core/api_client/newest_answer.h"
#include "core/repositories/failure_words.h"
#include "core/translation/tr.h"
#include "features/attendance/widgets/attendance_texts.h"
#include "features/attendance/widgets/month_filters.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/busy_bar.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/notice_bar.h"
#include "kit/widgets/translated_text.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace kavsar::attendance {

namespace {

void showRankingNotice(QWidget* context, const QString& text) {
    NoticeBar::show(context, QString(), text, NoticeBar::kRed, NoticeBar::Edge::Bottom, std::chrono::milliseconds(3000),
                    QStringLiteral("attendanceRankingNotice"));
}

QWidget* statTile(QWidget* parent, const QString& icon, const QColor& colour, const QString& label,
                  const QString& value, const QString& subtitle, const QString& name) {
    auto* tile = new QFrame(parent);
    tile->setObjectName(name);
    tile->setProperty("rankingTile", true);
    auto* column = paddedColumn(tile, 8);
    auto* badge = new QLabel(tile);
    AppStyle::setIcon(*badge, icon, colour, 18);
    // The tinted circle around the icon: the icon's own size would leave no room for it.
    badge->setFixedSize(30, 30);
    badge->setAlignment(Qt::AlignCenter);
    badge->setObjectName(name + QStringLiteral("Badge"));
    column->addWidget(badge);
    QLabel* caption = plainLabel(label, tile);
    caption->setProperty("rankingTile", QStringLiteral("caption"));
    column->addWidget(caption);
    QLabel* shown = plainLabel(value, tile, name + QStringLiteral("Value"));
    shown->setProperty("rankingTile", QStringLiteral("value"));
    column->addWidget(shown);
    if (!subtitle.isEmpty()) {
        QLabel* below = plainLabel(subtitle, tile, name + QStringLiteral("Subtitle"));
        below->setProperty("rankingTile", QStringLiteral("subtitle"));
        column->addWidget(below);
    }
    return tile;
}

}  // namespace

QWidget* makeRankingCard(const AttendanceRankingDto& row, int rank, bool mostLate, const Tr& tr, QWidget* parent) {
    const QColor accent = mostLate ? QColor::fromRgb(0xFFF44336) : QColor::fromRgb(0xFF4CAF50);
    auto* card = new QFrame(parent);
    card->setObjectName(QStringLiteral("rankingCard"));
    card->setProperty("mostLate", mostLate);
    auto* column = new QVBoxLayout(card);
    auto* header = new QHBoxLayout;
    QLabel* badge = plainLabel(QString::number(rank), card, QStringLiteral("rankingCardRank"));
    badge->setFixedSize(32, 32);
    badge->setAlignment(Qt::AlignCenter);
    header->addWidget(badge);
    auto* names = new QVBoxLayout;
    QLabel* name = plainLabel(row.firstName + u' ' + row.lastName, card, QStringLiteral("rankingCardName"));
    names->addWidget(name);
    if (row.username && !row.username->trimmed().isEmpty()) {
        QLabel* username = plainLabel(u'@' + *row.username, card, QStringLiteral("rankingCardUsername"));
        names->addWidget(username);
    }
    header->addLayout(names, 1);
    auto* days = new QVBoxLayout;
    QLabel* worked =
        plainLabel(QString::number(row.workDays) + u' ' + tr.text(QStringLiteral("attendance.ranking.work_days")), card,
                   QStringLiteral("rankingCardWorkDays"));
    QLabel* onTime =
        plainLabel(QString::number(row.onTimeDays) + u' ' + tr.text(QStringLiteral("attendance.ranking.on_time_days")),
                   card, QStringLiteral("rankingCardOnTimeDays"));
    for (QLabel* label : {worked, onTime}) {
        label->setAlignment(Qt::AlignRight);
        days->addWidget(label);
    }
    header->addLayout(days);
    column->addLayout(header);

    auto* progress = new QHBoxLayout;
    QLabel* clock = iconGlyph(card, QStringLiteral("access_time"), accent, 16);
    progress->addWidget(clock);
    auto* bar = new QProgressBar(card);
    bar->setObjectName(QStringLiteral("rankingCardBar"));
    bar->setRange(0, 1000);
    bar->setTextVisible(false);
    bar->setFixedHeight(8);
    bar->setValue(int(std::lround(std::clamp(row.onTimePercent / 100.0, 0.0, 1.0) * 1000)));
    progress->addWidget(bar, 1);
    QLabel* percent =
        plainLabel(QString::number(row.onTimePercent, 'f', 1) + u'%', card, QStringLiteral("rankingCardPercent"));
    progress->addWidget(percent);
    column->addLayout(progress);

    const QString hour = tr.text(QStringLiteral("attendance.unit.hour"));
    const QString minute = tr.text(QStringLiteral("attendance.unit.minute"));
    const QString dayWord = tr.text(QStringLiteral("attendance.unit.day"));
    auto* tiles = new QHBoxLayout;
    tiles->addWidget(statTile(card, QStringLiteral("schedule"), QColor::fromRgb(0xFFF44336),
                              tr.text(QStringLiteral("attendance.ranking.lateness")),
                              formatRankingMinutes(row.totalLateMinutes, hour, minute),
                              QString::number(row.lateDays) + u' ' + dayWord, QStringLiteral("rankingCardLate")),
                     1);
    tiles->addWidget(statTile(card, QStringLiteral("exit_to_app"), QColor::fromRgb(0xFFFF9800),
                              tr.text(QStringLiteral("attendance.ranking.early_leave")),
                              formatRankingMinutes(row.totalEarlyLeaveMinutes, hour, minute),
                              QString::number(row.earlyLeaveDays) + u' ' + dayWord, QStringLiteral("rankingCardEarly")),
                     1);
    tiles->addWidget(statTile(card, QStringLiteral("bolt"), QColor::fromRgb(0xFF4CAF50),
                              tr.text(QStringLiteral("attendance.detail.extra")),
                              formatRankingMinutes(row.totalExtraMinutes, hour, minute), QString(),
                              QStringLiteral("rankingCardExtra")),
                     1);
    column->addLayout(tiles);
    return card;
}

AttendanceRankingPage::AttendanceRankingPage(QString businessId, ApiClient& client, const Tr& tr,
                                             std::function<QDate()> today, QWidget* parent)
    : QWidget(parent), m_businessId(std::move(businessId)), m_client(client), m_tr(tr) {
    setObjectName(QStringLiteral("AttendanceRankingPage"));
    const QDate now = today();
    m_year = now.year();
    m_month = now.month();
    m_service = std::make_unique<ranking::WorkTimeService>(m_client);

    auto* column = insetColumn(this, 16, 12, 10);
    addAttendanceTitle(column, this, m_tr, QStringLiteral("attendanceRankingTitle"),
                       QStringLiteral("attendance.ranking.title"));
    m_monthLabel = addMonthStepper(column, this, m_tr,
                                   {QStringLiteral("rankingPreviousMonth"), QStringLiteral("rankingNextMonth"),
                                    QStringLiteral("rankingMonthLabel")},
                                   [this](int step) { changeMonth(step); });

    m_branchProgress = busyBar(this);
    m_branchProgress->setFixedHeight(4);
    m_branchProgress->hide();
    column->addWidget(m_branchProgress);
    m_branchBox = branchFilter(this, QStringLiteral("rankingBranchFilter"),
                               [this](std::optional<QString> branchId) { onBranchChanged(std::move(branchId)); });
    column->addWidget(m_branchBox);

    auto* chips = new QHBoxLayout;
    m_lateChip = new QPushButton(this);
    m_lateChip->setObjectName(QStringLiteral("rankingMostLateChip"));
    m_onTimeChip = new QPushButton(this);
    m_onTimeChip->setObjectName(QStringLiteral("rankingMostOnTimeChip"));
    for (QPushButton* chip : {m_lateChip, m_onTimeChip}) {
        chip->setCheckable(true);
        chips->addWidget(chip);
    }
    chips->addStretch(1);
    bindText(*m_lateChip, m_tr, QStringLiteral("attendance.ranking.most_late"));
    bindText(*m_onTimeChip, m_tr, QStringLiteral("attendance.ranking.most_on_time"));
    connect(m_lateChip, &QPushButton::clicked, this, [this] { selectTab(RankingTab::mostLate); });
    connect(m_onTimeChip, &QPushButton::clicked, this, [this] { selectTab(RankingTab::mostOnTime); });
    column->addLayout(chips);

    m_body = new QStackedWidget(this);
    m_body->addWidget(progressRing(m_body, QStringLiteral("rankingProgress")));
    m_message = plainLabel(QString(), m_body, QStringLiteral("rankingMessage"), LabelWrap::Words);
    m_message->setAlignment(Qt::AlignCenter);
    m_body->addWidget(m_message);
    QScrollArea* scroll = framelessScroll(m_body, QStringLiteral("rankingList"));
    auto* list = new QWidget(scroll);
    m_cards = flushColumn(list);
    scroll->setWidget(list);
    m_body->addWidget(scroll);
    column->addWidget(m_body, 1);

    followLanguage(*this, m_tr, [this] {
        renderBranches();
        render();
    });
    loadBranches();
    loadRanking();
}

void AttendanceRankingPage::renderBranches() {
    m_branchProgress->setVisible(m_branchesLoading);
    m_branchBox->setVisible(!m_branchesLoading);
    fillBranchFilter(*m_branchBox, m_tr, m_branches, m_branchId);
}

void AttendanceRankingPage::showMessageAsError(bool error) {
    if (m_message->property("error").toBool() == error)
        return;
    m_message->setProperty("error", error);
    repolish(*m_message);
}

void AttendanceRankingPage::render() {
    m_monthLabel->setText(monthHeading(m_tr.language(), m_year, m_month));
    m_lateChip->setChecked(m_tab == RankingTab::mostLate);
    m_onTimeChip->setChecked(m_tab == RankingTab::mostOnTime);
    deleteLayoutItems(*m_cards);
    if (m_loading) {
        m_body->setCurrentIndex(0);
        return;
    }
    if (m_error) {
        showMessageAsError(true);
        m_message->setText(*m_error);
        m_body->setCurrentIndex(1);
        return;
    }
    const QList<AttendanceRankingDto> rows =
        !m_ranking ? QList<AttendanceRankingDto>{}
                   : (m_tab == RankingTab::mostLate ? m_ranking->mostLate : m_ranking->mostOnTime);
    if (rows.isEmpty()) {
        showMessageAsError(false);
        m_message->setText(m_tr.text(QStringLiteral("attendance.ranking.empty")));
        m_body->setCurrentIndex(1);
        return;
    }
    QWidget* list = m_cards->parentWidget();
    for (int index = 0; index < rows.size(); ++index)
        m_cards->addWidget(makeRankingCard(rows[index], index + 1, m_tab == RankingTab::mostLate, m_tr, list));
    m_cards->addStretch(1);
    m_body->setCurrentIndex(2);
}

QCoro::Task<void> AttendanceRankingPage::loadRanking() {
    m_loading = true;
    m_error.reset();
    render();
    auto reading =
        newestAnswer(this, m_loads, m_service->getAttendanceRanking(m_businessId, m_year, m_month, m_branchId));
    std::optional<LoadAnswer<AttendanceRankingResponseModel>> answer = co_await reading;
    if (!answer)
        co_return;
    m_loading = false;
    if (!answer->failed()) {
        m_ranking = std::move(answer->value());
        render();
        co_return;
    }
    const QString reason = shownReason(answer->failure(), m_tr);
    m_error = reason;
    render();
    showRankingNotice(this, m_tr.text(QStringLiteral("attendance.ranking.load_failed")) + reason);
}

QCoro::Task<void> AttendanceRankingPage::loadBranches() {
    QPointer<AttendanceRankingPage> self(this);
    m_branchesLoading = true;
    renderBranches();
    try {
        QCoro::Task<QList<BranchModel>> reading = m_service->getBranches();
        QList<BranchModel> branches = co_await reading;
        if (!self)
            co_return;
        m_branches = std::move(branches);
        m_branchesLoading = false;
        renderBranches();
    } catch (const std::exception&) {
        if (!self)
            co_return;
        m_branchesLoading = false;
        renderBranches();
        showRankingNotice(this, m_tr.text(QStringLiteral("attendance.month.branches_failed")) +
                                    shownReason(std::current_exception(), m_tr));
    }
}

void AttendanceRankingPage::changeMonth(int step) {
    const QDate shown = QDate(m_year, m_month, 1).addMonths(step);
    m_year = shown.year();
    m_month = shown.month();
    loadRanking();
}

void AttendanceRankingPage::onBranchChanged(std::optional<QString> branchId) {
    m_branchId = std::move(branchId);
    loadRanking();
}

void AttendanceRankingPage::selectTab(RankingTab tab) {
    m_tab = tab;
    render();
}

}  // namespace kavsar::attendance
