#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include "features/recruiting/statuses/hr_recruiting_status_page.h"
#include "kit/images/image_source.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace kavsar;
using namespace kavsar::recruiting;
using kavsar::testing::FakeResponse;
using kavsar::testing::RecordedRequest;

namespace {

const char* const kStatuses =
    "{\"success\":true,\"object\":[{\"id\":\"s1\",\"name\":\"Zaxira\",\"businessId\":\"biz\","
    "\"increase\":false}]}";

void acceptShownConfirmation() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QDialog*>(top);
        if (dialog && dialog->isVisible() && dialog->objectName() == u"confirmDialog")
            dialog->findChild<QPushButton*>(QStringLiteral("confirmDialogAccept"))->click();
    }
}

}  // namespace

// Each change of a status (its card's size, its deletion) is awaited, then the statuses are
// read again; a failed one reads nothing again and says which change failed and why.
class TestRecruitingStatusChanges : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        m_fixture = std::make_unique<testing::ShellFixture>();
        m_images = std::make_unique<ImageSource>(
            [this](QString path, ImageProgress) { return m_fixture->client->downloadFile(std::move(path)); });
    }

    void init() {
        m_fixture->server.clearRoutes();
        m_fixture->server.clearRequests();
        m_fixture->signIn(QStringLiteral("tok-status"));
        m_fixture->setSession(QStringLiteral("biz"), QStringLiteral("u-1"), {});
    }

    void aChangeIsFollowedByAReadOrItsFailure_data() {
        QTest::addColumn<bool>("deletes");
        QTest::addColumn<bool>("taken");
        // The snack's text; empty where none shows.
        QTest::addColumn<QString>("snack");
        QTest::newRow("size taken") << false << true << QString();
        QTest::newRow("size failed") << false << false << QStringLiteral("O‘lchamni o‘zgartirishda xatolik: band");
        QTest::newRow("deletion taken") << true << true << QString();
        QTest::newRow("deletion failed") << true << false << QStringLiteral("O‘chirishda xatolik: band");
    }
    void aChangeIsFollowedByAReadOrItsFailure() {
        QFETCH(bool, deletes);
        QFETCH(bool, taken);
        QFETCH(QString, snack);
        m_fixture->server.on("GET", QStringLiteral("/api/recruiting/status/business/biz"),
                             FakeResponse::json(200, QByteArray(kStatuses)));
        const FakeResponse answer = taken ? FakeResponse::json(200, QByteArray("{\"success\":true}"))
                                          : FakeResponse::json(500, QByteArray("{\"message\":\"band\"}"));
        const QByteArray method = deletes ? "DELETE" : "PUT";
        const QString path = deletes ? QStringLiteral("/api/recruiting/status/s1")
                                     : QStringLiteral("/api/recruiting/status/change-big/s1");
        m_fixture->server.on(method, path, answer);
        QWidget window;
        auto* page = new HrRecruitingStatusPage({*m_fixture->client, *m_fixture->tr, *m_images, nullptr},
                                                QStringLiteral("biz"), &window);
        window.resize(800, 600);
        window.show();
        QTRY_COMPARE(page->statuses().size(), qsizetype(1));
        const auto sent = [this](const QByteArray& verb) {
            int count = 0;
            for (const RecordedRequest& request : m_fixture->server.requests())
                count += request.method == verb ? 1 : 0;
            return count;
        };
        QCOMPARE(sent("GET"), 1);

        if (deletes) {
            page->confirmDelete(page->statuses().first());
            acceptShownConfirmation();
        } else {
            page->findChild<QToolButton*>(QStringLiteral("recruitingStatusSize"))->click();
        }
        QTRY_COMPARE(sent(method), 1);
        if (taken) {
            QTRY_COMPARE(sent("GET"), 2);
            return;
        }
        QLabel* shown = nullptr;
        QTRY_VERIFY((shown = window.findChild<QLabel*>(QStringLiteral("recruitingStatusSnackText"))) &&
                    shown->isVisible());
        QCOMPARE(shown->text(), snack);
        QCOMPARE(sent("GET"), 1);
    }

    // A status whose id cannot stand in an address is refused before anything is sent, and
    // the refusal is told like any failed change.
    void aChangeThatCannotBeAddressedIsTold() {
        m_fixture->server.on("GET", QStringLiteral("/api/recruiting/status/business/biz"),
                             FakeResponse::json(200, QByteArray("{\"success\":true,\"object\":[{\"id\":\"..\","
                                                                "\"name\":\"Zaxira\",\"businessId\":\"biz\"}]}")));
        QWidget window;
        auto* page = new HrRecruitingStatusPage({*m_fixture->client, *m_fixture->tr, *m_images, nullptr},
                                                QStringLiteral("biz"), &window);
        window.resize(800, 600);
        window.show();
        QTRY_COMPARE(page->statuses().size(), qsizetype(1));
        m_fixture->server.clearRequests();
        page->findChild<QToolButton*>(QStringLiteral("recruitingStatusSize"))->click();
        QLabel* shown = nullptr;
        QTRY_VERIFY((shown = window.findChild<QLabel*>(QStringLiteral("recruitingStatusSnackText"))) &&
                    shown->isVisible());
        QVERIFY2(shown->text().startsWith(QStringLiteral("O‘lchamni o‘zgartirishda xatolik: ")),
                 qPrintable(shown->text()));
        QCOMPARE(m_fixture->server.requestCount(), 0);
    }

private:
    std::unique_ptr<testing::ShellFixture> m_fixture;
    std::unique_ptr<ImageSource> m_images;
};

KAVSAR_TEST_MAIN(TestRecruitingStatusChanges)
#include "test_recruiting_status_changes.moc"
