// The messenger bot's conversations against the demo server: the owner signs in through the
// real pages and opens the bot's customers; a customer writes, and the row's badge shows it
// live; the owner opens the chat, answers, and sees the answer once, the server's echo taking
// the place of the pending entry.

#include "demo_program.h"
#include "support/main/test_main.h"

#include "features/messenger_chat/chat/tg_telegram_chat_page.h"
#include "features/messenger_chat/customers/tg_telegram_customers_page.h"
#include "features/messenger_chat/widgets/tg_chat_input_bar.h"
#include "shell/root/app.h"
#include "toolkit/json/json.h"
#include "toolkit/router/router.h"
#include "toolkit/stomp/stomp_client.h"
#include "toolkit/stomp/stomp_frame.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <algorithm>

using namespace kavsar;
using namespace kavsar::messenger_chat;

namespace {

int rowOf(const TgTelegramCustomersPage& page, const QString& customerId) {
    for (int i = 0; i < page.rows().size(); ++i) {
        if (page.rows().at(i).id == customerId)
            return i;
    }
    return -1;
}

// The badge on the row of that customer; empty when it has none.
QString badgeOf(TgTelegramCustomersPage& page, const QString& customerId) {
    for (QFrame* row : page.findChildren<QFrame*>(QStringLiteral("tgCustomerRow"))) {
        if (row->property("customerId").toString() != customerId)
            continue;
        QLabel* badge = row->findChild<QLabel*>(QStringLiteral("tgUnreadBadge"));
        return badge ? badge->text() : QString();
    }
    return QStringLiteral("no row");
}

qsizetype countEntries(const QList<TgMessageEntry>& entries, const QString& text) {
    return std::count_if(entries.begin(), entries.end(),
                         [&text](const TgMessageEntry& entry) { return entry.text == text; });
}

}  // namespace

class TestDemoMessengerChatEndToEnd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_program.start()); }

    void ownerAnswersACustomerWhoWroteLive() {
        QVERIFY(m_program.signIn(QStringLiteral("owner"), QStringLiteral("owner123")));
        QTRY_VERIFY_WITH_TIMEOUT(!m_program.router().currentLocation().startsWith(u"/login"), 10000);

        m_program.router().go(QStringLiteral("/tgchat"));
        TgTelegramCustomersPage* customers = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((customers = m_program.app().findChild<TgTelegramCustomersPage*>()) &&
                                     !customers->isLoading() && !customers->rows().isEmpty(),
                                 10000);
        QTRY_VERIFY_WITH_TIMEOUT(customers->liveClient() && customers->liveClient()->isConnected(), 10000);
        const QString customerId = QStringLiteral("tgc-2");
        const int row = rowOf(*customers, customerId);
        QVERIFY(row >= 0);
        QCOMPARE(badgeOf(*customers, customerId), QString());

        // A connected client may not have subscribed yet; a message pushed before the broker
        // holds the subscription would reach nobody.
        const auto subscribedToUnread = [this] {
            const QList<toolkit::stomp::StompFrame> frames = m_program.server().stompFrames(QStringLiteral("SUBSCRIBE"));
            return std::any_of(frames.begin(), frames.end(), [](const toolkit::stomp::StompFrame& frame) {
                return frame.header(u"destination").startsWith(u"/topic/tg/unread/");
            });
        };
        QTRY_VERIFY_WITH_TIMEOUT(subscribedToUnread(), 10000);

        // The customer writes to the bot: the badge of that row shows it at once.
        m_program.server().pushMessengerCustomerMessage(customerId, QStringLiteral("Buyurtma bera olamanmi?"));
        QTRY_COMPARE_WITH_TIMEOUT(badgeOf(*customers, customerId), QStringLiteral("1"), 5000);

        for (QFrame* shown : customers->findChildren<QFrame*>(QStringLiteral("tgCustomerRow"))) {
            if (shown->property("customerId").toString() == customerId)
                QTest::mouseClick(shown->findChild<QPushButton*>(QStringLiteral("tgCustomerChat")), Qt::LeftButton);
        }
        TgTelegramChatPage* chat = customers->chat();
        QVERIFY(chat);
        QTRY_VERIFY_WITH_TIMEOUT(!chat->isLoading() && !chat->messages().isEmpty(), 10000);
        QCOMPARE(chat->messages().constLast().text, std::optional<QString>(QStringLiteral("Buyurtma bera olamanmi?")));
        QTRY_VERIFY_WITH_TIMEOUT(chat->liveClient() && chat->liveClient()->isConnected(), 10000);

        // The owner answers through the input bar; the echo replaces the pending entry.
        const QString answer = QStringLiteral("Ha, albatta! Manzilingizni yozing.");
        chat->inputBar()->field()->setFocus();
        chat->inputBar()->field()->setPlainText(answer);
        QTest::keyClick(chat->inputBar()->field(), Qt::Key_Return);
        QCOMPARE(chat->messages().constLast().status, std::optional<QString>(QStringLiteral("SENDING")));
        QTRY_COMPARE_WITH_TIMEOUT(chat->messages().constLast().status, std::optional<QString>(QStringLiteral("SENT")),
                                  10000);
        QTest::qWait(300);
        QCOMPARE(countEntries(chat->messages(), answer), qsizetype(1));
        QVERIFY(chat->messages().constLast().id.has_value());
        const QList<boost::json::object> stored = m_program.server().messengerMessages(customerId);
        QCOMPARE(std::count_if(stored.begin(), stored.end(),
                               [&answer](const boost::json::object& message) {
                                   return toolkit::json::anyAsText(message.at("text")) == answer;
                               }),
                 1);

        // Back to the list: it reads again, the customer's messages marked read.
        QTest::mouseClick(chat->findChild<QToolButton*>(QStringLiteral("tgChatBack")), Qt::LeftButton);
        QTRY_VERIFY(!customers->chat());
        QTRY_COMPARE_WITH_TIMEOUT(badgeOf(*customers, customerId), QString(), 10000);
    }

    // The chat's eye button opens the customer's page over the chat.
    void theChatOpensTheCustomersPage() {
        m_program.router().go(QStringLiteral("/tgchat"));
        TgTelegramCustomersPage* customers = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((customers = m_program.app().findChild<TgTelegramCustomersPage*>()) &&
                                     customers->isVisible() && !customers->isLoading() && !customers->rows().isEmpty(),
                                 10000);
        for (QFrame* shown : customers->findChildren<QFrame*>(QStringLiteral("tgCustomerRow"))) {
            if (shown->property("customerId").toString() == QStringLiteral("tgc-3"))
                QTest::mouseClick(shown->findChild<QPushButton*>(QStringLiteral("tgCustomerChat")), Qt::LeftButton);
        }
        TgTelegramChatPage* chat = customers->chat();
        QVERIFY(chat);
        auto* eye = chat->findChild<QToolButton*>(QStringLiteral("tgChatCustomerPage"));
        QVERIFY(eye->isEnabled());
        QTest::mouseClick(eye, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(m_program.router().currentLocation(),
                                  QStringLiteral("/c/customerDetail?customerId=tgc-3"), 10000);
    }

private:
    demo::DemoProgram m_program;
};

KAVSAR_TEST_MAIN(TestDemoMessengerChatEndToEnd)
#include "test_demo_messenger_chat_end_to_end.moc"
