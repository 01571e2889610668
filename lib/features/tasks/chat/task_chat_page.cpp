#include "features/tasks/chat/task_chat_page.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/line_field.h"
#include "kit/widgets/repolish.h"

#include "core/api_client/api_client.h"
#include "core/api_client/exceptions/network_exceptions.h"
#include "core/translation/tr.h"
#include "kit/style/app_style.h"
#include "kit/style/dialog_result.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/busy_bar.h"
#include "kit/widgets/date_range_dialog.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/notice_bar.h"
#include "kit/widgets/translated_text.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <boost/json.hpp>

#include <algorithm>
#include <chrono>

namespace kavsar::tasks {

namespace {

Q_LOGGING_CATEGORY(lcTaskChat, "kavsar.tasks.chat")

// A page pushed on a stack is named by the stack's bar; its own title would repeat it.
void hideTitleUnderAStack(QWidget& page, QWidget& title) {
    title.setVisible(!page.property("titledByStack").toBool());
}

// A line of the script in the interface language; a typed answer as typed.
QString shownText(const ChatMsg& message, const Tr& tr) {
    if (message.key.isEmpty())
        return message.text;
    QStringList args = message.args;
    for (qsizetype i = 0; i < std::min(args.size(), message.argKeys.size()); ++i) {
        if (!message.argKeys[i].isEmpty())
            args[i] = tr.text(message.argKeys[i]);
    }
    return TaskChatScript::fill(tr.text(message.key), args);
}

QWidget* chatBubble(const ChatMsg& message, const Tr& tr, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* line = insetRow(row, 0, 2);
    const QString text = shownText(message, tr);
    QLabel* bubble =
        plainLabel(text, row, message.sender == u"me" ? QStringLiteral("taskChatMine") : QStringLiteral("taskChatBot"),
                   LabelWrap::Words);
    bubble->setMaximumWidth(560);
    // A wrapped label takes the least width its layout offers: give it its text's width.
    const int natural = bubble->fontMetrics().boundingRect(QRect(0, 0, 536, 10000), Qt::TextWordWrap, text).width();
    bubble->setMinimumWidth(std::min(560, natural + 24));
    bubble->setTextInteractionFlags(Qt::TextSelectableByMouse);
    const bool mine = message.sender == u"me";
    if (mine) {
        line->addSpacing(60);
        line->addStretch();
        line->addWidget(bubble);
    } else {
        line->addWidget(bubble);
        line->addStretch();
        line->addSpacing(60);
    }
    return row;
}

}  // namespace

TaskChatPage::TaskChatPage(TaskChatServices services, TaskChatArguments arguments, QWidget* parent)
    : QWidget(parent),
      m_services(std::move(services)),
      m_arguments(std::move(arguments)),
      m_taskService(m_services.client),
      m_fileUploadService(m_services.client),
      m_script(m_arguments.userId, m_arguments.userName, m_arguments.branchId, m_services.now) {
    setObjectName(QStringLiteral("TaskChatPage"));
    auto* column = paddedColumn(this, 12);
    m_title = new QLabel(this);
    followLanguage(*m_title, m_services.tr, [this] {
        m_title->setText(
            TaskChatScript::fill(m_services.tr.text(QStringLiteral("task_chat_bot.title")), {m_arguments.userName}));
    });
    m_title->setObjectName(QStringLiteral("taskChatTitle"));
    m_title->setTextFormat(Qt::PlainText);
    column->addWidget(m_title);
    m_conversation = new QScrollArea(this);
    m_conversation->setObjectName(QStringLiteral("taskChatConversation"));
    m_conversation->setWidgetResizable(true);
    auto* list = new QWidget(m_conversation);
    m_bubbles = new QVBoxLayout(list);
    m_bubbles->addStretch();
    m_conversation->setWidget(list);
    column->addWidget(m_conversation, 1);
    m_progress = busyBar(this, QStringLiteral("taskChatBusy"));
    m_progress->setFixedHeight(2);
    m_progress->hide();
    column->addWidget(m_progress);

    auto* bottom = new QHBoxLayout;
    m_composer = new QStackedWidget(this);
    auto* inputBar = new QWidget(m_composer);
    auto* inputLine = flushRow(inputBar);
    m_input =
        lineField(inputBar, QStringLiteral("taskChatInput"), m_services.tr, QStringLiteral("task_chat.answer_hint"));
    m_input->setFrame(false);
    m_send = new QPushButton(inputBar);
    m_send->setObjectName(QStringLiteral("taskChatSend"));
    bindToolTip(*m_send, m_services.tr, QStringLiteral("Yuborish"));
    AppStyle::setIcon(*m_send, QStringLiteral("send"), QColor(0x21, 0x96, 0xF3), 20);
    inputLine->addWidget(m_input, 1);
    inputLine->addWidget(m_send);
    m_composer->addWidget(inputBar);
    QScrollArea* choices = framelessScroll(m_composer);
    choices->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* choiceList = new QWidget(choices);
    m_choiceRow = flushRow(choiceList);
    choices->setWidget(choiceList);
    m_composer->addWidget(choices);
    m_composer->setFixedHeight(48);
    bottom->addWidget(m_composer, 1);
    m_mic = new QToolButton(this);
    m_mic->setObjectName(QStringLiteral("taskChatMic"));
    bindToolTip(*m_mic, m_services.tr, QStringLiteral("task_chat.voice_note"));
    m_mic->setFixedSize(48, 48);
    bottom->addWidget(m_mic);
    column->addLayout(bottom);

    const auto submitTyped = [this] {
        const QString text = m_input->text().trimmed();
        if (text.isEmpty())
            return;
        m_input->clear();
        handleInput(text);
    };
    connect(m_input, &QLineEdit::returnPressed, this, submitTyped);
    connect(m_send, &QPushButton::clicked, this, submitTyped);
    connect(m_mic, &QToolButton::clicked, this, [this] { toggleRecording(); });
    m_script.start();
    // The whole conversation is said again in the new language, the bot's lines and the choices.
    followLanguage(*this, m_services.tr, [this] {
        while (m_bubbles->count() > 1) {
            QLayoutItem* item = m_bubbles->takeAt(0);
            delete item->widget();
            delete item;
        }
        m_shownMessages = 0;
        render();
    });
    boot();
}

TaskChatPage::~TaskChatPage() {
    // A recording still running when the page closes is dropped, not uploaded.
    if (m_recorder) {
        m_recorder->disconnect(this);
        m_recorder->stop();
    }
}

QCoro::Task<void> TaskChatPage::boot() {
    const QPointer<TaskChatPage> self(this);
    setBusy(true);
    try {
        QCoro::Task<QList<BranchModel>> reading = m_taskService.loadBranches();
        QList<BranchModel> branches = co_await reading;
        if (!self)
            co_return;
        m_script.setBranches(branches);
        std::optional<QString> branchId = m_arguments.branchId;
        if (!branchId && !branches.isEmpty())
            branchId = branches.first().id;
        if (branchId) {
            QCoro::Task<QList<TaskType>> types = m_taskService.loadTaskTypes(*branchId);
            QList<TaskType> loaded = co_await types;
            if (!self)
                co_return;
            m_script.setTaskTypes(std::move(loaded));
        }
    } catch (const std::exception& error) {
        qCWarning(lcTaskChat).noquote() << "start-up load failed:" << error.what();
    }
    if (!self)
        co_return;
    setBusy(false);
    Q_EMIT settled();
}

QCoro::Task<void> TaskChatPage::handleInput(QString text) {
    if (!m_script.acceptsAnswers())
        co_return;
    const TaskChatScript::Action action = m_script.handleInput(text);
    render();
    switch (action) {
    case TaskChatScript::Action::none:
        co_return;
    case TaskChatScript::Action::pickStartDate:
        co_await pickDate(true);
        co_return;
    case TaskChatScript::Action::pickDeadLine:
        co_await pickDate(false);
        co_return;
    case TaskChatScript::Action::openFiles:
        co_await openFilePickerSheet();
        co_return;
    case TaskChatScript::Action::loadTaskTypes:
        co_await loadTypesOfChosenBranch();
        co_return;
    case TaskChatScript::Action::submit:
        co_await submit();
        co_return;
    }
}

QCoro::Task<void> TaskChatPage::loadTypesOfChosenBranch() {
    const QPointer<TaskChatPage> self(this);
    const std::optional<QString> branchId = m_script.branchId();
    QList<TaskType> types;
    setBusy(true);
    try {
        QCoro::Task<QList<TaskType>> reading = m_taskService.loadTaskTypes(branchId.value_or(QString()));
        types = co_await reading;
    } catch (const std::exception& error) {
        qCWarning(lcTaskChat).noquote() << "task types of the branch failed:" << error.what();
    }
    if (!self)
        co_return;
    setBusy(false);
    // An answer typed meanwhile may have chosen another branch; its own read decides then.
    if (m_script.branchId() == branchId)
        m_script.taskTypesLoaded(std::move(types));
    render();
    Q_EMIT settled();
}

QCoro::Task<void> TaskChatPage::pickDate(bool start) {
    const QDate today = m_services.now().date();
    const TaskDraft current = m_script.draft();
    const QDate initial =
        start ? current.startDate.date() : current.deadLine.value_or(QDateTime(today.startOfDay())).date();
    const QPointer<TaskChatPage> self(this);
    QCoro::Task<std::optional<QDate>> picking = pickDay(
        this, QDate(today.year() - 2, 1, 1), QDate(today.year() + 5, 1, 1), initial,
        {QStringLiteral("taskChatDatePicker"), QStringLiteral("taskChatCalendar"), QStringLiteral("taskChatDateOk")});
    const std::optional<QDate> day = co_await picking;
    if (!self)
        co_return;
    m_script.dateChosen(start, day);
    render();
}

QCoro::Task<void> TaskChatPage::openFilePickerSheet() {
    const QPointer<TaskChatPage> self(this);
    QPointer<AppDialog> sheet =
        new AppDialog(m_services.tr.text(QStringLiteral("Fayl(lar)ni tanlang va tasdiqlang")), window());
    sheet->setObjectName(QStringLiteral("taskChatFileSheet"));
    sheet->resize(sheet->width(), window()->height() * 6 / 10);
    auto* picker = new FilePickerWithPreview(m_services.tr, m_services.pickFiles, sheet);
    sheet->content()->addWidget(picker);
    auto chosen = std::make_shared<QStringList>();
    connect(picker, &FilePickerWithPreview::filesChanged, sheet, [sheet, chosen](const QStringList& files) {
        *chosen = files;
        sheet->accept();
    });
    DialogResult closed{sheet.data()};
    sheet->open();
    co_await closed;
    if (sheet)
        sheet->deleteLater();
    if (!self)
        co_return;
    QStringList references;
    if (!chosen->isEmpty()) {
        setBusy(true);
        for (const QString& path : std::as_const(*chosen)) {
            try {
                QCoro::Task<std::optional<QString>> uploading = m_fileUploadService.uploadFileToServer(path);
                const std::optional<QString> reference = co_await uploading;
                if (!self)
                    co_return;
                if (reference)
                    references.append(*reference);
            } catch (const std::exception& error) {
                if (!self)
                    co_return;
                qCWarning(lcTaskChat).noquote() << "❌ Fayl yuklashda xatolik: " << error.what();
            }
        }
        setBusy(false);
    }
    m_script.filesSheetClosed(!chosen->isEmpty(), references);
    render();
    Q_EMIT settled();
}

QCoro::Task<void> TaskChatPage::submit() {
    const QPointer<TaskChatPage> self(this);
    setBusy(true);
    render();
    bool created = false;
    try {
        QCoro::Task<void> sending = m_taskService.submitTask(taskBody(m_script.draft()));
        co_await sending;
        if (!self)
            co_return;
        created = true;
        m_script.submitted("task_chat_bot.sent", QStringLiteral("✅ Vazifa yuklatildi! Hodim: %1"),
                           {m_script.employeeName()});
    } catch (const ServerRefusal& refusal) {
        if (!self)
            co_return;
        if (const std::optional<QString> message = refusal.serverMessage())
            m_script.submitted("task_chat_bot.refused", QStringLiteral("❌ Yuborishda xatolik: %1"), {*message});
        else
            m_script.submitted("task_chat_bot.refused_unknown", QStringLiteral("❌ Yuborishda xatolik: Noma’lum"));
    } catch (const ServerFault& fault) {
        if (!self)
            co_return;
        qCWarning(lcTaskChat).noquote() << "sending the task failed:" << fault.what();
        if (fault.statusCode())
            m_script.submitted("task_chat_bot.failed", QStringLiteral("❌ Xatolik: %1"),
                               {QString::number(*fault.statusCode())});
        else
            m_script.submitted("task_chat_bot.failed_unknown", QStringLiteral("❌ Noma’lum xatolik"));
    } catch (const NetworkExceptions& failure) {
        if (!self)
            co_return;
        qCWarning(lcTaskChat).noquote() << "sending the task failed:" << failure.what();
        m_script.submitted("task_chat_bot.failed", QStringLiteral("❌ Xatolik: %1"), {QString()});
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        // What the reader or the client says is for the log; the user is told only that it failed.
        qCWarning(lcTaskChat).noquote() << "sending the task failed:" << error.what();
        m_script.submitted("task_chat_bot.failed_unknown", QStringLiteral("❌ Noma’lum xatolik"));
    }
    setBusy(false);
    render();
    if (created)
        NoticeBar::show(this, QString(), m_services.tr.text(QStringLiteral("task_chat_bot.given")),
                        QColor::fromRgba(0xFF4CAF50), NoticeBar::Edge::Bottom, std::chrono::seconds(2),
                        QStringLiteral("taskChatNotice"));
    Q_EMIT settled();
}

void TaskChatPage::toggleRecording() {
    if (!m_script.acceptsAnswers())
        return;
    if (m_recording) {
        m_recorder->stop();
        return;
    }
    if (!m_recorder) {
        m_recorder = m_services.recorder ? m_services.recorder() : makeDefaultAudioRecorder();
        connect(m_recorder.get(), &AudioRecorder::stopped, this, [this](const QString& path) {
            m_recording = false;
            render();
            uploadAudio(path);
        });
        connect(m_recorder.get(), &AudioRecorder::failed, this, [this](const QString& reason) {
            qCWarning(lcTaskChat).noquote() << "recording failed:" << reason;
            m_recording = false;
            render();
        });
    }
    if (!m_recorder->requestPermission()) {
        NoticeBar::show(this, QString(), m_services.tr.text(QStringLiteral("Mikrofon uchun ruxsat berilmadi!")),
                        QColor::fromRgba(0xFFF44336), NoticeBar::Edge::Bottom, std::chrono::seconds(2),
                        QStringLiteral("taskChatNotice"));
        return;
    }
    const QString path = QDir::temp().filePath(
        QStringLiteral("audio_msg_") + QString::number(m_services.now().toMSecsSinceEpoch()) + QStringLiteral(".m4a"));
    m_recording = m_recorder->start(path, AudioRecorder::Settings{});
    render();
}

QCoro::Task<void> TaskChatPage::uploadAudio(QString path) {
    const QPointer<TaskChatPage> self(this);
    m_script.audioSending();
    setBusy(true);
    render();
    std::optional<QString> reference;
    bool failed = false;
    try {
        QCoro::Task<std::optional<QString>> uploading = m_fileUploadService.uploadFileToServer(path);
        reference = co_await uploading;
    } catch (const std::exception& error) {
        failed = true;
        qCWarning(lcTaskChat).noquote() << "voice note upload failed:" << error.what();
    }
    if (!self)
        co_return;
    m_script.audioUploaded(reference, failed);
    setBusy(false);
    render();
    Q_EMIT settled();
}

void TaskChatPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    hideTitleUnderAStack(*this, *m_title);
}

