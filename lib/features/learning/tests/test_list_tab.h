#pragma once

#include "core/page_fwd.h"
#include "features/learning/service/learning_records.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QWidget>

#include <optional>

namespace kavsar::learning {

// The questions of one lesson at a time: chosen from the business's lessons, listed with the
// correct answer marked, added, edited and deleted.
class TestListTab : public QWidget {
    Q_OBJECT

public:
    TestListTab(const Tr& tr, ApiClient& client, QString businessId, QWidget* parent = nullptr);

    // From the beginning: the lessons again, the first chosen, its questions.
    QCoro::Task<void> start();
    const QList<TestGet>& questions() const { return m_questions; }
    std::optional<LessonGet> chosenLesson() const;

private:
    QCoro::Task<void> loadQuestions();
    void choose(int index);
    void render();
    QCoro::Task<void> addQuestion();
    QCoro::Task<void> editQuestion(TestGet question);
    void askDelete(const TestGet& question);
    QCoro::Task<void> deleteQuestion(QString questionId);
    QWidget* questionCard(const TestGet& question, int place, QWidget* parent);

    const Tr& m_tr;
    ApiClient& m_client;
    QString m_businessId;
    QList<LessonGet> m_lessons;
    int m_chosen = -1;
    QList<TestGet> m_questions;
    bool m_lessonsLoading = false;
    bool m_questionsLoading = false;
    // Which question load is the newest: an older answer arriving late is dropped.
    int m_questionLoad = 0;

    QProgressBar* m_lessonsProgress;
    QComboBox* m_lessonChoice;
    QStackedWidget* m_body;
    QLabel* m_emptyText;
    QVBoxLayout* m_list;
    QPushButton* m_add;
};

}  // namespace kavsar::learning
