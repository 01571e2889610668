#include "features/tasks/board/task_management_page.h"
#include "kit/style/data_colours.h"
#include "kit/widgets/repolish.h"

#include "core/api_client/api_client.h"
#include "core/repositories/failure_words.h"
#include "core/translation/tr.h"
#include "features/tasks/board/task_card.h"
#include "features/tasks/board/task_detail_opening.h"
#include "features/tasks/models/status_color.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/style/surface.h"
#include "kit/widgets/card_drag.h"
#include "kit/widgets/deletion_question.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/icon_tool_button.h"
#include "kit/widgets/load_failure.h"
#include "kit/widgets/notice_bar.h"
#include "kit/widgets/scrolled_to_end.h"
#include "kit/widgets/translated_text.h"
#include "kit/widgets/zoomable_row.h"

#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace kavsar::tasks {

namespace {

Q_LOGGING_CATEGORY(lcTaskBoard, "kavsar.tasks.board")

constexpr int kColumnWidth = 320;
// Cards a column asks for at a time: more than its view shows at any zoom of a usual screen.
constexpr qsizetype kCardPage = 20;
// How long one turn of the event loop makes cards; what it made is laid out and painted after
// it, so the window answers in between.
constexpr qint64 kCardTurnNs = 6'000'000;
constexpr int kBoardGhostWidth = 280;
constexpr int kHoldToLiftCard = 500;
constexpr QRgb kNoticeGreen = 0xFF43A047;
constexpr QRgb kNoticeRed = 0xFFD32F2F;

QString statusColorOf(const boost::json::object& status) {
    for (const char* key : {"color", "statusColor"}) {
        const boost::json::value* value = status.if_contains(key);
        if (value && !value->is_null())
            return taskIdText(status, key);
    }
    return StatusPalette::status();
}

// The status's colour, its edge too, on a faint ground of it.
QString columnCountSheet(const QColor& color) {
    QColor pill = color;
    pill.setAlphaF(0.08);
    return QStringLiteral("QLabel { color: %1; background: %2; border: 1px solid %1; }")
        .arg(color.name(), pill.name(QColor::HexArgb));
}

}  // namespace

