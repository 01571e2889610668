#include "features/learning/player/test_taking_page.h"

#include "core/api_client/api_client.h"
#include "core/translation/tr.h"
#include "features/learning/lessons/learning_ui.h"
#include "features/learning/player/ai_analysis_loading_dialog.h"
#include "features/learning/player/test_result_page.h"
#include "features/learning/service/learning_error.h"
#include "features/learning/service/learning_http.h"
#include "features/learning/service/test_service.h"
#include "features/staff/widgets/page_stack.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/notice_bar.h"
#include "kit/widgets/translated_button.h"
#include "kit/widgets/translated_text.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace kavsar::learning {

namespace {

Q_LOGGING_CATEGORY(lcTestTaking, "kavsar.learning.test")

}  // namespace

TestTakingPage::TestTakingPage(const Tr& tr, ApiClient& client, QString lessonId, QString userId, QWidget* parent)
    : QWidget(parent),
      m_tr(tr),
      m_aiClient(makeAiClient(client)),
      m_lessonId(std::move(lessonId)),
      m_userId(std::move(userId)) {
    setObjectName(QStringLiteral("testTakingPage"));
    auto* column = paddedColumn(this, 12);
    m_body = listBodyStack(this, QStringLiteral("testTakingLoading"));
    m_body->addWidget(centredText(tr, QStringLiteral("Testlar topilmadi"), m_body, QStringLiteral("testTakingEmpty")));
    QScrollArea* scroll = framelessScroll(m_body);
    auto* inner = new QWidget(scroll);
    m_list = new QVBoxLayout(inner);
    m_list->setSpacing(10);
    m_send = translatedButton(tr, QStringLiteral("NATIJANI YUBORISH"), inner, QStringLiteral("testTakingSend"),
                              QStringLiteral("primary"));
    m_send->setMinimumHeight(44);
    connect(m_send, &QPushButton::clicked, this, [this] { submitResult(); });
    m_list->addWidget(m_send);
    m_list->addStretch(1);
    scroll->setWidget(inner);
    m_body->addWidget(scroll);
    column->addWidget(m_body);
    render();
    loadTests();
}

TestTakingPage::~TestTakingPage() {
    if (m_waiting)
        m_waiting->done(QDialog::Rejected);
}

QCoro::Task<void> TestTakingPage::loadTests() {
    QPointer<TestTakingPage> self(this);
    m_loading = true;
    render();
    QList<TestGet> questions;
    try {
        auto loading = generateTest(m_lessonId, m_userId, *m_aiClient);
        questions = co_await loading;
    } catch (const std::exception& error) {
        questions.clear();
        if (self)
            qCWarning(lcTestTaking).noquote() << "questions not loaded:" << errorText(error);
    }
    if (!self)
        co_return;
    m_questions = std::move(questions);
    m_answers.clear();
    m_loading = false;
    render();
}

void TestTakingPage::render() {
    m_groups.clear();
    while (m_list->count() > 2) {
        QLayoutItem* item = m_list->takeAt(0);
        delete item->widget();
        delete item;
    }
    for (int i = 0; i < m_questions.size(); ++i)
        m_list->insertWidget(i, questionCard(m_questions[i], i + 1, m_list->parentWidget()));
    showListBody(*m_body, m_loading, m_questions.isEmpty());
    m_send->setEnabled(!m_sending);
}

QWidget* TestTakingPage::questionCard(const TestGet& question, int place, QWidget* parent) {
    QFrame* card = cardFrame(parent, QStringLiteral("testTakingCard"));
    auto* column = new QVBoxLayout(card);
    QLabel* text = plainLabel(QString::number(place) + QStringLiteral(". ") + question.question, card,
                              QStringLiteral("testTakingQuestion"), LabelWrap::Words);
    column->addWidget(text);
    auto* group = new QButtonGroup(card);
    const QList<QString> answers = question.answers();
    const int chosen = m_answers.value(question.id, 0);
    for (int i = 0; i < 4; ++i) {
        auto* choice = new QRadioButton(card);
        choice->setObjectName(QStringLiteral("testTakingAnswer%1").arg(i + 1));
        // Answer texts come from the server: shown as written, never as markup.
        choice->setText(answers[i]);
        choice->setChecked(chosen == i + 1);
        choice->setEnabled(!m_sending);
        group->addButton(choice, i + 1);
        column->addWidget(choice);
    }
    connect(group, &QButtonGroup::idClicked, this, [this, id = question.id](int answer) { choose(id, answer); });
    m_groups.append(group);
    return card;
}

void TestTakingPage::choose(const QString& questionId, int answer) {
    if (m_sending || answer < 1 || answer > 4)
        return;
    m_answers.insert(questionId, answer);
}

QCoro::Task<void> TestTakingPage::submitResult() {
    QPointer<TestTakingPage> self(this);
    if (m_sending)
        co_return;
    int answered = 0;
    for (const TestGet& question : m_questions)
        answered += m_answers.contains(question.id) ? 1 : 0;
    if (answered < m_questions.size()) {
        showBar(this, m_tr.text(QStringLiteral("Barcha savollarga javob belgilang")), NoticeBar::kRed,
                std::chrono::seconds(2));
        co_return;
    }
    const int score = testScore(m_questions, m_answers);
    const int count = static_cast<int>(m_questions.size());
    m_sending = true;
    render();
    m_waiting = new AiAnalysisLoadingDialog(m_tr, this);
    m_waiting->setAttribute(Qt::WA_DeleteOnClose);
    m_waiting->open();
    try {
        auto sending = submitTestResult(m_lessonId, m_userId, score, *m_aiClient);
        const TestAnalysis analysis = co_await sending;
        if (!self)
            co_return;
        if (m_waiting)
            m_waiting->done(QDialog::Accepted);
        auto result = std::make_unique<TestResultPage>(m_tr, count, score, analysis);
        Q_EMIT resultShown(count, score);
        if (staff::PageStack* stack = staff::PageStack::of(this))
            stack->replace(this, std::move(result), QStringLiteral("AI Tahlil Natijasi"));
        co_return;
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        if (m_waiting)
            m_waiting->done(QDialog::Rejected);
        qCWarning(lcTestTaking).noquote() << "Xatolik yuz berdi:" << errorText(error);
        showBar(this, m_tr.text(QStringLiteral("Xatolik yuz berdi: Internetni tekshiring yoki qayta urinib ko'ring.")),
                NoticeBar::kRed, std::chrono::seconds(3));
    }
    m_sending = false;
    render();
}

}  // namespace kavsar::learning
