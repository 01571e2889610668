#include "features/tasks/statuses/task_settings_pages.h"

#include "core/api_client/api_client.h"
#include "core/repositories/failure_words.h"
#include "core/translation/tr.h"
#include "features/tasks/models/status_color.h"
#include "features/tasks/statuses/task_settings_service.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/style/sized_font.h"
#include "kit/widgets/deletion_question.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/icon_tool_button.h"
#include "kit/widgets/notice_bar.h"
#include "kit/widgets/role_button.h"
#include "kit/widgets/translated_button.h"
#include "kit/widgets/translated_text.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace kavsar::tasks {

namespace {

Q_LOGGING_CATEGORY(lcTaskSettings, "kavsar.tasks.settings")

QString withError(const Tr& tr, const char* key, const QString& error) {
    return tr.text(QString::fromLatin1(key)).replace(QStringLiteral("{error}"), error);
}

// Awaits a write; its failure as the page tells it, or none once it was done. `tr` is the
// application's, which outlives the page.
QCoro::Task<std::optional<QString>> failureOfWrite(QCoro::Task<void> writing, const Tr& tr) {
    try {
        co_await writing;
    } catch (const std::exception&) {
        co_return taskFailureText(std::current_exception(), tr);
    }
    co_return std::nullopt;
}

// Ends a row's `line` with its edit and delete buttons, their tool tips the translations of
// `editTip` and `deleteTip`: one edits the record at `row`, the other asks to delete `id`.
void addEditAndDelete(TaskSettingsPage& page, QWidget* card, QHBoxLayout* line, const Tr& tr, const char* editTip,
                      const char* deleteTip, int row, const QString& id) {
    QToolButton* edit = iconToolButton(card, QStringLiteral("taskSettingsEdit"), QStringLiteral("edit"),
                                       QColor::fromRgba(0xFF337AFF), 20, tr, QString::fromLatin1(editTip));
    QToolButton* remove = iconToolButton(card, QStringLiteral("taskSettingsDelete"), QStringLiteral("delete"),
                                         QColor::fromRgba(0xFFE53935), 20, tr, QString::fromLatin1(deleteTip));
    line->addWidget(edit);
    line->addWidget(remove);
    QObject::connect(edit, &QToolButton::clicked, &page, [&page, row] { page.showAddOrEditDialog(row); });
    QObject::connect(remove, &QToolButton::clicked, &page, [&page, id] { page.confirmDelete(id); });
}

// The chosen colour as the swatch's ground.
QString statusSwatchSheet(const QColor& color) {
    return QStringLiteral("QPushButton { background: %1; }").arg(color.name());
}

void paintSwatch(QPushButton& swatch, const QColor& color) {
    swatch.setStyleSheet(statusSwatchSheet(color));
}

// A status's colour as the ground of its stripe.
QString stripeSheet(const QColor& color) {
    return QStringLiteral("QFrame { background: %1; }").arg(color.name());
}

}  // namespace

