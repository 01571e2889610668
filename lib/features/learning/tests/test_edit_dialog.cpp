#include "features/learning/tests/test_edit_dialog.h"

#include "core/translation/tr.h"
#include "features/learning/lessons/learning_ui.h"
#include "features/learning/service/learning_error.h"
#include "features/learning/service/test_service.h"
#include "kit/style/dialog_result.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/notice_bar.h"
#include "kit/widgets/translated_button.h"
#include "kit/widgets/translated_text.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavsar::learning {

namespace {

const QStringList& variantKeys() {
    static const QStringList keys{QStringLiteral("A varianti"), QStringLiteral("B varianti"),
                                  QStringLiteral("C varianti"), QStringLiteral("D varianti")};
    return keys;
}

}  // namespace

TestEditDialog::TestEditDialog(const Tr& tr, QString lessonId, std::optional<TestGet> test, QWidget* parent)
    : AppDialog(QString(), parent), m_tr(tr), m_lessonId(std::move(lessonId)) {
    setObjectName(QStringLiteral("testEditDialog"));
    const bool editing = test.has_value();
    followLanguage(*this, tr, [this, editing] {
        setTitle(m_tr.text(editing ? QStringLiteral("Testni tahrirlash") : QStringLiteral("Yangi test savoli")));
    });
    setMinimumWidth(500);
    QVBoxLayout* column = content();
    m_question = new QPlainTextEdit(test ? test->question : QString(), this);
    m_question->setObjectName(QStringLiteral("testQuestion"));
    m_question->setFixedHeight(m_question->fontMetrics().lineSpacing() * 3 + 16);
    m_questionError = addFieldWithError(*column, tr, QStringLiteral("Savol matni"), *m_question);

    column->addWidget(textLabel(tr, QStringLiteral("Javob variantlari"), this, QStringLiteral("testAnswersHeading")));
    auto* grid = new QGridLayout;
    const QList<QString> texts = test ? test->answers() : QList<QString>{{}, {}, {}, {}};
    const QString letters = QStringLiteral("ABCD");
    for (int i = 0; i < 4; ++i) {
        auto* cell = new QVBoxLayout;
        QLabel* label = plainLabel(QString(), this, QStringLiteral("testAnswerLabel%1").arg(i + 1));
        const QString key = variantKeys()[i];
        const bool optional = i >= 2;
        followLanguage(*label, tr, [label, &tr, key, optional] {
            label->setText(tr.text(key) + (optional ? tr.text(QStringLiteral(" (ixtiyoriy)")) : QString()));
        });
        cell->addWidget(label);
        auto* field = new QLineEdit(texts[i], this);
        field->setObjectName(QStringLiteral("testAnswer%1").arg(i + 1));
        auto* letter = new QLabel(QString(letters[i]) + QStringLiteral(") "), field);
        letter->setObjectName(QStringLiteral("testAnswerFieldLetter"));
        field->setTextMargins(22, 0, 0, 0);
        letter->move(6, 4);
        cell->addWidget(field);
        m_answers.append(field);
        if (i == 0) {
            m_aError = fieldError(this, QStringLiteral("testAnswerError1"));
            cell->addWidget(m_aError);
        } else if (i == 1) {
            m_bError = fieldError(this, QStringLiteral("testAnswerError2"));
            cell->addWidget(m_bError);
        }
        grid->addLayout(cell, i / 2, i % 2);
    }
    column->addLayout(grid);

    auto* correctBox = new QFrame(this);
    correctBox->setObjectName(QStringLiteral("testCorrectBox"));
    auto* correctColumn = new QVBoxLayout(correctBox);
    correctColumn->addWidget(
        textLabel(tr, QStringLiteral("To‘g‘ri javob:"), correctBox, QStringLiteral("testCorrectLabel")));
    m_correct = new QComboBox(correctBox);
    m_correct->setObjectName(QStringLiteral("testCorrect"));
    const int correct =
        test && test->correctIndex && *test->correctIndex >= 1 && *test->correctIndex <= 4 ? *test->correctIndex : 1;
    followLanguage(*m_correct, tr, [this, &tr, correct] {
        const int chosen = m_correct->count() ? m_correct->currentIndex() : correct - 1;
        m_correct->clear();
        for (int i = 0; i < 4; ++i)
            m_correct->addItem(tr.text(variantKeys()[i]), i + 1);
        m_correct->setCurrentIndex(chosen);
    });
    correctColumn->addWidget(m_correct);
    column->addWidget(correctBox);

    QPushButton* save =
        translatedButton(tr, editing ? QStringLiteral("learning.save_caps") : QStringLiteral("QO‘SHISH"), this,
                         QStringLiteral("testSave"), QStringLiteral("primary"), QStringLiteral("save"));
    connect(save, &QPushButton::clicked, this, &TestEditDialog::submit);
    column->addWidget(save);
}

void TestEditDialog::submit() {
    const QString question = m_question->toPlainText().trimmed();
    const QString a = m_answers[0]->text().trimmed();
    const QString b = m_answers[1]->text().trimmed();
    setFieldError(*m_questionError, question.isEmpty() ? m_tr.text(QStringLiteral("Savol yozilmadi")) : QString());
    setFieldError(*m_aError, a.isEmpty() ? m_tr.text(QStringLiteral("learning.not_entered")) : QString());
    setFieldError(*m_bError, b.isEmpty() ? m_tr.text(QStringLiteral("learning.not_entered")) : QString());
    if (question.isEmpty() || a.isEmpty() || b.isEmpty())
        return;
    TestAddDto test;
    test.lessonId = m_lessonId;
    test.question = question;
    test.a1 = a;
    test.a2 = b;
    test.a3 = m_answers[2]->text().trimmed();
    test.a4 = m_answers[3]->text().trimmed();
    test.correctIndex = m_correct->currentData().toInt();
    m_result = test;
    accept();
}

QCoro::Task<std::optional<TestAddDto>> askTestQuestion(const Tr& tr, QString lessonId, std::optional<TestGet> test,
                                                       QWidget* owner) {
    auto* dialog = new TestEditDialog(tr, std::move(lessonId), std::move(test), owner);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    const QPointer<TestEditDialog> alive(dialog);
    DialogResult closed{dialog};
    co_await closed;
    std::optional<TestAddDto> made;
    if (alive)
        made = alive->result();
    co_return made;
}

QCoro::Task<bool> askAndAddTest(QWidget* owner, const Tr& tr, ApiClient& client, QString lessonId,
                                std::chrono::milliseconds shown) {
    const QPointer<QWidget> self(owner);
    QCoro::Task<std::optional<TestAddDto>> asking = askTestQuestion(tr, std::move(lessonId), std::nullopt, owner);
    const std::optional<TestAddDto> made = co_await asking;
    if (!self || !made)
        co_return false;
    const TestAddDto test = *made;
    try {
        auto adding = addOneTest(test, client);
        co_await adding;
        if (!self)
            co_return false;
        showBar(owner, tr.text(QStringLiteral("Test savoli qo‘shildi")), NoticeBar::kGreen, shown);
        co_return true;
    } catch (const std::exception& error) {
        if (self)
            showBar(owner, tr.text(QStringLiteral("Test qo‘shishda xatolik: ")) + errorText(error, tr),
                    NoticeBar::kRed);
    }
    co_return false;
}

}  // namespace kavsar::learning
