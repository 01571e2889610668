// The referral pages offscreen against the fake server: the summary page with its figures and
// the real clipboard, the withdrawal sent once however often "Yuborish" is pressed, and the
// operator's list with its filter and a confirmation sent once.

#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include "features/referral/view/referral_summary_page.h"
#include "features/referral/view/withdraw_dialog.h"
#include "features/referral/view/withdraw_requests_page.h"
#include "features/referral/widgets/referral_item_card.h"
#include "features/referral/widgets/tier_progress_card.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>

using namespace kavsar;
using namespace kavsar::referral;
using namespace kavsar::testing;

namespace {

const char* const kPageSummary =
    "{\"success\":true,\"object\":{\"referrerName\":\"Baraka savdo\",\"promoCode\":\"BARAKA7\","
    "\"referredCount\":25,\"totalEarned\":1250000,\"referredList\":["
    "{\"referredBusinessName\":\"Nur market\",\"phone\":\"+998 90 123-45-67, 71 200 00 "
    "00\",\"tariffName\":\"Standart\","
    "\"tariffPrice\":150000,\"startDay\":\"2024-05-01\",\"endDay\":\"2024-06-01\"}]}}";
const char* const kRequests =
    "{\"success\":true,\"object\":["
    "{\"id\":\"w-1\",\"businessId\":\"biz-9\",\"businessName\":\"\",\"promoCode\":\"NUR1\",\"fullName\":\"Ali "
    "Valiyev\","
    "\"cardNumber\":\"8600123412341234\",\"amount\":600000,\"processed\":false,\"createdAt\":\"2024-05-01T10:00:00Z\"},"
    "{\"id\":\"w-2\",\"businessName\":\"Oila do'koni\",\"fullName\":\"Vali "
    "Aliyev\",\"cardNumber\":\"9860\",\"amount\":700000,"
    "\"processed\":true,\"createdAt\":\"2024-04-01T10:00:00Z\",\"processedAt\":\"2024-04-02T09:30:00Z\"}]}";

template <typename T>
T* shown(const QString& name) {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* self = qobject_cast<T*>(top); self && top->objectName() == name && top->isVisible())
            return self;
        for (T* child : top->findChildren<T*>(name)) {
            if (child->isVisible())
                return child;
        }
    }
    return nullptr;
}

QString labelText(QWidget& root, const QString& name) {
    auto* label = root.findChild<QLabel*>(name);
    return label ? label->text() : QStringLiteral("<none>");
}

// A summary referring `count` businesses named "<prefix> 0", "<prefix> 1", ...
QByteArray summaryOf(const QString& prefix, int count) {
    QStringList items;
    for (int i = 0; i < count; ++i)
        items << QStringLiteral("{\"referredBusinessName\":\"%1 %2\",\"phone\":\"+998 90 000 00 %3\"}")
                     .arg(prefix)
                     .arg(i)
                     .arg(i % 100, 2, 10, QLatin1Char('0'));
    return QStringLiteral(
               "{\"success\":true,\"object\":{\"referrerName\":\"Baraka savdo\",\"referredCount\":%1,"
               "\"referredList\":[%2]}}")
        .arg(count)
        .arg(items.join(u','))
        .toUtf8();
}

