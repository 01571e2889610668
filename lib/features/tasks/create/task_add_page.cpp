#include "features/tasks/create/task_add_page.h"

#include "core/api_client/api_client.h"
#include "core/api_client/exceptions/network_exceptions.h"
#include "core/api_client/server_call.h"
#include "core/storage/session_drafts.h"
#include "core/translation/tr.h"
#include "features/tasks/goals/task_goal_role_section.h"
#include "features/tasks/models/task_importance.h"
#include "kit/style/app_style.h"
#include "kit/widgets/date_range_dialog.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frame_kinds.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/icon_tool_button.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/load_failure_slot.h"
#include "kit/widgets/notice_bar.h"
#include "kit/widgets/translated_button.h"
#include "kit/widgets/translated_text.h"
#include "toolkit/json/json.h"
#include "toolkit/numbers/number_reader.h"

#include <QComboBox>
#include <QCoroSignal>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <boost/json.hpp>

#include <chrono>

namespace kavsar::tasks {

namespace {

Q_LOGGING_CATEGORY(lcTaskAdd, "kavsar.tasks.add")

const QColor kTaskGreen = QColor::fromRgba(0xFF4CAF50);
const QColor kTaskRed = QColor::fromRgba(0xFFF44336);

QString jsonText(const boost::json::object& object, const char* key) {
    const boost::json::value* value = object.if_contains(key);
    if (!value)
        return {};
    if (value->is_string())
        return toolkit::json::toQString(value->get_string());
    if (value->is_int64())
        return QString::number(value->get_int64());
    return {};
}

QList<TaskUserChoice> userChoices(const boost::json::array& users) {
    QList<TaskUserChoice> choices;
    for (const boost::json::value& user : users) {
        const boost::json::object* record = user.if_object();
        if (!record)
            continue;
        const QString id = jsonText(*record, "id");
        if (id.isEmpty())
            continue;
        choices.append({id, taskUserLabel(jsonText(*record, "firstName"), jsonText(*record, "lastName"),
                                          jsonText(*record, "username"))});
    }
    return choices;
}

QLabel* fieldLabel(const Tr& tr, const QString& key, QWidget* parent) {
    auto* label = new QLabel(parent);
    bindText(*label, tr, key);
    return label;
}

// A height that follows the font, so it cannot stand in the application's sheet.
QString fixedHeightSheet(int height) {
    return QStringLiteral("QPlainTextEdit{min-height:%1px;max-height:%1px;}").arg(height);
}

}  // namespace

std::optional<double> readBonusPrice(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return 0.0;
    if (std::optional<double> point = toolkit::numbers::read(trimmed, {u'.', u' ', false}))
        return point;
    return toolkit::numbers::read(trimmed, {u',', u' ', false});
}

TaskAddPage::TaskAddPage(TaskCreateServices services, QWidget* parent)
    : QWidget(parent),
      m_services(std::move(services)),
      m_taskService(m_services.client),
      m_fileUploadService(m_services.client),
      m_startDate(m_services.now()) {
    setObjectName(QStringLiteral("TaskAddPage"));
    const Tr& tr = m_services.tr;
    auto* column = flushColumn(this);
    m_header = new QWidget(this);
    auto* header = insetRow(m_header, 12, 8);
    auto* back = iconToolButton(m_header, QStringLiteral("taskAddBack"), QStringLiteral("arrow_back"), Qt::black, 22,
                                tr, QStringLiteral("Orqaga"));
    header->addWidget(back);
    auto* title = new QLabel(tr.text(QStringLiteral("Vazifa qo‘shish")), m_header);
    title->setObjectName(QStringLiteral("taskAddTitle"));
    bindText(*title, tr, QStringLiteral("Vazifa qo‘shish"));
    header->addWidget(title, 1);
    column->addWidget(m_header);
    connect(back, &QToolButton::clicked, this, [this] {
        if (m_services.close)
            m_services.close(false);
    });

    m_stack = new QStackedWidget(this);
    column->addWidget(m_stack, 1);
    QScrollArea* scroll = framelessScroll(m_stack);
    auto* form = new QWidget(scroll);
    auto* body = insetColumn(form, QMargins(16, 8, 16, 16));

    body->addWidget(fieldLabel(tr, QStringLiteral("task.branch"), form));
    m_branch = new QComboBox(form);
    m_branch->setObjectName(QStringLiteral("taskBranch"));
    body->addWidget(m_branch);
    body->addWidget(fieldLabel(tr, QStringLiteral("task.name"), form));
    m_name = new QLineEdit(form);
    m_name->setObjectName(QStringLiteral("taskName"));
    body->addWidget(m_name);
    body->addWidget(fieldLabel(tr, QStringLiteral("task.description"), form));
    m_description = new QPlainTextEdit(form);
    m_description->setObjectName(QStringLiteral("taskDescription"));
    // Through its own style sheet: the application's field rule would otherwise bring the box's
    // least height back to one line, and a long form then squeezes it to that.
    m_description->setStyleSheet(fixedHeightSheet(m_description->fontMetrics().lineSpacing() * 3 + 8));
    body->addWidget(m_description);
    body->addWidget(fieldLabel(tr, QStringLiteral("task.task_type"), form));
    m_taskType = new QComboBox(form);
    m_taskType->setObjectName(QStringLiteral("taskType"));
    body->addWidget(m_taskType);
    auto* dates = new QHBoxLayout;
    m_startButton = new QPushButton(form);
    m_startButton->setObjectName(QStringLiteral("taskStartDate"));
    AppStyle::setIcon(*m_startButton, QStringLiteral("calendar_today"), Qt::black, 18);
    m_deadLineButton = new QPushButton(form);
    m_deadLineButton->setObjectName(QStringLiteral("taskDeadLine"));
    AppStyle::setIcon(*m_deadLineButton, QStringLiteral("event"), Qt::black, 18);
    dates->addWidget(m_startButton);
    dates->addWidget(m_deadLineButton);
    body->addLayout(dates);
    body->addWidget(fieldLabel(tr, QStringLiteral("task.importance"), form));
    m_importanceBox = new QComboBox(form);
    m_importanceBox->setObjectName(QStringLiteral("taskImportance"));
    for (const QString& importance : importanceCodes())
        m_importanceBox->addItem(QString(), importance);
    body->addWidget(m_importanceBox);

    m_goalSection = new TaskGoalRoleSection(m_services.client, tr, m_services.cameras, form);
    body->addWidget(m_goalSection);
    m_filePicker = new FilePickerWithPreview(tr, m_services.pickFiles, form);
    body->addWidget(m_filePicker);
    body->addWidget(horizontalRule(form));
    m_priceSection = new TaskPriceSection(tr,
                                          {[this] {
                                               m_priceBlocks.append(TaskPriceItem{});
                                               m_priceTexts.append(QString());
                                               renderPrices();
                                           },
                                           [this](int index) {
                                               if (index < 0 || index >= m_priceBlocks.size())
                                                   return;
                                               m_priceBlocks.removeAt(index);
                                               m_priceTexts.removeAt(index);
                                               renderPrices();
                                           },
                                           [this](int index, QStringList users) {
                                               if (index < 0 || index >= m_priceBlocks.size())
                                                   return;
                                               m_priceBlocks[index].users = std::move(users);
                                               renderPrices();
                                           },
                                           [this](int index, QString text) {
                                               if (index < 0 || index >= m_priceBlocks.size())
                                                   return;
                                               m_priceTexts[index] = text;
                                               m_priceBlocks[index].price = readBonusPrice(text).value_or(0);
                                               renderPrices();
                                           },
                                           [this](int index, bool each) {
                                               if (index < 0 || index >= m_priceBlocks.size())
                                                   return;
                                               m_priceBlocks[index].each = each;
                                               renderPrices();
                                           }},
                                          form);
    body->addWidget(m_priceSection);
    m_save = translatedButton(tr, QStringLiteral("save"), form, QStringLiteral("taskSave"), QStringLiteral("primary"),
                              QStringLiteral("save"));
    body->addWidget(m_save);
    body->addStretch();
    scroll->setWidget(form);
    m_stack->addWidget(scroll);
    auto* waiting = new QWidget(m_stack);
    auto* waitingColumn = new QVBoxLayout(waiting);
    auto* progress = new QProgressBar(waiting);
    progress->setObjectName(QStringLiteral("taskAddProgress"));
    progress->setRange(0, 0);
    progress->setMaximumWidth(240);
    waitingColumn->addStretch();
    waitingColumn->addWidget(progress, 0, Qt::AlignCenter);
    waitingColumn->addStretch();
    m_stack->addWidget(waiting);

    connect(m_branch, &QComboBox::activated, this,
            [this](int index) { chooseBranch(m_branch->itemData(index).toString()); });
    connect(m_taskType, &QComboBox::activated, this, [this](int index) {
        const QString id = m_taskType->itemData(index).toString();
        m_taskTypeId = id.isEmpty() ? std::nullopt : std::optional<QString>(id);
    });
    connect(m_importanceBox, &QComboBox::activated, this, [this](int index) {
        const QString value = m_importanceBox->itemData(index).toString();
        m_importance = value.isEmpty() ? QStringLiteral("MEDIUM") : value;
    });
    connect(m_startButton, &QPushButton::clicked, this, [this] { pickDate(true); });
    connect(m_deadLineButton, &QPushButton::clicked, this, [this] { pickDate(false); });
    connect(m_goalSection, &TaskGoalRoleSection::goalChanged, this, [this](const TaskGoalMap& goal) {
        m_goal = goal;
        renderPrices();
    });
    connect(m_filePicker, &FilePickerWithPreview::filesChanged, this, &TaskAddPage::filesChanged);
    connect(m_save, &QPushButton::clicked, this, [this] { submitTask(); });
    followLanguage(*this, tr, [this] { render(); });
    renderPrices();
    if (m_services.sessionDrafts)
        m_services.sessionDrafts->watch(this, QString::fromLatin1(kTaskDraftKey), [this] { return draftText(); });
    loadInitialData();
}

// The form's own fields and bonus blocks; the files (stored on the server already) and the
// goal section start afresh.
std::optional<QString> TaskAddPage::draftText() const {
    const QString name = m_name->text();
    const QString description = m_description->toPlainText();
    if (name.trimmed().isEmpty() && description.trimmed().isEmpty() && m_priceBlocks.isEmpty())
        return std::nullopt;
    boost::json::array bonuses;
    for (qsizetype i = 0; i < m_priceBlocks.size(); ++i) {
        boost::json::array users;
        for (const QString& user : m_priceBlocks[i].users)
            users.push_back(toolkit::json::toJsonString(user));
        bonuses.push_back(boost::json::object{{"users", std::move(users)},
                                              {"price", toolkit::json::toJsonString(m_priceTexts.value(i))},
                                              {"each", m_priceBlocks[i].each}});
    }
    const auto optionalText = [](const std::optional<QString>& text) {
        return text ? boost::json::value(toolkit::json::toJsonString(*text)) : boost::json::value(nullptr);
    };
    boost::json::object draft{
        {"name", toolkit::json::toJsonString(name)},
        {"description", toolkit::json::toJsonString(description)},
        {"branchId", optionalText(m_branchId)},
        {"taskTypeId", optionalText(m_taskTypeId)},
        {"importance", toolkit::json::toJsonString(m_importance)},
        {"startDate", toolkit::json::toJsonString(taskDateTime(m_startDate))},
        {"deadLine", optionalText(m_deadLine ? std::optional<QString>(taskDateTime(*m_deadLine)) : std::nullopt)},
        {"bonuses", std::move(bonuses)}};
    return QString::fromUtf8(toolkit::json::toBytes(boost::json::value(std::move(draft))));
}

void TaskAddPage::applyDraft(const QString& text) {
    try {
        const boost::json::value kept = toolkit::json::parse(text.toUtf8());
        const toolkit::json::Reader draft(kept, "task draft");
        m_name->setText(draft.text("name"));
        m_description->setPlainText(draft.text("description"));
        const std::optional<QString> branchId = draft.optional<QString>("branchId");
        if (branchId && std::any_of(m_branches.begin(), m_branches.end(),
                                    [&](const BranchModel& branch) { return branch.id == *branchId; }))
            m_branchId = branchId;
        m_taskTypeId = draft.optional<QString>("taskTypeId");
        if (const QString importance = draft.text("importance"); importanceCodes().contains(importance))
            m_importance = importance;
        const QDateTime start = QDateTime::fromString(draft.text("startDate"), Qt::ISODateWithMs);
        if (start.isValid())
            m_startDate = start;
        const QDateTime deadLine =
            QDateTime::fromString(draft.optional<QString>("deadLine").value_or(QString()), Qt::ISODateWithMs);
        m_deadLine = deadLine.isValid() ? std::optional<QDateTime>(deadLine) : std::nullopt;
        m_priceBlocks.clear();
        m_priceTexts.clear();
        if (const boost::json::value* bonuses = draft.find("bonuses"); bonuses && bonuses->is_array()) {
            for (const boost::json::value& bonus : bonuses->get_array()) {
                const toolkit::json::Reader block(bonus, "bonus");
                TaskPriceItem item;
                item.users = QStringList(block.list<QString>("users"));
                const QString price = block.text("price");
                item.price = readBonusPrice(price).value_or(0);
                item.each = block.boolean("each");
                m_priceBlocks.append(std::move(item));
                m_priceTexts.append(price);
            }
        }
    } catch (const std::exception& error) {
        qCWarning(lcTaskAdd).noquote() << "an unreadable kept task is dropped:" << error.what();
    }
}

QStringList TaskAddPage::uploadedFileIds() const {
    QStringList ids;
    for (const TaskFile& file : m_files) {
        if (file.id)
            ids.append(*file.id);
    }
    return ids;
}

QCoro::Task<void> TaskAddPage::loadInitialData() {
    const QPointer<TaskAddPage> self(this);
    setLoading(true);
    try {
        std::optional<QString> kept;
        if (m_services.sessionDrafts) {
            QCoro::Task<std::optional<QString>> taking =
                m_services.sessionDrafts->takeDraft(QString::fromLatin1(kTaskDraftKey));
            kept = co_await taking;
            if (!self)
                co_return;
        }
        QCoro::Task<QList<BranchModel>> reading = m_taskService.loadBranches();
        QList<BranchModel> branches = co_await reading;
        if (!self)
            co_return;
        m_branches = std::move(branches);
        if (!m_branches.isEmpty()) {
            m_branchId = m_branches.first().id;
            if (kept) {
                applyDraft(*kept);
                renderPrices();
            }
            m_goalSection->setBranchId(m_branchId);
            render();
            co_await loadTaskTypes();
            if (!self)
                co_return;
            co_await loadUsers();
            if (!self)
                co_return;
        }
    } catch (const std::exception& error) {
        qCWarning(lcTaskAdd).noquote() << "❌ Initial data load xatolik: " << error.what();
    }
    if (!self)
        co_return;
    setLoading(false);
    render();
    Q_EMIT settled();
}

template <typename T, typename Apply>
QCoro::Task<void> TaskAddPage::readBranchList(QCoro::Task<T> reading, BranchListRead& read, const char* what,
                                              Apply apply) {
    const QPointer<TaskAddPage> self(this);
    const quint64 generation = ++read.generation;
    try {
        T value = co_await reading;
        if (!self || generation != read.generation)
            co_return;
        read.failure = nullptr;
        apply(std::move(value));
    } catch (const std::exception& error) {
        qCWarning(lcTaskAdd).noquote() << what << error.what();
        if (self && generation == read.generation)
            read.failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (generation == read.generation)
        showListsFailure();
    Q_EMIT settled();
}

QCoro::Task<void> TaskAddPage::loadUsers() {
    if (!m_branchId)
        co_return;
    auto reading = readBranchList(m_taskService.loadUsers(*m_branchId), m_usersRead,
                                  "❌ User load error: ", [this](const boost::json::array& users) {
                                      m_users = userChoices(users);
                                      renderPrices();
                                  });
    co_await reading;
}

QCoro::Task<void> TaskAddPage::loadTaskTypes() {
    if (!m_branchId)
        co_return;
    auto reading = readBranchList(
        m_taskService.loadTaskTypes(*m_branchId), m_typesRead,
        "❌ TaskType load error: ", [this](QList<TaskType> types) {
            m_taskTypes = std::move(types);
            // A kept type the branch no longer has is not sent.
            if (m_taskTypeId && std::none_of(m_taskTypes.begin(), m_taskTypes.end(),
                                             [this](const TaskType& type) { return type.id == *m_taskTypeId; }))
                m_taskTypeId.reset();
            render();
        });
    co_await reading;
}

void TaskAddPage::showListsFailure() {
    // Without the branch's task types or employees the form cannot be filled in truly: the
    // failure stands in its place, with a retry that reads both again; what was typed stays.
    const std::exception_ptr failure = m_typesRead.failure ? m_typesRead.failure : m_usersRead.failure;
    m_failure = replaceLoadFailure(m_failure, *m_stack, m_services.tr, failure, [this] {
        loadTaskTypes();
        loadUsers();
    });
    setLoading(m_loading);
}

void TaskAddPage::chooseBranch(const QString& id) {
    if (id.isEmpty() || m_branchId == id)
        return;
    m_branchId = id;
    // The old branch's type, users and product plans mean nothing in the new one, and must not
    // be sent under it.
    m_taskTypeId.reset();
    m_taskTypes.clear();
    m_users.clear();
    for (TaskPriceItem& block : m_priceBlocks)
        block.users.clear();
    m_goalSection->setBranchId(m_branchId);
    m_goalSection->clearPlans();
    render();
    renderPrices();
    loadTaskTypes();
    loadUsers();
}

void TaskAddPage::filesChanged(const QStringList& files) {
    // Each file is uploaded once, when it joins the list; a removed one takes its id with it.
    QList<TaskFile> kept;
    QStringList added;
    for (const QString& path : files) {
        auto found =
            std::find_if(m_files.begin(), m_files.end(), [&path](const TaskFile& file) { return file.path == path; });
        if (found != m_files.end()) {
            kept.append(*found);
        } else {
            kept.append(TaskFile{path, std::nullopt, true, false});
            added.append(path);
        }
    }
    m_files = kept;
    for (const QString& path : std::as_const(added))
        upload(path);
}

QCoro::Task<void> TaskAddPage::upload(QString path) {
    const QPointer<TaskAddPage> self(this);
    m_filePicker->setTileState(path, FilePickerWithPreview::TileState::uploading);
    std::optional<QString> id;
    try {
        QCoro::Task<std::optional<QString>> uploading = m_fileUploadService.uploadFileToServer(path);
        id = co_await uploading;
    } catch (const std::exception& error) {
        qCWarning(lcTaskAdd).noquote() << "❌ Fayl yuklashda xatolik: " << error.what();
    }
    if (!self)
        co_return;
    auto found =
        std::find_if(m_files.begin(), m_files.end(), [&path](const TaskFile& file) { return file.path == path; });
    if (found != m_files.end()) {
        found->uploading = false;
        found->id = id;
        found->failed = !id;
        m_filePicker->setTileState(
            path, id ? FilePickerWithPreview::TileState::plain : FilePickerWithPreview::TileState::failed);
    }
    Q_EMIT settled();
}

// Waits until no file is uploading. A file whose upload failed is tried once more, whether it
// failed before the save or while the save waited for it. True when every file has its id.
QCoro::Task<bool> TaskAddPage::waitForUploads() {
    const QPointer<TaskAddPage> self(this);
    QSet<QString> retried;
    const auto pending = [this] {
        return std::any_of(m_files.begin(), m_files.end(), [](const TaskFile& file) { return file.uploading; });
    };
    for (;;) {
        for (TaskFile& file : m_files) {
            if (file.failed && !retried.contains(file.path)) {
                retried.insert(file.path);
                file.failed = false;
                file.uploading = true;
                upload(file.path);
            }
        }
        if (!pending())
            break;
        auto waiting = qCoro(this, &TaskAddPage::settled);
        co_await waiting;
        if (!self)
            co_return false;
    }
    co_return std::none_of(m_files.begin(), m_files.end(), [](const TaskFile& file) { return !file.id; });
}

std::optional<QString> TaskAddPage::priceProblem() const {
    for (const QString& text : m_priceTexts) {
        const std::optional<double> price = readBonusPrice(text);
        if (!price || *price < 0)
            return m_services.tr.text(QStringLiteral("Bonus summasi noto‘g‘ri: ")) + text.trimmed();
    }
    return std::nullopt;
}

QCoro::Task<void> TaskAddPage::submitTask() {
    if (m_loading)
        co_return;
    const bool complete = !m_name->text().trimmed().isEmpty() && m_branchId && m_taskTypeId &&
                          !m_priceBlocks.isEmpty() &&
                          std::none_of(m_priceBlocks.begin(), m_priceBlocks.end(),
                                       [](const TaskPriceItem& block) { return block.users.isEmpty(); });
    if (!complete) {
        notify(m_services.tr.text(QStringLiteral("Barcha majburiy maydonlarni to‘ldiring!")), false, 2);
        co_return;
    }
    if (const std::optional<QString> problem = priceProblem()) {
        notify(*problem, false, 3);
        co_return;
    }
    const QPointer<TaskAddPage> self(this);
    setLoading(true);
    QCoro::Task<bool> uploads = waitForUploads();
    const bool uploaded = co_await uploads;
    if (!self)
        co_return;
    if (!uploaded) {
        setLoading(false);
        notify(m_services.tr.text(QStringLiteral("❌ Fayl yuklanmadi. Uni olib tashlang yoki qayta saqlang.")), false,
               3);
        co_return;
    }
    TaskDraft draft;
    draft.name = m_name->text();
    draft.branchId = *m_branchId;
    draft.taskTypeId = *m_taskTypeId;
    draft.startDate = m_startDate;
    draft.deadLine = m_deadLine;
    draft.importance = m_importance;
    draft.taskPrice = calculateTotalTaskPrice(m_priceBlocks);
    draft.description = m_description->toPlainText();
    draft.priceBlocks = m_priceBlocks;
    draft.fileDataList = uploadedFileIds();
    draft.goal = m_goal;
    bool created = false;
    try {
        QCoro::Task<void> sending = m_taskService.submitTask(taskBody(draft));
        co_await sending;
        if (!self)
            co_return;
        created = true;
    } catch (const ServerRefusal& refusal) {
        if (!self)
            co_return;
        notify(QStringLiteral("❌ ") +
                   refusal.serverMessage().value_or(m_services.tr.text(QStringLiteral("Xatolik yuz berdi"))),
               false, 3);
    } catch (const ServerFault& fault) {
        if (!self)
            co_return;
        // A 5xx is told by its status; a body that is no JSON object has none to tell.
        qCWarning(lcTaskAdd).noquote() << "task request failed:" << fault.what();
        notify(fault.statusCode()
                   ? m_services.tr.text(QStringLiteral("❌ Xatolik: ")) + QString::number(*fault.statusCode())
                   : m_services.tr.text(QStringLiteral("❌ Nomaʼlum xatolik!")),
               false, 3);
    } catch (const NetworkExceptions& failure) {
        if (!self)
            co_return;
        // No answer came: there is no status to tell.
        qCWarning(lcTaskAdd).noquote() << "task request failed:" << failure.what();
        notify(m_services.tr.text(QStringLiteral("❌ Xatolik: ")), false, 3);
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        qCWarning(lcTaskAdd).noquote() << "task request failed:" << error.what();
        notify(m_services.tr.text(QStringLiteral("❌ Nomaʼlum xatolik!")), false, 3);
    }
    setLoading(false);
    if (!created)
        co_return;
    notify(m_services.tr.text(QStringLiteral("✅ Vazifa muvaffaqiyatli qo‘shildi!")), true, 2);
    // The page closes once the notice has gone, and only if it is still shown then.
    QTimer::singleShot(std::chrono::seconds(2), this, [this] {
        if (isVisible() && m_services.close)
            m_services.close(true);
    });
}

QCoro::Task<void> TaskAddPage::pickDate(bool start) {
    const QDate earliest = start ? QDate(2020, 1, 1) : m_startDate.date();
    const QDate initial = start ? m_startDate.date() : m_deadLine.value_or(m_startDate).date();
    const QPointer<TaskAddPage> self(this);
    QCoro::Task<std::optional<QDate>> picking =
        pickDay(this, earliest, QDate(2100, 1, 1), initial,
                {start ? QStringLiteral("taskStartPicker") : QStringLiteral("taskDeadLinePicker"),
                 QStringLiteral("taskDateCalendar"), QStringLiteral("taskDateOk")});
    const std::optional<QDate> day = co_await picking;
    if (!self || !day)
        co_return;
    if (start)
        m_startDate = day->startOfDay();
    else
        m_deadLine = day->startOfDay();
    render();
}

void TaskAddPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Pushed on a stack (the HR home), the stack's bar names the page and leads back.
    m_header->setVisible(!property("titledByStack").toBool());
}

void TaskAddPage::notify(const QString& text, bool success, int seconds) {
    NoticeBar::show(this, QString(), text, success ? kTaskGreen : kTaskRed, NoticeBar::Edge::Bottom,
                    std::chrono::seconds(seconds), QStringLiteral("taskAddNotice"));
}

void TaskAddPage::setLoading(bool loading) {
    m_loading = loading;
    if (!loading && m_failure)
        m_stack->setCurrentWidget(m_failure);
    else
        m_stack->setCurrentIndex(loading ? 1 : 0);
}

void TaskAddPage::render() {
    const Tr& tr = m_services.tr;
    {
        const QSignalBlocker quiet(m_branch);
        m_branch->clear();
        for (const BranchModel& branch : std::as_const(m_branches))
            m_branch->addItem(branch.name, branch.id);
        m_branch->setCurrentIndex(m_branchId ? m_branch->findData(*m_branchId) : -1);
    }
    {
        const QSignalBlocker quiet(m_taskType);
        m_taskType->clear();
        for (const TaskType& type : std::as_const(m_taskTypes))
            m_taskType->addItem(type.name, type.id);
        m_taskType->setCurrentIndex(m_taskTypeId ? m_taskType->findData(*m_taskTypeId) : -1);
    }
    m_startButton->setText(m_startDate.toString(QStringLiteral("yyyy-MM-dd")));
    m_deadLineButton->setText(m_deadLine ? m_deadLine->toString(QStringLiteral("yyyy-MM-dd"))
                                         : tr.text(QStringLiteral("task.end_date")));
    for (int i = 0; i < m_importanceBox->count(); ++i)
        m_importanceBox->setItemText(i, importanceName(tr, m_importanceBox->itemData(i).toString()));
    m_importanceBox->setCurrentIndex(m_importanceBox->findData(m_importance));
}

void TaskAddPage::renderPrices() {
    const bool multiSelect = !(m_goal && m_goal->anyRole());
    m_priceSection->show(m_priceBlocks, m_priceTexts, m_users, multiSelect);
}

}  // namespace kavsar::tasks
