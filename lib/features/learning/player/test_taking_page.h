#pragma once

#include "core/page_fwd.h"
#include "features/learning/service/learning_records.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QHash>
#include <QPointer>
#include <QWidget>

#include <memory>

namespace kavsar::learning {

class AiAnalysisLoadingDialog;

// The lesson's test for one employee: one answer per question, the count of correct ones sent,
// and the AI's analysis shown in the result page that takes this page's place.
class TestTakingPage : public QWidget {
    Q_OBJECT

public:
    TestTakingPage(const Tr& tr, ApiClient& client, QString lessonId, QString userId, QWidget* parent = nullptr);
    ~TestTakingPage() override;

    QCoro::Task<void> loadTests();
    const QList<TestGet>& questions() const { return m_questions; }
    void choose(const QString& questionId, int answer);
    QCoro::Task<void> submitResult();
    bool isSending() const { return m_sending; }

Q_SIGNALS:
    // The result page took this page's place (or would have, outside a page stack).
    void resultShown(int questionCount, int score);

private:
    void render();
    QWidget* questionCard(const TestGet& question, int place, QWidget* parent);

    const Tr& m_tr;
    std::unique_ptr<ApiClient> m_aiClient;
    QString m_lessonId;
    QString m_userId;
    bool m_loading = true;
    bool m_sending = false;
    QList<TestGet> m_questions;
    QHash<QString, int> m_answers;
    QPointer<AiAnalysisLoadingDialog> m_waiting;
    QStackedWidget* m_body;
    QVBoxLayout* m_list;
    QPushButton* m_send;
    QList<QButtonGroup*> m_groups;
};

}  // namespace kavsar::learning
