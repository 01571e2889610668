#pragma once

#include "core/page_fwd.h"
#include "features/learning/service/learning_records.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>

#include <chrono>
#include <optional>

namespace kavsar::learning {

// Edits one test question and hands it back to its opener; it sends nothing itself.
class TestEditDialog : public AppDialog {
    Q_OBJECT

public:
    TestEditDialog(const Tr& tr, QString lessonId, std::optional<TestGet> test, QWidget* parent = nullptr);

    const std::optional<TestAddDto>& result() const { return m_result; }

private:
    void submit();

    const Tr& m_tr;
    QString m_lessonId;
    std::optional<TestAddDto> m_result;
    QPlainTextEdit* m_question;
    QList<QLineEdit*> m_answers;
    QComboBox* m_correct;
    QLabel* m_questionError;
    QLabel* m_aError;
    QLabel* m_bError;
};

// The question as the form made it, once it was saved; none when it was cancelled or closed with
// its window. The form is deleted once closed.
QCoro::Task<std::optional<TestAddDto>> askTestQuestion(const Tr& tr, QString lessonId, std::optional<TestGet> test,
                                                       QWidget* owner);

// Asks on `owner` for a new question of lesson `lessonId` and adds it on the server; a green bar
// for `shown` says it was added, a red one why not. True once the server took it.
QCoro::Task<bool> askAndAddTest(QWidget* owner, const Tr& tr, ApiClient& client, QString lessonId,
                                std::chrono::milliseconds shown);

}  // namespace kavsar::learning
