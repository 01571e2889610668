#include "features/learning/adaptation/adaptation_tasks_page.h"

#include "core/translation/tr.h"
#include "features/learning/lessons/learning_ui.h"
#include "features/learning/service/learning_error.h"
#include "features/staff/service/staff_service.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/load_failure_slot.h"
#include "kit/widgets/notice_bar.h"
#include "kit/widgets/page_title.h"
#include "kit/widgets/role_button.h"
#include "kit/widgets/translated_button.h"
#include "kit/widgets/translated_text.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace kavsar::learning {

namespace {

Q_LOGGING_CATEGORY(lcAdaptation, "kavsar.learning.adaptation")

// Adds or edits one task and saves it itself; it stays open on a failure.
class AdaptationTaskDialog : public AppDialog {
public:
    AdaptationTaskDialog(const Tr& tr, AdaptationApiService& service, QString businessId,
                         std::optional<AdaptationTaskDto> task, std::optional<QString> preselected,
                         const QList<staff::RoleModel>& positions, std::function<void()> saved, QWidget* parent)
        : AppDialog(QString(), parent),
          m_tr(tr),
          m_service(service),
          m_businessId(std::move(businessId)),
          m_task(std::move(task)),
          m_saved(std::move(saved)) {
        setObjectName(QStringLiteral("adaptationTaskDialog"));
        const bool editing = m_task.has_value();
        followLanguage(*this, tr, [this, editing] {
            setTitle(m_tr.text(editing ? QStringLiteral("Vazifani tahrirlash") : QStringLiteral("Yangi vazifa")));
        });
        QVBoxLayout* column = content();
        m_title = field(QStringLiteral("Vazifa nomi"), QStringLiteral("adaptationTaskTitle"),
                        m_task ? m_task->title : QString());
        m_description = field(QStringLiteral("Batafsil ma'lumot"), QStringLiteral("adaptationTaskDescription"),
                              m_task ? m_task->description : QString());
        m_day = field(QStringLiteral("Nechanchi kun (1, 3...)"), QStringLiteral("adaptationTaskDay"),
                      m_task ? QString::number(m_task->dayNumber) : QString());
        m_day->setInputMethodHints(Qt::ImhDigitsOnly);
        if (positions.isEmpty()) {
            QLabel* none = textLabel(tr, QStringLiteral("Lavozimlar topilmadi"), this,
                                     QStringLiteral("adaptationTaskNoPositions"));
            column->addWidget(none);
            m_position = nullptr;
        } else {
            column->addWidget(textLabel(tr, QStringLiteral("Lavozimni tanlang"), this,
                                        QStringLiteral("adaptationTaskPositionLabel")));
            m_position = new QComboBox(this);
            m_position->setObjectName(QStringLiteral("adaptationTaskPosition"));
            for (const staff::RoleModel& position : positions)
                m_position->addItem(position.name, position.id);
            const std::optional<QString> chosen = m_task ? std::optional<QString>(m_task->positionId) : preselected;
            m_position->setCurrentIndex(chosen ? m_position->findData(*chosen) : -1);
            column->addWidget(m_position);
        }
        auto* buttons = new QHBoxLayout;
        QPushButton* cancel =
            translatedButton(tr, QStringLiteral("Bekor qilish"), this, QStringLiteral("adaptationTaskCancel"));
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
        buttons->addWidget(cancel);
        m_save = translatedButton(tr, QStringLiteral("Saqlash"), this, QStringLiteral("adaptationTaskSave"),
                                  QStringLiteral("primary"));
        connect(m_save, &QPushButton::clicked, this, [this] { save(); });
        buttons->addWidget(m_save);
        column->addLayout(buttons);
    }

private:
    QLineEdit* field(const QString& key, const QString& name, const QString& text) {
        content()->addWidget(textLabel(m_tr, key, this, name + QStringLiteral("Label")));
        auto* edit = new QLineEdit(text, this);
        edit->setObjectName(name);
        content()->addWidget(edit);
        return edit;
    }

    QCoro::Task<void> save() {
        QPointer<AdaptationTaskDialog> self(this);
        const bool chosen = m_position && m_position->currentIndex() >= 0;
        if (m_title->text().isEmpty() || m_day->text().isEmpty() || !chosen) {
            NoticeBar::show(this, QString(), m_tr.text(QStringLiteral("Barcha maydonlarni to'ldiring")),
                            NoticeBar::kOrange, NoticeBar::Edge::Bottom, std::chrono::seconds(2),
                            QStringLiteral("adaptationDialogNotice"));
            co_return;
        }
        AdaptationTaskDto task;
        task.id = m_task ? m_task->id : std::nullopt;
        task.title = m_title->text();
        task.description = m_description->text();
        task.dayNumber = dayNumberFromText(m_day->text());
        task.positionId = m_position->currentData().toString();
        task.businessId = m_businessId;
        // One save at a time: a second press waits for the first answer.
        m_save->setEnabled(false);
        try {
            auto saving = m_service.saveTask(task);
            co_await saving;
            if (!self)
                co_return;
            const std::function<void()> saved = m_saved;
            accept();
            saved();
            co_return;
        } catch (const std::exception& error) {
            if (!self)
                co_return;
            NoticeBar::show(this, QString(), errorText(error, m_tr), NoticeBar::kRed, NoticeBar::Edge::Bottom,
                            std::chrono::seconds(3), QStringLiteral("adaptationDialogNotice"));
        }
        m_save->setEnabled(true);
    }

