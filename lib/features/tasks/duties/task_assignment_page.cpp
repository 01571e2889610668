#include "features/tasks/duties/task_assignment_page.h"

#include "core/api_client/newest_answer.h"
#include "core/translation/tr.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/bold_font.h"
#include "kit/style/dialog_result.h"
#include "kit/style/plain_label.h"
#include "kit/style/sized_font.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/icon_tool_button.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/load_failure_slot.h"
#include "kit/widgets/notice_bar.h"
#include "kit/widgets/page_title.h"
#include "kit/widgets/read_pages.h"
#include "kit/widgets/scrolled_list.h"
#include "kit/widgets/tap_frame.h"
#include "kit/widgets/translated_button.h"
#include "kit/widgets/translated_label.h"
#include "kit/widgets/translated_text.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <vector>

namespace kavsar::tasks {

namespace {

Q_LOGGING_CATEGORY(lcAssignments, "kavsar.tasks.assignments")

constexpr QRgb kAssignGreen = 0xFF43A047;
constexpr QRgb kAssignRed = 0xFFD32F2F;

QLabel* avatarOf(const QString& letter, QWidget* parent) {
    QLabel* avatar = plainLabel(letter, parent, QStringLiteral("assignmentAvatar"));
    avatar->setFixedSize(36, 36);
    avatar->setAlignment(Qt::AlignCenter);
    return avatar;
}

QString fullName(const SimpleUser& user) {
    return user.firstName + QLatin1Char(' ') + user.lastName;
}

void assignmentNotice(QWidget* context, const Tr& tr, const char* key, QRgb color) {
    NoticeBar::show(context, QString(), tr.text(QString::fromUtf8(key)), QColor::fromRgba(color), NoticeBar::Edge::Top,
                    std::chrono::seconds(2), QStringLiteral("assignmentNotice"));
}

// A card that opens its duty when clicked.
class DutyCountCard : public TapFrame {
public:
    DutyCountCard(const TaskWithCount& task, std::function<void()> open, QWidget* parent)
        : TapFrame(std::move(open), parent) {
        setObjectName(QStringLiteral("assignmentCard_") + task.id);
        setProperty("assignmentCard", true);
        auto* row = new QHBoxLayout(this);
        QLabel* icon = iconGlyph(this, QStringLiteral("assignment"), QColor::fromRgba(0xFF337AFF), 24);
        row->addWidget(icon);
        auto* texts = new QVBoxLayout;
        QLabel* name = plainLabel(task.name, this, QStringLiteral("assignmentName"));
        makeBold(*name);
        texts->addWidget(name);
        QLabel* description = plainLabel(task.description, this, QStringLiteral("assignmentDescription"));
        description->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        texts->addWidget(description);
        row->addLayout(texts, 1);
        QLabel* badge = plainLabel(QString::number(task.assignedUsersCount), this, QStringLiteral("assignmentBadge"));
        badge->setAlignment(Qt::AlignCenter);
        badge->setMinimumWidth(32);
        badge->setProperty("assigned", task.assignedUsersCount > 0);
        row->addWidget(badge);
    }
};

}  // namespace

AddUserDialog::AddUserDialog(AdditionalTaskService& service, QStringList assignedIds, const Tr& tr, QWidget* parent)
    : AppDialog(tr.text(QStringLiteral("Xodimlarni tanlash")), parent),
      m_service(service),
      m_assigned(std::move(assignedIds)),
      m_tr(tr),
      m_search(new QLineEdit(this)),
      m_stack(new QStackedWidget(this)),
      m_list(new QVBoxLayout),
      m_save(new QPushButton(this)) {
    setObjectName(QStringLiteral("addUserDialog"));
    setModal(true);
    setClosable(false);
    m_search->setObjectName(QStringLiteral("addUserSearch"));
    bindPlaceholder(*m_search, tr, QStringLiteral("Qidirish..."));
    m_search->addAction(AppStyle::icon(QStringLiteral("search"), QColor(Qt::gray), 18), QLineEdit::LeadingPosition);
    content()->addWidget(m_search);
    m_stack->addWidget(plainLabel(QStringLiteral("…"), m_stack, QStringLiteral("addUserProgress")));
    QLabel* none = translatedLabel(tr, QStringLiteral("Xodimlar topilmadi"), m_stack, QStringLiteral("addUserNone"));
    none->setAlignment(Qt::AlignCenter);
    m_stack->addWidget(none);
    m_stack->addWidget(scrolledList(m_stack, *m_list));
    m_stack->setMinimumSize(360, 260);
    content()->addWidget(m_stack, 1);
    auto* buttons = new QHBoxLayout;
    QPushButton* cancel = translatedButton(tr, QStringLiteral("Bekor qilish"), this, QStringLiteral("addUserCancel"));
    m_save->setObjectName(QStringLiteral("addUserSave"));
    m_save->setProperty("role", QStringLiteral("primary"));
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    buttons->addWidget(m_save);
    content()->addLayout(buttons);
    followLanguage(*m_save, tr, [this] {
        m_save->setText(m_tr.text(QStringLiteral("Saqlash")) + QStringLiteral(" (%1)").arg(m_selected.size()));
    });
    connect(cancel, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    connect(m_save, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) { searchUsers(text); });
    showResults();
    searchUsers(QString());
}

QCoro::Task<void> AddUserDialog::searchUsers(QString query) {
    QPointer<AddUserDialog> self(this);
    const quint64 generation = ++m_generation;
    m_loading = true;
    showResults();
    try {
        QCoro::Task<QList<SimpleUser>> searching = m_service.searchAllEmployees(query);
        const QList<SimpleUser> found = co_await searching;
        if (!self || generation != m_generation)
            co_return;
        m_results.clear();
        for (const SimpleUser& user : found) {
            if (!m_assigned.contains(user.id))
                m_results.append(user);
        }
    } catch (const std::exception& error) {
        qCWarning(lcAssignments).noquote() << "search failed:" << error.what();
    }
    if (!self || generation != m_generation)
        co_return;
    m_loading = false;
    showResults();
}

void AddUserDialog::toggleSelection(const QString& id) {
    if (!m_selected.removeOne(id))
        m_selected.append(id);
    showResults();
}

void AddUserDialog::showResults() {
    m_save->setEnabled(!m_selected.isEmpty());
    m_save->setText(m_tr.text(QStringLiteral("Saqlash")) + QStringLiteral(" (%1)").arg(m_selected.size()));
    if (showReadPage(*m_stack, {.busy = m_stack->widget(0), .empty = m_stack->widget(1)},
                     {.loading = m_loading, .empty = m_results.isEmpty()}))
        return;
    retireLayoutItems(*m_list);
    for (const SimpleUser& user : m_results) {
        auto* row = new QFrame;
        row->setObjectName(QStringLiteral("addUserRow_") + user.id);
        auto* layout = new QHBoxLayout(row);
        layout->addWidget(avatarOf(user.firstName.isEmpty() ? QStringLiteral("?") : user.firstName.left(1), row));
        layout->addWidget(plainLabel(fullName(user), row, QStringLiteral("addUserName")), 1);
        auto* check = new QCheckBox(row);
        check->setObjectName(QStringLiteral("addUserCheck"));
        check->setChecked(m_selected.contains(user.id));
        check->setAccessibleName(fullName(user));
        layout->addWidget(check);
        connect(check, &QCheckBox::clicked, this, [this, id = user.id] {
            QMetaObject::invokeMethod(
                this, [this, id] { toggleSelection(id); }, Qt::QueuedConnection);
        });
        m_list->addWidget(row);
    }
    m_list->addStretch(1);
    m_stack->setCurrentIndex(2);
}

AssignmentSheet::AssignmentSheet(ApiClient& client, TaskWithCount task, const Tr& tr, std::function<void()> onChanged,
                                 QWidget* parent)
    : AppDialog(task.name, parent),
      m_service(client),
      m_task(std::move(task)),
      m_tr(tr),
      m_onChanged(std::move(onChanged)),
      m_body(new QVBoxLayout) {
    setObjectName(QStringLiteral("assignmentSheet"));
    setModal(true);
    setMinimumSize(420, 420);
    content()->addLayout(m_body, 1);
    rebuild();
    loadAssignedUsers();
}

QCoro::Task<void> AssignmentSheet::loadAssignedUsers() {
    QPointer<AssignmentSheet> self(this);
    m_loading = true;
    rebuild();
    try {
        QCoro::Task<QList<SimpleUser>> reading = m_service.fetchAssignedUsers(m_task.id);
        QList<SimpleUser> read = co_await reading;
        if (!self)
            co_return;
        m_users = std::move(read);
    } catch (const std::exception& error) {
        qCWarning(lcAssignments).noquote() << "responsible employees not read:" << error.what();
    }
    if (!self)
        co_return;
    m_loading = false;
    rebuild();
}

void AssignmentSheet::rebuild() {
    if (m_shown) {
        m_body->removeWidget(m_shown);
        m_shown->deleteLater();
    }
    m_shown = new QWidget(this);
    m_body->addWidget(m_shown, 1);
    if (m_loading) {
        auto* layout = new QVBoxLayout(m_shown);
        layout->addWidget(plainLabel(QStringLiteral("…"), m_shown, QStringLiteral("assignmentProgress")), 0,
                          Qt::AlignCenter);
        return;
    }
    if (m_users.isEmpty())
        buildEmptyState();
    else
        buildUserList();
}

void AssignmentSheet::buildEmptyState() {
    auto* layout = new QVBoxLayout(m_shown);
    QLabel* icon = iconGlyph(m_shown, QStringLiteral("group"), QColor(Qt::gray), 48);
    icon->setAlignment(Qt::AlignCenter);
    layout->addStretch(1);
    layout->addWidget(icon);
    auto* text = new QLabel(m_shown);
    text->setObjectName(QStringLiteral("assignmentEmpty"));
    text->setAlignment(Qt::AlignCenter);
    bindText(*text, m_tr, QStringLiteral("Hozircha xodimlar biriktirilmagan"));
    layout->addWidget(text);
    QPushButton* add =
        translatedButton(m_tr, QStringLiteral("Xodim biriktirish"), m_shown, QStringLiteral("assignmentAdd"),
                         QStringLiteral("primary"), QStringLiteral("add"));
    layout->addWidget(add, 0, Qt::AlignCenter);
    layout->addStretch(1);
    connect(add, &QPushButton::clicked, this, [this] { showAddUserDialog(); });
}

void AssignmentSheet::buildUserList() {
    auto* layout = new QVBoxLayout(m_shown);
    layout->setSpacing(6);
    for (const SimpleUser& user : m_users) {
        auto* row = new QFrame(m_shown);
        row->setObjectName(QStringLiteral("assignedRow_") + user.id);
        auto* line = new QHBoxLayout(row);
        line->addWidget(
            avatarOf(user.firstName.isEmpty() ? QStringLiteral("?") : user.firstName.left(1).toUpper(), row));
        line->addWidget(plainLabel(fullName(user), row, QStringLiteral("assignedName")), 1);
        auto* remove = iconToolButton(row, QStringLiteral("assignedRemove"), QStringLiteral("remove_circle"),
                                      QColor::fromRgba(0xFFE53935), 22, m_tr, QStringLiteral("O'chirish"));
        line->addWidget(remove);
        connect(remove, &QToolButton::clicked, this, [this, id = user.id] {
            QMetaObject::invokeMethod(
                this, [this, id] { removeUser(id); }, Qt::QueuedConnection);
        });
        layout->addWidget(row);
    }
    layout->addStretch(1);
    auto* more = new QPushButton(m_shown);
    more->setObjectName(QStringLiteral("assignmentAddMore"));
    AppStyle::setIcon(*more, QStringLiteral("person_add"), QColor::fromRgba(0xFF337AFF), 18);
    bindText(*more, m_tr, QStringLiteral("Yana xodim qo'shish"));
    layout->addWidget(more);
    connect(more, &QPushButton::clicked, this, [this] { showAddUserDialog(); });
}

QCoro::Task<void> AssignmentSheet::removeUser(QString userId) {
    QPointer<AssignmentSheet> self(this);
    const QList<SimpleUser> kept = m_users;
    const std::function<void()> onChanged = m_onChanged;
    m_users.removeIf([&](const SimpleUser& user) { return user.id == userId; });
    rebuild();
    QCoro::Task<bool> removing = m_service.unassignUser(m_task.id, userId);
    const bool removed = co_await removing;
    if (removed) {
        if (onChanged)
            onChanged();
        co_return;
    }
    if (!self)
        co_return;
    m_users = kept;
    rebuild();
    assignmentNotice(this, m_tr, "Xatolik yuz berdi", kAssignRed);
}

QCoro::Task<void> AssignmentSheet::showAddUserDialog() {
    QPointer<AssignmentSheet> self(this);
    QStringList assigned;
    for (const SimpleUser& user : m_users)
        assigned << user.id;
    auto* dialog = new AddUserDialog(m_service, assigned, m_tr, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    QPointer<AddUserDialog> picker(dialog);
    DialogResult closed{dialog};
    const std::function<void()> onChanged = m_onChanged;
    const int result = co_await closed;
    const QStringList chosen = picker ? picker->selectedIds() : QStringList();
    if (!self || result != QDialog::Accepted || chosen.isEmpty())
        co_return;
    m_loading = true;
    rebuild();
    // All at once, started in the order chosen; then every answer is waited for.
    std::vector<QCoro::Task<bool>> sent;
    sent.reserve(static_cast<std::size_t>(chosen.size()));
    for (const QString& id : chosen)
        sent.push_back(m_service.assignUser(m_task.id, id));
    bool all = true;
    for (QCoro::Task<bool>& answer : sent) {
        const bool assignedNow = co_await answer;
        all = all && assignedNow;
    }
    if (!self)
        co_return;
    if (!all) {
        assignmentNotice(this, m_tr, "Xatolik yuz berdi", kAssignRed);
        m_loading = false;
        rebuild();
        co_return;
    }
    assignmentNotice(this, m_tr, "Xodimlar muvaffaqiyatli qo'shildi", kAssignGreen);
    QCoro::Task<void> reloading = loadAssignedUsers();
    co_await reloading;
    if (onChanged)
        onChanged();
}

TaskAssignmentPage::TaskAssignmentPage(ApiClient& client, const Tr& tr, QWidget* parent)
    : QWidget(parent),
      m_client(client),
      m_tr(tr),
      m_service(client),
      m_stack(new QStackedWidget(this)),
      m_list(new QVBoxLayout) {
    setObjectName(QStringLiteral("taskAssignmentPage"));
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(this);
    title->setObjectName(QStringLiteral("assignmentPageTitle"));
    setPointFont(*title, 14, QFont::Bold);
    bindText(*title, tr, QStringLiteral("Ma'sul shaxslar"));
    markPageTitle(*title, AppColors::text);
    layout->addWidget(title);
    m_stack->addWidget(plainLabel(QStringLiteral("…"), m_stack, QStringLiteral("assignmentPageProgress")));
    QLabel* empty =
        translatedLabel(tr, QStringLiteral("Vazifalar mavjud emas"), m_stack, QStringLiteral("assignmentPageEmpty"));
    empty->setAlignment(Qt::AlignCenter);
    m_stack->addWidget(empty);
    m_list->setSpacing(8);
    m_stack->addWidget(scrolledList(m_stack, *m_list));
    layout->addWidget(m_stack, 1);
    rebuild();
    loadTasks();
}

QCoro::Task<void> TaskAssignmentPage::loadTasks() {
    m_loading = true;
    rebuild();
    // A reload started later (after an assignment changed) wins over one still on its way.
    auto reading = newestAnswer(this, m_loads, m_service.fetchTasksWithCount());
    std::optional<LoadAnswer<TaskWithCountResponse>> answer = co_await reading;
    if (!answer)
        co_return;
    // Duties that could not be read are no "no duties".
    if (answer->failed())
        m_tasks.clear();
    else
        m_tasks = answer->value().content;
    m_failure = replaceLoadFailure(m_failure, *m_stack, m_tr, answer->failure(), [this] { loadTasks(); });
    m_loading = false;
    rebuild();
}

void TaskAssignmentPage::rebuild() {
    if (showReadPage(*m_stack, {.busy = m_stack->widget(0), .failure = m_failure, .empty = m_stack->widget(1)},
                     {.loading = m_loading, .failed = m_failure != nullptr, .empty = m_tasks.isEmpty()}))
        return;
    retireLayoutItems(*m_list);
    for (const TaskWithCount& task : m_tasks)
        m_list->addWidget(new DutyCountCard(
            task, [this, task] { openAssignmentSheet(task); }, nullptr));
    m_list->addStretch(1);
    m_stack->setCurrentIndex(2);
}

void TaskAssignmentPage::openAssignmentSheet(const TaskWithCount& task) {
    QPointer<TaskAssignmentPage> self(this);
    auto* sheet = new AssignmentSheet(
        m_client, task, m_tr,
        [self] {
            if (self)
                self->loadTasks();
        },
        this);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->show();
}

}  // namespace kavsar::tasks
