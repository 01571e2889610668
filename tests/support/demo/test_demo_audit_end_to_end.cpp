// The program against the demo server through its real pages: a visitor takes the free audit
// from the sign-in screen, answers its questions in the chat (classified by the fake
// chat-completion route), names the income and reaches the sign-in dialog from the result;
// the owner adds an audit question for a business category.

#include "demo_program.h"
#include "support/main/test_main.h"
#include "ui_testing.h"

#include "features/audit/chat/audit_chat.h"
#include "features/audit/chat/audit_chat_page.h"
#include "shell/root/app.h"
#include "shell/root/environment_file.h"
#include "toolkit/json/json.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

#include <boost/json.hpp>

using namespace kavsar;
using namespace kavsar::testing;

class TestDemoAuditEndToEnd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QProcessEnvironment environment;
        environment.insert(QString::fromLatin1(EnvironmentFile::kOpenAiApiKey),
                           QString::fromLatin1(demo::DemoServer::kChatCompletionKey));
        EnvironmentFile::setCurrent(EnvironmentFile::load(environment, m_dir.filePath(QStringLiteral("none.env"))));
        QVERIFY(m_program.start());
    }

    void aVisitorTakesTheFreeAuditToTheSignInDialog() {
        QPushButton* audit = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((audit = findShown<QPushButton>(QStringLiteral("freeAuditButton"))), 10000);
        QTest::mouseClick(audit, Qt::LeftButton);
        QWidget* category = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((category = findShown<QWidget>(QStringLiteral("categoryRow"))), 10000);
        QTest::mouseClick(category, Qt::LeftButton);
        audit::AuditChatPage* page = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((page = findShown<audit::AuditChatPage>(QStringLiteral("auditChatPage"))), 10000);
        QCOMPARE(m_program.router().currentLocation().section(QLatin1Char('?'), 0, 0), QStringLiteral("/audit-chat"));
        audit::AuditChat& chat = page->chat();
        auto* input = page->findChild<QLineEdit*>(QStringLiteral("auditInput"));
        auto* send = page->findChild<QPushButton*>(QStringLiteral("auditSendButton"));
        const auto say = [&](const QString& text) {
            QTRY_VERIFY_WITH_TIMEOUT(!chat.busy(), 20000);
            input->clear();
            QTest::keyClicks(input, text);
            QTest::mouseClick(send, Qt::LeftButton);
        };
        say(QStringLiteral("Salom"));
        QTRY_COMPARE_WITH_TIMEOUT(chat.currentQuestionIndex(), 0, 5000);
        // Yes (10), no (-5), don't know (2), as the demo's questions score them.
        const QStringList answers{QStringLiteral("Ha, har kuni sanayman"), QStringLiteral("Yo'q, hali yo'q"),
                                  QStringLiteral("Bilmadim, ba'zan")};
        for (const QString& answer : answers)
            say(answer);
        QTRY_VERIFY_WITH_TIMEOUT(chat.awaitingIncome(), 30000);
        // The send button kept its label through the waits.
        QCOMPARE(send->text(), m_program.app().tr().text(QStringLiteral("send")));
        QCOMPARE(chat.totalScore(), 7);
        QStringList marks;
        for (const audit::ChatItem& item : chat.messages()) {
            if (item.role == audit::ChatRole::assistant && !item.isQuestion && item.text.size() > 2)
                marks.append(item.text.section(QLatin1Char(' '), 0, 0));
        }
        QVERIFY2(marks.contains(QStringLiteral("✅")), qPrintable(marks.join(u',')));
        QVERIFY2(marks.contains(QStringLiteral("⛔️")), qPrintable(marks.join(u',')));
        QVERIFY2(marks.contains(QStringLiteral("🟠")), qPrintable(marks.join(u',')));
        const QList<RecordedRequest> requests = m_program.server().http().requests();
        const auto classified = std::count_if(requests.cbegin(), requests.cend(), [](const RecordedRequest& request) {
            return request.path == u"/v1/chat/completions";
        });
        QCOMPARE(classified, 3);

        say(QStringLiteral("10 000 000"));
        QWidget* sheet = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((sheet = findShown<QWidget>(QStringLiteral("auditResultSheet"))), 20000);
        QTest::mouseClick(sheet->findChild<QPushButton*>(QStringLiteral("auditSignUpButton")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(findShown<QWidget>(QStringLiteral("authMethodDialog")), 10000);
    }

    void theOwnerAddsAnAuditQuestion() {
        if (QWidget* dialog = findShown<QWidget>(QStringLiteral("authMethodDialog")))
            dialog->close();
        m_program.router().go(QStringLiteral("/login"));
        QVERIFY(m_program.signIn(QStringLiteral("owner"), QStringLiteral("owner123")));
        QTRY_COMPARE_WITH_TIMEOUT(m_program.router().currentLocation(), QStringLiteral("/a"), 10000);
        m_program.router().go(QStringLiteral("/manage-questions"));
        QWidget* page = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((page = findShown<QWidget>(QStringLiteral("manageQuestionsPage"))), 10000);
        QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("chooseCategoriesButton")), Qt::LeftButton);
        QWidget* choice = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((choice = findShown<QWidget>(QStringLiteral("categoryChoiceDialog"))), 10000);
        QCheckBox* food = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((food = choice->findChild<QCheckBox*>(QStringLiteral("category_cat-food"))), 10000);
        food->setChecked(true);
        QTest::mouseClick(choice->findChild<QPushButton*>(QStringLiteral("categoryChooseButton")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(findShown<QWidget>(QStringLiteral("questionCard")), 10000);

        QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("addQuestionButton")), Qt::LeftButton);
        QWidget* form = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((form = findShown<QWidget>(QStringLiteral("addOrEditQuestionDialog"))), 10000);
        QTest::keyClicks(form->findChild<QLineEdit*>(QStringLiteral("questionText")),
                         QStringLiteral("Kassa hisobotini har kuni yopasizmi?"));
        QTest::keyClicks(form->findChild<QLineEdit*>(QStringLiteral("recommendation_YES")), QStringLiteral("Ajoyib"));
        auto* score = form->findChild<QLineEdit*>(QStringLiteral("score_YES"));
        score->selectAll();
        QTest::keyClicks(score, QStringLiteral("8"));
        QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("questionSaveButton")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(m_program.server().auditQuestions().size(), 4, 10000);
        const boost::json::object& added = m_program.server().auditQuestions().last();
        QCOMPARE(toolkit::json::anyAsText(added.at("text")), QStringLiteral("Kassa hisobotini har kuni yopasizmi?"));
        QCOMPARE(toolkit::json::anyAsText(added.at("businessCategoryIds").at(0)), QStringLiteral("cat-food"));
        QCOMPARE(added.at("options").at(0).at("score").to_number<double>(), 8.0);
        // The list is read again and shows it.
        QTRY_COMPARE_WITH_TIMEOUT(page->findChildren<QWidget*>(QStringLiteral("questionCard")).size(), 4, 10000);
    }

private:
    QTemporaryDir m_dir;
    demo::DemoProgram m_program;
};

KAVSAR_TEST_MAIN(TestDemoAuditEndToEnd)
#include "test_demo_audit_end_to_end.moc"
