#include "features/tasks/duties/additional_task_page.h"

#include "core/repositories/failure_text.h"
#include "core/translation/tr.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/bold_font.h"
#include "kit/style/plain_label.h"
#include "kit/style/sized_font.h"
#include "kit/widgets/deletion_question.h"
#include "kit/widgets/dialog_buttons.h"
#include "kit/widgets/form_submit.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/icon_tool_button.h"
#include "kit/widgets/load_failure_slot.h"
#include "kit/widgets/notice_bar.h"
#include "kit/widgets/page_title.h"
#include "kit/widgets/translated_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace kavsar::tasks {

namespace {

Q_LOGGING_CATEGORY(lcDuties, "kavsar.tasks.duties")

constexpr QRgb kDutyGreen = 0xFF43A047;
constexpr QRgb kDutyOrange = 0xFFF57C00;
constexpr QRgb kDutyRed = 0xFFD32F2F;

QLabel* errorLine(QWidget* parent, const char* name) {
    QLabel* label = plainLabel(QString(), parent, QString::fromLatin1(name));
    label->setProperty("taskText", "error");
    label->setVisible(false);
    return label;
}

}  // namespace

TaskDialogWidget::TaskDialogWidget(std::optional<AdditionalTaskModel> task, const Tr& tr, Save save, QWidget* parent)
    : AppDialog(tr.text(task ? QStringLiteral("Vazifani tahrirlash") : QStringLiteral("Yangi vazifa")), parent),
      m_tr(tr),
      m_save(std::move(save)),
      m_nameCtrl(new QLineEdit(this)),
      m_descCtrl(new QPlainTextEdit(this)),
      m_scoreCtrl(new QLineEdit(this)),
      m_nameError(errorLine(this, "dutyNameError")),
      m_scoreError(errorLine(this, "dutyScoreError")) {
    setObjectName(QStringLiteral("taskDialogWidget"));
    setModal(true);
    const auto labelled = [this, &tr](const char* key, QWidget* field, QLabel* error) {
        auto* label = new QLabel(this);
        bindText(*label, tr, QString::fromUtf8(key));
        content()->addWidget(label);
        content()->addWidget(field);
        if (error)
            content()->addWidget(error);
    };
    m_nameCtrl->setObjectName(QStringLiteral("dutyName"));
    m_descCtrl->setObjectName(QStringLiteral("dutyDescription"));
    m_descCtrl->setFixedHeight(m_descCtrl->fontMetrics().lineSpacing() * 2 + 16);
    m_scoreCtrl->setObjectName(QStringLiteral("dutyScore"));
    m_scoreCtrl->setInputMethodHints(Qt::ImhDigitsOnly);
    if (task) {
        m_nameCtrl->setText(task->name);
        m_descCtrl->setPlainText(task->description);
        m_scoreCtrl->setText(QString::number(task->score));
    }
    labelled("Vazifa nomi", m_nameCtrl, m_nameError);
    labelled("Izoh (ixtiyoriy)", m_descCtrl, nullptr);
    labelled("tasks.score", m_scoreCtrl, m_scoreError);
    m_saveButton =
        addCancelPrimaryRow(content(), this, tr, {QStringLiteral("dutyCancel"), QStringLiteral("Bekor qilish")},
                            {QStringLiteral("dutySave"), QStringLiteral("Saqlash")});
    connect(m_saveButton, &QPushButton::clicked, this, &TaskDialogWidget::submit);
}

void TaskDialogWidget::submit() {
    const bool nameMissing = m_nameCtrl->text().isEmpty();
    const bool scoreMissing = m_scoreCtrl->text().isEmpty();
    m_nameError->setText(m_tr.text(QStringLiteral("Nomini kiriting")));
    m_nameError->setVisible(nameMissing);
    m_scoreError->setText(m_tr.text(QStringLiteral("Ballni kiriting")));
    m_scoreError->setVisible(scoreMissing);
    if (nameMissing || scoreMissing)
        return;
    bool whole = false;
    const qint64 score = m_scoreCtrl->text().toLongLong(&whole);
    const QString name = m_nameCtrl->text();
    const QString description = m_descCtrl->toPlainText();
    submitForm(*this, *m_saveButton,
               [this, name, description, score = whole ? score : 0] { return m_save(name, description, score); });
}

