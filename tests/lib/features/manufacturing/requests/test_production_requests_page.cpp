#include "../manufacture_answers.h"
#include "../manufacture_fixture.h"
#include "core/translation/tr.h"
#include "features/manufacturing/requests/create_request_dialog.h"
#include "features/manufacturing/requests/production_requests_page.h"
#include "kit/style/error_and_retry.h"
#include "support/main/test_main.h"

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QToolButton>

#include <boost/json.hpp>

using namespace kavsar;
using namespace kavsar::manufacturing;
using namespace kavsar::testing;

namespace {

const QString kList = QStringLiteral("/api/v1/production-requests");

// Three statuses, given out of their order; one rejects in lower case.
boost::json::object workflow() {
    return {{"statuses",
             boost::json::array{
                 boost::json::object{{"id", "DONE"}, {"name", "Tayyor"}, {"color", "#4CAF50"}, {"orderNumber", 3}},
                 boost::json::object{{"id", "NEW"}, {"name", "Yangi"}, {"color", "nonsense"}, {"orderNumber", 1}},
                 boost::json::object{{"id", "rejected"}, {"name", "Rad etildi"}, {"orderNumber", 2}}}}};
}

boost::json::array requestsOf(const QString& statusId) {
    if (statusId == u"NEW")
        return {boost::json::object{{"id", "r-1"},
                                    {"productName", "Non"},
                                    {"barcode", "4780001"},
                                    {"quantity", 5},
                                    {"deadline", QDateTime(QDate(2025, 3, 5), QTime(0, 0)).toMSecsSinceEpoch()},
                                    {"description", "Ertalabga"}},
                boost::json::object{
                    {"id", "r-2"},
                    {"items", boost::json::array{boost::json::object{{"productName", "Somsa"}, {"quantity", 3}},
                                                 boost::json::object{{"name", "Lavash"}, {"quantity", 2.5}}}}}};
    if (statusId == u"rejected")
        return {boost::json::object{
            {"id", "r-3"}, {"productName", "Tort"}, {"quantity", 1}, {"rejectionReason", "Un yo'q"}}};
    return {};
}

}  // namespace

class TestProductionRequestsPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<ManufactureFixture>();
        serveTheWorkflow();
        m_fixture->server().route("PUT", Match::Prefix, QStringLiteral("/api/v1/production-requests/"),
                                  successAnswer(nullptr));
    }
    void cleanup() {
        m_page.reset();
        m_fixture.reset();
    }

    // Columns in the order of their numbers, each asked for its first 20 requests of the
    // user's first branch; the cards' texts.
    void theBoardInStatusOrder() {
        open(1200);
        QVERIFY(m_page->boardShown());
        QStringList order;
        for (const ProductionRequestStatus& status : m_page->statuses())
            order.append(status.id);
        QCOMPARE(order, (QStringList{"NEW", "rejected", "DONE"}));
        QStringList asked;
        for (const RecordedRequest& request : m_fixture->server().requests()) {
            if (request.path == kList)
                asked.append(QString::fromLatin1(request.rawQuery));
        }
        asked.sort();
        QCOMPARE(asked, (QStringList{"businessId=biz-1&branchId=b-1&statusId=DONE&page=0&size=20",
                                     "businessId=biz-1&branchId=b-1&statusId=NEW&page=0&size=20",
                                     "businessId=biz-1&branchId=b-1&statusId=rejected&page=0&size=20"}));
        QWidget* column = m_page->findChild<QWidget*>(QStringLiteral("requestsColumn_NEW"));
        QVERIFY(column);
        QCOMPARE(column->findChild<QLabel*>(QStringLiteral("requestsCount_NEW"))->text(), QStringLiteral("2"));
        QWidget* bread = column->findChild<QWidget*>(QStringLiteral("requestCard_r-1"));
        QCOMPARE(text(bread, "requestTitle"), QStringLiteral("Non"));
        QCOMPARE(text(bread, "requestQuantity"), QStringLiteral("Miqdor: 5.0"));
        QCOMPARE(text(bread, "requestBarcode"), QStringLiteral("Shtrix kod: 4780001"));
        QVERIFY(text(bread, "requestDeadline").endsWith(QStringLiteral("Deadline: 5.3.2025")));
        QCOMPARE(text(bread, "requestDescription"), QStringLiteral("Ertalabga"));
        // A button for every other status, none for its own.
        QVERIFY(!bread->findChild<QPushButton*>(QStringLiteral("requestMove_NEW")));
        QVERIFY(bread->findChild<QPushButton*>(QStringLiteral("requestMove_DONE")));
        QWidget* several = column->findChild<QWidget*>(QStringLiteral("requestCard_r-2"));
        QCOMPARE(text(several, "requestTitle"), QStringLiteral("2 ta mahsulot"));
        QWidget* cake = m_page->findChild<QWidget*>(QStringLiteral("requestCard_r-3"));
        QCOMPARE(text(cake, "requestReason"), QStringLiteral("Sabab: Un yo'q"));
    }

    void colours_data() {
        QTest::addColumn<QString>("color");
        QTest::addColumn<QColor>("shown");
        QTest::newRow("green") << "#4CAF50" << QColor::fromRgba(0xFF4CAF50);
        QTest::newRow("not a colour") << "nonsense" << QColor::fromRgba(0xFF2196F3);
        QTest::newRow("empty") << "" << QColor::fromRgba(0xFF2196F3);
    }

    void colours() {
        QFETCH(QString, color);
        QTEST(requestStatusColour(color), "shown");
    }

    // The toggle, or a window under 900 wide, shows the list with each status's heading.
    void theListUnderTheBoardsWidth() {
        open(1200);
        QTest::mouseClick(m_page->findChild<QToolButton*>(QStringLiteral("requestsLayoutToggle")), Qt::LeftButton);
        QVERIFY(!m_page->boardShown());
        QTRY_VERIFY(m_page->findChild<QLabel*>(QStringLiteral("requestsHeading_NEW")));
        QCOMPARE(m_page->findChild<QLabel*>(QStringLiteral("requestsHeading_NEW"))->text(),
                 QStringLiteral("Yangi (2)"));
        QTest::mouseClick(m_page->findChild<QToolButton*>(QStringLiteral("requestsLayoutToggle")), Qt::LeftButton);
        QVERIFY(m_page->boardShown());
        m_page->resize(850, 700);
        QTRY_VERIFY(!m_page->boardShown());
        const auto shownHeading = [this] {
            const auto* heading = m_page->findChild<QLabel*>(QStringLiteral("requestsHeading_DONE"));
            return heading && heading->isVisible();
        };
        QTRY_VERIFY(shownHeading());
    }

    // A rejecting status asks for a reason, sent as typed; nothing goes without one. Any
    // other status goes with a null comment.
    void moves_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("to done") << "DONE" << QString() << false
                                 << QByteArray(R"({"targetStatusId":"DONE","comment":null})");
        QTest::newRow("rejected with a reason")
            << "rejected"
            << " Un tugadi " << false << QByteArray(R"({"targetStatusId":"rejected","comment":" Un tugadi "})");
        QTest::newRow("rejected with blanks") << "rejected"
                                              << "   " << false << QByteArray();
        QTest::newRow("rejection cancelled") << "rejected"
                                             << "Un" << true << QByteArray();
    }

    void moves() {
        QFETCH(QString, target);
        QFETCH(QString, reason);
        QFETCH(bool, cancel);
        QFETCH(QByteArray, body);
        open(1200);
        QWidget* bread = m_page->findChild<QWidget*>(QStringLiteral("requestCard_r-1"));
        QTest::mouseClick(bread->findChild<QPushButton*>(QStringLiteral("requestMove_") + target), Qt::LeftButton);
        if (target == u"rejected") {
            QDialog* dialog = nullptr;
            QTRY_VERIFY((dialog = m_page->findChild<QDialog*>(QStringLiteral("requestsReasonDialog"))));
            QTest::keyClicks(dialog->findChild<QPlainTextEdit*>(QStringLiteral("requestsReason")), reason);
            QTest::mouseClick(dialog->findChild<QPushButton*>(cancel ? QStringLiteral("requestsReasonCancel")
                                                                     : QStringLiteral("requestsReasonSave")),
                              Qt::LeftButton);
            QTRY_VERIFY(!m_page->findChild<QDialog*>(QStringLiteral("requestsReasonDialog")));
        }
        const QString path = QStringLiteral("/api/v1/production-requests/r-1/transition");
        if (body.isEmpty()) {
            QTest::qWait(100);
            QCOMPARE(m_fixture->count("PUT", path), 0);
            return;
        }
        QTRY_COMPARE(m_fixture->count("PUT", path), 1);
        QCOMPARE(bodyOf("PUT"), body);
        QTRY_COMPARE(noticeText(), QStringLiteral("Status yangilandi"));
    }

    // A card held for half a second and dropped on a column moves there.
    void aCardDraggedOntoAColumn() {
        open(1200);
        QWidget* bread = m_page->findChild<QWidget*>(QStringLiteral("requestCard_r-1"));
        QWidget* done = m_page->findChild<QWidget*>(QStringLiteral("requestsColumn_DONE"));
        QTest::mousePress(bread, Qt::LeftButton, {}, QPoint(10, 10));
        QTRY_VERIFY(m_page->findChild<QLabel*>(QStringLiteral("requestDragImage")));
        const QPoint over = bread->mapFromGlobal(done->mapToGlobal(done->rect().center()));
        QTest::mouseMove(bread, over);
        QTest::mouseRelease(bread, Qt::LeftButton, {}, over);
        QTRY_COMPARE(m_fixture->count("PUT", QStringLiteral("/api/v1/production-requests/r-1/transition")), 1);
        QCOMPARE(bodyOf("PUT"), QByteArray(R"({"targetStatusId":"DONE","comment":null})"));
        QVERIFY(!m_page->findChild<QLabel*>(QStringLiteral("requestDragImage")));
    }

    void aRefusedMoveIsReported() {
        m_fixture->server().route("PUT", Match::Prefix, QStringLiteral("/api/v1/production-requests/"),
                                  FakeResponse::json(200, QByteArray(R"({"success":false})")));
        open(1200);
        QWidget* bread = m_page->findChild<QWidget*>(QStringLiteral("requestCard_r-1"));
        QTest::mouseClick(bread->findChild<QPushButton*>(QStringLiteral("requestMove_DONE")), Qt::LeftButton);
        QTRY_COMPARE(noticeText(), QStringLiteral("Status o‘zgartirilmadi"));
        QCOMPARE(m_page->requestsOf(QStringLiteral("NEW")).size(), 2);
    }

    // Opened in another language, the form reads in it, fields and buttons alike.
    void theRequestFormReadsInTheChosenLanguage() {
        Tr& tr = *m_fixture->shell.tr;
        const auto backToUzbek = qScopeGuard([&tr] { tr.setLanguage(QStringLiteral("uz")); });
        QVERIFY(tr.setLanguage(QStringLiteral("en")));
        open(1200);
        QCOMPARE(m_page->findChild<QPushButton*>(QStringLiteral("requestsCreate"))->text(),
                 QStringLiteral("Send a request"));
        QTest::mouseClick(m_page->findChild<QPushButton*>(QStringLiteral("requestsCreate")), Qt::LeftButton);
        CreateRequestDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = m_page->findChild<CreateRequestDialog*>()));
        QCOMPARE(dialog->title(), QStringLiteral("Production request"));
        QCOMPARE(dialog->findChild<QPushButton*>(QStringLiteral("createRequestDeadline"))->text(),
                 QStringLiteral("Set a deadline"));
        QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("createRequestSearch"))->placeholderText(),
                 QStringLiteral("Name or barcode"));
        QCOMPARE(dialog->findChild<QPushButton*>(QStringLiteral("createRequestSend"))->text(),
                 QStringLiteral("Send a request"));
        dialog->reject();
    }

    // The composed request: products in the order first picked, a product picked twice once,
    // a quantity with a decimal comma, the deadline's local midnight and the trimmed comment.
    void aRequestComposedAndSent() {
        m_fixture->server().on(
            "GET", QStringLiteral("/api/product/search/b-2"),
            successAnswer(boost::json::array{boost::json::object{{"id", "p-7"}, {"name", "Un"}, {"barcode", "1"}},
                                             boost::json::object{{"productId", "p-8"}, {"name", "Shakar"}},
                                             boost::json::object{{"name", "Nomsiz"}}}));
        m_fixture->server().on("POST", kList, successAnswer(nullptr));
        open(1200);
        QTest::mouseClick(m_page->findChild<QPushButton*>(QStringLiteral("requestsCreate")), Qt::LeftButton);
        CreateRequestDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = m_page->findChild<CreateRequestDialog*>()));
        // It opens in the frame every dialog shares, which names it once.
        QCOMPARE(dialog->title(), QStringLiteral("Ishlab chiqarishga zayavka"));
        QCOMPARE(dialog->findChildren<QLabel*>(QStringLiteral("appDialogTitle")).size(), 1);
        auto* branch = dialog->findChild<QComboBox*>(QStringLiteral("createRequestBranch"));
        branch->setCurrentIndex(1);
        Q_EMIT branch->activated(1);
        QCOMPARE(dialog->targetBranchId(), QStringLiteral("b-2"));
        auto* search = dialog->findChild<QLineEdit*>(QStringLiteral("createRequestSearch"));
        auto* found = dialog->findChild<QListWidget*>(QStringLiteral("createRequestResults"));
        const auto pickRow = [&](int row) {
            QTest::keyClicks(search, QStringLiteral("un"));
            QTRY_COMPARE(found->count(), 3);
            Q_EMIT found->itemClicked(found->item(row));
        };
        pickRow(0);
        QCOMPARE(search->text(), QString());
        auto* quantity = dialog->findChild<QLineEdit*>(QStringLiteral("createRequestQuantity_0"));
        QCOMPARE(quantity->text(), QStringLiteral("1.0"));
        quantity->selectAll();
        QTest::keyClicks(quantity, QStringLiteral("2,5"));
        pickRow(1);
        pickRow(0);
        // No id: nothing is picked.
        pickRow(2);
        QCOMPARE(dialog->selectedIds(), (QStringList{"p-7", "p-8"}));
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("createRequestCount"))->text(), QStringLiteral("2 ta"));
        QTRY_COMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("createRequestQuantity_0"))->text(),
                     QStringLiteral("2,5"));
        dialog->setDeadline(QDate(2030, 3, 5));
        QCOMPARE(dialog->findChild<QPushButton*>(QStringLiteral("createRequestDeadline"))->text(),
                 QStringLiteral("5.3.2030"));
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("createRequestComment")),
                         QStringLiteral("  tez "));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("createRequestSend")), Qt::LeftButton);
        QTRY_VERIFY(!m_page->findChild<CreateRequestDialog*>());
        QCOMPARE(m_fixture->count("POST", kList), 1);
        const QByteArray midnight = QByteArray::number(QDateTime(QDate(2030, 3, 5), QTime(0, 0)).toMSecsSinceEpoch());
        QCOMPARE(bodyOf("POST"),
                 R"({"businessId":"biz-1","branchId":"b-2","items":[{"productId":"p-7","quantity":2.5},)"
                 R"({"productId":"p-8","quantity":1.0}],"deadline":)" +
                     midnight + R"(,"description":"tez"})");
        QTRY_COMPARE(noticeText(), QStringLiteral("Zayavka yuborildi"));
    }

    // Another branch keeps what was picked and empties the search; a request without a
    // deadline or a comment sends a null deadline and an empty description.
    void anotherBranchKeepsThePicks() {
        m_fixture->server().on("GET", QStringLiteral("/api/product/search/b-1"),
                               successAnswer(boost::json::array{boost::json::object{{"id", "p-7"}, {"name", "Un"}}}));
        m_fixture->server().on("POST", kList, successAnswer(nullptr));
        open(1200);
        QTest::mouseClick(m_page->findChild<QPushButton*>(QStringLiteral("requestsCreate")), Qt::LeftButton);
        CreateRequestDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = m_page->findChild<CreateRequestDialog*>()));
        auto* search = dialog->findChild<QLineEdit*>(QStringLiteral("createRequestSearch"));
        auto* found = dialog->findChild<QListWidget*>(QStringLiteral("createRequestResults"));
        QTest::keyClicks(search, QStringLiteral("un"));
        QTRY_COMPARE(found->count(), 1);
        Q_EMIT found->itemClicked(found->item(0));
        QTest::keyClicks(search, QStringLiteral("un"));
        QTRY_COMPARE(found->count(), 1);
        auto* branch = dialog->findChild<QComboBox*>(QStringLiteral("createRequestBranch"));
        branch->setCurrentIndex(1);
        Q_EMIT branch->activated(1);
        QCOMPARE(search->text(), QString());
        QCOMPARE(found->count(), 0);
        QCOMPARE(dialog->selectedIds(), QStringList{QStringLiteral("p-7")});
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("createRequestSend")), Qt::LeftButton);
        QTRY_COMPARE(m_fixture->count("POST", kList), 1);
        QCOMPARE(bodyOf("POST"), QByteArray(R"({"businessId":"biz-1","branchId":"b-2","items":[{"productId":"p-7",)"
                                            R"("quantity":1.0}],"deadline":null,"description":""})"));
    }

    // A quantity that is no number stops the request instead of ordering 0.
    void aQuantityWithoutANumberIsNotSent() {
        m_fixture->server().on("GET", QStringLiteral("/api/product/search/b-1"),
                               successAnswer(boost::json::array{boost::json::object{{"id", "p-7"}, {"name", "Un"}}}));
        open(1200);
        QTest::mouseClick(m_page->findChild<QPushButton*>(QStringLiteral("requestsCreate")), Qt::LeftButton);
        CreateRequestDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = m_page->findChild<CreateRequestDialog*>()));
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("createRequestSearch")), QStringLiteral("u"));
        QCOMPARE(m_fixture->count("GET", QStringLiteral("/api/product/search/b-1")), 0);
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("createRequestSearch")), QStringLiteral("n"));
        auto* found = dialog->findChild<QListWidget*>(QStringLiteral("createRequestResults"));
        QTRY_COMPARE(found->count(), 1);
        Q_EMIT found->itemClicked(found->item(0));
        auto* quantity = dialog->findChild<QLineEdit*>(QStringLiteral("createRequestQuantity_0"));
        quantity->selectAll();
        QTest::keyClicks(quantity, QStringLiteral("ikki"));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("createRequestSend")), Qt::LeftButton);
        QCOMPARE(m_fixture->count("POST", kList), 0);
        QVERIFY(m_page->findChild<CreateRequestDialog*>());
    }

    void aRequestBeingSentKeepsTheForm_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("Bekor qilish") << "cancel";
        QTest::newRow("Escape") << "escape";
        QTest::newRow("window closed") << "close";
    }

    // While the request is out, none of the ways out closes the form: the user learns how it
    // ended, and the form closes only on the server's answer.
    void aRequestBeingSentKeepsTheForm() {
        QFETCH(QString, way);
        m_fixture->server().on("POST", kList, successAnswer(nullptr).withDelay(std::chrono::milliseconds(1000)));
        CreateRequestDialog* dialog = composedDialog();
        QVERIFY(dialog);
        QCOMPARE(dialog->selectedIds(), QStringList{QStringLiteral("p-7")});
        auto* cancel = dialog->findChild<QPushButton*>(QStringLiteral("createRequestCancel"));
        QVERIFY(cancel->isEnabled());
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("createRequestSend")), Qt::LeftButton);
        QVERIFY(m_fixture->server().waitForRequests(m_fixture->server().requestCount() + 1));
        QVERIFY(!cancel->isEnabled());
        QVERIFY(dialog->findChild<QToolButton*>(QStringLiteral("appDialogClose"))->isHidden());
        if (way == u"cancel")
            cancel->click();
        else if (way == u"escape")
            QTest::keyClick(dialog, Qt::Key_Escape);
        else
            dialog->close();
        QCoreApplication::processEvents();
        QVERIFY(m_page->findChild<CreateRequestDialog*>());
        QVERIFY(dialog->isVisible());
        QTRY_VERIFY(!m_page->findChild<CreateRequestDialog*>());
        QCOMPARE(m_fixture->count("POST", kList), 1);
        QTRY_COMPARE(noticeText(), QStringLiteral("Zayavka yuborildi"));
    }

    // A refused request gives the way out back.
    void aRefusedRequestCanBeCancelled() {
        m_fixture->server().on("POST", kList, FakeResponse::json(500, QByteArray("{}")));
        CreateRequestDialog* dialog = composedDialog();
        QVERIFY(dialog);
        QCOMPARE(dialog->selectedIds(), QStringList{QStringLiteral("p-7")});
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("createRequestSend")), Qt::LeftButton);
        auto* cancel = dialog->findChild<QPushButton*>(QStringLiteral("createRequestCancel"));
        QTRY_VERIFY(dialog->findChild<QPushButton*>(QStringLiteral("createRequestSend"))->isEnabled());
        QVERIFY(cancel->isEnabled());
        QVERIFY(!dialog->findChild<QToolButton*>(QStringLiteral("appDialogClose"))->isHidden());
        cancel->click();
        QTRY_VERIFY(!m_page->findChild<CreateRequestDialog*>());
        QCOMPARE(m_fixture->count("POST", kList), 1);
    }

    // The dialog's title stands by its icon; the deadline is picked in a dialog of its own; the
    // title row's close button leaves without sending anything.
    void theDialogIsClosedFromItsTitleRow() {
        open(1200);
        QTest::mouseClick(m_page->findChild<QPushButton*>(QStringLiteral("requestsCreate")), Qt::LeftButton);
        CreateRequestDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = m_page->findChild<CreateRequestDialog*>()));
        QCOMPARE(dialog->title(), QStringLiteral("Ishlab chiqarishga zayavka"));
        QVERIFY(!dialog->findChild<QLabel*>(QStringLiteral("appDialogTitleIcon"))->pixmap().isNull());

        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("createRequestDeadline")), Qt::LeftButton);
        AppDialog* picker = nullptr;
        QTRY_VERIFY((picker = dialog->findChild<AppDialog*>(QStringLiteral("createRequestDeadlinePicker"))));
        QCOMPARE(picker->title(), QStringLiteral("Deadline belgilash"));
        auto* calendar = picker->findChild<QCalendarWidget*>(QStringLiteral("createRequestCalendar"));
        const QDate chosen = QDate::currentDate().addDays(3);
        calendar->setSelectedDate(chosen);
        Q_EMIT calendar->clicked(chosen);
        QTRY_COMPARE(dialog->findChild<QPushButton*>(QStringLiteral("createRequestDeadline"))->text(),
                     QStringLiteral("%1.%2.%3").arg(chosen.day()).arg(chosen.month()).arg(chosen.year()));
        QTRY_VERIFY(!dialog->findChild<AppDialog*>(QStringLiteral("createRequestDeadlinePicker")));

        QTest::mouseClick(dialog->findChild<QToolButton*>(QStringLiteral("appDialogClose")), Qt::LeftButton);
        QTRY_VERIFY(!m_page->findChild<CreateRequestDialog*>());
        QCOMPARE(m_fixture->count("POST", kList), 0);
        QCOMPARE(noticeText(), QString());
    }

    // A failed read of the workflow or of a status's requests shows no board, which would read
    // as no requests at all, but the kit's failure view in the user's words; its retry loads
    // the board.
    void aFailedLoadIsToldWithARetry_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("reason");
        QTest::newRow("workflow forbidden")
            << kRequestsConfigPath << FakeResponse::json(403, QByteArray(R"({"message":"Taqiqlangan"})"))
            << "Taqiqlangan";
        QTest::newRow("requests forbidden")
            << kList << FakeResponse::json(403, QByteArray(R"({"message":"Taqiqlangan"})")) << "Taqiqlangan";
        QTest::newRow("requests failed") << kList << FakeResponse::empty(500) << "500";
    }

    void aFailedLoadIsToldWithARetry() {
        QFETCH(QString, path);
        QFETCH(FakeResponse, answer);
        QFETCH(QString, reason);
        m_fixture->server().on("GET", path, answer);
        m_page = std::make_unique<ProductionRequestsPage>(*m_fixture->shell.client, *m_fixture->shell.tr,
                                                          &m_fixture->window);
        m_page->resize(1200, 700);
        m_page->show();
        QTRY_VERIFY(!m_page->loading());
        auto* failure = m_page->findChild<ErrorAndRetry*>(QStringLiteral("loadFailure"));
        QVERIFY(failure && failure->isVisible());
        QVERIFY2(failure->message().startsWith(m_fixture->shell.tr->text(QStringLiteral("load_failure.phrase"))),
                 qPrintable(failure->message()));
        QVERIFY2(failure->message().contains(reason), qPrintable(failure->message()));
        QVERIFY(!m_page->findChild<QWidget*>(QStringLiteral("requestsColumn_NEW")));
        serveTheWorkflow();
        failure->findChild<QAbstractButton*>(QStringLiteral("errorAndRetryButton"))->click();
        QTRY_VERIFY(m_page->findChild<QWidget*>(QStringLiteral("requestCard_r-1")));
        QVERIFY(!m_page->findChild<ErrorAndRetry*>(QStringLiteral("loadFailure")));
    }

    // Without a branch the lists are asked for every branch; without statuses there is no
    // column and nothing to ask; without a business id nothing is asked. The create button
    // opens the dialog only with a branch and a status.
    void whatThePageLacksItDoesWithout_data() {
        QTest::addColumn<QString>("businessId");
        QTest::addColumn<bool>("withBranches");
        QTest::addColumn<bool>("withStatuses");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<bool>("createOpens");
        QTest::newRow("everything") << "biz-1" << true << true
                                    << QStringList{"businessId=biz-1&branchId=b-1&statusId=DONE&page=0&size=20",
                                                   "businessId=biz-1&branchId=b-1&statusId=NEW&page=0&size=20",
                                                   "businessId=biz-1&branchId=b-1&statusId=rejected&page=0&size=20"}
                                    << true;
        QTest::newRow("no branches") << "biz-1" << false << true
                                     << QStringList{"businessId=biz-1&statusId=DONE&page=0&size=20",
                                                    "businessId=biz-1&statusId=NEW&page=0&size=20",
                                                    "businessId=biz-1&statusId=rejected&page=0&size=20"}
                                     << false;
        QTest::newRow("no statuses") << "biz-1" << true << false << QStringList() << false;
        QTest::newRow("no business id") << "" << true << true << QStringList() << true;
    }

    void whatThePageLacksItDoesWithout() {
        QFETCH(QString, businessId);
        QFETCH(bool, withBranches);
        QFETCH(bool, withStatuses);
        QList<BranchModel> branches;
        if (withBranches)
            branches = {branch(QStringLiteral("b-1"), QStringLiteral("Markaz"))};
        m_fixture->shell.setSession(businessId, QStringLiteral("u-1"), {}, branches);
        if (!withStatuses)
            m_fixture->server().on("GET", kRequestsConfigPath,
                                   successAnswer(boost::json::object{{"statuses", boost::json::array{}}}));
        m_page = std::make_unique<ProductionRequestsPage>(*m_fixture->shell.client, *m_fixture->shell.tr,
                                                          &m_fixture->window);
        m_page->resize(1200, 700);
        m_page->show();
        QTRY_VERIFY(!m_page->loading());
        const auto listAsked = [this] {
            QStringList seen;
            for (const RecordedRequest& request : m_fixture->server().requests()) {
                if (request.path == kList)
                    seen.append(QString::fromLatin1(request.rawQuery));
            }
            seen.sort();
            return seen;
        };
        QFETCH(QStringList, asked);
        QTRY_COMPARE(listAsked(), asked);
        // Nothing more comes after a while (what was not to be asked stays unasked).
        QTest::qWait(200);
        QCOMPARE(listAsked(), asked);
        QCOMPARE(bool(m_page->findChild<QWidget*>(QStringLiteral("requestsColumn_NEW"))), withStatuses);
        QTest::mouseClick(m_page->findChild<QPushButton*>(QStringLiteral("requestsCreate")), Qt::LeftButton);
        QFETCH(bool, createOpens);
        QTRY_COMPARE(bool(m_page->findChild<CreateRequestDialog*>()), createOpens);
        QCoreApplication::processEvents();
        QCOMPARE(bool(m_page->findChild<CreateRequestDialog*>()), createOpens);
    }