TaskStatusDialog::TaskStatusDialog(bool editing, std::optional<QString> name, std::optional<QColor> color,
                                   bool aBoolean, const Tr& tr, Save save, QWidget* parent)
    : AppDialog(QString(), parent),
      m_tr(tr),
      m_save(std::move(save)),
      m_nameController(new QLineEdit(this)),
      m_swatch(new QPushButton(this)),
      m_active(new QCheckBox(this)),
      m_saveButton(new QPushButton(this)),
      m_selectedColor(color.value_or(QColor::fromRgba(kDefaultStatusColor))) {
    setObjectName(QStringLiteral("taskStatusDialog"));
    setModal(true);
    const QString titleKey =
        editing ? QStringLiteral("task_status.dialog_title_edit") : QStringLiteral("task_status.dialog_title_add");
    followLanguage(*this, tr, [this, &tr, titleKey] { setTitle(tr.text(titleKey)); });
    m_nameController->setObjectName(QStringLiteral("taskStatusName"));
    m_nameController->setText(name.value_or(QString()));
    bindPlaceholder(*m_nameController, tr, QStringLiteral("task_status.name_label"));
    content()->addWidget(m_nameController);
    auto* colorRow = new QHBoxLayout;
    auto* chooseLabel = new QLabel(this);
    bindText(*chooseLabel, tr, QStringLiteral("task_status.choose_color"));
    colorRow->addWidget(chooseLabel, 1);
    m_swatch->setObjectName(QStringLiteral("taskStatusSwatch"));
    m_swatch->setFixedSize(40, 40);
    bindToolTip(*m_swatch, tr, QStringLiteral("task_status.choose_color"));
    paintSwatch(*m_swatch, m_selectedColor);
    colorRow->addWidget(m_swatch);
    content()->addLayout(colorRow);
    m_active->setObjectName(QStringLiteral("taskStatusActive"));
    m_active->setChecked(aBoolean);
    bindText(*m_active, tr, QStringLiteral("task_status.active"));
    content()->addWidget(m_active);
    auto* buttons = new QHBoxLayout;
    QPushButton* cancel =
        translatedButton(tr, QStringLiteral("task_status.cancel"), this, QStringLiteral("taskStatusCancel"));
    m_saveButton->setObjectName(QStringLiteral("taskStatusSave"));
    m_saveButton->setProperty("role", QStringLiteral("primary"));
    bindText(*m_saveButton, tr, editing ? QStringLiteral("task_status.save") : QStringLiteral("task_status.add"));
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    buttons->addWidget(m_saveButton);
    content()->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_swatch, &QPushButton::clicked, this, &TaskStatusDialog::pickColor);
    connect(m_saveButton, &QPushButton::clicked, this, [this] {
        if (m_save)
            m_save(m_nameController->text().trimmed(), statusColorText(m_selectedColor), m_active->isChecked());
    });
}

void TaskStatusDialog::setSelectedColor(const QColor& color) {
    m_selectedColor = color;
    paintSwatch(*m_swatch, color);
}

void TaskStatusDialog::setSaving(bool saving) {
    m_saveButton->setEnabled(!saving);
}

void TaskStatusDialog::pickColor() {
    auto* picker = new QColorDialog(m_selectedColor, this);
    picker->setObjectName(QStringLiteral("taskStatusColorPicker"));
    picker->setWindowTitle(m_tr.text(QStringLiteral("Rang tanlash")));
    picker->setOptions(QColorDialog::ShowAlphaChannel | QColorDialog::DontUseNativeDialog | QColorDialog::NoButtons);
    picker->setAttribute(Qt::WA_DeleteOnClose);
    connect(picker, &QColorDialog::currentColorChanged, this, &TaskStatusDialog::setSelectedColor);
    auto* ok = new QPushButton(m_tr.text(QStringLiteral("OK")), picker);
    ok->setObjectName(QStringLiteral("taskStatusColorOk"));
    picker->layout()->addWidget(ok);
    connect(ok, &QPushButton::clicked, picker, &QDialog::accept);
    picker->open();
}

TaskSettingsPage::TaskSettingsPage(Kind kind, ApiClient& client, const Tr& tr, QWidget* parent)
    : QWidget(parent),
      m_kind(kind),
      m_client(client),
      m_tr(tr),
      m_branchBox(new QComboBox(this)),
      m_stack(new QStackedWidget(this)),
      m_progress(plainLabel(QStringLiteral("…"), m_stack, QStringLiteral("taskSettingsProgress"))),
      m_empty(new QLabel(m_stack)),
      m_listHost(new QWidget),
      m_list(new QVBoxLayout(m_listHost)) {
    setObjectName(kind == Kind::Statuses ? QStringLiteral("taskStatusPage") : QStringLiteral("taskTypePage"));
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(this);
    title->setObjectName(QStringLiteral("taskSettingsTitle"));
    setPointFont(*title, 14, QFont::Bold);
    bindText(*title, tr, key("task_status.title", "task_types.title"));
    layout->addWidget(title);
    m_branchBox->setObjectName(QStringLiteral("taskSettingsBranch"));
    followLanguage(*m_branchBox, tr, [this] {
        m_branchBox->setPlaceholderText(m_tr.text(key("task_status.select_branch", "task_types.select_branch")));
    });
    m_branchBox->setVisible(false);
    layout->addWidget(m_branchBox);
    m_progress->setAlignment(Qt::AlignCenter);
    m_empty->setObjectName(QStringLiteral("taskSettingsEmpty"));
    m_empty->setAlignment(Qt::AlignCenter);
    bindText(*m_empty, tr, key("task_status.no_statuses", "task_types.no_data"));
    QScrollArea* scroll = framelessScroll(m_stack);
    m_list->setSpacing(8);
    m_list->addStretch(1);
    scroll->setWidget(m_listHost);
    m_stack->addWidget(m_progress);
    m_stack->addWidget(m_empty);
    m_stack->addWidget(scroll);
    m_stack->setCurrentWidget(m_empty);
    layout->addWidget(m_stack, 1);
    auto* add = new QPushButton(this);
    add->setObjectName(QStringLiteral("taskSettingsAdd"));
    add->setProperty("role", QStringLiteral("primary"));
    // A round button as on the other lists; the sheet gives its size.
    AppStyle::setIcon(*add, QStringLiteral("add"), Qt::white, 28);
    bindToolTip(*add, tr, key("task_status.dialog_title_add", "task_types.add_title"));
    layout->addWidget(add, 0, Qt::AlignRight);
    connect(add, &QPushButton::clicked, this, [this] { showAddOrEditDialog(); });
    connect(m_branchBox, &QComboBox::activated, this, [this](int index) {
        m_selectedBranch = m_branchBox->itemData(index).toString();
        loadRecords();
    });
    connect(&tr, &Tr::languageChanged, this, [this] { rebuild(); });
    QTimer::singleShot(0, this, [this] { loadBranches(); });
}

