#pragma once

#include "core/page_fwd.h"
#include "features/tasks/chat/task_chat_script.h"
#include "features/tasks/create/file_picker_with_preview.h"
#include "features/tasks/create/task_service.h"
#include "kit/media/audio_devices.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace kavsar::tasks {

struct TaskChatArguments {
    QString userId;
    QString userName;
    std::optional<QString> branchId;
};

struct TaskChatServices {
    ApiClient& client;
    const Tr& tr;
    AudioRecorderFactory recorder;
    PickFiles pickFiles = &pickFilesWithDialog;
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
};

// Gives one task to one employee through the script's conversation, then creates it with the
// creation form's request.
class TaskChatPage : public QWidget {
    Q_OBJECT

public:
    TaskChatPage(TaskChatServices services, TaskChatArguments arguments, QWidget* parent = nullptr);
    ~TaskChatPage() override;

    const TaskChatScript& script() const { return m_script; }
    // An answer as typed or tapped.
    QCoro::Task<void> handleInput(QString text);

Q_SIGNALS:
    // A round trip with the server ended (start-up, a branch's types, an upload, the request).
    void settled();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<void> boot();
    QCoro::Task<void> loadTypesOfChosenBranch();
    QCoro::Task<void> pickDate(bool start);
    QCoro::Task<void> openFilePickerSheet();
    QCoro::Task<void> submit();
    void toggleRecording();
    QCoro::Task<void> uploadAudio(QString path);
    void setBusy(bool busy);
    void render();

    TaskChatServices m_services;
    TaskChatArguments m_arguments;
    TaskService m_taskService;
    FileUploadService m_fileUploadService;
    TaskChatScript m_script;
    std::unique_ptr<AudioRecorder> m_recorder;
    bool m_busy = false;
    bool m_recording = false;
    int m_shownMessages = 0;

    QLabel* m_title;
    QScrollArea* m_conversation;
    QVBoxLayout* m_bubbles;
    QProgressBar* m_progress;
    QStackedWidget* m_composer;
    QLineEdit* m_input;
    QPushButton* m_send;
    QHBoxLayout* m_choiceRow;
    QToolButton* m_mic;
};

}  // namespace kavsar::tasks