TaskItemWidget::TaskItemWidget(const AdditionalTaskModel& task, const Tr& tr, std::function<void()> onEdit,
                               std::function<void()> onDelete, QWidget* parent)
    : QFrame(parent), m_onEdit(std::move(onEdit)) {
    setObjectName(QStringLiteral("dutyRow_") + task.id);
    setProperty("dutyRow", true);
    setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(this);
    QLabel* score = plainLabel(QString::number(task.score), this, QStringLiteral("dutyScoreBadge"));
    score->setFixedSize(44, 44);
    score->setAlignment(Qt::AlignCenter);
    row->addWidget(score);
    auto* texts = new QVBoxLayout;
    QLabel* name = plainLabel(task.name, this, QStringLiteral("dutyRowName"));
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    makeBold(*name);
    texts->addWidget(name);
    if (!task.description.isEmpty()) {
        QLabel* description =
            plainLabel(task.description, this, QStringLiteral("dutyRowDescription"), LabelWrap::Words);
        description->setMaximumHeight(description->fontMetrics().lineSpacing() * 2 + 2);
        texts->addWidget(description);
    }
    row->addLayout(texts, 1);
    auto* buttons = new QVBoxLayout;
    auto* edit = iconToolButton(this, QStringLiteral("dutyEdit"), QStringLiteral("edit"), QColor::fromRgba(0xFF337AFF),
                                20, tr, QStringLiteral("Vazifani tahrirlash"));
    auto* remove = iconToolButton(this, QStringLiteral("dutyDelete"), QStringLiteral("delete"),
                                  QColor::fromRgba(0xFFE53935), 20, tr, QStringLiteral("O'chirish"));
    buttons->addWidget(edit);
    buttons->addWidget(remove);
    row->addLayout(buttons);
    connect(edit, &QToolButton::clicked, this, [this] {
        if (m_onEdit)
            m_onEdit();
    });
    connect(remove, &QToolButton::clicked, this, [onDelete = std::move(onDelete)] {
        if (onDelete)
            onDelete();
    });
}

void TaskItemWidget::mouseReleaseEvent(QMouseEvent* event) {
    QFrame::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onEdit)
        m_onEdit();
}

AdditionalTaskPage::AdditionalTaskPage(ApiClient& client, const Tr& tr, QWidget* parent)
    : QWidget(parent),
      m_tr(tr),
      m_service(client),
      m_stack(new QStackedWidget(this)),
      m_scroll(new QScrollArea(m_stack)),
      m_list(new QVBoxLayout),
      m_more(plainLabel(QStringLiteral("…"), nullptr, QStringLiteral("dutyMoreProgress"))) {
    setObjectName(QStringLiteral("additionalTaskPage"));
    auto* layout = new QVBoxLayout(this);
    auto* titleRow = new QHBoxLayout;
    auto* title = new QLabel(this);
    title->setObjectName(QStringLiteral("dutyPageTitle"));
    setPointFont(*title, 14, QFont::Bold);
    bindText(*title, tr, QStringLiteral("Qo‘shimcha vazifalar"));
    markPageTitle(*title, AppColors::text);
    titleRow->addWidget(title, 1);
    // The desktop's form of pulling the list down past its top.
    auto* reload = iconToolButton(this, QStringLiteral("dutyReload"), QStringLiteral("refresh"),
                                  QColor::fromRgba(0xFF337AFF), 22, tr, QStringLiteral("tasks.reload"));
    titleRow->addWidget(reload);
    layout->addLayout(titleRow);

    auto* empty = new QWidget(m_stack);
    empty->setObjectName(QStringLiteral("dutyEmpty"));
    auto* emptyLayout = new QVBoxLayout(empty);
    QLabel* emptyIcon = iconGlyph(empty, QStringLiteral("assignment"), QColor(Qt::gray), 56);
    emptyIcon->setAlignment(Qt::AlignCenter);
    auto* emptyText = new QLabel(empty);
    emptyText->setAlignment(Qt::AlignCenter);
    bindText(*emptyText, tr, QStringLiteral("Vazifalar mavjud emas"));
    emptyLayout->addStretch(1);
    emptyLayout->addWidget(emptyIcon);
    emptyLayout->addWidget(emptyText);
    emptyLayout->addStretch(1);
    auto* listHost = new QWidget(m_scroll);
    listHost->setLayout(m_list);
    m_list->setSpacing(8);
    m_more->setAlignment(Qt::AlignCenter);
    m_list->addWidget(m_more);
    m_list->addStretch(1);
    m_scroll->setObjectName(QStringLiteral("dutyList"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setWidget(listHost);
    m_stack->addWidget(empty);
    m_stack->addWidget(m_scroll);
    layout->addWidget(m_stack, 1);
    auto* add = new QPushButton(this);
    add->setObjectName(QStringLiteral("dutyAdd"));
    add->setProperty("role", QStringLiteral("primary"));
    AppStyle::setIcon(*add, QStringLiteral("add"), Qt::white, 20);
    bindText(*add, tr, QStringLiteral("Vazifa qo'shish"));
    layout->addWidget(add, 0, Qt::AlignRight);
    connect(add, &QPushButton::clicked, this, [this] { openTaskDialog(); });
    connect(reload, &QToolButton::clicked, this, [this] { loadTasks(true); });
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (value == m_scroll->verticalScrollBar()->maximum() && m_hasMore && !m_loading)
            loadTasks();
    });
    followLanguage(*this, tr, [this] { rebuild(); });
    loadTasks(true);
}