QString TaskSettingsPage::key(const char* statusKey, const char* typeKey) const {
    return QString::fromLatin1(m_kind == Kind::Statuses ? statusKey : typeKey);
}

QCoro::Task<void> TaskSettingsPage::loadBranches() {
    QPointer<TaskSettingsPage> self(this);
    QList<BranchModel> branches;
    try {
        QCoro::Task<QList<BranchModel>> reading = m_client.userStorage().fetchBranches();
        branches = co_await reading;
    } catch (const std::exception&) {
        if (self)
            notice(withError(m_tr, "task_settings.branches_error", shownReason(std::current_exception(), m_tr)));
        co_return;
    }
    if (!self)
        co_return;
    m_branches = branches;
    m_branchBox->clear();
    for (const BranchModel& branch : m_branches)
        m_branchBox->addItem(branch.name, branch.id);
    m_branchBox->setVisible(!m_branches.isEmpty());
    if (m_branches.isEmpty())
        co_return;
    m_selectedBranch = m_branches.first().id;
    m_branchBox->setCurrentIndex(0);
    loadRecords();
}

QCoro::Task<void> TaskSettingsPage::loadRecords() {
    if (!m_selectedBranch)
        co_return;
    QPointer<TaskSettingsPage> self(this);
    const quint64 generation = ++m_generation;
    const QString branchId = *m_selectedBranch;
    m_loading = true;
    rebuild();
    std::optional<QString> failure;
    try {
        if (m_kind == Kind::Statuses) {
            QCoro::Task<QList<TaskStatus>> reading = fetchTaskStatuses(branchId, m_client);
            QList<TaskStatus> read = co_await reading;
            if (self && generation == m_generation)
                m_statuses = std::move(read);
        } else {
            QCoro::Task<QList<TaskType>> reading = fetchTaskTypes(branchId, m_client);
            QList<TaskType> read = co_await reading;
            if (self && generation == m_generation)
                m_types = std::move(read);
        }
    } catch (const std::exception&) {
        failure = taskFailureText(std::current_exception(), m_tr);
    }
    if (!self || generation != m_generation)
        co_return;
    m_loading = false;
    if (failure) {
        qCWarning(lcTaskSettings).noquote() << "❌" << *failure;
        notice(withError(m_tr, m_kind == Kind::Statuses ? "task_settings.statuses_error" : "task_settings.types_error",
                         *failure));
    }
    rebuild();
}

void TaskSettingsPage::rebuild() {
    if (m_loading) {
        m_stack->setCurrentWidget(m_progress);
        return;
    }
    while (m_list->count() > 1) {
        QLayoutItem* item = m_list->takeAt(0);
        if (QWidget* widget = item->widget())
            widget->deleteLater();
        delete item;
    }
    const int count = m_kind == Kind::Statuses ? static_cast<int>(m_statuses.size()) : static_cast<int>(m_types.size());
    if (count == 0) {
        m_stack->setCurrentWidget(m_empty);
        return;
    }
    for (int row = 0; row < count; ++row) {
        QWidget* shown = m_kind == Kind::Statuses ? statusRow(m_statuses.at(row), row) : typeRow(m_types.at(row), row);
        m_list->insertWidget(row, shown);
    }
    m_stack->setCurrentIndex(2);
}

