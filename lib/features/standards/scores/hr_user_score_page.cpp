#include "features/standards/scores/hr_user_score_page.h"

#include "core/api_client/api_client.h"
#include "core/translation/tr.h"
#include "features/staff/widgets/page_stack.h"
#include "features/standards/scores/score_user_search.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/line_field.h"
#include "kit/widgets/notice_bar.h"
#include "kit/widgets/role_button.h"
#include "kit/widgets/translated_label.h"
#include "kit/widgets/translated_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <qcoro/qcorotimer.h>

#include <cstdlib>

namespace kavsar::standards {

namespace {

constexpr int kShownResults = 5;
// The red bar's time on screen and its closing animation.
constexpr std::chrono::milliseconds kErrorBarTime{3000};
constexpr std::chrono::milliseconds kErrorBarClosing{300};

QLabel* scoreHeading(const Tr& tr, const QString& key, QWidget* parent, const QString& objectName) {
    QLabel* label = translatedLabel(tr, key, parent, objectName);
    label->setProperty("standardsText", "heading");
    return label;
}

}  // namespace

qint64 signedRuleScore(std::optional<qint64> ruleScore, bool penalty) {
    const qint64 magnitude = std::llabs(ruleScore.value_or(0));
    return penalty ? -magnitude : magnitude;
}

HrUserScorePage::HrUserScorePage(StandardsContext context, QString businessId, QWidget* parent)
    : QWidget(parent),
      m_context(context),
      m_businessId(std::move(businessId)),
      m_scoreService(context.client),
      m_standardService(context.client),
      m_body(new QStackedWidget(this)) {
    setObjectName(QStringLiteral("hrUserScorePage"));
    const Tr& tr = m_context.tr;
    auto* outer = flushColumn(this);
    QLabel* title =
        translatedLabel(tr, QStringLiteral("hr_manager.user_scores"), this, QStringLiteral("hrUserScoreTitle"));
    hideTitleWhenStacked(*this, *title);
    outer->addWidget(title);
    outer->addWidget(m_body, 1);
    m_body->addWidget(progressRing(m_body, QStringLiteral("hrUserScoreProgress")));
    auto* scroll = framelessScroll(m_body, QStringLiteral("hrUserScoreScroll"));
    auto* content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("hrUserScoreContent"));
    auto* column = insetColumn(content, QMargins(16, 12, 16, 16), 12);

    QWidget* userCard = standardsCard(content, QStringLiteral("hrUserScoreUserCard"));
    auto* userColumn = new QVBoxLayout(userCard);
    userColumn->addWidget(scoreHeading(tr, QStringLiteral("hr_manager.user_search_title"), userCard,
                                       QStringLiteral("hrUserScoreUserHeading")));
    m_search =
        lineField(userCard, QStringLiteral("hrUserScoreSearch"), tr, QStringLiteral("hr_manager.user_search_hint"));
    userColumn->addWidget(m_search);
    m_searchProgress = progressRing(userCard, QStringLiteral("hrUserScoreSearchProgress"));
    m_searchProgress->hide();
    userColumn->addWidget(m_searchProgress, 0, Qt::AlignLeft);
    m_resultRows = new QVBoxLayout;
    userColumn->addLayout(m_resultRows);
    m_chosenChip = standardsChip(QString(), userCard, QStringLiteral("hrUserScoreChosenUser"), ChipTone::green);
    m_chosenChip->hide();
    userColumn->addWidget(m_chosenChip, 0, Qt::AlignLeft);
    column->addWidget(userCard);

    QWidget* ruleCard = standardsCard(content, QStringLiteral("hrUserScoreRuleCard"));
    auto* ruleColumn = new QVBoxLayout(ruleCard);
    ruleColumn->addWidget(scoreHeading(tr, QStringLiteral("hr_manager.standard_and_rule"), ruleCard,
                                       QStringLiteral("hrUserScoreRuleHeading")));
    m_standardPicker = new QComboBox(ruleCard);
    m_standardPicker->setObjectName(QStringLiteral("hrUserScoreStandard"));
    addUnderLabel(*ruleColumn, tr, QStringLiteral("hr_manager.standard_select"), *m_standardPicker);
    m_rulePicker = new QComboBox(ruleCard);
    m_rulePicker->setObjectName(QStringLiteral("hrUserScoreRule"));
    addUnderLabel(*ruleColumn, tr, QStringLiteral("hr_manager.rule_select"), *m_rulePicker);
    m_comment = fewLinesEditor(QString(), ruleCard, QStringLiteral("hrUserScoreComment"));
    addUnderLabel(*ruleColumn, tr, QStringLiteral("hr_manager.user_score_comment"), *m_comment);
    auto* penaltyRow = new QHBoxLayout;
    m_penaltyIcon = new QLabel(ruleCard);
    m_penaltyIcon->setObjectName(QStringLiteral("hrUserScorePenaltyIcon"));
    penaltyRow->addWidget(m_penaltyIcon, 0, Qt::AlignTop);
    auto* penaltyTexts = new QVBoxLayout;
    m_penalty = new QCheckBox(ruleCard);
    m_penalty->setObjectName(QStringLiteral("hrUserScorePenalty"));
    bindText(*m_penalty, tr, QStringLiteral("Ogohlantirish (jarima) sifatida qo‘llash"));
    penaltyTexts->addWidget(m_penalty);
    QLabel* penaltyHint = plainLabel(QString(), ruleCard, QStringLiteral("hrUserScorePenaltyHint"), LabelWrap::Words);
    bindText(*penaltyHint, tr,
             QStringLiteral("Belgilansa ball manfiy bo‘ladi, aks holda mukofot sifatida ijobiy yoziladi."));
    penaltyTexts->addWidget(penaltyHint);
    penaltyRow->addLayout(penaltyTexts, 1);
    ruleColumn->addLayout(penaltyRow);
    m_scoreLine = plainLabel(QString(), ruleCard, QStringLiteral("hrUserScoreValue"));
    ruleColumn->addWidget(m_scoreLine);
    column->addWidget(ruleCard);