QCoro::Task<void> AdditionalTaskPage::loadTasks(bool refresh) {
    if (m_loading)
        co_return;
    QPointer<AdditionalTaskPage> self(this);
    m_loading = true;
    if (refresh) {
        m_page = 0;
        m_tasks.clear();
        m_hasMore = true;
    }
    rebuild();
    try {
        QCoro::Task<AdditionalTaskResponse> fetching = m_service.fetchTasks(m_page);
        const AdditionalTaskResponse page = co_await fetching;
        if (!self)
            co_return;
        m_tasks.append(page.content);
        ++m_page;
        if (m_page >= page.totalPages || page.content.isEmpty())
            m_hasMore = false;
        m_failure = nullptr;
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        qCWarning(lcDuties).noquote() << "Error:" << error.what();
        m_loading = false;
        // Rows already shown stay; a list of none read is not an empty one.
        if (m_tasks.isEmpty())
            m_failure = std::current_exception();
        else
            notice(QStringLiteral("load_failure.phrase"), kDutyRed);
        rebuild();
        co_return;
    }
    m_loading = false;
    rebuild();
    // A list that does not fill the view yet has no end to scroll to: the next page comes now.
    QTimer::singleShot(0, this, [this] { loadMoreWhenAtTheEnd(); });
}

void AdditionalTaskPage::loadMoreWhenAtTheEnd() {
    const QScrollBar* bar = m_scroll->verticalScrollBar();
    if (m_hasMore && !m_loading && !m_tasks.isEmpty() && bar->value() == bar->maximum())
        loadTasks();
}

void AdditionalTaskPage::rebuild() {
    while (m_list->count() > 2) {
        QLayoutItem* item = m_list->takeAt(0);
        if (QWidget* widget = item->widget())
            widget->deleteLater();
        delete item;
    }
    for (int i = 0; i < m_tasks.size(); ++i) {
        const AdditionalTaskModel& task = m_tasks.at(i);
        auto* row = new TaskItemWidget(
            task, m_tr, [this, task] { openTaskDialog(task); }, [this, id = task.id] { deleteItem(id); });
        m_list->insertWidget(i, row);
    }
    m_more->setVisible(m_hasMore);
    m_failureView =
        replaceLoadFailure(m_failureView, *m_stack, m_tr, m_loading ? nullptr : m_failure, [this] { loadTasks(true); });
    if (m_failureView)
        m_stack->setCurrentWidget(m_failureView);
    else
        m_stack->setCurrentIndex(m_tasks.isEmpty() && !m_loading ? 0 : 1);
}

void AdditionalTaskPage::openTaskDialog(std::optional<AdditionalTaskModel> task) {
    auto* dialog = new TaskDialogWidget(
        task, m_tr,
        [this, task](QString name, QString description, qint64 score) {
            return save(task, std::move(name), std::move(description), score);
        },
        this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
}

QCoro::Task<std::optional<QString>> AdditionalTaskPage::save(std::optional<AdditionalTaskModel> task, QString name,
                                                             QString description, qint64 score) {
    QPointer<AdditionalTaskPage> self(this);
    bool saved = false;
    std::exception_ptr failure;
    try {
        if (task) {
            QCoro::Task<bool> editing = m_service.editTask(task->id, name, description, score);
            saved = co_await editing;
        } else {
            QCoro::Task<bool> creating = m_service.createTask(name, description, score);
            saved = co_await creating;
        }
    } catch (const std::exception&) {
        failure = std::current_exception();
    }
    if (!self)
        co_return std::nullopt;
    // The dialog keeps what was typed and says why.
    if (!saved)
        co_return kavsar::failureText(m_tr.text(QStringLiteral("Xatolik yuz berdi")), failure);
    notice(QStringLiteral("Muvaffaqiyatli saqlandi"), kDutyGreen);
    loadTasks(true);
    co_return std::nullopt;
}

void AdditionalTaskPage::deleteItem(QString id) {
    askBeforeDeleting(*this, m_tr,
                      {QStringLiteral("O'chirish"), QStringLiteral("Haqiqatan ham o'chirmoqchimisiz?"),
                       QStringLiteral("tasks.yes"), QStringLiteral("tasks.no")},
                      [this, id] { remove(id); });
}

QCoro::Task<void> AdditionalTaskPage::remove(QString id) {
    QPointer<AdditionalTaskPage> self(this);
    bool removed = false;
    try {
        QCoro::Task<bool> deleting = m_service.deleteTask(id);
        removed = co_await deleting;
    } catch (const std::exception& error) {
        qCWarning(lcDuties).noquote() << "Error:" << error.what();
    }
    if (!self)
        co_return;
    if (!removed) {
        notice(QStringLiteral("tasks.failed"), kDutyRed);
        co_return;
    }
    notice(QStringLiteral("O'chirildi"), kDutyOrange);
    loadTasks(true);
}

void AdditionalTaskPage::notice(const QString& key, QRgb color) {
    NoticeBar::show(this, QString(), m_tr.text(key), QColor::fromRgba(color), NoticeBar::Edge::Top,
                    std::chrono::seconds(2), QStringLiteral("dutyNotice"));
}

}  // namespace kavsar::tasks