QWidget* TaskSettingsPage::statusRow(const TaskStatus& status, int row) {
    auto* card = new QFrame(m_listHost);
    card->setObjectName(QStringLiteral("taskStatusRow_") + status.id);
    card->setProperty("taskSettingsRow", true);
    const QColor stripe = status.color.isEmpty() ? QColor(Qt::black) : parseStatusColor(status.color);
    auto* layout = new QHBoxLayout(card);
    // The stripe is a piece of its own: a wide left border under rounded corners ends in slanted tips.
    layout->setContentsMargins(1, 1, 9, 1);
    layout->setSpacing(9);
    auto* stripeBar = new QFrame(card);
    stripeBar->setObjectName(QStringLiteral("taskStatusRowStripe"));
    stripeBar->setFixedWidth(6);
    stripeBar->setStyleSheet(stripeSheet(stripe));
    layout->addWidget(stripeBar);
    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(0, 8, 0, 8);
    texts->addWidget(plainLabel(status.name, card, QStringLiteral("taskStatusRowName")));
    texts->addWidget(plainLabel(m_tr.text(QStringLiteral("task_status.tasks_count"))
                                    .replace(QStringLiteral("{count}"), QString::number(status.numberOfTask)),
                                card, QStringLiteral("taskStatusRowCount")));
    layout->addLayout(texts, 1);
    addEditAndDelete(*this, card, layout, m_tr, "task_status.dialog_title_edit", "task_status.delete", row, status.id);
    return card;
}

QWidget* TaskSettingsPage::typeRow(const TaskType& type, int row) {
    auto* card = new QFrame(m_listHost);
    card->setObjectName(QStringLiteral("taskTypeRow_") + type.id);
    card->setProperty("taskSettingsRow", true);
    auto* layout = new QHBoxLayout(card);
    layout->addWidget(plainLabel(type.name, card, QStringLiteral("taskTypeRowName")), 1);
    addEditAndDelete(*this, card, layout, m_tr, "task_types.edit_title", "task_types.delete", row, type.id);
    return card;
}

void TaskSettingsPage::showAddOrEditDialog(std::optional<int> row) {
    if (m_kind == Kind::Statuses) {
        std::optional<TaskStatus> edited;
        if (row && *row >= 0 && *row < m_statuses.size())
            edited = m_statuses.at(*row);
        auto holder = std::make_shared<QPointer<TaskStatusDialog>>();
        std::optional<QColor> color;
        if (edited)
            color = parseStatusColor(edited->color, QColor(Qt::black));
        auto* dialog = new TaskStatusDialog(
            edited.has_value(), edited ? std::optional(edited->name) : std::nullopt, color,
            edited ? edited->aBoolean : true, m_tr,
            [this, holder, edited](QString name, QString colorText, bool aBoolean) {
                saveStatus(*holder, edited, std::move(name), std::move(colorText), aBoolean);
            },
            this);
        *holder = dialog;
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->show();
        return;
    }
    std::optional<TaskType> edited;
    if (row && *row >= 0 && *row < m_types.size())
        edited = m_types.at(*row);
    auto* dialog = new AppDialog(
        m_tr.text(edited ? QStringLiteral("task_types.edit_title") : QStringLiteral("task_types.add_title")), this);
    dialog->setObjectName(QStringLiteral("taskTypeDialog"));
    dialog->setModal(true);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto* field = new QLineEdit(dialog);
    field->setObjectName(QStringLiteral("taskTypeName"));
    field->setText(edited ? edited->name : QString());
    bindPlaceholder(*field, m_tr, QStringLiteral("task_types.name_label"));
    dialog->content()->addWidget(field);
    auto* buttons = new QHBoxLayout;
    QPushButton* cancel =
        translatedButton(m_tr, QStringLiteral("task_types.cancel"), dialog, QStringLiteral("taskTypeCancel"));
    QPushButton* save =
        roleButton(dialog, QStringLiteral("taskTypeSave"), m_tr,
                   edited ? QStringLiteral("task_types.save") : QStringLiteral("task_types.add"), ButtonRole::primary);
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    buttons->addWidget(save);
    dialog->content()->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    QPointer<AppDialog> shown(dialog);
    connect(save, &QPushButton::clicked, this, [this, shown, field, save, edited] {
        const QString name = field->text().trimmed();
        if (name.isEmpty())
            return;
        if (!edited && !m_selectedBranch) {
            QTimer::singleShot(100, this, [this] { notice(m_tr.text(QStringLiteral("Xabar matni..."))); });
            return;
        }
        save->setEnabled(false);
        saveType(shown, edited, name);
    });
    dialog->show();
}

