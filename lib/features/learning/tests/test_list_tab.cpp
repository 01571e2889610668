#include "features/learning/tests/test_list_tab.h"

#include "core/translation/tr.h"
#include "features/learning/lessons/business_lessons.h"
#include "features/learning/lessons/learning_ui.h"
#include "features/learning/service/learning_error.h"
#include "features/learning/service/test_service.h"
#include "features/learning/tests/test_edit_dialog.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/busy_bar.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/notice_bar.h"
#include "kit/widgets/translated_button.h"
#include "kit/widgets/translated_text.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace kavsar::learning {

TestListTab::TestListTab(const Tr& tr, ApiClient& client, QString businessId, QWidget* parent)
    : QWidget(parent), m_tr(tr), m_client(client), m_businessId(std::move(businessId)) {
    setObjectName(QStringLiteral("testListTab"));
    auto* column = paddedColumn(this, 12);
    m_lessonsProgress = busyBar(this, QStringLiteral("testLessonsLoading"));
    m_lessonsProgress->setMaximumHeight(4);
    column->addWidget(m_lessonsProgress);
    column->addWidget(textLabel(tr, QStringLiteral("Darslikni tanlang"), this, QStringLiteral("testLessonLabel")));
    m_lessonChoice = new QComboBox(this);
    m_lessonChoice->setObjectName(QStringLiteral("testLessonChoice"));
    connect(m_lessonChoice, &QComboBox::activated, this, [this](int index) { choose(index); });
    column->addWidget(m_lessonChoice);

    m_body = listBodyStack(this, QStringLiteral("testQuestionsLoading"));
    auto* empty = new QWidget(m_body);
    auto* emptyColumn = new QVBoxLayout(empty);
    emptyColumn->setAlignment(Qt::AlignCenter);
    QLabel* quiz = iconGlyph(empty, QStringLiteral("quiz"), QColor(0xBDBDBD), 64);
    quiz->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(quiz);
    m_emptyText = plainLabel(QString(), empty, QStringLiteral("testListEmpty"));
    m_emptyText->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(m_emptyText);
    m_body->addWidget(empty);
    QScrollArea* scroll = framelessScroll(m_body);
    m_list = cardColumn(*scroll, 10);
    m_body->addWidget(scroll);
    column->addWidget(m_body, 1);

    m_add = translatedButton(tr, QStringLiteral("Test qo‘shish"), this, QStringLiteral("testListAdd"),
                             QStringLiteral("primary"), QStringLiteral("quiz"));
    connect(m_add, &QPushButton::clicked, this, [this] { addQuestion(); });
    column->addWidget(m_add, 0, Qt::AlignRight);
    followLanguage(*this, tr, [this] { render(); });
}

std::optional<LessonGet> TestListTab::chosenLesson() const {
    if (m_chosen < 0 || m_chosen >= m_lessons.size())
        return std::nullopt;
    return m_lessons[m_chosen];
}

QCoro::Task<void> TestListTab::start() {
    QPointer<TestListTab> self(this);
    m_lessonsLoading = true;
    m_lessons.clear();
    m_chosen = -1;
    m_questions.clear();
    render();
    auto loading =
        readBusinessLessons(this, m_tr, m_client, m_businessId, QStringLiteral("Darsliklarni olishda xato: "));
    std::optional<QList<LessonGet>> lessons = co_await loading;
    if (!self)
        co_return;
    if (lessons) {
        m_lessons = std::move(*lessons);
        m_chosen = m_lessons.isEmpty() ? -1 : 0;
        m_lessonsLoading = false;
        render();
        if (m_chosen >= 0) {
            auto questions = loadQuestions();
            co_await questions;
            if (!self)
                co_return;
        }
    }
    m_lessonsLoading = false;
    render();
}

void TestListTab::choose(int index) {
    m_chosen = index;
    render();
    if (chosenLesson())
        loadQuestions();
}

QCoro::Task<void> TestListTab::loadQuestions() {
    QPointer<TestListTab> self(this);
    const std::optional<LessonGet> lesson = chosenLesson();
    if (!lesson)
        co_return;
    const int load = ++m_questionLoad;
    m_questionsLoading = true;
    m_questions.clear();
    render();
    QList<TestGet> questions;
    try {
        auto loading = fetchTestsByLesson(lesson->id, m_client);
        questions = co_await loading;
    } catch (const std::exception&) {
        questions.clear();
    }
    if (!self || load != m_questionLoad)
        co_return;
    m_questions = std::move(questions);
    m_questionsLoading = false;
    render();
}