    m_saveButton = roleButton(QString(), content, QStringLiteral("hrUserScoreSave"), ButtonRole::primary);
    m_saveButton->setMinimumHeight(44);
    column->addWidget(m_saveButton);
    column->addStretch(1);
    scroll->setWidget(content);
    m_body->addWidget(scroll);
    m_body->setCurrentIndex(1);

    ScoreUserSearch::Hooks searchHooks;
    searchHooks.changed = [this] { renderResults(); };
    searchHooks.showFailure = [this](QString text) {
        return showErrorAndWait(m_context.tr.text(QStringLiteral("Xatolik: ")) + text);
    };
    m_userSearch = new ScoreUserSearch(m_scoreService, m_businessId, *m_search, 450,
                                       "User qidirishda xatolik:", std::move(searchHooks), this);
    connect(m_search, &QLineEdit::textEdited, m_userSearch, &ScoreUserSearch::edited);
    connect(m_standardPicker, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!m_fillingPickers)
            chooseStandard(index);
    });
    connect(m_rulePicker, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!m_fillingPickers)
            chooseRule(index);
    });
    connect(m_penalty, &QCheckBox::toggled, this, [this] { renderScore(); });
    connect(m_saveButton, &QPushButton::clicked, this, [this] { save(); });
    followLanguage(*this, tr, [this] { renderScore(); });
    loadStandards();
}

qint64 HrUserScorePage::signedScore() const {
    return signedRuleScore(m_rule ? std::optional<qint64>(m_rule->score) : std::nullopt, m_penalty->isChecked());
}

QCoro::Task<void> HrUserScorePage::showErrorAndWait(QString text) {
    NoticeBar::show(this, QString(), text, QColor::fromRgba(0xFFB91C1C), NoticeBar::Edge::Top, kErrorBarTime,
                    QStringLiteral("hrUserScoreError"), QStringLiteral("error"));
    QCoro::Task<> shown = QCoro::sleepFor(kErrorBarTime + kErrorBarClosing);
    co_await shown;
}

QCoro::Task<void> HrUserScorePage::loadStandards() {
    QPointer<HrUserScorePage> self(this);
    m_body->setCurrentIndex(0);
    std::optional<QString> failure;
    try {
        auto loading = m_standardService.listStandards(m_businessId);
        QList<Standard> standards = co_await loading;
        if (!self)
            co_return;
        m_standards = std::move(standards);
        m_fillingPickers = true;
        m_standardPicker->clear();
        for (const Standard& standard : std::as_const(m_standards))
            m_standardPicker->addItem(standard.name);
        m_standardPicker->setCurrentIndex(-1);
        m_fillingPickers = false;
    } catch (const std::exception& error) {
        failure = standardsErrorText(error);
    }
    if (!self)
        co_return;
    if (failure) {
        qCWarning(lcStandards).noquote() << "Standartlarni olishda xatolik:" << *failure;
        auto showing = showErrorAndWait(m_context.tr.text(QStringLiteral("Xatolik: ")) + *failure);
        co_await showing;
        if (!self)
            co_return;
    }
    m_body->setCurrentIndex(1);
}

void HrUserScorePage::renderResults() {
    retireLayoutItems(*m_resultRows);
    m_searchProgress->setVisible(m_userSearch->searching());
    if (!m_userSearch->searching()) {
        const QList<UserShort>& results = m_userSearch->results();
        for (qsizetype i = 0; i < results.size() && i < kShownResults; ++i) {
            const UserShort user = results[i];
            QString text = user.fullName;
            if (user.username && !user.username->isEmpty())
                text += QStringLiteral("  @") + *user.username;
            auto* row = new QPushButton(text, m_search->parentWidget());
            row->setObjectName(QStringLiteral("hrUserScoreResult"));
            row->setFlat(true);
            connect(row, &QPushButton::clicked, this, [this, user] { chooseUser(user); });
            m_resultRows->addWidget(row);
        }
    }
    m_chosenChip->setVisible(m_user.has_value());
    if (m_user)
        m_chosenChip->setText(QStringLiteral("✓ ") + m_user->fullName);
}