    const Tr& m_tr;
    AdaptationApiService& m_service;
    QString m_businessId;
    std::optional<AdaptationTaskDto> m_task;
    std::function<void()> m_saved;
    QLineEdit* m_title;
    QLineEdit* m_description;
    QLineEdit* m_day;
    QComboBox* m_position;
    QPushButton* m_save;
};

}  // namespace

AdaptationTasksPage::AdaptationTasksPage(const Tr& tr, ApiClient& client, QString businessId, QWidget* parent)
    : QWidget(parent), m_tr(tr), m_client(client), m_businessId(std::move(businessId)), m_service(client) {
    setObjectName(QStringLiteral("adaptationTasksPage"));
    auto* column = insetColumn(this, QMargins(0, 0, 0, 12));
    QLabel* title = textLabel(tr, QStringLiteral("Adaptatsiya Rejasi"), this, QStringLiteral("adaptationTitle"));
    title->setAlignment(Qt::AlignCenter);
    markPageTitle(*title, QColor(0x1565C0));
    column->addWidget(title);
    auto* strip = new QFrame(this);
    strip->setObjectName(QStringLiteral("adaptationFilterStrip"));
    auto* stripRow = new QHBoxLayout(strip);
    QLabel* filterIcon = iconGlyph(strip, QStringLiteral("filter_list"), QColor(0x1565C0), 20);
    stripRow->addWidget(filterIcon);
    m_filter = new QComboBox(strip);
    m_filter->setObjectName(QStringLiteral("adaptationFilter"));
    connect(m_filter, &QComboBox::activated, this, [this](int index) {
        const QString id = m_filter->itemData(index).toString();
        m_positionId = id.isEmpty() ? std::nullopt : std::optional<QString>(id);
        loadTasks();
    });
    stripRow->addWidget(m_filter, 1);
    column->addWidget(strip);

    m_body = listBodyStack(this, QStringLiteral("adaptationLoading"));
    m_body->addWidget(
        centredText(tr, QStringLiteral("Vazifalar mavjud emas"), m_body, QStringLiteral("adaptationEmpty")));
    QScrollArea* scroll = framelessScroll(m_body);
    auto* inner = new QWidget(scroll);
    m_list = paddedColumn(inner, 12, 10);
    m_list->addStretch(1);
    scroll->setWidget(inner);
    m_body->addWidget(scroll);
    column->addWidget(m_body, 1);

    QPushButton* add = roleButton(QString(), this, QStringLiteral("adaptationAdd"), ButtonRole::primary);
    // The learning sheet fixes its size: the application's button rule would otherwise lower it
    // to one text line in the layout, and the corners would no longer round it.
    AppStyle::setIcon(*add, QStringLiteral("add"), Qt::white, 26);
    bindToolTip(*add, tr, QStringLiteral("Yangi vazifa"));
    connect(add, &QPushButton::clicked, this, [this] { openTaskDialog(std::nullopt); });
    column->addWidget(add, 0, Qt::AlignRight);
    followLanguage(*this, tr, [this] { render(); });
    start();
}

QString AdaptationTasksPage::shortened(const QString& text) {
    return text.size() > 100 ? text.left(100) + QStringLiteral("...") : text;
}

void AdaptationTasksPage::showError(const QString& text) {
    showBar(this, shortened(text), NoticeBar::kRed, std::chrono::seconds(3));
}

void AdaptationTasksPage::showSuccess(const QString& text) {
    showBar(this, text, NoticeBar::kGreen, std::chrono::seconds(2));
}

QCoro::Task<void> AdaptationTasksPage::start() {
    QPointer<AdaptationTasksPage> self(this);
    m_loading = true;
    render();
    try {
        staff::StaffService staffService(m_client);
        auto fetching = staffService.fetchRoles();
        const QList<staff::RoleModel> roles = co_await fetching;
        if (!self)
            co_return;
        m_positions.clear();
        for (const staff::RoleModel& role : roles) {
            if (!role.name.toLower().contains(QStringLiteral("admin")))
                m_positions.append(role);
        }
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        qCWarning(lcAdaptation).noquote() << "Lavozim olishda xato:" << errorText(error);
    }
    auto loading = loadTasks();
    co_await loading;
}