TaskManagementPage::TaskManagementPage(ApiClient& client, const Tr& tr, const NumberFormatStore& formats,
                                       std::optional<QString> taskId, TaskBoardHooks hooks, QWidget* parent)
    : QWidget(parent),
      m_tr(tr),
      m_formats(formats),
      m_service(client),
      m_hooks(std::move(hooks)),
      m_openAtStart(std::move(taskId)),
      m_layout(new QVBoxLayout(this)),
      m_stack(new QStackedWidget(this)),
      m_progress(plainLabel(QStringLiteral("…"), m_stack, QStringLiteral("taskBoardProgress"))),
      m_noStatuses(plainLabel(QString(), m_stack, QStringLiteral("taskBoardNoStatuses"))),
      m_scroll(new ZoomableRow(m_stack)),
      m_cardMaker(new QTimer(this)) {
    setObjectName(QStringLiteral("taskManagementPage"));
    fillBackground(*this, Qt::white);
    m_layout->setContentsMargins(16, 16, 16, 16);
    m_layout->setSpacing(16);
    m_progress->setAlignment(Qt::AlignCenter);
    m_noStatuses->setAlignment(Qt::AlignCenter);
    bindText(*m_noStatuses, tr, QStringLiteral("task.no_statuses"));
    m_scroll->setObjectName(QStringLiteral("taskBoardScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_stack->addWidget(m_progress);
    m_stack->addWidget(m_noStatuses);
    m_stack->addWidget(m_scroll);
    m_stack->setCurrentWidget(m_noStatuses);

    m_drag = new CardDrag(
        this, CardDrag::Settings{QStringLiteral("taskDragGhost"), kBoardGhostWidth, kHoldToLiftCard},
        [this](const QPoint& at) { return columnAt(at); },
        // Any column takes a card, its own too: the same status is sent again and confirmed.
        [](int, const QString& statusId) { return !statusId.isEmpty(); },
        [this](const QString& statusId) { setHovered(statusId); },
        [this](int card, const QString& statusId) {
            if (card < 0 || card >= m_draggable.size())
                return;
            // After the mouse event is done with the card: the drop rebuilds the columns.
            QMetaObject::invokeMethod(
                this, [this, task = m_draggable.at(card), statusId] { onTaskDroppedOnStatus(task, statusId); },
                Qt::QueuedConnection);
        });
    // A card carried near the window's edge scrolls the board to the columns out of sight.
    m_drag->setMoved([this](const QPoint& at) { m_scroll->scrollNearEdge(at); });
    m_drag->setLifted([](int, QWidget* shown, bool lifted) {
        shown->setWindowOpacity(lifted ? 0.4 : 1.0);
        shown->setProperty("lifted", lifted);
        shown->setEnabled(!lifted);
    });

    m_cardMaker->setSingleShot(true);
    // Not at once: the cards of one turn are painted before the next are made.
    m_cardMaker->setInterval(2);
    connect(m_cardMaker, &QTimer::timeout, this, [this] { makeCards(); });

    connect(m_drag, &CardDrag::released, this, [this] {
        if (!std::exchange(m_rebuildWhenReleased, false))
            return;
        QMetaObject::invokeMethod(
            this, [this] { rebuild(); }, Qt::QueuedConnection);
    });

    if (m_hooks.goBack) {
        auto* back = iconToolButton(this, QStringLiteral("taskBoardBack"), QStringLiteral("arrow_back"),
                                    QColor::fromRgba(0xFF337AFF), 24, tr, QStringLiteral("common.back"));
        // Outside the window frame nothing else names the page.
        QLabel* title = plainLabel(QString(), this, QStringLiteral("taskBoardTitle"));
        bindText(*title, tr, QStringLiteral("route_titles.tasks"));
        auto* header = new QHBoxLayout;
        header->addWidget(back);
        header->addWidget(title, 1);
        m_layout->addLayout(header);
        connect(back, &QToolButton::clicked, this, [this] { m_hooks.goBack(); });
    }
    rebuildFilters();
    m_layout->addWidget(m_stack, 1);

    auto* add = new QPushButton(this);
    add->setObjectName(QStringLiteral("taskAddButton"));
    add->setProperty("role", QStringLiteral("primary"));
    AppStyle::setIcon(*add, QStringLiteral("add"), Qt::white, 20);
    bindText(*add, tr, QStringLiteral("task.add"));
    auto* addRow = new QHBoxLayout;
    addRow->addStretch(1);
    addRow->addWidget(add);
    addRow->addStretch(1);
    m_layout->addLayout(addRow);
    connect(add, &QPushButton::clicked, this, [this] { openTaskAdd(); });
    connect(&tr, &Tr::languageChanged, this, [this] { rebuild(); });

    init();
    if (m_openAtStart) {
        QTimer::singleShot(0, this, [this] { viewTaskDialog(*m_openAtStart); });
    }
}

TaskManagementPage::~TaskManagementPage() = default;

QCoro::Task<void> TaskManagementPage::init() {
    QPointer<TaskManagementPage> self(this);
    QList<boost::json::object> branches;
    try {
        QCoro::Task<QList<boost::json::object>> reading = m_service.getBranches();
        branches = co_await reading;
    } catch (const std::exception& error) {
        qCWarning(lcTaskBoard).noquote() << "❌ branches not read:" << error.what();
    }
    if (!self)
        co_return;
    m_filters.branches = branches;
    if (branches.isEmpty()) {
        rebuild();
        co_return;
    }
    m_filters.branchId = taskIdText(branches.first(), "id");
    rebuildFilters();
    // The load shows the board when it ends; building every column a second time after it
    // would only make the first sight of the board wait twice as long.
    QCoro::Task<void> loading = loadFiltersAndTasks();
    co_await loading;
}

QCoro::Task<void> TaskManagementPage::loadFiltersAndTasks() {
    if (!m_filters.branchId)
        co_return;
    QPointer<TaskManagementPage> self(this);
    const quint64 generation = ++m_generation;
    const QString branchId = *m_filters.branchId;
    const TaskFilters asked = m_filters;
    m_loading = true;
    m_loadFailure = nullptr;
    rebuild();
    const auto current = [&] { return self && generation == m_generation; };
    try {
        QCoro::Task<QList<boost::json::object>> statuses = m_service.getStatuses(branchId);
        QList<boost::json::object> readStatuses = co_await statuses;
        if (!current())
            co_return;
        m_statuses = std::move(readStatuses);
        m_filters.statuses = m_statuses;
        QCoro::Task<QList<boost::json::object>> types = m_service.getTypes(branchId);
        QList<boost::json::object> readTypes = co_await types;
        if (!current())
            co_return;
        m_filters.types = std::move(readTypes);
        QCoro::Task<QList<boost::json::object>> users = m_service.getUsers(branchId);
        QList<boost::json::object> readUsers = co_await users;
        if (!current())
            co_return;
        m_filters.users = std::move(readUsers);
        QCoro::Task<QList<boost::json::object>> tasks =
            m_service.getTasks(branchId, asked.statusId, asked.typeId, asked.userId);
        QList<boost::json::object> readTasks = co_await tasks;
        if (!current())
            co_return;
        replaceTasks(std::move(readTasks));
    } catch (const TaskBoardFailure& error) {
        // The user may not see tasks: the columns stand without cards.
        qCWarning(lcTaskBoard).noquote() << "❌ _loadFiltersAndTasks error:" << error.what();
    } catch (const std::exception& error) {
        qCWarning(lcTaskBoard).noquote() << "❌ _loadFiltersAndTasks error:" << error.what();
        if (!current())
            co_return;
        // Nothing of a failed load is shown as the branch's board.
        m_loadFailure = std::current_exception();
        m_statuses.clear();
        replaceTasks({});
    }
    if (!current())
        co_return;
    // The answers were read in this turn of the event loop; the board is made in the next, so
    // that a long list does not hold the window for both at once.
    QTimer::singleShot(0, this, [this, generation] {
        if (generation != m_generation)
            return;
        m_loading = false;
        rebuildFilters();
        rebuild();
    });
}

void TaskManagementPage::rebuildFilters() {
    const auto chosen = [this](std::optional<QString> TaskFilters::*field) {
        return [this, field](std::optional<QString> id) {
            QMetaObject::invokeMethod(
                this,
                [this, field, id] {
                    m_filters.*field = id;
                    rebuildFilters();
                    loadFiltersAndTasks();
                },
                Qt::QueuedConnection);
        };
    };
    const ChosenId onBranch = [this](std::optional<QString> id) {
        QMetaObject::invokeMethod(
            this,
            [this, id] {
                m_filters.branchId = id;
                m_filters.statusId.reset();
                m_filters.typeId.reset();
                m_filters.userId.reset();
                rebuildFilters();
                loadFiltersAndTasks();
            },
            Qt::QueuedConnection);
    };
    auto* bar = new TaskFilterBar(m_filters, m_tr, onBranch, chosen(&TaskFilters::statusId),
                                  chosen(&TaskFilters::typeId), chosen(&TaskFilters::userId), this);
    if (m_filterBar) {
        // The layout hands back the old bar's item, which is then ours to delete.
        delete m_layout->replaceWidget(m_filterBar, bar);
        m_filterBar->deleteLater();
    } else {
        m_layout->insertWidget(m_hooks.goBack ? 1 : 0, bar);
    }
    m_filterBar = bar;
}

void TaskManagementPage::rebuild() {
    if (m_loading) {
        m_stack->setCurrentWidget(m_progress);
        return;
    }
    if (m_failure) {
        m_stack->removeWidget(m_failure);
        m_failure->deleteLater();
        m_failure = nullptr;
    }
    if (m_loadFailure) {
        m_failure = loadFailureView(
            m_tr, m_loadFailure, [this] { loadFiltersAndTasks(); }, m_stack);
        m_stack->addWidget(m_failure);
        m_stack->setCurrentWidget(m_failure);
        return;
    }
    if (m_statuses.isEmpty()) {
        m_stack->setCurrentWidget(m_noStatuses);
        return;
    }
    buildBoard();
    m_stack->setCurrentWidget(m_scroll);
}

void TaskManagementPage::buildBoard() {
    // Never from under a held card: the board is made anew once it is let go.
    if (m_drag->holding()) {
        m_rebuildWhenReleased = true;
        return;
    }
    m_drag->forget();
    m_draggable.clear();
    m_columns.clear();
    m_nextColumn = 0;
    // Each task's column is found once, not once per column.
    QHash<QString, QList<qsizetype>> byStatus;
    for (qsizetype i = 0; i < m_tasks.size(); ++i) {
        if (const std::optional<QString> statusId = statusIdOf(m_tasks.at(i)))
            byStatus[*statusId].append(i);
    }
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("taskBoardRow"));
    auto* layout = flushRow(row, 12);
    for (const boost::json::object& status : m_statuses) {
        Column column = buildStatusColumn(status, byStatus.value(taskIdText(status, "id")));
        layout->addWidget(column.frame);
        m_columns.append(std::move(column));
    }
    layout->addStretch(1);
    if (QWidget* old = m_scroll->setRow(row))
        old->deleteLater();
    for (Column& column : m_columns)
        addCards(column);
    // The first cards come with the columns, not a frame after them.
    makeCards();
}

TaskManagementPage::Column TaskManagementPage::buildStatusColumn(const boost::json::object& status,
                                                                 QList<qsizetype> tasks) {
    Column built;
    built.statusId = taskIdText(status, "id");
    built.tasks = std::move(tasks);
    const boost::json::value* named = status.if_contains("name");
    const QString title = named && !named->is_null() ? taskIdText(status, "name") : QStringLiteral("–");
    const QColor color = parseStatusColor(statusColorOf(status));
    auto* column = new QFrame;
    built.frame = column;
    column->setObjectName(QStringLiteral("taskColumn_") + built.statusId);
    column->setProperty("taskColumn", true);
    column->setFixedWidth(kColumnWidth);
    column->setProperty(ZoomableRow::kZoomWidth, kColumnWidth);
    auto* layout = paddedColumn(column, 10);
    auto* header = new QHBoxLayout;
    QLabel* name = plainLabel(title, column, QStringLiteral("taskColumnTitle"));
    setTextColour(*name, QColor::fromRgb(color.rgb()));
    header->addWidget(name, 1);
    // Every task of the status counts, whether or not it has a card yet.
    QLabel* count = plainLabel(QString::number(built.tasks.size()), column, QStringLiteral("taskColumnCount"));
    count->setStyleSheet(columnCountSheet(color));
    header->addWidget(count);
    layout->addLayout(header);
    if (built.tasks.isEmpty()) {
        QLabel* empty =
            plainLabel(m_tr.text(QStringLiteral("task.no_tasks")), column, QStringLiteral("taskColumnEmpty"));
        empty->setAlignment(Qt::AlignCenter);
        layout->addWidget(empty, 1);
        return built;
    }
    QScrollArea* scroll = framelessScroll(column, QStringLiteral("taskColumnCards"));
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* list = new QWidget(scroll);
    list->setObjectName(QStringLiteral("taskColumnList"));
    built.cards = flushColumn(list, 8);
    built.cards->addStretch(1);
    scroll->setWidget(list);
    layout->addWidget(scroll, 1);
    built.scroll = scroll;
    whenScrolledToEnd(*scroll->verticalScrollBar(), *column, [this, column] {
        if (Column* scrolled = columnOf(column))
            addCards(*scrolled);
    });
    // A view taller than the page's cards gets the next page without a scroll bar to move.
    scroll->viewport()->installEventFilter(this);
    return built;
}

void TaskManagementPage::addCards(Column& column) {
    if (!column.cards || column.wanted > column.carded || column.wanted >= column.tasks.size())
        return;
    column.wanted = std::min(column.tasks.size(), column.wanted + kCardPage);
    m_cardMaker->start();
}

bool TaskManagementPage::makingCards() const {
    return m_cardMaker->isActive();
}

void TaskManagementPage::makeCards() {
    QElapsedTimer spent;
    spent.start();
    // One card to each column in turn, so that every column's first cards come first.
    qsizetype idle = 0;
    while (idle < m_columns.size() && spent.nsecsElapsed() < kCardTurnNs) {
        m_nextColumn = m_nextColumn < m_columns.size() ? m_nextColumn : 0;
        Column& column = m_columns[m_nextColumn++];
        if (column.carded >= column.wanted) {
            ++idle;
            continue;
        }
        idle = 0;
        const boost::json::object& task = m_tasks.at(column.tasks.at(column.carded));
        // Made outside the row and zoomed before it goes in: inside, it would inherit sizes
        // that are zoomed already.
        TaskCard* card = makeCard(task, nullptr);
        m_scroll->zoomPiece(*card);
        column.cards->insertWidget(column.cards->count() - 1, card);
        // Shown, and so styled, now, in the time of this turn, not in one after it.
        card->show();
        m_drag->watch(card, static_cast<int>(m_draggable.size()));
        m_draggable.append(task);
        if (++column.carded == column.wanted)
            fillColumn(column);
    }
    if (idle < m_columns.size())
        m_cardMaker->start();
}

void TaskManagementPage::fillColumn(const Column& column) {
    const auto unfilled = [](const Column& shown) {
        return shown.scroll && shown.carded == shown.wanted && shown.carded < shown.tasks.size() &&
               shown.scroll->widget()->sizeHint().height() <= shown.scroll->viewport()->height();
    };
    if (!unfilled(column))
        return;
    QTimer::singleShot(0, column.frame, [this, unfilled, frame = column.frame.data()] {
        Column* shown = columnOf(frame);
        if (shown && unfilled(*shown))
            addCards(*shown);
    });
}

TaskManagementPage::Column* TaskManagementPage::columnOf(const QObject* piece) {
    for (Column& column : m_columns) {
        if (column.frame && (column.frame == piece || column.frame->isAncestorOf(qobject_cast<const QWidget*>(piece))))
            return &column;
    }
    return nullptr;
}

bool TaskManagementPage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize) {
        if (const Column* column = columnOf(watched))
            fillColumn(*column);
    }
    return QWidget::eventFilter(watched, event);
}