QCoro::Task<void> TaskSettingsPage::saveStatus(QPointer<TaskStatusDialog> dialog, std::optional<TaskStatus> edited,
                                               QString name, QString color, bool aBoolean) {
    QPointer<TaskSettingsPage> self(this);
    if (dialog)
        dialog->setSaving(true);
    std::optional<QString> failure;
    if (!m_selectedBranch) {
        failure = m_tr.text(QStringLiteral("task_settings.no_branch"));
    } else {
        const QString branchId = *m_selectedBranch;
        QCoro::Task<void> saving = edited ? editTaskStatus(edited->id, branchId, name, color, aBoolean,
                                                           edited->rowNumber.value_or(1), m_client)
                                          : addTaskStatus(name, color, branchId, aBoolean, m_client);
        QCoro::Task<std::optional<QString>> waiting = failureOfWrite(std::move(saving), m_tr);
        failure = co_await waiting;
    }
    if (!self)
        co_return;
    if (failure) {
        if (dialog)
            dialog->setSaving(false);
        notice(withError(m_tr, "task_settings.error", *failure));
        co_return;
    }
    if (dialog)
        dialog->accept();
    const QString done = edited ? QStringLiteral("task_status.edited") : QStringLiteral("task_status.added");
    QTimer::singleShot(200, this, [this, done] {
        notice(m_tr.text(done));
        loadRecords();
    });
}

QCoro::Task<void> TaskSettingsPage::saveType(QPointer<AppDialog> dialog, std::optional<TaskType> edited, QString name) {
    QPointer<TaskSettingsPage> self(this);
    QCoro::Task<void> saving = edited ? editTaskType(edited->id, name, m_client)
                                      : addTaskType(name, m_selectedBranch.value_or(QString()), m_client);
    QCoro::Task<std::optional<QString>> waiting = failureOfWrite(std::move(saving), m_tr);
    const std::optional<QString> failure = co_await waiting;
    if (!self)
        co_return;
    if (failure) {
        // The form stays with the typed name, ready to be sent again; the notice says why.
        if (dialog) {
            if (auto* save = dialog->findChild<QPushButton*>(QStringLiteral("taskTypeSave")))
                save->setEnabled(true);
        }
        notice(withError(m_tr, "task_settings.error", *failure));
        co_return;
    }
    if (dialog)
        dialog->accept();
    notice(m_tr.text(edited ? QStringLiteral("task_types.edited") : QStringLiteral("task_types.added")));
    loadRecords();
}

void TaskSettingsPage::confirmDelete(QString id) {
    askBeforeDeleting(*this, m_tr,
                      {key("task_status.delete_confirm_title", "task_types.delete_confirm_title"),
                       key("task_status.delete_confirm_content", "task_types.delete_confirm_content"),
                       key("task_status.delete", "task_types.delete"), key("task_status.cancel", "task_types.cancel")},
                      [this, id] { deleteRecord(id); });
}

QCoro::Task<void> TaskSettingsPage::deleteRecord(QString id) {
    QPointer<TaskSettingsPage> self(this);
    QCoro::Task<void> deleting =
        m_kind == Kind::Statuses ? deleteTaskStatus(id, m_client) : deleteTaskType(id, m_client);
    QCoro::Task<std::optional<QString>> waiting = failureOfWrite(std::move(deleting), m_tr);
    const std::optional<QString> failure = co_await waiting;
    if (!self)
        co_return;
    if (failure) {
        notice(m_kind == Kind::Statuses ? withError(m_tr, "task_settings.error", *failure)
                                        : withError(m_tr, "task_types.delete_error", *failure));
        co_return;
    }
    notice(m_tr.text(key("task_status.deleted", "task_types.deleted")));
    loadRecords();
}

void TaskSettingsPage::notice(const QString& text) {
    NoticeBar::show(this, QString(), text, QColor(0, 0, 0, 222), NoticeBar::Edge::Top, std::chrono::seconds(3),
                    QStringLiteral("taskSettingsNotice"));
}

}  // namespace kavsar::tasks
