#pragma once

#include "core/records/branch/branch_model.h"
#include "features/tasks/create/task_body.h"
#include "features/tasks/models/task_status.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace kavsar::tasks {

// The steps of the scripted task chat, in the order it asks.
enum class TaskStep {
    greet,
    confirmHasTask,
    title,
    description,
    branch,
    taskType,
    importance,
    startDate,
    deadLine,
    price,
    files,
    summary,
    submitting,
    done
};

struct ChatMsg {
    QString sender;  // "me" or "bot"
    QString text;    // as said, in Uzbek
    // The script's own lines also carry their translation key and what fills its "%1", "%2"…,
    // so a page shows them in the interface language; typed answers have no key.
    QString key;
    QStringList args;
    // Beside an argument, the translation key it is shown by (an importance by its name); empty
    // where the argument is shown as it is.
    QStringList argKeys;
    bool operator==(const ChatMsg&) const = default;
};

// The conversation of the task chat as a state machine over its steps: every bot text is the
// script's own. The page runs what the machine asks for (a date picker, the file sheet, a
// read of the branch's task types, the request) and hands the outcome back.
class TaskChatScript {
public:
    enum class Action { none, pickStartDate, pickDeadLine, openFiles, loadTaskTypes, submit };

    TaskChatScript(QString employeeId, QString employeeName, std::optional<QString> branchId,
                   std::function<QDateTime()> now);

    // The greeting; the step becomes confirmHasTask.
    void start();
    void setBranches(QList<BranchModel> branches) { m_branches = std::move(branches); }
    // Task types read at start for the given branch; nothing is said.
    void setTaskTypes(QList<TaskType> types) { m_taskTypes = std::move(types); }

    Action handleInput(const QString& answer);
    // The types of the branch just chosen (empty when the read failed).
    void taskTypesLoaded(QList<TaskType> types);
    // A picked day, or none when the picker was cancelled.
    void dateChosen(bool start, std::optional<QDate> day);
    // The file sheet closed: `references` uploaded, `chosen` false when it was dismissed.
    void filesSheetClosed(bool chosen, const QStringList& references);
    void audioSending();
    // A voice note's upload: its reference, none when it gave nothing; `failed` for an error.
    void audioUploaded(std::optional<QString> reference, bool failed);
    // The request's outcome as the bot tells it (translation key, Uzbek text, its arguments);
    // the conversation ends.
    void submitted(const char* key, const QString& source, QStringList args = {});

    TaskStep step() const { return m_step; }
    const QList<ChatMsg>& messages() const { return m_messages; }
    const QStringList& choices() const { return m_choices; }
    std::optional<QString> branchId() const { return m_branchId; }
    const QString& employeeName() const { return m_employeeName; }
    bool acceptsAnswers() const { return m_step != TaskStep::submitting && m_step != TaskStep::done; }
    // What POST "task" carries for this conversation.
    TaskDraft draft() const;

    static QString norm(const QString& text);
    // `pattern` with each "%1", "%2"… replaced by that argument in one pass, so an argument that
    // itself holds "%1" (a typed title) stays as typed.
    static QString fill(const QString& pattern, const QStringList& args);
    // The translation key of one of the script's fixed choices ("Ha", "Bugun"…, an importance
    // code), else empty: a branch or task type name is data and shows as it is.
    static QString choiceKey(const QString& choice);
    // "yo‘q" however its apostrophe is written (or left out).
    static bool isNo(const QString& text);

private:
    void pushBot(const char* key, const QString& source, QStringList args = {}, QStringList quick = {});
    void pushMe(const QString& text, const QString& key);
    void offerBranches();
    void askBranch();
    void goSummary();
    QStringList branchNames() const;
    std::optional<QString> findBranch(const QString& answer) const;
    std::optional<QString> findType(const QString& answer) const;
    bool isSkip(const QString& answer) const;

    QString m_employeeId;
    QString m_employeeName;
    std::function<QDateTime()> m_now;
    QList<ChatMsg> m_messages;
    QStringList m_choices;
    TaskStep m_step = TaskStep::greet;
    std::optional<QString> m_branchId;
    QList<BranchModel> m_branches;
    QList<TaskType> m_taskTypes;
    QHash<QString, QString> m_branchIdByName;
    QHash<QString, QString> m_typeIdByName;
    std::optional<QString> m_title;
    std::optional<QString> m_description;
    std::optional<QString> m_taskTypeId;
    QString m_importance = QStringLiteral("MEDIUM");
    QDateTime m_startDate;
    std::optional<QDateTime> m_deadLine;
    double m_price = 0;
    QStringList m_fileDataList;
};

}  // namespace kavsar::tasks