void TaskManagementPage::replaceTasks(QList<boost::json::object> tasks) {
    m_tasks = std::move(tasks);
    // The columns on screen were made from the list before, which is gone; until they are made
    // anew (a held card waits for that) they make no more cards.
    for (Column& column : m_columns) {
        column.tasks.clear();
        column.wanted = column.carded;
    }
}

TaskCard* TaskManagementPage::makeCard(const boost::json::object& task, QWidget* parent) {
    const QString taskId = taskIdText(task, "id");
    TaskCard::Actions actions;
    actions.onView = [this, taskId] { viewTaskDialog(taskId); };
    actions.onStatusChange = [this, task](const QString& statusId) {
        QMetaObject::invokeMethod(
            this, [this, task, statusId] { onTaskDroppedOnStatus(task, statusId); }, Qt::QueuedConnection);
    };
    actions.onDelete = [this, taskId] { confirmDelete(taskId); };
    return new TaskCard(task, m_statuses, m_tr, std::move(actions), parent);
}

std::optional<QString> TaskManagementPage::statusIdOf(const boost::json::object& task) const {
    const boost::json::value* statusId = task.if_contains("statusId");
    if (statusId && !statusId->is_null())
        return taskIdText(task, "statusId");
    const boost::json::value* status = task.if_contains("status");
    if (!status || status->is_null())
        return std::nullopt;
    const QString name = taskIdText(task, "status");
    for (const boost::json::object& candidate : m_statuses) {
        if (taskIdText(candidate, "name") == name)
            return taskIdText(candidate, "id");
    }
    return std::nullopt;
}

