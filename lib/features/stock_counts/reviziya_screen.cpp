#include "features/stock_counts/reviziya_screen.h"

#include "core/api_client/api_client.h"
#include "core/storage/session_drafts.h"
#include "core/translation/tr.h"
#include "features/stock/kept_draft.h"
#include "features/stock/stock_requests.h"
#include "features/stock_counts/new_reviziya_screen.h"
#include "features/stock_counts/reviziya_detail_lines.h"
#include "features/stock_counts/reviziya_model.h"
#include "features/stock_counts/reviziya_service.h"
#include "features/stock_counts/stock_count.h"
#include "features/stock_counts/unrevised_tab.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/back_button.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/icon_button.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/repolish.h"
#include "toolkit/json/json.h"

#include <QComboBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace kavsar::stock_counts {

namespace {

Q_LOGGING_CATEGORY(lcStockCount, "kavsar.stock_counts.page")

enum Screen { MainScreen, CountScreen, DetailScreen };
enum Tab { HistoryTab, UncountedTab };

QString withValue(QString text, const QString& name, const QString& value) {
    return text.replace(u'{' + name + u'}', value);
}

// One past count in the history: who counted, when, and the way into its lines.
QWidget* historyRow(const QString& by, const QString& moment, QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("reviziyaHistoryRow"));
    row->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* layout = insetRow(row, {12, 8, 12, 8}, 12);
    auto* avatar = new QLabel(row);
    avatar->setPixmap(AppStyle::icon(QStringLiteral("person"), AppColors::blue, 28).pixmap(28, 28));
    layout->addWidget(avatar);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(2);
    QLabel* who = plainLabel(by, row, QStringLiteral("reviziyaHistoryBy"));
    lines->addWidget(who);
    QLabel* when = plainLabel(moment, row, QStringLiteral("reviziyaHistoryMoment"));
    lines->addWidget(when);
    layout->addLayout(lines, 1);
    auto* arrow = new QLabel(row);
    arrow->setPixmap(AppStyle::icon(QStringLiteral("chevron_right"), AppColors::mutedText, 22).pixmap(22, 22));
    layout->addWidget(arrow);
    return row;
}

}  // namespace

ReviziyaScreen::ReviziyaScreen(ApiClient& client, const Tr& tr, QWidget* parent, SessionDrafts* drafts)
    : QWidget(parent), m_client(client), m_tr(tr), m_drafts(drafts), m_count(std::make_unique<StockCount>()) {
    setObjectName(QStringLiteral("reviziyaScreen"));
    auto* outer = flushColumn(this);
    m_screens = new QStackedWidget(this);
    outer->addWidget(m_screens);

    auto* main = new QWidget(m_screens);
    auto* layout = new QVBoxLayout(main);
    auto* titleRow = new QHBoxLayout;
    auto* title = new QLabel(tr.text(QStringLiteral("revision")), main);
    title->setObjectName(QStringLiteral("reviziyaTitle"));
    titleRow->addWidget(title, 1);
    m_open = iconButton(main, QStringLiteral("reviziyaOpenCount"), tr.text(QStringLiteral("reviziya.add_new_title")),
                        QStringLiteral("checklist"), AppColors::text, 22);
    m_badge = new QLabel(main);
    m_badge->setObjectName(QStringLiteral("reviziyaBadge"));
    titleRow->addWidget(m_open);
    titleRow->addWidget(m_badge);
    layout->addLayout(titleRow);

    auto* branchRow = new QHBoxLayout;
    m_branch = new QComboBox(main);
    m_branch->setObjectName(QStringLiteral("reviziyaBranch"));
    m_branch->setToolTip(tr.text(QStringLiteral("reviziya.select_branch")));
    auto* add = new QPushButton(tr.text(QStringLiteral("reviziya.add")), main);
    add->setObjectName(QStringLiteral("reviziyaAdd"));
    AppStyle::setIcon(*add, QStringLiteral("add"), AppColors::white, 18);
    add->setText(tr.text(QStringLiteral("reviziya.add")));
    branchRow->addWidget(m_branch, 1);
    branchRow->addWidget(add);
    layout->addLayout(branchRow);

    m_tabs = new QStackedWidget(main);
    auto* history = new QWidget(m_tabs);
    auto* historyLayout = new QVBoxLayout(history);
    m_historyState =
        plainLabel(tr.text(QStringLiteral("reviziya.empty")), history, QStringLiteral("reviziyaHistoryState"));
    m_historyState->setAlignment(Qt::AlignCenter);
    m_history = new QListWidget(history);
    m_history->setObjectName(QStringLiteral("reviziyaHistory"));
    // Each count is a row of its own, not one box around all of them.
    m_history->setFrameShape(QFrame::NoFrame);
    m_history->setSpacing(3);
    historyLayout->addWidget(m_historyState);
    historyLayout->addWidget(m_history, 1);
    m_tabs->addWidget(history);
    layout->addWidget(m_tabs, 1);
    m_message = plainLabel(QString(), main, QStringLiteral("reviziyaMessage"));
    layout->addWidget(m_message);

    auto* tabRow = new QHBoxLayout;
    auto* historyTab = new QPushButton(main);
    historyTab->setObjectName(QStringLiteral("reviziyaTabHistory"));
    auto* uncountedTab = new QPushButton(main);
    uncountedTab->setObjectName(QStringLiteral("reviziyaTabUncounted"));
    AppStyle::setIcon(*historyTab, QStringLiteral("history"), AppColors::text, 18);
    historyTab->setText(tr.text(QStringLiteral("reviziya.history_tab")));
    AppStyle::setIcon(*uncountedTab, QStringLiteral("inventory"), AppColors::text, 18);
    uncountedTab->setText(tr.text(QStringLiteral("reviziya.uncounted_tab")));
    tabRow->addWidget(historyTab);
    tabRow->addWidget(uncountedTab);
    layout->addLayout(tabRow);
    m_screens->addWidget(main);

    if (m_drafts)
        m_drafts->watch(this, QString::fromLatin1(kStockCountDraftKey), [this] { return draftText(); });
    connect(m_open, &QPushButton::clicked, this, &ReviziyaScreen::openNewCount);
    connect(add, &QPushButton::clicked, this, &ReviziyaScreen::openNewCount);
    connect(historyTab, &QPushButton::clicked, this, [this] { showTab(HistoryTab); });
    connect(uncountedTab, &QPushButton::clicked, this, [this] { showTab(UncountedTab); });
    connect(m_branch, &QComboBox::activated, this, &ReviziyaScreen::chooseBranch);
    connect(m_history, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const QVariant count = item->data(Qt::UserRole);
        if (!count.isValid())
            return;
        ReviziyaModel model;
        model.id = count.toStringList().value(0);
        model.userName = count.toStringList().value(1);
        model.date = count.toStringList().value(2).toLongLong();
        model.comment = count.toStringList().value(3);
        openDetail(model);
    });
    renderBadge();
    loadInitialData();
}