// The names on the page's referred cards, top to bottom.
QStringList cardNames(QWidget& page) {
    QList<ReferralItemCard*> cards = page.findChildren<ReferralItemCard*>();
    std::sort(cards.begin(), cards.end(), [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
    QStringList names;
    for (ReferralItemCard* card : cards)
        names << card->findChild<QLabel*>(QStringLiteral("referralItemName"))->text();
    return names;
}

QStringList namesOf(const QString& prefix, int count) {
    QStringList names;
    for (int i = 0; i < count; ++i)
        names << QStringLiteral("%1 %2").arg(prefix).arg(i);
    return names;
}

qsizetype count(const FakeHttpServer& server, const QByteArray& method, const QString& path) {
    qsizetype found = 0;
    for (const RecordedRequest& request : server.requests())
        found += request.method == method && request.path == path;
    return found;
}

}  // namespace

class TestReferralPages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<ShellFixture>();
        m_fixture->signIn();
        server().on("GET", QStringLiteral("/api/user/userMe"),
                    FakeResponse::json(200, QByteArray("{\"id\":\"u-1\",\"business\":{\"id\":\"biz-1\"}}")));
        server().on("GET", QStringLiteral("/api/referral/summary/biz-1"),
                    FakeResponse::json(200, QByteArray(kPageSummary)));
        server().on("GET", QStringLiteral("/api/referral/withdraw/2/my/biz-1"),
                    FakeResponse::json(200, QByteArray(kRequests)));
        server().on(
            "GET", QStringLiteral("/api/referral/withdraw/summary/biz-1"),
            FakeResponse::json(
                200,
                QByteArray(
                    "{\"success\":true,\"object\":{\"balance\":900000,\"pending\":100000,\"withdrawable\":800000}}")));
        server().on("GET", QStringLiteral("/api/referral/withdraw/2/requests"),
                    FakeResponse::json(200, QByteArray(kRequests)));
        m_window = std::make_unique<QWidget>();
        m_window->resize(900, 1000);
        new QVBoxLayout(m_window.get());
        m_window->show();
    }
    void cleanup() {
        m_window.reset();
        m_fixture.reset();
    }

    void theSummaryShowsItsFiguresAndCopiesTheCode() {
        QList<QUrl> opened;
        ReferralPageHooks hooks;
        hooks.openLink = [&opened](const QUrl& address) { opened.append(address); };
        hooks.videoLink = QStringLiteral("https://example.com/referral-help");
        auto* page = new ReferralSummaryPage(*m_fixture->client, *m_fixture->tr, hooks, m_window.get());
        m_window->layout()->addWidget(page);
        QTRY_VERIFY(!page->loading());
        QCOMPARE(labelText(*page, QStringLiteral("referralReferrerName")), QStringLiteral("Baraka savdo"));
        QCOMPARE(labelText(*page, QStringLiteral("referralReferredChipValue")), QStringLiteral("25"));
        QCOMPARE(labelText(*page, QStringLiteral("referralBonusChipValue")),
                 QStringLiteral("1\u00A0250\u00A0000\u00A0so'm"));
        QCOMPARE(page->findChild<TierProgressCard*>()->step().progressPercent, 17);
        QCOMPARE(page->findChildren<ReferralItemCard*>().size(), 1);
        QVERIFY(!page->findChild<QLabel*>(QStringLiteral("referralEmpty")));
        // The card names the code nowhere; the button puts it on the clipboard.
        for (const QLabel* label : page->findChildren<QLabel*>())
            QVERIFY(!label->text().contains(QStringLiteral("BARAKA7")));
        // A tutorial link without a video id is opened outside the program instead of played.
        QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("referralHowItWorks")), Qt::LeftButton);
        QCOMPARE(opened, QList<QUrl>{QUrl(QStringLiteral("https://example.com/referral-help"))});
        opened.clear();
        QGuiApplication::clipboard()->clear();
        QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("referralCopyPromo")), Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("BARAKA7"));
        QTRY_VERIFY(shown<QLabel>(QStringLiteral("referralCopiedNoticeText")));
        QCOMPARE(shown<QLabel>(QStringLiteral("referralCopiedNoticeText"))->text(),
                 QStringLiteral("Promokod nusxalandi: BARAKA7"));
        // The first number calls without blanks and dashes; a right click copies it as shown.
        auto* call = page->findChild<_GreenCallButton*>(QStringLiteral("referralCallButton"));
        QTest::mouseClick(call, Qt::LeftButton);
        QCOMPARE(opened, QList<QUrl>{QUrl(QStringLiteral("tel:+998901234567"))});
        QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(4, 4), call->mapToGlobal(QPoint(4, 4)));
        QApplication::sendEvent(call, &menu);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("+998 90 123-45-67"));
        // The withdrawal block counted one waiting and one confirmed request.
        QTRY_COMPARE(labelText(*page, QStringLiteral("myWithdrawalsPendingValue")), QStringLiteral("1"));
        QCOMPARE(labelText(*page, QStringLiteral("myWithdrawalsApprovedValue")), QStringLiteral("1"));
        QCOMPARE(labelText(*page, QStringLiteral("myWithdrawalsTotalValue")),
                 QStringLiteral("1\u00A0300\u00A0000\u00A0so'm"));
    }

    // The cards of a long list are made a few at a time: all of them come, in the list's order,
    // and a refresh while they are still being made shows the new list alone.
    void aLongListComesWholeAndARefreshReplacesIt() {
        server().on("GET", QStringLiteral("/api/referral/summary/biz-1"),
                    FakeResponse::json(200, summaryOf(QStringLiteral("Old"), 150)));
        auto* page = new ReferralSummaryPage(*m_fixture->client, *m_fixture->tr, {}, m_window.get());
        m_window->layout()->addWidget(page);
        QTRY_VERIFY(!page->loading());
        QTRY_COMPARE(cardNames(*page), namesOf(QStringLiteral("Old"), 150));

        server().on("GET", QStringLiteral("/api/referral/summary/biz-1"),
                    FakeResponse::json(200, summaryOf(QStringLiteral("Long"), 150)));
        auto* refresh = page->findChild<QAbstractButton*>(QStringLiteral("referralSummaryRefresh"));
        QTest::mouseClick(refresh, Qt::LeftButton);
        QTRY_VERIFY(!page->loading() && page->summary() && page->summary()->referredList.size() == 150);
        // At once, while the long list's cards are still being made.
        server().on("GET", QStringLiteral("/api/referral/summary/biz-1"),
                    FakeResponse::json(200, summaryOf(QStringLiteral("New"), 3)));
        QTest::mouseClick(refresh, Qt::LeftButton);
        QTRY_VERIFY(!page->loading() && page->summary() && page->summary()->referredList.size() == 3);
        QTRY_VERIFY(!page->makingCards());
        QCOMPARE(cardNames(*page), namesOf(QStringLiteral("New"), 3));
    }

    void aFailedReadShowsTheErrorAndRetries() {
        server().on("GET", QStringLiteral("/api/referral/summary/biz-1"),
                    FakeResponse::json(200, QByteArray("{\"success\":false,\"message\":\"Referal topilmadi\"}")));
        auto* page = new ReferralSummaryPage(*m_fixture->client, *m_fixture->tr, {}, m_window.get());
        m_window->layout()->addWidget(page);
        QTRY_VERIFY(!page->loading());
        QCOMPARE(labelText(*page, QStringLiteral("referralSummaryError")),
                 QStringLiteral("Xatolik: Referal topilmadi"));
        // The error follows a change of language at once.
        m_fixture->tr->setLanguage(QStringLiteral("ru"));
        QCOMPARE(labelText(*page, QStringLiteral("referralSummaryError")), QStringLiteral("Ошибка: Referal topilmadi"));
        m_fixture->tr->setLanguage(QStringLiteral("uz"));
        server().on("GET", QStringLiteral("/api/referral/summary/biz-1"),
                    FakeResponse::json(200, QByteArray("{\"success\":true,\"object\":null}")));
        QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("referralSummaryRetry")), Qt::LeftButton);
        QTRY_VERIFY(!page->loading() && page->summary());
        QVERIFY(page->findChild<QLabel*>(QStringLiteral("referralEmpty")));
        QCOMPARE(page->findChild<TierProgressCard*>()->step().missing, 20);
    }

    // The history lists the business's own requests, says when there are none, and words a
    // failed read in the interface language.
    void theHistoryShowsTheRequestsOrSaysWhy_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("messageInRussian");
        QTest::newRow("two requests") << QByteArray(kRequests)
                                      << QStringList{QStringLiteral("Ali Valiyev"), QStringLiteral("Vali Aliyev")}
                                      << QString() << QString();
        QTest::newRow("none") << QByteArray("{\"success\":true,\"object\":[]}") << QStringList()
                              << QStringLiteral("Hali so‘rovlar yo‘q") << QStringLiteral("Запросов пока нет");
        QTest::newRow("refused") << QByteArray("{\"success\":false,\"message\":\"Ruxsat yo'q\"}") << QStringList()
                                 << QStringLiteral("Xatolik: Ruxsat yo'q") << QStringLiteral("Ошибка: Ruxsat yo'q");
    }
    void theHistoryShowsTheRequestsOrSaysWhy() {
        QFETCH(QByteArray, answer);
        QFETCH(QStringList, titles);
        QFETCH(QString, message);
        QFETCH(QString, messageInRussian);
        server().on("GET", QStringLiteral("/api/referral/withdraw/2/my/biz-1"), FakeResponse::json(200, answer));
        auto* dialog = new _HistoryDialog(*m_fixture->client, *m_fixture->tr, m_window.get());
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->open();
        QTRY_VERIFY(!dialog->loading());
        QStringList shownTitles;
        for (const QLabel* title : dialog->findChildren<QLabel*>(QStringLiteral("withdrawCardTitle")))
            shownTitles.append(title->text());
        QCOMPARE(shownTitles, titles);
        auto* label = dialog->findChild<QLabel*>(QStringLiteral("withdrawHistoryMessage"));
        QCOMPARE(label->isVisible(), !message.isEmpty());
        QCOMPARE(dialog->findChild<QWidget*>(QStringLiteral("withdrawHistoryScroll"))->isVisible(), message.isEmpty());
        if (message.isEmpty())
            return;
        QCOMPARE(label->text(), message);
        m_fixture->tr->setLanguage(QStringLiteral("ru"));
        QCOMPARE(label->text(), messageInRussian);
        m_fixture->tr->setLanguage(QStringLiteral("uz"));
    }

    // The summary page's block of the business's own requests says its read failed instead of
    // showing zeros.
    void theOwnRequestsBlockTellsAFailedRead() {
        server().on("GET", QStringLiteral("/api/referral/withdraw/2/my/biz-1"),
                    FakeResponse::json(200, QByteArray("{\"success\":false,\"message\":\"Ruxsat yo'q\"}")));
        auto* block = new MyWithdrawalsSummary(*m_fixture->client, *m_fixture->tr, m_window.get());
        m_window->layout()->addWidget(block);
        QTRY_VERIFY(!block->loading());
        auto* error = block->findChild<QLabel*>(QStringLiteral("myWithdrawalsError"));
        QVERIFY(error->isVisible());
        QCOMPARE(error->text(), QStringLiteral("Xatolik: Ruxsat yo'q"));
        QVERIFY(!block->findChild<QLabel*>(QStringLiteral("myWithdrawalsPendingValue"))->isVisible());
    }

    // A history closed before its read came back is left alone by the late answer (a fill of
    // the deleted dialog reads freed memory, which the perturbed heap turns into a crash).
    void aLateHistoryAnswerFindsNothingToFill() {
        server().on("GET", QStringLiteral("/api/referral/withdraw/2/my/biz-1"),
                    FakeResponse::json(200, QByteArray(kRequests)).withDelay(std::chrono::milliseconds(300)));
        auto* dialog = new _HistoryDialog(*m_fixture->client, *m_fixture->tr, m_window.get());
        QTRY_COMPARE(count(server(), "GET", QStringLiteral("/api/referral/withdraw/2/my/biz-1")), 1);
        delete dialog;
        // Time for the answer to reach the read, which would fill the deleted dialog.
        QTest::qWait(700);
    }

    // However often "Yuborish" is pressed while the request is out, one request goes.
    void aWithdrawalIsSentOnce() {
        auto* dialog = new WithdrawDialog(*m_fixture->client, *m_fixture->tr, m_window.get());
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        QSignalSpy finished(dialog, &QDialog::finished);
        dialog->open();
        QTRY_VERIFY(!dialog->loading());
        auto* send = dialog->findChild<QPushButton*>(QStringLiteral("withdrawSend"));
        QVERIFY(!send->isEnabled());
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("withdrawFullName")),
                         QStringLiteral(" Ali Valiyev "));
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("withdrawCardNumber")), QStringLiteral("86x00"));
        QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("withdrawCardNumber"))->text(), QStringLiteral("8600"));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("withdrawMax")), Qt::LeftButton);
        QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("withdrawAmount"))->text(), QStringLiteral("800000"));
        QVERIFY(send->isEnabled());

        // The answer takes a while, as on a slow network.
        server().on("POST", QStringLiteral("/api/referral/withdraw"),
                    FakeResponse::json(200, QByteArray("{\"success\":true,\"object\":null}"))
                        .withDelay(std::chrono::milliseconds(900)));
        QTest::mouseClick(send, Qt::LeftButton);
        QTRY_COMPARE(count(server(), "POST", QStringLiteral("/api/referral/withdraw")), 1);
        QVERIFY(dialog->sending());
        QVERIFY(!send->isEnabled());
        QTest::mouseClick(send, Qt::LeftButton);
        dialog->_submit();
        QTest::qWait(200);
        QCOMPARE(count(server(), "POST", QStringLiteral("/api/referral/withdraw")), 1);
        QTRY_COMPARE(finished.size(), 1);
        QCOMPARE(finished.first().first().toInt(), int(QDialog::Accepted));
        const QList<RecordedRequest> sent = server().requests();
        for (const RecordedRequest& request : sent) {
            if (request.method == "POST")
                QCOMPARE(request.body, QByteArray("{\"businessId\":\"biz-1\",\"fullName\":\"Ali "
                                                  "Valiyev\",\"cardNumber\":\"8600\",\"amount\":800000}"));
        }
    }

    void aRefusedWithdrawalKeepsTheForm() {
        server().on("POST", QStringLiteral("/api/referral/withdraw"), FakeResponse::text(400, "limit"));
        auto* dialog = new WithdrawDialog(*m_fixture->client, *m_fixture->tr, m_window.get());
        QSignalSpy finished(dialog, &QDialog::finished);
        dialog->open();
        QTRY_VERIFY(!dialog->loading());
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("withdrawFullName")), QStringLiteral("Ali"));
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("withdrawCardNumber")), QStringLiteral("8600"));
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("withdrawAmount")), QStringLiteral("600000"));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("withdrawSend")), Qt::LeftButton);
        QTRY_COMPARE(dialog->shownError(), QStringLiteral("Xato: 400 - limit"));
        QVERIFY(!dialog->sending());
        QVERIFY(dialog->findChild<QPushButton*>(QStringLiteral("withdrawSend"))->isEnabled());
        QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("withdrawAmount"))->text(), QStringLiteral("600000"));
        QCOMPARE(finished.size(), 0);
        delete dialog;
    }

    void theOperatorFiltersAndConfirmsOnce() {
        auto* page = new WithdrawRequestsPage(*m_fixture->client, *m_fixture->tr, m_window.get());
        m_window->layout()->addWidget(page);
        QTRY_VERIFY(!page->loading());
        QCOMPARE(server().lastRequest().target, QByteArray("/api/referral/withdraw/2/requests"));
        // A request without a business name is titled by its business id; a confirmed one has no button.
        QList<QString> titles;
        for (const QLabel* title : page->findChildren<QLabel*>(QStringLiteral("withdrawCardTitle")))
            titles.append(title->text());
        QCOMPARE(titles, (QList<QString>{QStringLiteral("biz-9"), QStringLiteral("Oila do'koni")}));
        QCOMPARE(page->findChildren<QPushButton*>(QStringLiteral("withdrawConfirm")).size(), 1);
        QList<QString> approvedAt;
        for (const QLabel* value : page->findChildren<QLabel*>(QStringLiteral("withdrawProcessed")))
            approvedAt.append(value->text());
        QCOMPARE(approvedAt, (QList<QString>{QStringLiteral("-"), QStringLiteral("2024-04-02 09:30")}));

        QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("withdrawFilterPending")), Qt::LeftButton);
        QTRY_VERIFY(!page->loading());
        QCOMPARE(server().lastRequest().target, QByteArray("/api/referral/withdraw/2/requests?processed=false"));

        const QString process = QStringLiteral("/api/referral/withdraw/2/process/w-1");
        // Cancelling the question sends nothing.
        QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("withdrawConfirm")), Qt::LeftButton);
        QDialog* question = nullptr;
        QTRY_VERIFY((question = shown<QDialog>(QStringLiteral("confirmDialog"))));
        QVERIFY(question->findChildren<QLabel*>().size() > 0);
        QTest::mouseClick(question->findChild<QPushButton*>(QStringLiteral("confirmDialogCancel")), Qt::LeftButton);
        QTRY_VERIFY(page->confirming().isEmpty());
        QCOMPARE(count(server(), "POST", process), 0);

        // Confirmed: one request, however often the button is pressed meanwhile.
        server().on("POST", process, FakeResponse::json(200, QByteArray("{\"success\":true}")));
        QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("withdrawConfirm")), Qt::LeftButton);
        QTRY_VERIFY((question = shown<QDialog>(QStringLiteral("confirmDialog"))));
        server().holdAnswers(true);
        QTest::mouseClick(question->findChild<QPushButton*>(QStringLiteral("confirmDialogAccept")), Qt::LeftButton);
        QTRY_COMPARE(count(server(), "POST", process), 1);
        QVERIFY(!page->findChild<QPushButton*>(QStringLiteral("withdrawConfirm"))->isEnabled());
        page->confirm(page->requests().first());
        QTest::qWait(200);
        QVERIFY(!shown<QDialog>(QStringLiteral("confirmDialog")));
        QCOMPARE(count(server(), "POST", process), 1);
        server().holdAnswers(false);
        server().releaseHeldAnswers();
        QTRY_VERIFY(shown<QLabel>(QStringLiteral("withdrawRequestsNoticeText")));
        QCOMPARE(shown<QLabel>(QStringLiteral("withdrawRequestsNoticeText"))->text(), QStringLiteral("Tasdiqlandi"));
        QTRY_VERIFY(!page->loading() && page->confirming().isEmpty());
    }

    // A filter chosen while the previous list is still on its way shows its own answer, not
    // the older one arriving later.
    void theNewestFilterWins() {
        server().route(
            "GET", Match::Exact, QStringLiteral("/api/referral/withdraw/2/requests"),
            [](const RecordedRequest& request) {
                if (request.queryValue(QStringLiteral("processed")).isEmpty())
                    return FakeResponse::json(200, QByteArray(kRequests)).withDelay(std::chrono::milliseconds(700));
                return FakeResponse::json(200, QByteArray("{\"success\":true,\"object\":[]}"));
            });
        auto* page = new WithdrawRequestsPage(*m_fixture->client, *m_fixture->tr, m_window.get());
        m_window->layout()->addWidget(page);
        QTRY_COMPARE(server().requestCount(), 1);
        QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("withdrawFilterApproved")), Qt::LeftButton);
        QTRY_VERIFY(!page->loading());
        QTest::qWait(1000);
        QCOMPARE(page->filter(), std::optional<bool>(true));
        QVERIFY(page->requests().isEmpty());
        QCOMPARE(labelText(*page, QStringLiteral("withdrawRequestsMessage")),
                 QStringLiteral("Hozircha so‘rovlar yo‘q"));
    }

    void aRefusedConfirmationIsTold() {
        server().on("POST", QStringLiteral("/api/referral/withdraw/2/process/w-1"),
                    FakeResponse::text(500, "tushmadi"));
        auto* page = new WithdrawRequestsPage(*m_fixture->client, *m_fixture->tr, m_window.get());
        m_window->layout()->addWidget(page);
        QTRY_VERIFY(!page->loading());
        QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("withdrawConfirm")), Qt::LeftButton);
        QDialog* question = nullptr;
        QTRY_VERIFY((question = shown<QDialog>(QStringLiteral("confirmDialog"))));
        QTest::mouseClick(question->findChild<QPushButton*>(QStringLiteral("confirmDialogAccept")), Qt::LeftButton);
        QTRY_VERIFY(shown<QLabel>(QStringLiteral("withdrawRequestsNoticeText")));
        QCOMPARE(shown<QLabel>(QStringLiteral("withdrawRequestsNoticeText"))->text(),
                 QStringLiteral("Xato: Process failed: 500"));
        // The request stays waiting and can be confirmed again.
        QTRY_VERIFY(page->confirming().isEmpty());
        QVERIFY(page->findChild<QPushButton*>(QStringLiteral("withdrawConfirm"))->isEnabled());
    }

private:
    FakeHttpServer& server() { return m_fixture->server; }

    std::unique_ptr<ShellFixture> m_fixture;
    std::unique_ptr<QWidget> m_window;
};

KAVSAR_TEST_MAIN(TestReferralPages)
#include "test_referral_pages.moc"