QString TaskManagementPage::columnAt(const QPoint& globalPos) const {
    for (const Column& column : m_columns) {
        QWidget* frame = column.frame;
        if (frame && frame->isVisible() && frame->rect().contains(frame->mapFromGlobal(globalPos)))
            return column.statusId;
    }
    return {};
}

void TaskManagementPage::setHovered(const QString& statusId) {
    for (const Column& column : m_columns) {
        QWidget* frame = column.frame;
        if (!frame)
            continue;
        const bool hovered = column.statusId == statusId;
        if (frame->property("hovered").toBool() == hovered)
            continue;
        frame->setProperty("hovered", hovered);
        repolish(*frame);
    }
}

void TaskManagementPage::onTaskDroppedOnStatus(boost::json::object task, QString statusId) {
    const QString taskId = taskIdText(task, "id");
    updateLocalTaskStatus(taskId, statusId);
    rebuild();
    changeStatus(taskId, statusId);
}

void TaskManagementPage::updateLocalTaskStatus(const QString& taskId, const QString& statusId) {
    for (boost::json::object& task : m_tasks) {
        if (taskIdText(task, "id") != taskId)
            continue;
        task["statusId"] = toolkit::json::toJsonString(statusId);
        for (const boost::json::object& status : m_statuses) {
            if (taskIdText(status, "id") != statusId)
                continue;
            const boost::json::value* name = status.if_contains("name");
            if (name && !name->is_null())
                task["status"] = toolkit::json::toJsonString(taskIdText(status, "name"));
            for (const char* key : {"color", "statusColor"}) {
                const boost::json::value* color = status.if_contains(key);
                if (color && !color->is_null()) {
                    task["statusColor"] = toolkit::json::toJsonString(taskIdText(status, key));
                    break;
                }
            }
            break;
        }
        return;
    }
}