QCoro::Task<void> AdaptationTasksPage::loadTasks() {
    QPointer<AdaptationTasksPage> self(this);
    const int load = ++m_load;
    m_loading = true;
    render();
    try {
        auto fetching = m_service.getTasks(m_businessId, m_positionId);
        QList<AdaptationTaskDto> tasks = co_await fetching;
        if (!self || load != m_load)
            co_return;
        m_tasks = std::move(tasks);
        m_failure = nullptr;
    } catch (const std::exception& error) {
        if (!self || load != m_load)
            co_return;
        showError(errorText(error, m_tr));
        // A list that could not be read is not an empty one.
        m_tasks.clear();
        m_failure = std::current_exception();
    }
    m_loading = false;
    render();
}

QString AdaptationTasksPage::positionName(const QString& id) const {
    for (const staff::RoleModel& position : m_positions) {
        if (position.id == id)
            return position.name;
    }
    return m_tr.text(QStringLiteral("Unknown"));
}

void AdaptationTasksPage::render() {
    {
        const QSignalBlocker quiet(m_filter);
        m_filter->clear();
        m_filter->addItem(m_tr.text(QStringLiteral("Barcha lavozimlar")), QString());
        for (const staff::RoleModel& position : m_positions)
            m_filter->addItem(position.name, position.id);
        m_filter->setCurrentIndex(m_positionId ? std::max(0, m_filter->findData(*m_positionId)) : 0);
    }
    removeCards(*m_list);
    for (int i = 0; i < m_tasks.size(); ++i)
        m_list->insertWidget(i, taskCard(m_tasks[i], m_list->parentWidget()));
    m_failureView =
        replaceLoadFailure(m_failureView, *m_body, m_tr, m_loading ? nullptr : m_failure, [this] { loadTasks(); });
    showListBody(*m_body, m_loading, m_tasks.isEmpty(), m_failureView);
}

QWidget* AdaptationTasksPage::taskCard(const AdaptationTaskDto& task, QWidget* parent) {
    QFrame* card = cardFrame(parent, QStringLiteral("adaptationTaskCard"));
    auto* row = new QHBoxLayout(card);
    auto* badge = new QFrame(card);
    badge->setObjectName(QStringLiteral("adaptationDayBadge"));
    badge->setFixedSize(52, 52);
    auto* badgeColumn = insetColumn(badge, 0, 4, 0);
    QLabel* day = plainLabel(QString::number(task.dayNumber), badge, QStringLiteral("adaptationDay"));
    day->setAlignment(Qt::AlignCenter);
    badgeColumn->addWidget(day);
    QLabel* dayWord = textLabel(m_tr, QStringLiteral("adaptation.day"), badge, QStringLiteral("adaptationDayWord"));
    dayWord->setAlignment(Qt::AlignCenter);
    badgeColumn->addWidget(dayWord);
    row->addWidget(badge);
    auto* text = new QVBoxLayout;
    QLabel* title = plainLabel(task.title, card, QStringLiteral("adaptationTaskTitleText"), LabelWrap::Words);
    text->addWidget(title);
    if (!task.description.isEmpty()) {
        QLabel* about =
            plainLabel(task.description, card, QStringLiteral("adaptationTaskDescriptionText"), LabelWrap::Words);
        about->setMaximumHeight(about->fontMetrics().lineSpacing() * 2 + 2);
        text->addWidget(about);
    }
    QLabel* chip = plainLabel(positionName(task.positionId), card, QStringLiteral("adaptationTaskPosition"));
    text->addWidget(chip, 0, Qt::AlignLeft);
    row->addLayout(text, 1);
    QToolButton* menuButton = editDeleteMenu(
        m_tr, card, QStringLiteral("adaptationTask"), [this, task] { openTaskDialog(task); },
        [this, task] { askDelete(task); });
    row->addWidget(menuButton, 0, Qt::AlignTop);
    return card;
}

void AdaptationTasksPage::openTaskDialog(std::optional<AdaptationTaskDto> task) {
    QPointer<AdaptationTasksPage> self(this);
    auto* dialog = new AdaptationTaskDialog(
        m_tr, m_service, m_businessId, std::move(task), m_positionId, m_positions,
        [self] {
            if (!self)
                return;
            self->showSuccess(self->m_tr.text(QStringLiteral("Muvaffaqiyatli saqlandi")));
            self->loadTasks();
        },
        this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void AdaptationTasksPage::askDelete(const AdaptationTaskDto& task) {
    QPointer<AdaptationTasksPage> self(this);
    confirmDeletion(this, m_tr, task.title + m_tr.text(QStringLiteral(" ni o'chirmoqchimisiz?")), [self, id = task.id] {
        if (self && id)
            self->deleteTask(*id);
    });
}

QCoro::Task<void> AdaptationTasksPage::deleteTask(QString taskId) {
    QPointer<AdaptationTasksPage> self(this);
    try {
        auto deleting = m_service.deleteTask(taskId);
        co_await deleting;
        if (!self)
            co_return;
        showSuccess(m_tr.text(QStringLiteral("O'chirildi")));
        loadTasks();
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        showError(m_tr.text(QStringLiteral("O'chirishda xatolik: ")) + errorText(error, m_tr));
    }
}

}  // namespace kavsar::learning