const QList<UserShort>& HrUserScorePage::results() const {
    return m_userSearch->results();
}

void HrUserScorePage::chooseUser(const UserShort& user) {
    m_user = user;
    m_userSearch->clearResults();
    m_search->setText(user.fullName);
    renderResults();
}

QCoro::Task<void> HrUserScorePage::chooseStandard(int index) {
    if (index < 0 || index >= m_standards.size())
        co_return;
    QPointer<HrUserScorePage> self(this);
    // Rules of a standard chosen earlier may still be on their way: only the newest choice's
    // rules are offered, so a rule is never saved under a standard it does not belong to.
    const quint64 generation = ++m_standardGeneration;
    m_standard = m_standards[index];
    m_rule.reset();
    m_rules.clear();
    m_fillingPickers = true;
    m_rulePicker->clear();
    m_fillingPickers = false;
    m_penalty->setChecked(false);
    renderScore();
    std::optional<QString> failure;
    try {
        if (!m_standard->id)
            throw std::invalid_argument("Standard id is null");
        auto getting = m_standardService.getStandard(*m_standard->id);
        Standard full = co_await getting;
        if (!self || generation != m_standardGeneration)
            co_return;
        m_rules = full.rules;
        m_fillingPickers = true;
        for (const StandardRule& rule : std::as_const(m_rules))
            m_rulePicker->addItem(rule.name);
        m_rulePicker->setCurrentIndex(-1);
        m_fillingPickers = false;
    } catch (const std::exception& error) {
        failure = standardsErrorText(error);
    }
    if (!self || !failure || generation != m_standardGeneration)
        co_return;
    qCWarning(lcStandards).noquote() << "Standart qoidalarini olishda xatolik:" << *failure;
    auto showing = showErrorAndWait(m_context.tr.text(QStringLiteral("Xatolik: ")) + *failure);
    co_await showing;
}

void HrUserScorePage::chooseRule(int index) {
    if (index < 0 || index >= m_rules.size())
        return;
    m_rule = m_rules[index];
    renderScore();
}

void HrUserScorePage::renderScore() {
    const Tr& tr = m_context.tr;
    const bool penalty = m_penalty->isChecked();
    AppStyle::setIcon(*m_penaltyIcon, penalty ? QStringLiteral("warning") : QStringLiteral("card_giftcard"),
                      QColor::fromRgba(penalty ? 0xFFDC2626 : 0xFF16A34A), 24);
    m_scoreLine->setText(tr.text(QStringLiteral("hr_manager.user_score_value")).arg(signedScore()));
    m_saveButton->setEnabled(!m_saving);
    m_saveButton->setText(
        tr.text(m_saving ? QStringLiteral("common.saving") : QStringLiteral("hr_manager.user_score_save_btn")));
    m_saveButton->setIcon(AppStyle::icon(m_saving ? QStringLiteral("hourglass_empty") : QStringLiteral("send"),
                                         QColor::fromRgba(0xFFFFFFFF), 18));
}

QCoro::Task<void> HrUserScorePage::save() {
    if (m_saving)
        co_return;
    QPointer<HrUserScorePage> self(this);
    const Tr& tr = m_context.tr;
    QString missing;
    if (!m_user)
        missing = QStringLiteral("hr_manager.user_required");
    else if (!m_standard)
        missing = QStringLiteral("hr_manager.standard_required");
    else if (!m_rule)
        missing = QStringLiteral("hr_manager.rule_required");
    if (!missing.isEmpty()) {
        NoticeBar::show(this, QString(), tr.text(missing), QColor::fromRgba(0xFFB91C1C), NoticeBar::Edge::Top,
                        kErrorBarTime, QStringLiteral("hrUserScoreError"), QStringLiteral("error"));
        co_return;
    }
    m_saving = true;
    renderScore();
    QString failure;
    try {
        auto readingUser = m_context.client.userStorage().fetchUserId();
        QString appliedBy = co_await readingUser;
        if (!self)
            co_return;
        UserStandardScoreCreateRequest request;
        request.userId = m_user->id;
        request.standardId = m_standard->id.value_or(0);
        request.ruleId = m_rule->id.value_or(0);
        const QString comment = m_comment->toPlainText().trimmed();
        if (!comment.isEmpty())
            request.comment = comment;
        request.score = signedScore();
        request.appliedById = appliedBy;
        auto adding = m_scoreService.addUserScore(request);
        co_await adding;
        if (!self)
            co_return;
        m_saving = false;
        renderScore();
        Q_EMIT saved();
        if (staff::PageStack* stack = staff::PageStack::of(this))
            stack->close(this, true);
        co_return;
    } catch (const std::exception& error) {
        failure = standardsErrorText(error);
    }
    if (!self)
        co_return;
    qCWarning(lcStandards).noquote() << "Ball saqlashda xatolik:" << failure;
    // The button stays disabled while the bar is up, so the same score is not sent twice.
    auto showing = showErrorAndWait(tr.text(QStringLiteral("Xatolik: ")) + failure);
    co_await showing;
    if (!self)
        co_return;
    m_saving = false;
    renderScore();
}

}  // namespace kavsar::standards