QCoro::Task<void> TaskManagementPage::changeStatus(QString taskId, QString statusId) {
    QPointer<TaskManagementPage> self(this);
    std::optional<QString> failure;
    try {
        QCoro::Task<void> sending = m_service.changeStatus(taskId, statusId);
        co_await sending;
    } catch (...) {
        failure = shownReason(std::current_exception(), m_tr);
    }
    if (!self)
        co_return;
    if (!failure) {
        notice(m_tr.text(QStringLiteral("task.status_changed")), kNoticeGreen, 2000);
        co_return;
    }
    QCoro::Task<void> reloading = loadFiltersAndTasks();
    co_await reloading;
    if (self)
        notice(QStringLiteral("❌ Xatolik: ") + *failure, kNoticeRed, 3000);
}

QCoro::Task<void> TaskManagementPage::viewTaskDialog(QString taskId) {
    return openTaskDetail(*this, m_service, std::move(taskId), m_tr, m_formats, m_hooks.attachments, false);
}

void TaskManagementPage::confirmDelete(QString taskId) {
    askBeforeDeleting(*this, m_tr,
                      {QStringLiteral("common.warning"), QStringLiteral("task.delete_confirm"),
                       QStringLiteral("task_status.ok"), QStringLiteral("cancel")},
                      [this, taskId] { deleteTask(taskId); });
}

