#include "features/tasks/board/task_management_content.h"

#include "core/translation/tr.h"
#include "features/tasks/board/task_card.h"
#include "features/tasks/board/task_detail_opening.h"
#include "kit/widgets/deletion_question.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/notice_bar.h"
#include "kit/widgets/scrolled_to_end.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace kavsar::tasks {

namespace {

Q_LOGGING_CATEGORY(lcTaskList, "kavsar.tasks.list")

constexpr qsizetype kHomeCardPage = 20;

}  // namespace

TaskManagementContent::TaskManagementContent(ApiClient& client, const Tr& tr, const NumberFormatStore& formats,
                                             AttachmentStore attachments, QWidget* parent)
    : QWidget(parent),
      m_tr(tr),
      m_formats(formats),
      m_service(client),
      m_attachments(std::move(attachments)),
      m_list(new QVBoxLayout) {
    setObjectName(QStringLiteral("taskManagementContent"));
    auto* layout = insetColumn(this, QMargins(0, 16, 0, 0));
    m_list->setSpacing(8);
    layout->addLayout(m_list);
    connect(&tr, &Tr::languageChanged, this, [this] { rebuild(); });
    load();
}

QCoro::Task<void> TaskManagementContent::load() {
    QPointer<TaskManagementContent> self(this);
    const quint64 generation = ++m_generation;
    try {
        if (m_branchId.isEmpty()) {
            QCoro::Task<QList<boost::json::object>> reading = m_service.getBranches();
            const QList<boost::json::object> branches = co_await reading;
            if (!self || branches.isEmpty())
                co_return;
            m_branchId = taskIdText(branches.first(), "id");
        }
        QCoro::Task<QList<boost::json::object>> statuses = m_service.getStatuses(m_branchId);
        QList<boost::json::object> readStatuses = co_await statuses;
        if (!self || generation != m_generation)
            co_return;
        m_statuses = std::move(readStatuses);
        QCoro::Task<QList<boost::json::object>> tasks = m_service.getTasks(m_branchId);
        QList<boost::json::object> readTasks = co_await tasks;
        if (!self || generation != m_generation)
            co_return;
        m_tasks = std::move(readTasks);
    } catch (const std::exception& error) {
        qCWarning(lcTaskList).noquote() << "❌ tasks not loaded:" << error.what();
    }
    if (self && generation == m_generation)
        rebuild();
}

void TaskManagementContent::rebuild() {
    while (QLayoutItem* item = m_list->takeAt(0)) {
        if (QWidget* widget = item->widget())
            widget->deleteLater();
        delete item;
    }
    if (!m_hostBar) {
        for (QWidget* up = parentWidget(); up && !m_hostBar; up = up->parentWidget()) {
            if (auto* host = qobject_cast<QScrollArea*>(up)) {
                m_hostBar = host->verticalScrollBar();
                whenScrolledToEnd(*m_hostBar, *this, [this] { addCards(kHomeCardPage); });
            }
        }
    }
    // A renewed list keeps as many cards as were scrolled to.
    const qsizetype shown = std::max(m_carded, kHomeCardPage);
    m_carded = 0;
    addCards(shown);
}

void TaskManagementContent::addCards(qsizetype count) {
    // Where nothing scrolls the list it is shown whole: nothing would ask for the rest.
    const qsizetype to = m_hostBar ? std::min(m_tasks.size(), m_carded + count) : m_tasks.size();
    for (; m_carded < to; ++m_carded) {
        const boost::json::object& task = m_tasks.at(m_carded);
        const QString taskId = taskIdText(task, "id");
        TaskCard::Actions actions;
        actions.onView = [this, taskId] { view(taskId); };
        actions.onStatusChange = [this, taskId](const QString& statusId) {
            QMetaObject::invokeMethod(
                this, [this, taskId, statusId] { changeStatus(taskId, statusId); }, Qt::QueuedConnection);
        };
        actions.onDelete = [this, taskId] { confirmDelete(taskId); };
        m_list->addWidget(new TaskCard(task, m_statuses, m_tr, std::move(actions), this));
    }
}

QCoro::Task<void> TaskManagementContent::view(QString taskId) {
    return openTaskDetail(*this, m_service, std::move(taskId), m_tr, m_formats, m_attachments, true);
}

QCoro::Task<void> TaskManagementContent::changeStatus(QString taskId, QString statusId) {
    QPointer<TaskManagementContent> self(this);
    try {
        QCoro::Task<void> sending = m_service.changeStatus(taskId, statusId);
        co_await sending;
    } catch (const std::exception& error) {
        qCWarning(lcTaskList).noquote() << "❌ status not changed:" << error.what();
        co_return;
    }
    if (self)
        load();
}

void TaskManagementContent::confirmDelete(QString taskId) {
    askBeforeDeleting(*this, m_tr,
                      {QStringLiteral("tasks.attention"), QStringLiteral("Ushbu taskni o‘chirishni istaysizmi?"),
                       QStringLiteral("tasks.delete"), QStringLiteral("tasks.cancel_short")},
                      [this, taskId] { deleteTask(taskId); });
}

QCoro::Task<void> TaskManagementContent::deleteTask(QString taskId) {
    QPointer<TaskManagementContent> self(this);
    try {
        QCoro::Task<void> deleting = m_service.deleteTask(taskId);
        co_await deleting;
    } catch (const std::exception& error) {
        qCWarning(lcTaskList).noquote() << "❌ task not deleted:" << error.what();
        co_return;
    }
    if (!self)
        co_return;
    QCoro::Task<void> reloading = load();
    co_await reloading;
    if (self)
        NoticeBar::show(this, QString(), m_tr.text(QStringLiteral("✅ Task o‘chirildi")), QColor::fromRgba(0xFF4CAF50),
                        NoticeBar::Edge::Top, std::chrono::seconds(2), QStringLiteral("taskNotice"));
}

}  // namespace kavsar::tasks