ReviziyaScreen::~ReviziyaScreen() = default;

std::optional<QString> ReviziyaScreen::draftText() const {
    // A count whose save may have been stored is not offered to be saved again.
    if (m_newCount && m_newCount->holdsLostCount())
        return std::nullopt;
    const QString comment = m_newCount ? m_newCount->comment() : QString();
    if (m_count->isEmpty() && comment.isEmpty())
        return std::nullopt;
    boost::json::array lines;
    for (const CountLine& line : m_count->lines())
        lines.push_back(line.toJson());
    const boost::json::object draft{{"branchId", toolkit::json::toJsonString(m_count->branchId())},
                                    {"comment", toolkit::json::toJsonString(comment)},
                                    {"lines", std::move(lines)}};
    return QString::fromUtf8(toolkit::json::toBytes(draft));
}

QString ReviziyaScreen::chosenBranch() const {
    return m_branchIndex >= 0 ? m_branchIds.value(m_branchIndex) : QString();
}

void ReviziyaScreen::say(const QString& text, const char* tone) {
    m_message->setText(text);
    m_message->setProperty("tone", QString::fromLatin1(tone));
    repolish(*m_message);
}

void ReviziyaScreen::loadInitialData() {
    QPointer<ReviziyaScreen> self(this);
    [](QPointer<ReviziyaScreen> self, ApiClient& client) -> QCoro::Task<void> {
        if (!stock::holdsSession(client))
            co_return;
        self->m_sessionHeld = true;
        QCoro::Task<QList<BranchModel>> readingBranches = client.userStorage().fetchBranches();
        const QList<BranchModel> branches = co_await readingBranches;
        if (!self || branches.isEmpty())
            co_return;
        self->m_branchIds = stock::offerBranches(*self->m_branch, branches);
        self->m_branchIndex = 0;
        QCoro::Task<std::optional<QString>> taking =
            stock::takeKeptDraft(self->m_drafts, QString::fromLatin1(kStockCountDraftKey));
        const std::optional<QString> kept = co_await taking;
        if (!self)
            co_return;
        std::optional<QString> keptComment;
        if (kept)
            keptComment = self->restoreCount(*kept);
        if (!keptComment)
            self->m_count->restart(branches.first().id);
        self->m_branch->setCurrentIndex(self->m_branchIndex);
        self->renderBadge();
        self->loadHistory();
        if (keptComment)
            self->openCount(*keptComment);
    }(self, m_client);
}