private:
    void serveTheWorkflow() {
        m_fixture->server().on("GET", kRequestsConfigPath, successAnswer(workflow()));
        m_fixture->server().on("GET", kList, [](const RecordedRequest& request) {
            return successAnswer(
                boost::json::object{{"list", requestsOf(request.queryValue(QStringLiteral("statusId")))}});
        });
    }

    void open(int width) {
        m_page = std::make_unique<ProductionRequestsPage>(*m_fixture->shell.client, *m_fixture->shell.tr,
                                                          &m_fixture->window);
        m_page->resize(width, 700);
        m_page->show();
        QTRY_VERIFY(!m_page->loading());
        QTRY_COMPARE(m_page->requestsOf(QStringLiteral("NEW")).size(), 2);
        QTRY_VERIFY(m_page->findChild<QWidget*>(QStringLiteral("requestCard_r-1")));
    }

    // The form opened from the page with one product ("Un") picked.
    CreateRequestDialog* composedDialog() {
        m_fixture->server().on("GET", QStringLiteral("/api/product/search/b-1"),
                               successAnswer(boost::json::array{boost::json::object{{"id", "p-7"}, {"name", "Un"}}}));
        open(1200);
        QTest::mouseClick(m_page->findChild<QPushButton*>(QStringLiteral("requestsCreate")), Qt::LeftButton);
        CreateRequestDialog* dialog = nullptr;
        [&] { QTRY_VERIFY((dialog = m_page->findChild<CreateRequestDialog*>())); }();
        if (!dialog)
            return nullptr;
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("createRequestSearch")), QStringLiteral("un"));
        auto* found = dialog->findChild<QListWidget*>(QStringLiteral("createRequestResults"));
        [&] { QTRY_COMPARE(found->count(), 1); }();
        if (found->count() != 1)
            return nullptr;
        Q_EMIT found->itemClicked(found->item(0));
        return dialog;
    }

    static QString text(QWidget* card, const char* name) {
        auto* label = card ? card->findChild<QLabel*>(QString::fromLatin1(name)) : nullptr;
        return label ? label->text() : QString();
    }

    // The body of the last request of that method.
    QByteArray bodyOf(const QByteArray& method) const {
        QByteArray body;
        for (const RecordedRequest& request : m_fixture->server().requests()) {
            if (request.method == method)
                body = request.body;
        }
        return body;
    }

    QString noticeText() const {
        auto* bar = m_fixture->window.findChild<QLabel*>(QStringLiteral("noticeBarText"));
        return bar ? bar->text() : QString();
    }

    std::unique_ptr<ManufactureFixture> m_fixture;
    std::unique_ptr<ProductionRequestsPage> m_page;
};

KAVSAR_TEST_MAIN(TestProductionRequestsPage)
#include "test_production_requests_page.moc"