void TaskChatPage::setBusy(bool busy) {
    m_busy = busy;
    m_progress->setVisible(busy);
}

void TaskChatPage::render() {
    const QList<ChatMsg>& messages = m_script.messages();
    for (; m_shownMessages < messages.size(); ++m_shownMessages)
        m_bubbles->insertWidget(m_bubbles->count() - 1,
                                chatBubble(messages[m_shownMessages], m_services.tr, m_bubbles->parentWidget()));
    const bool enabled = m_script.acceptsAnswers();
    retireLayoutItems(*m_choiceRow);
    for (const QString& choice : m_script.choices()) {
        auto* button = new QPushButton(m_choiceRow->parentWidget());
        button->setObjectName(QStringLiteral("taskChatChoice"));
        const QString key = TaskChatScript::choiceKey(choice);
        const QString label = key.isEmpty() ? choice : m_services.tr.text(key);
        button->setText(button->fontMetrics().elidedText(label, Qt::ElideRight, 220));
        button->setToolTip(label);
        connect(button, &QPushButton::clicked, this, [this, choice] { handleInput(choice); });
        m_choiceRow->addWidget(button);
    }
    m_choiceRow->addStretch();
    m_composer->setCurrentIndex(enabled && !m_script.choices().isEmpty() ? 1 : 0);
    m_input->setEnabled(enabled);
    m_send->setEnabled(enabled);
    m_mic->setVisible(enabled);
    m_mic->setProperty("recording", m_recording);
    repolish(*m_mic);
    AppStyle::setIcon(*m_mic, m_recording ? QStringLiteral("stop") : QStringLiteral("mic"), Qt::white, 24);
    // After the frame that shows the new line, as far down as the list goes.
    QTimer::singleShot(0, this, [this] {
        QScrollBar* bar = m_conversation->verticalScrollBar();
        bar->setValue(bar->maximum());
    });
}

}  // namespace kavsar::tasks