void TestListTab::render() {
    m_lessonsProgress->setVisible(m_lessonsLoading);
    m_lessonChoice->setVisible(!m_lessonsLoading);
    {
        const QSignalBlocker quiet(m_lessonChoice);
        m_lessonChoice->clear();
        for (const LessonGet& lesson : m_lessons)
            m_lessonChoice->addItem(lesson.name, lesson.id);
        m_lessonChoice->setCurrentIndex(m_chosen);
    }
    removeCards(*m_list);
    for (int i = 0; i < m_questions.size(); ++i)
        m_list->insertWidget(i, questionCard(m_questions[i], i + 1, m_list->parentWidget()));
    m_emptyText->setText(
        m_tr.text(chosenLesson() ? QStringLiteral("Testlar mavjud emas") : QStringLiteral("Darslik tanlang")));
    showListBody(*m_body, m_questionsLoading, m_questions.isEmpty());
    m_add->setVisible(chosenLesson().has_value());
}

QWidget* TestListTab::questionCard(const TestGet& question, int place, QWidget* parent) {
    QFrame* card = cardFrame(parent, QStringLiteral("testQuestionCard"));
    auto* column = new QVBoxLayout(card);
    auto* head = new QHBoxLayout;
    QLabel* badge = plainLabel(QString::number(place), card, QStringLiteral("testQuestionPlace"));
    badge->setFixedSize(28, 28);
    badge->setAlignment(Qt::AlignCenter);
    head->addWidget(badge);
    QLabel* text = plainLabel(question.question, card, QStringLiteral("testQuestionText"), LabelWrap::Words);
    head->addWidget(text, 1);
    QToolButton* menuButton = editDeleteMenu(
        m_tr, card, QStringLiteral("testQuestion"), [this, question] { editQuestion(question); },
        [this, question] { askDelete(question); });
    head->addWidget(menuButton);
    column->addLayout(head);
    const QString letters = QStringLiteral("ABCD");
    const QList<QString> answers = question.answers();
    for (int i = 0; i < 4; ++i) {
        const bool correct = question.correctIndex && *question.correctIndex == i + 1;
        auto* row = new QFrame(card);
        row->setObjectName(correct ? QStringLiteral("testAnswerCorrect") : QStringLiteral("testAnswerRow"));
        auto* line = new QHBoxLayout(row);
        QLabel* letter = plainLabel(QString(letters[i]), row, QStringLiteral("testAnswerLetter"));
        line->addWidget(letter);
        QLabel* answer = plainLabel(answers[i], row, QStringLiteral("testAnswerText"), LabelWrap::Words);
        line->addWidget(answer, 1);
        if (correct) {
            auto* check = new QLabel(row);
            AppStyle::setIcon(*check, QStringLiteral("check_circle"), QColor(0x43A047), 18);
            line->addWidget(check);
        }
        column->addWidget(row);
    }
    return card;
}

QCoro::Task<void> TestListTab::addQuestion() {
    QPointer<TestListTab> self(this);
    const std::optional<LessonGet> lesson = chosenLesson();
    if (!lesson) {
        showBar(this, m_tr.text(QStringLiteral("Avval darslikni tanlang")), NoticeBar::kRed);
        co_return;
    }
    auto adding = askAndAddTest(this, m_tr, m_client, lesson->id, std::chrono::seconds(3));
    const bool added = co_await adding;
    if (!self || !added)
        co_return;
    auto reloading = loadQuestions();
    co_await reloading;
}

QCoro::Task<void> TestListTab::editQuestion(TestGet question) {
    QPointer<TestListTab> self(this);
    const std::optional<LessonGet> lesson = chosenLesson();
    const QString lessonId = question.lessonId.value_or(lesson ? lesson->id : QString());
    QCoro::Task<std::optional<TestAddDto>> asking = askTestQuestion(m_tr, lessonId, question, this);
    const std::optional<TestAddDto> made = co_await asking;
    if (!self || !made)
        co_return;
    const TestAddDto edited = *made;
    try {
        auto editing = editTest(question.id, edited, m_client);
        co_await editing;
        if (!self)
            co_return;
        showBar(this, m_tr.text(QStringLiteral("Test yangilandi")), NoticeBar::kGreen);
        auto reloading = loadQuestions();
        co_await reloading;
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        showBar(this, m_tr.text(QStringLiteral("Xatolik: ")) + errorText(error, m_tr), NoticeBar::kRed);
    }
}

void TestListTab::askDelete(const TestGet& question) {
    QPointer<TestListTab> self(this);
    confirmDeletion(this, m_tr, m_tr.text(QStringLiteral("Ushbu test savolini o'chirmoqchimisiz?")),
                    [self, id = question.id] {
                        if (self)
                            self->deleteQuestion(id);
                    });
}

QCoro::Task<void> TestListTab::deleteQuestion(QString questionId) {
    QPointer<TestListTab> self(this);
    try {
        auto deleting = deleteTest(questionId, m_client);
        co_await deleting;
        if (!self)
            co_return;
        m_questions.removeIf([&questionId](const TestGet& question) { return question.id == questionId; });
        render();
        showBar(this, m_tr.text(QStringLiteral("Test o‘chirildi")), NoticeBar::kGreen);
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        showBar(this, m_tr.text(QStringLiteral("Xatolik: ")) + errorText(error, m_tr), NoticeBar::kRed);
    }
}

}  // namespace kavsar::learning
