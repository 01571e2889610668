// The shoppers' identity checks against the fake server: what is read of a request and a page,
// the list's query in its order, the decision's exact body, the answer check; and the page
// offscreen: the filter and paging, the cards and the details, documents opened only at the
// server's download address, and a decision that is sent once.

#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include "features/market_care/reviews/care_widgets.h"
#include "features/market_care/verifications/market_customer_verifications_page.h"
#include "kit/style/app_icons.h"
#include "kit/style/app_style.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/multi_line_input.h"
#include "toolkit/json/json.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace kavsar;
using namespace kavsar::market_care;
using namespace kavsar::testing;

namespace {

const QString kList = QStringLiteral("/api/market/credit-verifications/admin");

boost::json::object verificationRequest(const char* id, const char* status = "PENDING") {
    return boost::json::object{{"id", id},
                               {"status", status},
                               {"customerName", "Aziza Karimova"},
                               {"primaryPhone", "+998901112233"},
                               {"secondaryPhone", ""},
                               {"username", "aziza"},
                               {"passportFrontAttachmentId", "att-1"},
                               {"passportBackAttachmentId", "null"},
                               {"submittedAt", "2026-03-05T10:15:00Z"}};
}

FakeResponse verificationPage(boost::json::array items, int page = 0, int totalPages = 1) {
    return FakeResponse::json(200, boost::json::value(boost::json::object{
                                       {"items", std::move(items)}, {"page", page}, {"totalPages", totalPages}}));
}

QString verificationFailure(auto task) {
    try {
        runTask(std::move(task));
    } catch (const std::exception& error) {
        return careFailureText(error);
    }
    return {};
}

template <typename T>
T* shownVerificationChild(QObject& root, const QString& name) {
    for (T* widget : root.findChildren<T*>(name)) {
        if (widget->isVisible())
            return widget;
    }
    return nullptr;
}

void clickVerification(QWidget* widget) {
    QVERIFY(widget);
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(widget->width() / 2, widget->height() / 2));
}

}  // namespace

