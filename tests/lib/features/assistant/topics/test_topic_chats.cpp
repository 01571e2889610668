#include "core/ai/open_ai_service.h"
#include "features/assistant/topics/topics.h"
#include "features/assistant/topics/topics_grid_page.h"
#include "support/http/client_fixture.h"
#include "support/http/fake_chat_completion.h"
#include "kit/widgets/multi_line_input.h"
#include "support/main/test_main.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

#include <boost/json.hpp>

using namespace kavsar;
using namespace kavsar::assistant;
using namespace kavsar::testing;

class TestTopicChats : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void texts_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("greetingStart");
        QTest::newRow("uz") << QStringLiteral("uz") << QStringLiteral("Sotuvlarni oshirish bo'yicha suhbat")
                            << QStringLiteral("Assalomu alaykum! Bu «Sotuvlarni oshirish bo'yicha suhbat»");
        QTest::newRow("ru") << QStringLiteral("ru") << QStringLiteral("Рост продаж")
                            << QStringLiteral("Здравствуйте! Это чат по теме «Рост продаж»");
        QTest::newRow("en_US") << QStringLiteral("en_US") << QStringLiteral("Increase sales")
                               << QStringLiteral("Hi! This is the \"Increase sales\" chat.");
        QTest::newRow("kk") << QStringLiteral("kk") << QStringLiteral("Sotuvlarni oshirish bo'yicha suhbat")
                            << QStringLiteral("Assalomu alaykum!");
    }
    void texts() {
        QFETCH(QString, code);
        QFETCH(QString, title);
        QFETCH(QString, greetingStart);
        const Topic& sales = topics()[2];
        QCOMPARE(sales.titleFor(code), title);
        QVERIFY(topicGreeting(code, sales.titleFor(code)).startsWith(greetingStart));
        QVERIFY(topicSystemFocus(code, sales).contains(QStringLiteral("«") + title + QStringLiteral("»")));
    }

    void gridColumns_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("height");
        QTest::newRow("narrow") << 679 << 1 << 150;
        QTest::newRow("two") << 680 << 2 << 168;
        QTest::newRow("three") << 1060 << 3 << 168;
    }
    void gridColumns() {
        QFETCH(int, width);
        QFETCH(int, columns);
        QFETCH(int, height);
        QCOMPARE(topicColumns(width), columns);
        QCOMPARE(topicCardHeight(width), height);
        QCOMPARE(topicPalette(6), topicPalette(0));
        QVERIFY(topicPalette(1) != topicPalette(0));
    }

    // Past ten messages, the same first ten go as context, then the wrapped question.
    void requestKeepsTheFirstTen() {
        QList<TopicMessage> conversation;
        for (int at = 0; at < 12; ++at)
            conversation.push_back({QString::number(at), at % 2 == 1});
        const QList<ChatCompletionMessage> request =
            topicRequest(QStringLiteral("ru"), topics()[0], conversation, QStringLiteral("savol"));
        QCOMPARE(request.size(), 13);
        QCOMPARE(request[2].content, QStringLiteral("0"));
        QCOMPARE(request[2].role, QStringLiteral("assistant"));
        QCOMPARE(request[11].content, QStringLiteral("9"));
        QCOMPARE(request.last().content, OpenAIService::wrapPromptWithLanguage(QStringLiteral("savol"), QStringLiteral("ru")));
    }

    void oneQuestionAtATime() {
        ShellFixture fixture;
        serveChatCompletion(fixture.server, QStringLiteral("/v1/"), QStringLiteral("topic-key"));
        TopicChatPage page(*fixture.tr, topics()[2], QStringLiteral("topic-key"), fixture.server.url(QStringLiteral("/v1/")));
        QCOMPARE(page.messages().size(), 1);
        page.input()->setText(QStringLiteral("   "));
        page.send();
        QCOMPARE(page.messages().size(), 1);
        page.input()->setText(QStringLiteral("bugungi foyda?"));
        page.send();
        page.input()->setText(QStringLiteral("yana"));
        page.send();
        QVERIFY(page.isSending());
        QCOMPARE(page.input()->text(), QStringLiteral("yana"));
        QTRY_VERIFY(!page.isSending());
        QCOMPARE(page.messages().size(), 3);
        QCOMPARE(page.messages().last().text, fakeAnalystAnswer(QStringLiteral("bugungi")).text);
        QCOMPARE(fixture.server.requestCount(), 1);
    }

    // Enter starts a new line and the box grows with it up to five lines; Ctrl+Enter sends.
    void multiLineQuestion() {
        ShellFixture fixture;
        serveChatCompletion(fixture.server, QStringLiteral("/v1/"), QStringLiteral("topic-key"));
        TopicChatPage page(*fixture.tr, topics()[2], QStringLiteral("topic-key"), fixture.server.url(QStringLiteral("/v1/")));
        page.resize(700, 600);
        page.show();
        MultiLineInput* input = page.input();
        QCOMPARE(input->shownLines(), 1);
        const int oneLine = input->height();
        QTest::keyClicks(input, QStringLiteral("bugungi"));
        QTest::keyClick(input, Qt::Key_Return);
        QTest::keyClicks(input, QStringLiteral("foyda?"));
        QCOMPARE(page.messages().size(), 1);
        QCOMPARE(input->text(), QStringLiteral("bugungi\nfoyda?"));
        QCOMPARE(input->shownLines(), 2);
        QVERIFY(input->height() > oneLine);
        QVERIFY(!input->verticalScrollBar()->isVisible());
        for (int line = 0; line < 6; ++line)
            QTest::keyClick(input, Qt::Key_Return);
        QCOMPARE(input->shownLines(), 5);
        QVERIFY(input->verticalScrollBar()->isVisible());
        QTest::keyClick(input, Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(page.messages().size(), 2);
        QCOMPARE(page.messages().last().text, QStringLiteral("bugungi\nfoyda?"));
        QVERIFY(input->text().isEmpty());
        QCOMPARE(input->shownLines(), 1);
        QTRY_VERIFY(!page.isSending());
    }
};

KAVSAR_TEST_MAIN(TestTopicChats)
#include "test_topic_chats.moc"
