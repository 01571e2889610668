// The birthday greetings against the fake server: the body of a send, the counts of the
// answer, a refusal, and the page's dialog with its discount.

#include "../customer_fixture.h"
#include "support/main/test_main.h"

#include "features/customers/birthday_greetings/birthday_greetings_page.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

using namespace kavsar;
using namespace kavsar::customers;
using namespace kavsar::testing;

namespace {

const QString kSend = QStringLiteral("/api/birthday-greetings/send");

}  // namespace

class TestBirthdayGreetings : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_fixture.init()); }
    void init() { m_fixture.reset(); }
    void cleanup() { m_fixture.cleanup(); }

    void answers_data() {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("outcome");
        const auto ok = [](const char* body) { return FakeResponse::json(200, QByteArray(body)); };
        QTest::newRow("counts") << ok("{\"success\":true,\"object\":{\"matchedCount\":4,\"sentCount\":\"3\"}}")
                                << QStringLiteral("sent 3 of 4");
        QTest::newRow("decimal counts") << ok("{\"success\":true,\"object\":{\"matchedCount\":4.9,\"sentCount\":true}}")
                                        << QStringLiteral("sent 0 of 4");
        QTest::newRow("no object") << ok("{\"success\":true}") << QStringLiteral("sent 0 of 0");
        QTest::newRow("refused") << ok("{\"success\":false,\"message\":\"Bot ulanmagan\"}")
                                 << QStringLiteral("PlainException(Exception: Bot ulanmagan)");
        QTest::newRow("refused silently")
            << ok("{\"success\":false}") << QStringLiteral("PlainException(Exception: Tabrik yuborilmadi)");
        // A refusal carrying what a success would: nothing was sent.
        QTest::newRow("403 carrying success")
            << FakeResponse::json(403, QByteArray("{\"success\":true,\"object\":{\"matchedCount\":4,\"sentCount\":4}}"))
            << QStringLiteral("PlainException(Exception: Tabrik yuborilmadi)");
        QTest::newRow("a proxy's page with 200")
            << FakeResponse::text(200, "<html><body>502 Bad Gateway</body></html>", "text/html")
            << QStringLiteral("NetworkExceptions(, none)");
    }
    void answers() {
        QFETCH(FakeResponse, answer);
        QFETCH(QString, outcome);
        m_fixture.server().on("POST", kSend, answer);
        BirthdayGreetingService service(m_fixture.client());
        const QString result = testing::outcome([&] {
            const BirthdayGreetingResult counts = runTask(service.sendGreetings(
                QStringLiteral("biz1"), 3, QStringLiteral("\n\n Salom {name}!\nTabrik \n"), 12.5));
            return QStringLiteral("sent %1 of %2").arg(counts.sentCount).arg(counts.matchedCount);
        });
        QCOMPARE(result, outcome);
        QCOMPARE(QString::fromStdString(toolkit::json::toText(m_fixture.server().lastRequest().json())),
                 QStringLiteral("{\"businessId\":\"biz1\",\"daysAhead\":3,\"message\":\"Salom {name}!\\nTabrik\","
                                "\"discountPercent\":12.5}"));
    }

    void discountsAsTyped_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("discount");
        QTest::newRow("comma") << QStringLiteral("12,5") << 12.5;
        QTest::newRow("point") << QStringLiteral("7.25") << 7.25;
        QTest::newRow("not a number") << QStringLiteral("o'n") << 10.0;
        QTest::newRow("nan") << QStringLiteral("nan") << 10.0;
        QTest::newRow("out of range stays") << QStringLiteral("150") << 150.0;
    }
    void discountsAsTyped() {
        QFETCH(QString, typed);
        QFETCH(double, discount);
        QCOMPARE(greetingDiscountOf(typed), discount);
    }

    void thePageSendsTheChosenWindow() {
        m_fixture.server().on(
            "POST", kSend,
            FakeResponse::json(200, QByteArray("{\"success\":true,\"object\":{\"matchedCount\":2,\"sentCount\":2}}")));
        auto* page = new BirthdayGreetingsPage(m_fixture.services(), QStringLiteral("biz1"), m_fixture.window());
        page->resize(900, 600);
        page->show();
        QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("birthdayOption_5")), Qt::LeftButton);
        BirthdayGreetingDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = m_fixture.window()->findChild<BirthdayGreetingDialog*>()));
        QCOMPARE(dialog->findChild<QPlainTextEdit*>(QStringLiteral("greetingMessage"))->toPlainText(),
                 defaultGreetingText());
        auto* discount = dialog->findChild<QLineEdit*>(QStringLiteral("greetingDiscount"));
        discount->clear();
        QTest::keyClicks(discount, QStringLiteral("15,5"));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("sendGreeting")), Qt::LeftButton);
        QTRY_VERIFY(m_fixture.toasts().contains(QStringLiteral("Tabriklar yuborildi! Yuborildi: 2, topildi: 2")));
        QVERIFY(!page->isBusy());
        const boost::json::value sent = m_fixture.server().lastRequest().json();
        const toolkit::json::Reader body(sent);
        QCOMPARE(body.integer("daysAhead"), 5);
        QCOMPARE(body.decimal("discountPercent"), 15.5);
        QCOMPARE(body.text("message"), defaultGreetingText().trimmed());
    }

    // A greeting that did not go out keeps its dialog with what was typed, a usable button and
    // the reason; a second press that goes out closes it.
    void aGreetingNotSentKeepsItsDialog_data() {
        QTest::addColumn<QString>("mode");
        for (const char* mode : {"500", "403", "cut body", "dropped connection"})
            QTest::newRow(mode) << QString::fromLatin1(mode);
    }
    void aGreetingNotSentKeepsItsDialog() {
        QFETCH(QString, mode);
        const QByteArray sent("{\"success\":true,\"object\":{\"matchedCount\":2,\"sentCount\":2}}");
        FakeResponse failure = FakeResponse::drop();
        if (mode == u"500")
            failure = FakeResponse::json(500, QByteArray("{\"success\":false,\"message\":\"Ichki xato\"}"));
        else if (mode == u"403")
            failure = FakeResponse::json(403, QByteArray("{\"success\":false}"));
        else if (mode == u"cut body") {
            failure = FakeResponse::json(200, sent);
            failure.headers.append({"Content-Length", QByteArray::number(failure.body.size())});
            failure.body.truncate(failure.body.size() / 2);
            failure.closeAfter = true;
        }
        m_fixture.server().on("POST", kSend, failure);
        auto* page = new BirthdayGreetingsPage(m_fixture.services(), QStringLiteral("biz1"), m_fixture.window());
        page->resize(900, 600);
        page->show();
        QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("birthdayOption_5")), Qt::LeftButton);
        QPointer<BirthdayGreetingDialog> dialog;
        QTRY_VERIFY((dialog = m_fixture.window()->findChild<BirthdayGreetingDialog*>()));
        auto* message = dialog->findChild<QPlainTextEdit*>(QStringLiteral("greetingMessage"));
        message->setPlainText(QStringLiteral("Tabriklaymiz, {name}!"));
        auto* discount = dialog->findChild<QLineEdit*>(QStringLiteral("greetingDiscount"));
        discount->setText(QStringLiteral("15,5"));
        auto* send = dialog->findChild<QPushButton*>(QStringLiteral("sendGreeting"));
        QTest::mouseClick(send, Qt::LeftButton);
        QLabel* why = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((why = dialog->findChild<QLabel*>(QStringLiteral("formError"))) && why->isVisible(),
                                 10000);
        QVERIFY(why->text().startsWith(m_fixture.services().tr.text(QStringLiteral("birthday_page.failed"))));
        QVERIFY(dialog->isVisible());
        QVERIFY(send->isEnabled());
        QVERIFY(!page->isBusy());
        QCOMPARE(message->toPlainText(), QStringLiteral("Tabriklaymiz, {name}!"));
        QCOMPARE(discount->text(), QStringLiteral("15,5"));

        m_fixture.server().on("POST", kSend, FakeResponse::json(200, sent));
        QTest::mouseClick(send, Qt::LeftButton);
        QTRY_VERIFY(m_fixture.toasts().contains(QStringLiteral("Tabriklar yuborildi! Yuborildi: 2, topildi: 2")));
        QTRY_VERIFY(!dialog || !dialog->isVisible());
    }

    // The cards and an open dialog change language with the page open.
    void thePageFollowsTheLanguage() {
        auto* page = new BirthdayGreetingsPage(m_fixture.services(), QStringLiteral("biz1"), m_fixture.window());
        page->show();
        // Each card leads with its drawn icon and its title, never a glyph or digit before it.
        const QList<std::pair<int, QString>> titles{{0, QStringLiteral("Bugun uchun")},
                                                    {3, QStringLiteral("3 kun qolganlarga")},
                                                    {5, QStringLiteral("5 kun qolganlarga")},
                                                    {7, QStringLiteral("Bir hafta qolganlarga")}};
        for (const auto& [days, title] : titles) {
            const auto* option = page->findChild<QPushButton*>(QStringLiteral("birthdayOption_%1").arg(days));
            QVERIFY(!option->icon().isNull());
            QCOMPARE(option->text().section(u'\n', 0, 0), title);
        }
        auto* card = page->findChild<QPushButton*>(QStringLiteral("birthdayOption_0"));
        QTest::mouseClick(card, Qt::LeftButton);
        BirthdayGreetingDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = m_fixture.window()->findChild<BirthdayGreetingDialog*>()));
        QVERIFY(m_fixture.setLanguage(QStringLiteral("ru")));
        QCOMPARE(card->text(), QString::fromUtf8("На сегодня\nПоздравить всех клиентов, у которых сегодня "
                                                 "день рождения.\nОтправить →"));
        QCOMPARE(dialog->findChild<QPushButton*>(QStringLiteral("sendGreeting"))->text(),
                 QString::fromUtf8("➤ Отправить"));
        dialog->reject();
    }

private:
    CustomerFixture m_fixture;
};

KAVSAR_TEST_MAIN(TestBirthdayGreetings)
#include "test_birthday_greetings.moc"
