#include "features/standards/scores/hr_user_score_history_page.h"

#include "core/translation/tr.h"
#include "features/staff/widgets/page_stack.h"
#include "features/standards/scores/hr_user_score_item_card.h"
#include "features/standards/scores/hr_user_score_page.h"
#include "features/standards/scores/score_user_search.h"
#include "features/standards/service/hr_standard_api_service.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/icon_tool_button.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/translated_label.h"
#include "kit/widgets/translated_text.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace kavsar::standards {

namespace {

constexpr int kHistoryShownResults = 5;

QString userLine(const UserShort& user) {
    if (user.username && !user.username->isEmpty())
        return user.fullName + QStringLiteral("  @") + *user.username;
    return user.fullName;
}

}  // namespace

HrUserScoreFiltersCard::HrUserScoreFiltersCard(const Tr& tr, Actions actions, QWidget* parent)
    : QWidget(parent), m_tr(tr), m_actions(std::move(actions)) {
    setObjectName(QStringLiteral("hrUserScoreFiltersCard"));
    setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(this);
    auto* head = new QHBoxLayout;
    QLabel* title = translatedLabel(tr, QStringLiteral("Filtrlar"), this, QStringLiteral("hrUserScoreFiltersTitle"));
    head->addWidget(title, 1);
    auto* clear = new QPushButton(this);
    clear->setObjectName(QStringLiteral("hrUserScoreFiltersClear"));
    clear->setFlat(true);
    bindText(*clear, tr, QStringLiteral("Filtrlarni tozalash"));
    connect(clear, &QPushButton::clicked, this, [this] { m_actions.clearAll(); });
    head->addWidget(clear);
    column->addLayout(head);
    m_appliedBy = new QComboBox(this);
    m_appliedBy->setObjectName(QStringLiteral("hrUserScoreGiver"));
    connect(m_appliedBy, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!m_filling && index >= 0 && index < m_appliedByUsers.size())
            m_actions.appliedBySelected(m_appliedByUsers[index]);
    });
    addUnderLabel(*column, tr, QStringLiteral("standards_scores.giver_filter"), *m_appliedBy);
    QLabel* searchLabel =
        translatedLabel(tr, QStringLiteral("Kimga (hodim) qidirish"), this, QStringLiteral("hrUserScoreReceiverLabel"));
    column->addWidget(searchLabel);
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("hrUserScoreReceiverSearch"));
    connect(m_search, &QLineEdit::textEdited, this, [this](const QString& text) { m_actions.searchChanged(text); });
    column->addWidget(m_search);
    m_searching = new QProgressBar(this);
    m_searching->setObjectName(QStringLiteral("hrUserScoreReceiverProgress"));
    m_searching->setRange(0, 0);
    m_searching->setMaximumHeight(3);
    m_searching->setTextVisible(false);
    m_searching->hide();
    column->addWidget(m_searching);
    m_results = new QVBoxLayout;
    column->addLayout(m_results);
    m_chip = new QWidget(this);
    m_chip->setObjectName(QStringLiteral("hrUserScoreReceiverChip"));
    auto* chipRow = flushRow(m_chip);
    QLabel* chipText = plainLabel(QString(), m_chip, QStringLiteral("hrUserScoreReceiverChipText"));
    chipRow->addWidget(chipText);
    QToolButton* remove = iconToolButton(m_chip, QStringLiteral("hrUserScoreReceiverRemove"), QStringLiteral("close"),
                                         QColor::fromRgba(0xFF1565C0), 16, tr, QStringLiteral("Olib tashlash"));
    connect(remove, &QToolButton::clicked, this, [this] { m_actions.employeeRemoved(); });
    chipRow->addWidget(remove);
    chipRow->addStretch(1);
    m_chip->hide();
    column->addWidget(m_chip);
}