QCoro::Task<void> TaskManagementPage::deleteTask(QString taskId) {
    // A second confirmation of the same task while its deletion is out sends nothing more.
    if (m_deleting.contains(taskId))
        co_return;
    m_deleting.append(taskId);
    QPointer<TaskManagementPage> self(this);
    std::optional<QString> failure;
    try {
        QCoro::Task<void> deleting = m_service.deleteTask(taskId);
        co_await deleting;
    } catch (...) {
        failure = shownReason(std::current_exception(), m_tr);
    }
    if (!self)
        co_return;
    m_deleting.removeAll(taskId);
    if (failure) {
        notice(QStringLiteral("❌ Xatolik: ") + *failure, kNoticeRed, 3000);
        co_return;
    }
    QCoro::Task<void> reloading = loadFiltersAndTasks();
    co_await reloading;
    if (self)
        notice(m_tr.text(QStringLiteral("task.delete_success")), kNoticeGreen, 2000);
}

QCoro::Task<void> TaskManagementPage::openTaskAdd() {
    if (!m_hooks.openTaskAdd)
        co_return;
    QPointer<TaskManagementPage> self(this);
    QCoro::Task<bool> opening = m_hooks.openTaskAdd();
    const bool created = co_await opening;
    if (self && created)
        loadFiltersAndTasks();
}

void TaskManagementPage::notice(const QString& text, QRgb color, int milliseconds) {
    NoticeBar::show(this, QString(), text, QColor::fromRgba(color), NoticeBar::Edge::Top,
                    std::chrono::milliseconds(milliseconds), QStringLiteral("taskNotice"));
}

}  // namespace kavsar::tasks