class TestMarketCustomerVerifications : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        AppStyle::apply(*qApp);
        DialogFrame::install(*qApp);
    }
    void init() {
        m_fixture = std::make_unique<ShellFixture>();
        m_fixture->signIn();
        m_service = std::make_unique<MarketCustomerVerificationService>(*m_fixture->client);
        m_opened.clear();
    }
    void cleanup() {
        m_page.reset();
        m_service.reset();
        m_fixture.reset();
    }

    void whatIsReadOfARequest() {
        const MarketCustomerVerificationItem bare = MarketCustomerVerificationItem::fromJson(
            boost::json::object{{"id", 5}, {"cardAttachmentId", 9001}, {"cardNumber", ""}, {"submittedAt", ""}});
        QCOMPARE(bare.id, QStringLiteral("5"));
        QCOMPARE(bare.status, QStringLiteral("PENDING"));
        QCOMPARE(bare.customerName, QStringLiteral("Mijoz"));
        QCOMPARE(bare.cardAttachmentId, std::optional<QString>(QStringLiteral("9001")));
        QCOMPARE(bare.cardNumber, std::optional<QString>(QString()));
        QVERIFY(!bare.username);
        QVERIFY(!bare.submittedAt);
        QCOMPARE(MarketCustomerVerificationItem::fromJson(boost::json::object{{"submittedAt", 1772705700000}})
                     .submittedAt->toUTC(),
                 QDateTime(QDate(2026, 3, 5), QTime(10, 15), Qt::UTC));
        QCOMPARE(MarketCustomerVerificationItem::fromJson(boost::json::object{{"submittedAt", "2026-03-05 10:15"}})
                     .submittedAt->time(),
                 QTime(10, 15));
        QCOMPARE(MarketCustomerVerificationItem::fromJson(boost::json::object{{"submittedAt", "2026-03-05"}})
                     .submittedAt->date(),
                 QDate(2026, 3, 5));
        for (const auto& [value, pages] : {std::pair<boost::json::value, qint64>{"3", 3}, {2.9, 2}, {nullptr, 0}, {"x", 0}}) {
            QCOMPARE(MarketCustomerVerificationPageData::fromJson(boost::json::object{{"totalPages", value}}).totalPages,
                     pages);
        }
        const MarketCustomerVerificationPageData page =
            MarketCustomerVerificationPageData::fromJson(boost::json::object{{"items", boost::json::array{verificationRequest("a"), 1}}});
        QCOMPARE(page.items.size(), 1);
    }

    void theListsQuery_data() {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("page");
        QTest::addColumn<QByteArray>("query");
        QTest::newRow("all, blank") << QStringLiteral("   ") << QStringLiteral("ALL") << 0
                                    << QByteArray("businessId=biz-1&page=0&size=50");
        QTest::newRow("pending, trimmed") << QStringLiteral("  Aziza ") << QStringLiteral("PENDING") << 2
                                          << QByteArray("businessId=biz-1&status=PENDING&query=Aziza&page=2&size=50");
    }
    void theListsQuery() {
        QFETCH(QString, search);
        QFETCH(QString, status);
        QFETCH(int, page);
        QFETCH(QByteArray, query);
        m_fixture->server.on("GET", kList, verificationPage({}));
        runTask(m_service->fetch(QStringLiteral("biz-1"), page, search, status));
        QCOMPARE(m_fixture->server.lastRequest().rawQuery, query);
    }

    void theDecisionsBody() {
        m_fixture->server.on("POST", QStringLiteral("/api/market/credit-verifications/v-1/review"),
                             FakeResponse::json(200, boost::json::value(verificationRequest("v-1", "REJECTED"))));
        runTask(m_service->review(QStringLiteral("biz-1"), QStringLiteral("v-1"), QStringLiteral("REJECTED"),
                                  QStringLiteral("   ")));
        QCOMPARE(m_fixture->server.lastRequest().body, QByteArray(R"({"businessId":"biz-1","status":"REJECTED"})"));
        const MarketCustomerVerificationItem item = runTask(m_service->review(
            QStringLiteral("biz-1"), QStringLiteral("v-1"), QStringLiteral("REJECTED"), QStringLiteral("  Rasm xira  ")));
        QCOMPARE(m_fixture->server.lastRequest().body,
                 QByteArray(R"({"businessId":"biz-1","status":"REJECTED","rejectionReason":"Rasm xira"})"));
        QCOMPARE(item.status, QStringLiteral("REJECTED"));
    }

    void theAnswerCheck_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected");
        QTest::newRow("accepted") << 200 << QByteArray(R"({"items":[]})") << QString();
        QTest::newRow("success false") << 200 << QByteArray(R"({"success":false})")
                                       << QStringLiteral("Amal bajarilmadi");
        QTest::newRow("success false, message")
            << 200 << QByteArray(R"({"success":false,"message":"Band"})") << QStringLiteral("Band");
        QTest::newRow("array") << 200 << QByteArray("[]")
                               << QStringLiteral("Tasdiqlash ma’lumotlarini olishda xatolik");
        QTest::newRow("empty") << 200 << QByteArray() << QStringLiteral("Tasdiqlash ma’lumotlarini olishda xatolik");
        QTest::newRow("404 message") << 404 << QByteArray(R"({"message":"Topilmadi"})") << QStringLiteral("Topilmadi");
        QTest::newRow("302") << 302 << QByteArray("{}") << QStringLiteral("Tasdiqlash ma’lumotlarini olishda xatolik");
    }
    void theAnswerCheck() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        m_fixture->server.on("GET", kList, body.isEmpty() ? FakeResponse::empty(status) : FakeResponse::json(status, body));
        QCOMPARE(verificationFailure(m_service->fetch(QStringLiteral("biz-1"), 0, QString(), QStringLiteral("ALL"))), expected);
    }

    void statusesAndIcons() {
        QCOMPARE(MarketCustomerVerificationsPage::_statusLabel(QStringLiteral("APPROVED")),
                 QStringLiteral("market_verifications.approved"));
        QCOMPARE(MarketCustomerVerificationsPage::_statusColor(QStringLiteral("REJECTED")), QColor::fromRgba(0xFFB42318));
        QCOMPARE(MarketCustomerVerificationsPage::_statusLabel(QStringLiteral("ON_HOLD")),
                 QStringLiteral("market_verifications.pending"));
        QCOMPARE(MarketCustomerVerificationsPage::_statusColor(QStringLiteral("ON_HOLD")), QColor::fromRgba(0xFFB45309));
        QVERIFY(!MarketCustomerVerificationsPage::documentPresent(QStringLiteral("null")));
        QVERIFY(!MarketCustomerVerificationsPage::documentPresent(QString()));
        QVERIFY(MarketCustomerVerificationsPage::documentPresent(QStringLiteral("att-1")));
        for (const char* name : {"verified_user", "person", "chevron_right", "description", "block", "open_in_new",
                                 "search", "arrow_forward", "refresh"})
            QVERIFY2(AppIcons::exists(QString::fromLatin1(name)), name);
    }

    void filterAndPaging() {
        m_fixture->server.on("GET", kList, [](const RecordedRequest& sent) {
            // The server answers page 2 of 3, whatever was asked.
            Q_UNUSED(sent);
            return verificationPage({verificationRequest("v-1")}, 2, 3);
        });
        MarketCustomerVerificationsPage& page = openPage();
        const RecordedRequest first = m_fixture->server.requests().first();
        QCOMPARE(first.rawQuery, QByteArray("businessId=biz-1&status=PENDING&page=0&size=50"));
        QCOMPARE(page.currentPage(), 2);
        QVERIFY(page.findChild<QWidget*>(QStringLiteral("marketVerificationsPaging"))->isVisible());
        QCOMPARE(page.findChild<QLabel*>(QStringLiteral("marketVerificationsPageText"))->text(), QStringLiteral("3 / 3"));
        QVERIFY(!page.findChild<QPushButton*>(QStringLiteral("marketVerificationsNext"))->isEnabled());
        QVERIFY(page.findChild<QPushButton*>(QStringLiteral("marketVerificationsPrevious"))->isEnabled());

        // "Barchasi" sends no status and goes back to page 0.
        auto* status = page.findChild<QComboBox*>(QStringLiteral("marketVerificationsStatus"));
        QCOMPARE(status->currentText(), QStringLiteral("Kutilmoqda"));
        status->setCurrentIndex(3);
        Q_EMIT status->activated(3);
        QTRY_VERIFY(!page.loading());
        QCOMPARE(m_fixture->server.lastRequest().rawQuery, QByteArray("businessId=biz-1&page=0&size=50"));

        // One page: no paging bar.
        m_fixture->server.on("GET", kList, verificationPage({verificationRequest("v-1")}));
        auto* search = page.findChild<QLineEdit*>(QStringLiteral("marketVerificationsSearch"));
        search->setText(QStringLiteral(" +99890 "));
        QTest::keyClick(search, Qt::Key_Return);
        QTRY_VERIFY(!page.loading());
        QCOMPARE(m_fixture->server.lastRequest().queryValue(QStringLiteral("query")), QStringLiteral("+99890"));
        QVERIFY(!page.findChild<QWidget*>(QStringLiteral("marketVerificationsPaging"))->isVisible());
        QCOMPARE(page.findChild<QLabel*>(QStringLiteral("verificationPhones"))->text(), QStringLiteral("+998901112233 · "));
        QCOMPARE(page.findChild<QLabel*>(QStringLiteral("verificationSubmitted"))->text(),
                 QStringLiteral("Yuborilgan: 05.03.2026"));
    }

    void theDetails() {
        boost::json::object unnamed = verificationRequest("v-2", "ON_HOLD");
        unnamed["username"] = "";
        unnamed.erase("cardNumber");
        m_fixture->server.on("GET", kList, verificationPage({verificationRequest("v-1", "APPROVED"), unnamed}));
        MarketCustomerVerificationsPage& page = openPage();
        AppDialog* approved = page._openDetails(page.items()[0]);
        QCOMPARE(approved->findChild<QLabel*>(QStringLiteral("verificationSubtitle"))->text(), QStringLiteral("@aziza"));
        QVERIFY(approved->findChild<QPushButton*>(QStringLiteral("verificationClose")));
        QVERIFY(!approved->findChild<QPushButton*>(QStringLiteral("verificationApprove")));
        approved->reject();

        AppDialog* dialog = page._openDetails(page.items()[1]);
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("verificationSubtitle"))->text(),
                 QStringLiteral("Velqora Market mijoz profili"));
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("verificationStatusPill"))->text(), QStringLiteral("Kutilmoqda"));
        QVERIFY(dialog->findChild<QPushButton*>(QStringLiteral("verificationApprove")));
        QVERIFY(dialog->findChild<QPushButton*>(QStringLiteral("verificationReject")));
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("verificationCardNumberValue"))->text(),
                 QStringLiteral("Kiritilmagan"));
        // The front is there; the back ("null") and the card photo are not.
        QCOMPARE(dialog->findChildren<QFrame*>(QStringLiteral("verificationDocument")).size(), 1);
        const QList<QFrame*> missing = dialog->findChildren<QFrame*>(QStringLiteral("verificationDocumentMissing"));
        QCOMPARE(missing.size(), 2);
        QCOMPARE(missing.last()->findChild<QLabel*>(QStringLiteral("verificationDocumentLabel"))->text(),
                 QStringLiteral("Plastik rasmi yuborilmagan"));
        clickVerification(missing.first());
        QVERIFY(m_opened.isEmpty());
        clickVerification(dialog->findChild<QFrame*>(QStringLiteral("verificationDocument")));
        QCOMPARE(m_opened, QList<QUrl>{m_fixture->server.url(QStringLiteral("/api/attachment/download/att-1"))});
        dialog->reject();
        // An id from the server stays one segment of the download address, and "." or ".."
        // give no address at all.
        QCOMPARE(page.documentAddress(QStringLiteral("a/../b")).toString(QUrl::FullyEncoded),
                 m_fixture->server.apiBase().toString() + QStringLiteral("attachment/download/a%2F..%2Fb"));
        QVERIFY(page.documentAddress(QStringLiteral("..")).isEmpty());
    }

    void anApprovalIsSentOnce() {
        m_fixture->server.on("GET", kList, verificationPage({verificationRequest("v-1")}));
        MarketCustomerVerificationsPage& page = openPage();
        m_fixture->server.on("POST", QStringLiteral("/api/market/credit-verifications/v-1/review"),
                             FakeResponse::json(200, boost::json::value(verificationRequest("v-1", "APPROVED"))));
        m_fixture->server.clearRequests();
        m_fixture->server.holdAnswers(true);
        AppDialog* dialog = page._openDetails(page.items()[0]);
        clickVerification(dialog->findChild<QPushButton*>(QStringLiteral("verificationApprove")));
        QVERIFY(m_fixture->server.waitForRequests(1));
        QVERIFY(page.reviewing(QStringLiteral("v-1")));
        // Opened again while the first is out: its buttons wait, and a direct call sends nothing.
        AppDialog* again = page._openDetails(page.items()[0]);
        QVERIFY(!again->findChild<QPushButton*>(QStringLiteral("verificationApprove"))->isEnabled());
        QVERIFY(!again->findChild<QPushButton*>(QStringLiteral("verificationReject"))->isEnabled());
        again->reject();
        page._review(page.items()[0], QStringLiteral("APPROVED"));
        QTest::qWait(100);
        QCOMPARE(m_fixture->server.requestCount(), 1);
        QCOMPARE(m_fixture->server.lastRequest().body, QByteArray(R"({"businessId":"biz-1","status":"APPROVED"})"));
        m_fixture->server.holdAnswers(false);
        m_fixture->server.releaseHeldAnswers();
        QTRY_VERIFY(!page.reviewing(QStringLiteral("v-1")));
        QTRY_COMPARE(messageText(page), QStringLiteral("Mijoz tasdiqlandi"));
        // The current page is read again.
        QTRY_COMPARE(m_fixture->server.requestCount(), 2);
        QCOMPARE(m_fixture->server.lastRequest().path, kList);
    }

    void aRejectionWithoutAReason() {
        m_fixture->server.on("GET", kList, verificationPage({verificationRequest("v-1")}));
        MarketCustomerVerificationsPage& page = openPage();
        m_fixture->server.on("POST", QStringLiteral("/api/market/credit-verifications/v-1/review"),
                             FakeResponse::json(200, boost::json::value(verificationRequest("v-1", "REJECTED"))));
        AppDialog* dialog = page._openDetails(page.items()[0]);
        const QPointer<AppDialog> details(dialog);
        clickVerification(dialog->findChild<QPushButton*>(QStringLiteral("verificationReject")));
        AppDialog* reason = nullptr;
        QTRY_VERIFY((reason = shownVerificationChild<AppDialog>(page, QStringLiteral("verificationRejectDialog"))));
        QVERIFY(details && details->isVisible());
        QTest::keyClicks(reason->findChild<MultiLineInput*>(QStringLiteral("verificationRejectReason")), QStringLiteral("  "));
        clickVerification(reason->findChild<QPushButton*>(QStringLiteral("verificationRejectConfirm")));
        QTRY_COMPARE(messageText(page), QStringLiteral("Tasdiqlash rad etildi"));
        QTRY_VERIFY(!details || !details->isVisible());
        const QList<RecordedRequest> sent = m_fixture->server.requests();
        const auto post = std::find_if(sent.begin(), sent.end(), [](const RecordedRequest& r) { return r.method == "POST"; });
        QVERIFY(post != sent.end());
        QCOMPARE(post->body, QByteArray(R"({"businessId":"biz-1","status":"REJECTED"})"));
    }

    // A rejection the server did not take keeps its dialog, and the request's details under it,
    // with the typed reason, a usable button and why; a second press that is taken closes both.
    void aRefusedRejectionKeepsItsReason_data() {
        QTest::addColumn<QString>("mode");
        for (const char* mode : {"500", "403", "cut body", "dropped connection"})
            QTest::newRow(mode) << QString::fromLatin1(mode);
    }
    void aRefusedRejectionKeepsItsReason() {
        QFETCH(QString, mode);
        const QString review = QStringLiteral("/api/market/credit-verifications/v-1/review");
        const FakeResponse taken = FakeResponse::json(200, boost::json::value(verificationRequest("v-1", "REJECTED")));
        FakeResponse failure = FakeResponse::drop();
        if (mode == u"500")
            failure = FakeResponse::json(500, QByteArray(R"({"message":"Ichki xato"})"));
        else if (mode == u"403")
            failure = FakeResponse::json(403, QByteArray(R"({"message":"Ruxsat yo‘q"})"));
        else if (mode == u"cut body") {
            failure = taken;
            failure.headers.append({"Content-Length", QByteArray::number(failure.body.size())});
            failure.body.truncate(failure.body.size() / 2);
            failure.closeAfter = true;
        }
        m_fixture->server.on("GET", kList, verificationPage({verificationRequest("v-1")}));
        MarketCustomerVerificationsPage& page = openPage();
        m_fixture->server.on("POST", review, failure);
        const QPointer<AppDialog> details(page._openDetails(page.items()[0]));
        clickVerification(details->findChild<QPushButton*>(QStringLiteral("verificationReject")));
        QPointer<AppDialog> reason;
        QTRY_VERIFY((reason = shownVerificationChild<AppDialog>(page, QStringLiteral("verificationRejectDialog"))));
        auto* field = reason->findChild<MultiLineInput*>(QStringLiteral("verificationRejectReason"));
        QTest::keyClicks(field, QStringLiteral("Hujjat oqilmaydi"));
        auto* confirm = reason->findChild<QPushButton*>(QStringLiteral("verificationRejectConfirm"));
        clickVerification(confirm);
        QLabel* why = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((why = reason->findChild<QLabel*>(QStringLiteral("formError"))) && why->isVisible(),
                                 10000);
        QVERIFY(!why->text().isEmpty());
        QVERIFY(reason->isVisible());
        QVERIFY(details && details->isVisible());
        QVERIFY(confirm->isEnabled());
        QVERIFY(!page.reviewing(QStringLiteral("v-1")));
        QCOMPARE(field->toPlainText(), QStringLiteral("Hujjat oqilmaydi"));

        m_fixture->server.on("POST", review, taken);
        m_fixture->server.clearRequests();
        clickVerification(confirm);
        QTRY_COMPARE(messageText(page), QStringLiteral("Tasdiqlash rad etildi"));
        QTRY_VERIFY(!reason || !reason->isVisible());
        QTRY_VERIFY(!details || !details->isVisible());
        const QList<RecordedRequest> sent = m_fixture->server.requests();
        const auto post =
            std::find_if(sent.begin(), sent.end(), [](const RecordedRequest& r) { return r.method == "POST"; });
        QVERIFY(post != sent.end());
        QVERIFY(post->body.contains("Hujjat"));
    }

    void aCancelledRejectionSendsNothingAndAFailedDecisionIsShown() {
        m_fixture->server.on("GET", kList, verificationPage({verificationRequest("v-1")}));
        MarketCustomerVerificationsPage& page = openPage();
        AppDialog* dialog = page._openDetails(page.items()[0]);
        clickVerification(dialog->findChild<QPushButton*>(QStringLiteral("verificationReject")));
        AppDialog* reason = nullptr;
        QTRY_VERIFY((reason = shownVerificationChild<AppDialog>(page, QStringLiteral("verificationRejectDialog"))));
        clickVerification(reason->findChild<QPushButton*>(QStringLiteral("verificationRejectCancel")));
        QTest::qWait(50);
        QVERIFY(dialog->isVisible());
        dialog->reject();
        for (const RecordedRequest& sent : m_fixture->server.requests())
            QCOMPARE(sent.method, QByteArray("GET"));

        m_fixture->server.on("POST", QStringLiteral("/api/market/credit-verifications/v-1/review"),
                             FakeResponse::json(409, QByteArray(R"({"message":"Allaqachon ko‘rib chiqilgan"})")));
        m_fixture->server.clearRequests();
        runTask(page._review(page.items()[0], QStringLiteral("APPROVED")));
        QCOMPARE(messageText(page), QStringLiteral("Allaqachon ko‘rib chiqilgan"));
        QTest::qWait(50);
        QCOMPARE(m_fixture->server.requestCount(), 1);
        QVERIFY(!page.reviewing(QStringLiteral("v-1")));
    }

    void aFailedLoadKeepsTheList() {
        m_fixture->server.on("GET", kList, verificationPage({verificationRequest("v-1")}));
        MarketCustomerVerificationsPage& page = openPage();
        m_fixture->server.on("GET", kList, FakeResponse::json(403, QByteArray(R"({"message":"Ruxsat yo‘q"})")));
        QTest::mouseClick(page.findChild<QToolButton*>(QStringLiteral("marketVerificationsRefresh")), Qt::LeftButton);
        QTRY_VERIFY(!page.loading());
        QCOMPARE(page.errorText(), std::optional<QString>(QStringLiteral("Ruxsat yo‘q")));
        QCOMPARE(page.items().size(), 1);
        QVERIFY(page.findChild<QLabel*>(QStringLiteral("marketVerificationsError"))->isVisible());
    }

    // A search sent after another is the one shown, whether the older answer, arriving later,
    // brought a list or a refusal; neither its items nor its failure reach the page.
    void theNewestSearchWins_data() {
        QTest::addColumn<int>("olderStatus");
        QTest::newRow("older list arrives late") << 200;
        QTest::newRow("older refusal arrives late") << 403;
    }
    void theNewestSearchWins() {
        QFETCH(int, olderStatus);
        m_fixture->server.on("GET", kList, verificationPage({}));
        MarketCustomerVerificationsPage& page = openPage();
        m_fixture->server.on("GET", kList, [olderStatus](const RecordedRequest& sent) {
            if (sent.queryValue(QStringLiteral("query")) != u"eski")
                return verificationPage({verificationRequest("v-new")});
            FakeResponse older = olderStatus == 200
                                     ? verificationPage({verificationRequest("v-old")})
                                     : FakeResponse::json(olderStatus, QByteArray(R"({"message":"Ruxsat yo‘q"})"));
            return older.withDelay(std::chrono::milliseconds(400));
        });
        auto* search = page.findChild<QLineEdit*>(QStringLiteral("marketVerificationsSearch"));
        search->setText(QStringLiteral("eski"));
        QTest::keyClick(search, Qt::Key_Return);
        search->setText(QStringLiteral("yangi"));
        QTest::keyClick(search, Qt::Key_Return);
        QTRY_VERIFY(!page.loading());
        QTest::qWait(600);
        QCOMPARE(page.items().size(), 1);
        QCOMPARE(page.items().first().id, QStringLiteral("v-new"));
        QVERIFY(!page.errorText());
        QVERIFY(!page.loading());
    }

private:
    QString messageText(QWidget& page) {
        auto* text = page.window()->findChild<QLabel*>(QStringLiteral("careMessageText"));
        return text ? text->text() : QString();
    }

    MarketCustomerVerificationsPage& openPage() {
        m_page = std::make_unique<MarketCustomerVerificationsPage>(*m_fixture->client, *m_fixture->tr,
                                                                   QStringLiteral("biz-1"), [this](const QUrl& address) {
                                                                       m_opened.append(address);
                                                                       return true;
                                                                   });
        m_page->resize(900, 700);
        m_page->show();
        [&] { QTRY_VERIFY(!m_page->loading()); }();
        return *m_page;
    }

    std::unique_ptr<ShellFixture> m_fixture;
    std::unique_ptr<MarketCustomerVerificationService> m_service;
    std::unique_ptr<MarketCustomerVerificationsPage> m_page;
    QList<QUrl> m_opened;
};

KAVSAR_TEST_MAIN(TestMarketCustomerVerifications)
#include "test_market_customer_verifications.moc"