void HrUserScoreFiltersCard::showFilters(const QList<UserShort>& appliedByUsers,
                                         const std::optional<UserShort>& appliedBy, bool searching,
                                         const QList<UserShort>& results, const std::optional<UserShort>& employee) {
    m_filling = true;
    m_appliedByUsers = appliedByUsers;
    m_appliedBy->clear();
    int chosen = -1;
    for (qsizetype i = 0; i < appliedByUsers.size(); ++i) {
        m_appliedBy->addItem(appliedByUsers[i].fullName);
        if (appliedBy && appliedByUsers[i].id == appliedBy->id)
            chosen = int(i);
    }
    m_appliedBy->setCurrentIndex(chosen);
    m_filling = false;
    m_searching->setVisible(searching);
    retireLayoutItems(*m_results);
    if (!searching) {
        for (qsizetype i = 0; i < results.size() && i < kHistoryShownResults; ++i) {
            const UserShort user = results[i];
            auto* row = new QPushButton(userLine(user), this);
            row->setObjectName(QStringLiteral("hrUserScoreReceiverResult"));
            row->setFlat(true);
            connect(row, &QPushButton::clicked, this, [this, user] { m_actions.resultSelected(user); });
            m_results->addWidget(row);
        }
    }
    m_chip->setVisible(employee.has_value());
    if (employee) {
        auto* text = m_chip->findChild<QLabel*>(QStringLiteral("hrUserScoreReceiverChipText"));
        text->setText(m_tr.text(QStringLiteral("Kimga: ")) + employee->fullName);
    }
}

HrUserScoreHistoryPage::HrUserScoreHistoryPage(StandardsContext context, QString businessId, QWidget* parent)
    : QWidget(parent),
      m_context(context),
      m_businessId(std::move(businessId)),
      m_scoreService(context.client),
      m_stack(nullptr),
      m_scroll(nullptr),
      m_filters(nullptr),
      m_userSearch(nullptr),
      m_list(nullptr),
      m_listColumn(nullptr) {
    setObjectName(QStringLiteral("hrUserScoreHistoryPage"));
    const Tr& tr = m_context.tr;
    ListPageBase base = listPageBase(*this, tr, QStringLiteral("hrUserScoreHistoryBase"),
                                     QStringLiteral("hr_manager.user_scores_history"),
                                     QStringLiteral("hrUserScoreHistory"), [this] { loadPage(true); });
    m_scroll = base.scroll;
    auto* content = new QWidget(m_scroll);
    content->setObjectName(QStringLiteral("hrUserScoreHistoryContent"));
    auto* contentColumn = insetColumn(content, QMargins(16, 12, 16, 16), 10);
    HrUserScoreFiltersCard::Actions actions;
    actions.appliedBySelected = [this](const UserShort& user) {
        m_appliedBy = user;
        loadPage(true);
    };
    actions.searchChanged = [this](const QString& text) { m_userSearch->edited(text); };
    actions.resultSelected = [this](const UserShort& user) {
        m_employee = user;
        m_userSearch->clearResults();
        m_filters->searchInput()->setText(user.fullName);
        loadPage(true);
    };
    actions.employeeRemoved = [this] {
        m_employee.reset();
        m_filters->searchInput()->clear();
        loadPage(true);
    };
    actions.clearAll = [this] {
        m_userSearch->drop();
        m_appliedBy.reset();
        m_employee.reset();
        m_filters->searchInput()->clear();
        m_userSearch->clearResults();
        loadPage(true);
    };
    m_filters = new HrUserScoreFiltersCard(tr, std::move(actions), content);
    contentColumn->addWidget(m_filters);
    m_list = new QWidget(content);
    m_list->setObjectName(QStringLiteral("hrUserScoreHistoryList"));
    m_listColumn = flushColumn(m_list, 8);
    contentColumn->addWidget(m_list);
    contentColumn->addStretch(1);
    m_scroll->setWidget(content);
    const StackedListPage stacked = stackListPage(*this, tr, std::move(base), QStringLiteral("hrUserScoreHistoryAdd"),
                                                  QStringLiteral("hr_manager.user_score_add"));
    m_stack = stacked.stack;
    connect(stacked.add, &QPushButton::clicked, this, &HrUserScoreHistoryPage::openAddScorePage);
    ScoreUserSearch::Hooks searchHooks;
    searchHooks.changed = [this] { renderFilters(); };
    searchHooks.showFailure = [this](QString text) -> QCoro::Task<void> {
        showSnack(m_context.tr.text(QStringLiteral("Xatolik: ")) + text);
        co_return;
    };
    m_userSearch = new ScoreUserSearch(m_scoreService, m_businessId, *m_filters->searchInput(), 400,
                                       "User search error:", std::move(searchHooks), this);
    followLanguage(*this, tr, [this] { render(); });
    init();
}

void HrUserScoreHistoryPage::showSnack(const QString& text) {
    if (!window()) {
        qCInfo(lcStandards).noquote() << "Snack: " << text;
        return;
    }
    standardsSnack(this, text);
}

