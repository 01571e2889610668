// The market stall's support chat against the demo server, driven through the real pages
// offscreen: the owner opens the support inbox, a shopper writes, and the inbox's poll brings
// the message with its unread count; the owner opens the conversation, answers, and the answer
// is stored once; back in the inbox the conversation is read and shows the answer.

#include "demo_program.h"
#include "support/main/test_main.h"

#include "features/market_care/support/market_support_conversation_page.h"
#include "features/market_care/support/market_support_inbox_page.h"
#include "kit/widgets/multi_line_input.h"
#include "shell/root/app.h"
#include "toolkit/json/json.h"
#include "toolkit/router/router.h"

#include <QLabel>
#include <QTest>
#include <QToolButton>

using namespace kavsar;
using namespace kavsar::market_care;

namespace {

QFrame* supportCardOf(QWidget& inbox, const QString& conversationId) {
    for (QFrame* card : inbox.findChildren<QFrame*>(QStringLiteral("supportConversationCard"))) {
        if (card->property("conversationId").toString() == conversationId && !card->isHidden())
            return card;
    }
    return nullptr;
}

QString supportBadgeOf(QWidget& inbox, const QString& conversationId) {
    QFrame* card = supportCardOf(inbox, conversationId);
    if (!card)
        return QStringLiteral("no card");
    QLabel* badge = card->findChild<QLabel*>(QStringLiteral("supportUnreadBadge"));
    return badge ? badge->text() : QString();
}

}  // namespace

class TestDemoMarketSupportEndToEnd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_program.start()); }

    void aShoppersMessageArrivesByThePollAndTheOwnerAnswers() {
        QVERIFY(m_program.signIn(QStringLiteral("owner"), QStringLiteral("owner123")));
        QTRY_VERIFY_WITH_TIMEOUT(!m_program.router().currentLocation().startsWith(u"/login"), 10000);
        m_program.router().go(QStringLiteral("/market-support"));
        MarketSupportInboxPage* inbox = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((inbox = m_program.app().findChild<MarketSupportInboxPage*>()) && !inbox->isLoading() &&
                                     inbox->conversations().size() == 3,
                                 10000);
        QCOMPARE(inbox->pollTimer().interval(), 8000);
        QCOMPARE(supportBadgeOf(*inbox, QStringLiteral("ms-1")), QStringLiteral("1"));

        // The shopper writes; the inbox's own poll (made quicker here) brings it.
        const QString question = QStringLiteral("Yetkazib berish bepulmi?");
        m_program.server().pushMarketSupportShopperMessage(QStringLiteral("ms-1"), question);
        inbox->pollTimer().setInterval(200);
        QTRY_COMPARE_WITH_TIMEOUT(supportBadgeOf(*inbox, QStringLiteral("ms-1")), QStringLiteral("2"), 10000);
        QCOMPARE(supportCardOf(*inbox, QStringLiteral("ms-1"))->findChild<QLabel*>(QStringLiteral("supportLastMessage"))->text(),
                 question);

        QTest::mouseClick(supportCardOf(*inbox, QStringLiteral("ms-1")), Qt::LeftButton);
        MarketSupportConversationPage* chat = inbox->conversationPage();
        QVERIFY(chat);
        QTRY_VERIFY_WITH_TIMEOUT(!chat->isLoading() && !chat->messages().isEmpty(), 10000);
        QCOMPARE(chat->messages().constLast().message, question);
        QVERIFY(!chat->messages().constLast().isFromBusiness());

        const QString answer = QStringLiteral("Ha, 100 000 so‘mdan ortiq buyurtmalarga bepul.");
        chat->textField()->setPlainText(answer);
        QTest::mouseClick(chat->findChild<QToolButton*>(QStringLiteral("supportComposerAction")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!chat->isSending(), 10000);
        QCOMPARE(chat->messages().constLast().message, answer);
        QVERIFY(chat->messages().constLast().isFromBusiness());
        QCOMPARE(chat->textField()->text(), QString());
        const QList<boost::json::object> stored = m_program.server().marketSupportMessages(QStringLiteral("ms-1"));
        QCOMPARE(std::count_if(stored.begin(), stored.end(),
                               [&answer](const boost::json::object& message) {
                                   return toolkit::json::anyAsText(message.at("message")) == answer;
                               }),
                 1);

        // Back in the inbox: read, and the answer is the last message.
        QTest::mouseClick(chat->findChild<QToolButton*>(QStringLiteral("supportConversationBack")), Qt::LeftButton);
        QVERIFY(!inbox->conversationPage());
        QTRY_COMPARE_WITH_TIMEOUT(supportBadgeOf(*inbox, QStringLiteral("ms-1")), QString(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(
            supportCardOf(*inbox, QStringLiteral("ms-1"))->findChild<QLabel*>(QStringLiteral("supportLastMessage"))->text(),
            answer, 10000);
    }

private:
    demo::DemoProgram m_program;
};

KAVSAR_TEST_MAIN(TestDemoMarketSupportEndToEnd)
#include "test_demo_market_support_end_to_end.moc"