std::optional<QString> ReviziyaScreen::restoreCount(const QString& text) {
    try {
        const boost::json::value kept = toolkit::json::parse(text.toUtf8());
        const toolkit::json::Reader reader(kept, "stock count draft");
        // A branch the user no longer works in takes none of its counted lines.
        const qsizetype index = m_branchIds.indexOf(reader.text("branchId"));
        if (index < 0)
            return std::nullopt;
        StockCount restored(m_branchIds.at(index));
        if (const boost::json::value* lines = reader.find("lines"); lines && lines->is_array()) {
            for (const boost::json::value& line : lines->get_array())
                restored.add(CountLine::fromJson(line));
        }
        m_branchIndex = int(index);
        *m_count = std::move(restored);
        return reader.text("comment");
    } catch (const std::exception& error) {
        qCWarning(lcStockCount) << "an unreadable kept count is dropped:" << error.what();
        return std::nullopt;
    }
}

void ReviziyaScreen::loadHistory() {
    if (!m_sessionHeld || chosenBranch().isEmpty())
        return;
    const int generation = ++m_historyGeneration;
    m_history->clear();
    m_historyState->setText(QStringLiteral("…"));
    m_historyState->show();
    QPointer<ReviziyaScreen> self(this);
    [](QPointer<ReviziyaScreen> self, ApiClient& client, int generation, QString branchId) -> QCoro::Task<void> {
        ReviziyaService service(client);
        std::optional<QList<ReviziyaModel>> counts;
        try {
            QCoro::Task<QList<ReviziyaModel>> asking = service.getLosses(branchId);
            counts = co_await asking;
        } catch (const std::exception&) {
        }
        // A newer branch's history owns the list.
        if (!self || generation != self->m_historyGeneration)
            co_return;
        if (!counts) {
            self->m_historyState->setText(self->m_tr.text(QStringLiteral("Xatolik yuz berdi")));
            co_return;
        }
        if (counts->isEmpty()) {
            self->m_historyState->setText(self->m_tr.text(QStringLiteral("reviziya.empty")));
            co_return;
        }
        self->m_historyState->hide();
        for (const ReviziyaModel& count : *counts) {
            auto* item = new QListWidgetItem(self->m_history);
            item->setData(Qt::UserRole,
                          QStringList{count.id, count.userName, QString::number(count.date), count.comment});
            QWidget* row = historyRow(
                withValue(self->m_tr.text(QStringLiteral("reviziya.by")), QStringLiteral("user"), count.userName),
                QDateTime::fromMSecsSinceEpoch(count.date).toString(QStringLiteral("yyyy-MM-dd HH:mm")),
                self->m_history);
            // Room for the item padding the application style gives every list row.
            item->setSizeHint(row->sizeHint() + QSize(0, 12));
            self->m_history->setItemWidget(item, row);
        }
    }(self, m_client, generation, chosenBranch());
}

void ReviziyaScreen::chooseBranch(int index) {
    if (index == m_branchIndex || index < 0 || index >= m_branchIds.size())
        return;
    auto apply = [this, index] {
        m_branchIndex = index;
        m_branch->setCurrentIndex(index);
        m_count->restart(m_branchIds[index]);
        renderBadge();
        if (m_unrevised)
            m_unrevised->setBranch(chosenBranch());
        if (m_tabs->currentIndex() == HistoryTab)
            loadHistory();
    };
    if (m_count->isEmpty()) {
        apply();
        return;
    }
    // The lines counted belong to the branch they were counted in.
    m_branch->setCurrentIndex(m_branchIndex);
    AppDialog::confirm(
        this,
        {m_tr.text(QStringLiteral("Filialni almashtirish")),
         m_tr.text(QStringLiteral("Sanalgan %1 ta mahsulot \"%2\" filialiga tegishli. Boshqa filialga o'tilsa, "
                                  "ular o'chiriladi."))
             .arg(m_count->lines().size())
             .arg(m_branch->itemText(m_branchIndex)),
         m_tr.text(QStringLiteral("O'tish")), m_tr.text(QStringLiteral("Bekor qilish")), true},
        apply);
}

void ReviziyaScreen::showTab(int tab) {
    if (tab == UncountedTab) {
        if (!m_unrevised) {
            m_unrevised = new UnrevisedTab(
                m_client, m_tr, chosenBranch(), m_sessionHeld, [this](const CountLine& line) { pickProduct(line); },
                m_tabs);
            m_tabs->addWidget(m_unrevised);
        }
        m_tabs->setCurrentWidget(m_unrevised);
        return;
    }
    // The uncounted tab starts afresh each time it is shown.
    if (m_unrevised) {
        m_unrevised->deleteLater();
        m_unrevised = nullptr;
    }
    m_tabs->setCurrentIndex(HistoryTab);
    loadHistory();
}