QCoro::Task<void> HrUserScoreHistoryPage::init() {
    QPointer<HrUserScoreHistoryPage> self(this);
    m_loading = true;
    render();
    auto appliedBy = loadAppliedByUsers();
    co_await appliedBy;
    if (!self)
        co_return;
    auto first = loadPage(true);
    co_await first;
}

QCoro::Task<void> HrUserScoreHistoryPage::loadAppliedByUsers() {
    QPointer<HrUserScoreHistoryPage> self(this);
    try {
        auto fetching = m_scoreService.fetchAppliedByUsers(m_businessId);
        QList<UserShort> users = co_await fetching;
        if (!self)
            co_return;
        m_appliedByUsers = std::move(users);
    } catch (const std::exception& error) {
        qCWarning(lcStandards).noquote() << "AppliedBy olishda xato:" << standardsErrorText(error);
    }
}

QCoro::Task<void> HrUserScoreHistoryPage::loadPage(bool reset) {
    QPointer<HrUserScoreHistoryPage> self(this);
    if (reset) {
        m_nextPage = 0;
        m_last = false;
        m_items.clear();
    } else if (m_last || m_loadingMore || m_loading) {
        co_return;
    }
    // A reset after a filter change must not be overwritten by an older page still on its way.
    const quint64 generation = ++m_pageGeneration;
    if (reset)
        m_loading = true;
    else
        m_loadingMore = true;
    render();
    try {
        auto searching = m_scoreService.searchScores(m_businessId, m_nextPage, m_employee ? m_employee->id : QString(),
                                                     m_appliedBy ? m_appliedBy->id : QString());
        PagedUserStandardScoreResult page = co_await searching;
        if (!self)
            co_return;
        if (generation == m_pageGeneration) {
            if (reset)
                m_items = page.content;
            else
                m_items.append(page.content);
            m_last = page.last;
            m_nextPage = int(page.page) + 1;
        }
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        qCWarning(lcStandards).noquote() << "History load error:" << standardsErrorText(error);
        if (generation == m_pageGeneration)
            showSnack(m_context.tr.text(QStringLiteral("Xatolik: ")) + standardsErrorText(error));
    }
    if (generation != m_pageGeneration)
        co_return;
    m_loading = false;
    m_loadingMore = false;
    render();
}

void HrUserScoreHistoryPage::openAddScorePage() {
    QPointer<HrUserScoreHistoryPage> self(this);
    auto page = std::make_unique<HrUserScorePage>(m_context, m_businessId);
    m_stack->push(std::move(page), QStringLiteral("hr_manager.user_scores"), [self](const std::any& result) {
        const bool* saved = std::any_cast<bool>(&result);
        if (self && saved && *saved)
            self->loadPage(true);
    });
}

void HrUserScoreHistoryPage::renderFilters() {
    m_filters->showFilters(m_appliedByUsers, m_appliedBy, m_userSearch->searching(), m_userSearch->results(),
                           m_employee);
}

void HrUserScoreHistoryPage::render() {
    const Tr& tr = m_context.tr;
    renderFilters();
    m_filters->setVisible(!m_loading);
    retireLayoutItems(*m_listColumn);
    if (m_loading) {
        m_listColumn->addWidget(progressRing(m_list, QStringLiteral("hrUserScoreHistoryProgress")), 0, Qt::AlignCenter);
        return;
    }
    for (const UserStandardScoreItem& item : std::as_const(m_items))
        m_listColumn->addWidget(new HrUserScoreItemCard(item, tr, m_list));
    if (m_items.isEmpty()) {
        QLabel* none = plainLabel(tr.text(QStringLiteral("hr_manager.no_user_scores")), m_list,
                                  QStringLiteral("hrUserScoreHistoryEmpty"));
        none->setAlignment(Qt::AlignCenter);
        m_listColumn->addWidget(none);
    }
    if (!m_last && !m_items.isEmpty()) {
        if (m_loadingMore) {
            m_listColumn->addWidget(progressRing(m_list, QStringLiteral("hrUserScoreHistoryMoreProgress")), 0,
                                    Qt::AlignCenter);
        } else {
            auto* more = new QPushButton(tr.text(QStringLiteral("Yana 10 ta yuklash")), m_list);
            more->setObjectName(QStringLiteral("hrUserScoreHistoryMore"));
            connect(more, &QPushButton::clicked, this, [this] { loadPage(false); });
            m_listColumn->addWidget(more, 0, Qt::AlignCenter);
        }
    }
}

}  // namespace kavsar::standards
