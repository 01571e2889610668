// The program against the demo server, driven through its real pages offscreen: the owner
// opens the assistant from the home screen's button, asks "show me today's sales", which the
// fake chat-completion route answers, then asks for the sales history, which the shop's custom
// answer opens over the chat; the conversation is there again when the chat is opened anew.

#include "demo_program.h"
#include "support/main/test_main.h"
#include "ui_testing.h"

#include "features/assistant/chat/ai_chat_page.h"
#include "features/assistant/widgets/chat_message_card.h"
#include "features/assistant/widgets/message_content_widget.h"
#include "shell/root/app.h"
#include "shell/root/environment_file.h"
#include "toolkit/router/router.h"

#include <QLabel>
#include <QLineEdit>
#include <QProcessEnvironment>
#include <QTest>
#include <QToolButton>

using namespace kavsar;

namespace {

assistant::AIChatPage* shownChatPage(App& app) {
    for (auto* page : app.findChildren<assistant::AIChatPage*>()) {
        if (page->isVisible())
            return page;
    }
    return nullptr;
}

}  // namespace

class TestDemoAssistantEndToEnd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QProcessEnvironment environment;
        environment.insert(QString::fromLatin1(EnvironmentFile::kOpenAiApiKey),
                           QString::fromLatin1(demo::DemoServer::kChatCompletionKey));
        EnvironmentFile::setCurrent(EnvironmentFile::load(environment, QString()));
        QVERIFY(m_program.start());
    }

    void assistantAnswersAndOpensTheSalesHistory() {
        QVERIFY(m_program.signIn(QStringLiteral("owner"), QStringLiteral("owner123")));
        QTRY_COMPARE_WITH_TIMEOUT(m_program.router().currentLocation(), QStringLiteral("/a"), 10000);
        QToolButton* button = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((button = m_program.app().findChild<QToolButton*>(QStringLiteral("aiChatButton"))) &&
                                     button->isVisible(),
                                 10000);
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(m_program.router().currentLocation(), QStringLiteral("/aichat"), 10000);
        assistant::AIChatPage* page = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((page = shownChatPage(m_program.app())) &&
                                     !page->chat().customAnswers().responses().isEmpty(),
                                 10000);
        QVERIFY(!page->findChild<QLabel*>(QStringLiteral("aiChatKeyMissing")));

        QTest::keyClicks(page->input(), QStringLiteral("show me today's sales"));
        QTest::keyClick(page->input(), Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(page->chat().messages().size(), 2, 10000);
        QVERIFY(page->chat().messages().last().text.startsWith(QStringLiteral("💰 Today's sales")));
        QTRY_VERIFY_WITH_TIMEOUT(page->findChildren<assistant::ChatMessageCard*>().size() == 2, 5000);

        QTest::keyClicks(page->input(), QStringLiteral("savdolar tarixini ko'rsat"));
        QTest::keyClick(page->input(), Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(m_program.router().currentLocation(), QStringLiteral("/trades"), 10000);
        QCOMPARE(page->chat().messages().last().text, QStringLiteral("📜 Savdolar tarixi ochilmoqda."));

        // Back to the chat, then away and in again: the conversation was kept.
        QVERIFY(m_program.router().pop());
        QTRY_COMPARE_WITH_TIMEOUT(m_program.router().currentLocation(), QStringLiteral("/aichat"), 5000);
        m_program.router().go(QStringLiteral("/a"));
        QTRY_COMPARE_WITH_TIMEOUT(m_program.router().currentLocation(), QStringLiteral("/a"), 5000);
        m_program.router().go(QStringLiteral("/aichat"));
        QTRY_VERIFY_WITH_TIMEOUT((page = shownChatPage(m_program.app())) && page->chat().messages().size() == 4,
                                 10000);
        QCOMPARE(page->chat().messages().first().text, QStringLiteral("show me today's sales"));
    }

private:
    demo::DemoProgram m_program;
};

KAVSAR_TEST_MAIN(TestDemoAssistantEndToEnd)
#include "test_demo_assistant_end_to_end.moc"