void ReviziyaScreen::pickProduct(const CountLine& line) {
    if (!m_count->add(line, StockCount::Sameness::EitherId)) {
        say(line.name + QStringLiteral(" allaqachon qo'shilgan!"), "warn");
        return;
    }
    say(line.name + QStringLiteral(" ro'yxatga qo'shildi!"), "good");
    renderBadge();
}

void ReviziyaScreen::renderBadge() {
    m_badge->setText(QString::number(m_count->lines().size()));
    m_badge->setVisible(!m_count->isEmpty());
}

void ReviziyaScreen::openNewCount() {
    openCount(QString());
}

void ReviziyaScreen::openCount(const QString& comment) {
    if (chosenBranch().isEmpty())
        return;
    auto* screen = new NewReviziyaScreen(m_client, m_tr, *m_count, m_screens, comment);
    m_newCount = screen;
    m_screens->addWidget(screen);
    m_screens->setCurrentWidget(screen);
    connect(screen, &NewReviziyaScreen::finished, this, [this, screen](bool saved) {
        m_screens->setCurrentIndex(MainScreen);
        screen->deleteLater();
        if (saved) {
            m_count->restart(chosenBranch());
            loadHistory();
        }
        renderBadge();
    });
}

void ReviziyaScreen::openDetail(const ReviziyaModel& count) {
    auto* detail = new QWidget(m_screens);
    detail->setObjectName(QStringLiteral("reviziyaDetailScreen"));
    auto* layout = new QVBoxLayout(detail);
    auto* titleRow = new QHBoxLayout;
    QPushButton* back = backButton(detail, QStringLiteral("reviziyaDetailBack"), m_tr, QStringLiteral("Orqaga"));
    titleRow->addWidget(back);
    titleRow->addWidget(plainLabel(count.userName, detail), 1);
    layout->addLayout(titleRow);
    layout->addWidget(plainLabel(
        withValue(m_tr.text(QStringLiteral("reviziya.user")), QStringLiteral("user"), count.userName), detail));
    layout->addWidget(
        plainLabel(withValue(m_tr.text(QStringLiteral("reviziya.date")), QStringLiteral("date"),
                             QDateTime::fromMSecsSinceEpoch(count.date).toString(QStringLiteral("yyyy-MM-dd"))),
                   detail));
    layout->addWidget(plainLabel(
        withValue(m_tr.text(QStringLiteral("reviziya.comment")), QStringLiteral("comment"), count.comment), detail));
    QLabel* state = plainLabel(QStringLiteral("…"), detail, QStringLiteral("reviziyaDetailState"));
    layout->addWidget(state);
    QLabel* heading =
        plainLabel(m_tr.text(QStringLiteral("reviziya.product_list")), detail, QStringLiteral("reviziyaDetailHeading"));
    layout->addWidget(heading);
    auto* lines = new ReviziyaDetailLines(m_tr, detail);
    layout->addWidget(lines, 1);
    m_screens->addWidget(detail);
    m_screens->setCurrentWidget(detail);
    connect(back, &QPushButton::clicked, this, [this, detail] {
        m_screens->setCurrentIndex(MainScreen);
        detail->deleteLater();
    });
    QPointer<ReviziyaDetailLines> shownLines(lines);
    [](QPointer<ReviziyaDetailLines> view, QLabel* state, ApiClient& client, const Tr& tr, QString countId,
       QString branchId) -> QCoro::Task<void> {
        ReviziyaService service(client);
        std::optional<std::vector<boost::json::object>> lines;
        try {
            QCoro::Task<std::vector<boost::json::object>> asking = service.lossDetails(countId, branchId);
            lines = co_await asking;
        } catch (const std::exception&) {
        }
        if (!view)
            co_return;
        if (!lines) {
            state->setText(tr.text(QStringLiteral("Xatolik yuz berdi!")));
            co_return;
        }
        state->hide();
        auto number = [](const boost::json::object& line, std::string_view key) {
            const boost::json::value* value = line.if_contains(key);
            return value && value->is_number() ? value->to_number<double>() : 0.0;
        };
        QList<ReviziyaDetailLine> shown;
        for (const boost::json::object& line : *lines) {
            const boost::json::value* nameValue = line.if_contains("name");
            shown.append(
                {!nameValue || nameValue->is_null() ? QStringLiteral("Noma’lum") : stock::shownValue(nameValue),
                 stock::shownValue(line.if_contains("measurement")), number(line, "quantity"),
                 number(line, "lastAmount"), number(line, "buyPrice")});
        }
        view->setLines(std::move(shown));
    }(shownLines, state, m_client, m_tr, count.id, chosenBranch());
}

}  // namespace kavsar::stock_counts
