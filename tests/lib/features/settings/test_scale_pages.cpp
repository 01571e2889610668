// The scales page and a scale's products page, offscreen, against the fake server and the
// fake scale: branch filter, live status, the scale form's checks and saves, the delete
// question, and products written to the scale before the server record is saved.

#include "../../core/repositories/b/repository_fixture.h"
#include "support/main/test_main.h"

#include "core/records/branch/branch_model.h"
#include "core/translation/tr.h"
#include "features/settings/scales/scale_session_manager.h"
#include "features/settings/scales/scale_support.h"
#include "features/settings/scales/view/scale_dialogs.h"
#include "features/settings/scales/view/scale_management_page.h"
#include "features/settings/scales/view/scale_products_page.h"
#include "features/settings/scales/widgets/notice_bar.h"
#include "kit/style/app_style.h"
#include "support/scale/fake_scale.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QToolButton>

using namespace kavsar;
using namespace kavsar::settings;
using namespace kavsar::testing;
using namespace std::chrono_literals;

namespace {

BranchModel pageBranch(const char* id, const char* name) {
    BranchModel branch;
    branch.id = QString::fromUtf8(id);
    branch.name = QString::fromUtf8(name);
    return branch;
}

FakeResponse envelope(boost::json::value object) {
    return FakeResponse::json(200, boost::json::value(boost::json::object{{"success", true}, {"object", object}}));
}

boost::json::object productJson(const char* id, const char* name, const char* barcode, double price) {
    return boost::json::object{{"productId", id}, {"name", name}, {"barcode", barcode}, {"salePrice", price}};
}

template <typename T>
T* waitForChild(QObject* parent) {
    T* found = nullptr;
    if (!QTest::qWaitFor([&] { return (found = parent->findChild<T*>()) != nullptr; }, 5000))
        return nullptr;
    return found;
}

}  // namespace

class TestScalePages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_fixture.initProcess());
        QVERIFY(m_fixture.startServer());
        m_client = std::make_unique<ApiClient>(m_fixture.storage(), m_fixture.settings(true));
        m_tr = std::make_unique<Tr>(*ApiClient::preferences(), QStringLiteral("uz_UZ"));
    }
    void init() {
        m_fixture.server().clearRoutes();
        m_fixture.server().clearRequests();
        runTask(m_fixture.storage().setBusinessId(QStringLiteral("b-1")));
        runTask(m_fixture.storage().setBranches({pageBranch("br-1", "Markaziy"), pageBranch("br-2", "Chilonzor")}));
        m_scale = std::make_unique<FakeScale>();
        QVERIFY(m_scale->isListening());
        m_sessions = std::make_unique<ScaleSessionManager>(*m_client, ScaleConnectionService(QStringLiteral("1234")),
                                                           ScaleSessionSettings{});
    }
    void cleanup() {
        m_sessions.reset();
        m_scale.reset();
    }

    void branchFilterAndLiveStatus() {
        m_fixture.server().on("GET", QStringLiteral("/api/scales"), [this](const RecordedRequest& request) {
            const QString branch = request.queryValue(QStringLiteral("branchId"));
            return envelope(boost::json::array{scaleJson(branch == u"br-2" ? "s2" : "s1", "Kassa")});
        });
        ScaleManagementPage page(ScalePageServices{*m_client, *m_sessions, *m_tr});
        QTRY_VERIFY(!page.isLoading());
        QCOMPARE(page.selectedBranch(), std::optional<QString>(QStringLiteral("br-1")));
        QCOMPARE(m_fixture.server().requests().first().target, QByteArray("/api/scales?businessId=b-1&branchId=br-1"));
        QTRY_COMPARE(statusText(page, "s1"), QStringLiteral("Ulangan"));

        auto* filter = page.findChild<QComboBox*>(QStringLiteral("scaleBranchFilter"));
        filter->setCurrentIndex(1);
        Q_EMIT filter->activated(1);
        QTRY_COMPARE(page.scales().first().id, std::optional<QString>(QStringLiteral("s2")));
        QCOMPARE(m_fixture.server().lastRequest().target, QByteArray("/api/scales?businessId=b-1&branchId=br-2"));
        QTRY_COMPARE(statusText(page, "s2"), QStringLiteral("Ulangan"));
    }

    // Switched with the list shown and a scale connected: the heading, the buttons and the
    // card's status read in the new language at once.
    void theListFollowsTheLanguage() {
        // The language is saved with the preferences every test shares.
        const auto backToUzbek = qScopeGuard([this] { m_tr->setLanguage(QStringLiteral("uz")); });
        m_fixture.server().on("GET", QStringLiteral("/api/scales"),
                              envelope(boost::json::array{scaleJson("s1", "Kassa")}));
        ScaleManagementPage page(ScalePageServices{*m_client, *m_sessions, *m_tr});
        QTRY_VERIFY(!page.isLoading());
        QTRY_COMPARE(statusText(page, "s1"), QStringLiteral("Ulangan"));
        QVERIFY(m_tr->setLanguage(QStringLiteral("en")));
        QCOMPARE(page.findChild<QPushButton*>(QStringLiteral("newScaleButton"))->text(), QStringLiteral("New scale"));
        QCOMPARE(statusText(page, "s1"), QStringLiteral("Connected"));
        QStringList texts;
        for (const QLabel* label : page.findChildren<QLabel*>())
            texts << label->text();
        QVERIFY2(texts.contains(QStringLiteral("Scale settings")), qPrintable(texts.join(u", ")));
        QVERIFY2(texts.contains(QStringLiteral("Products: 0")), qPrintable(texts.join(u", ")));
        QCOMPARE(page.findChild<QPushButton*>(QStringLiteral("scaleProductsButton"))->text(),
                 QStringLiteral("Products"));
    }

    void noBranchesShowsOnlyTheEmptyState() {
        runTask(m_fixture.storage().setBranches({}));
        m_fixture.server().on("GET", QStringLiteral("/api/scales"), envelope(boost::json::array{}));
        ScaleManagementPage page(ScalePageServices{*m_client, *m_sessions, *m_tr});
        page.show();
        QTRY_VERIFY(!page.isLoading());
        QVERIFY(page.findChild<QWidget*>(QStringLiteral("noBranchesState"))->isVisible());
        QVERIFY(!page.findChild<QPushButton*>(QStringLiteral("newScaleButton"))->isEnabled());
        QCOMPARE(m_fixture.server().requests().first().target, QByteArray("/api/scales?businessId=b-1"));
    }

    void scaleFormChecks_data() {
        QTest::addColumn<QString>("ip");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("errors");
        QTest::newRow("fine, blanks around the port") << "10.0.0.9"
                                                      << " 1111 "
                                                      << "0029"
                                                      << "";
        QTest::newRow("port 0") << "10.0.0.9"
                                << "0"
                                << "29"
                                << "1–65535";
        QTest::newRow("port 65536") << "10.0.0.9"
                                    << "65536"
                                    << "29"
                                    << "1–65535";
        QTest::newRow("port letters") << "10.0.0.9"
                                      << "abc"
                                      << "29"
                                      << "1–65535";
        QTest::newRow("empty prefix") << "10.0.0.9"
                                      << "1111"
                                      << ""
                                      << "1–4 xonali raqam";
        QTest::newRow("five-digit prefix") << "10.0.0.9"
                                           << "1111"
                                           << "12345"
                                           << "1–4 xonali raqam";
        QTest::newRow("IPv6") << "::1"
                              << "1111"
                              << "29"
                              << "IPv4 manzilni kiriting";
        QTest::newRow("host name") << "scale.local"
                                   << "1111"
                                   << "29"
                                   << "IPv4 manzilni kiriting";
    }
    void scaleFormChecks() {
        QFETCH(QString, ip);
        QFETCH(QString, port);
        QFETCH(QString, prefix);
        QFETCH(QString, errors);
        // The errors are told by their red, which the application's sheet gives them.
        const QString before = qApp->styleSheet();
        const auto restore = qScopeGuard([before] { qApp->setStyleSheet(before); });
        qApp->setStyleSheet(AppStyle::styleSheet());
        ScaleFormDialog dialog(std::nullopt, {pageBranch("br-1", "Markaziy"), pageBranch("br-2", "Chilonzor")},
                               QStringLiteral("br-2"), *m_tr);
        QCOMPARE(field(dialog, "scalePortField")->text(), QStringLiteral("1111"));
        QCOMPARE(field(dialog, "scalePrefixField")->text(), QStringLiteral("29"));
        QCOMPARE(dialog.findChild<QComboBox*>(QStringLiteral("scaleBranchField"))->currentData().toString(),
                 QStringLiteral("br-2"));
        field(dialog, "scaleNameField")->setText(QStringLiteral("  Kassa  "));
        field(dialog, "scaleIpField")->setText(ip);
        field(dialog, "scalePortField")->setText(port);
        field(dialog, "scalePrefixField")->setText(prefix);
        const bool accepted = dialog.submit();
        QStringList shown;
        for (QLabel* label : dialog.findChildren<QLabel*>()) {
            label->ensurePolished();
            if (!label->isHidden() && label->palette().color(QPalette::WindowText) == QColor(0xD3, 0x2F, 0x2F))
                shown << label->text();
        }
        QCOMPARE(shown.join(u'|'), errors);
        QCOMPARE(accepted, errors.isEmpty());
        if (accepted)
            QCOMPARE(*dialog.result(), (ScaleFormResult{QStringLiteral("Kassa"), QStringLiteral("br-2"),
                                                        QStringLiteral("10.0.0.9"), 1111, QStringLiteral("0029")}));
    }

    void newScaleIsSavedAndTheListReloaded() {
        m_fixture.server().on("GET", QStringLiteral("/api/scales"), envelope(boost::json::array{}));
        m_fixture.server().on("POST", QStringLiteral("/api/scales"), envelope(scaleJson("s9", "Kassa")));
        ScaleManagementPage page(ScalePageServices{*m_client, *m_sessions, *m_tr});
        QTRY_VERIFY(!page.isLoading());
        page.findChild<QPushButton*>(QStringLiteral("newScaleButton"))->click();
        auto* dialog = waitForChild<ScaleFormDialog>(&page);
        QVERIFY(dialog);
        field(*dialog, "scaleNameField")->setText(QStringLiteral("Kassa"));
        field(*dialog, "scaleIpField")->setText(QStringLiteral("192.168.0.202"));
        dialog->findChild<QPushButton*>(QStringLiteral("scaleSaveButton"))->click();
        QTRY_COMPARE(page.notice()->text(), QStringLiteral("Tarozi serverda saqlandi"));
        const QList<RecordedRequest> requests = m_fixture.server().requests();
        const auto post =
            std::find_if(requests.begin(), requests.end(), [](const RecordedRequest& r) { return r.method == "POST"; });
        QVERIFY(post != requests.end());
        QCOMPARE(post->body, QByteArray(R"({"businessId":"b-1","branchId":"br-1","name":"Kassa",)"
                                        R"("ipAddress":"192.168.0.202","port":1111,"prefix":"29"})"));
        // The reload follows the notice; its request may still be on its way.
        QTRY_COMPARE(m_fixture.server().requests().last().method, QByteArray("GET"));
    }

    // A scale the server did not take keeps its form with what was typed, a usable button and
    // the reason; a second press that is taken closes it.
    void aRefusedScaleKeepsItsForm_data() {
        QTest::addColumn<QString>("mode");
        for (const char* mode : {"500", "403", "cut body", "dropped connection"})
            QTest::newRow(mode) << QString::fromLatin1(mode);
    }
    void aRefusedScaleKeepsItsForm() {
        QFETCH(QString, mode);
        FakeResponse failure = FakeResponse::drop();
        if (mode == u"500")
            failure = FakeResponse::json(500, QByteArray(R"({"success":false,"message":"Ichki xato"})"));
        else if (mode == u"403")
            failure = FakeResponse::json(403, QByteArray(R"({"success":false})"));
        else if (mode == u"cut body") {
            failure = envelope(scaleJson("s9", "Kassa"));
            failure.headers.append({"Content-Length", QByteArray::number(failure.body.size())});
            failure.body.truncate(failure.body.size() / 2);
            failure.closeAfter = true;
        }
        m_fixture.server().on("GET", QStringLiteral("/api/scales"), envelope(boost::json::array{}));
        m_fixture.server().on("POST", QStringLiteral("/api/scales"), failure);
        ScaleManagementPage page(ScalePageServices{*m_client, *m_sessions, *m_tr});
        QTRY_VERIFY(!page.isLoading());
        page.findChild<QPushButton*>(QStringLiteral("newScaleButton"))->click();
        QPointer<ScaleFormDialog> dialog = waitForChild<ScaleFormDialog>(&page);
        QVERIFY(dialog);
        field(*dialog, "scaleNameField")->setText(QStringLiteral("Kassa"));
        field(*dialog, "scaleIpField")->setText(QStringLiteral("192.168.0.202"));
        auto* save = dialog->findChild<QPushButton*>(QStringLiteral("scaleSaveButton"));
        save->click();
        QLabel* why = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((why = dialog->findChild<QLabel*>(QStringLiteral("formError"))) && why->isVisible(),
                                 10000);
        QVERIFY(!why->text().isEmpty());
        QVERIFY(dialog->isVisible());
        QVERIFY(save->isEnabled());
        QCOMPARE(field(*dialog, "scaleNameField")->text(), QStringLiteral("Kassa"));
        QCOMPARE(field(*dialog, "scaleIpField")->text(), QStringLiteral("192.168.0.202"));

        m_fixture.server().on("POST", QStringLiteral("/api/scales"), envelope(scaleJson("s9", "Kassa")));
        save->click();
        QTRY_COMPARE(page.notice()->text(), QStringLiteral("Tarozi serverda saqlandi"));
        QTRY_VERIFY(!dialog || !dialog->isVisible());
    }

    void deleteAsksFirst() {
        m_fixture.server().on("GET", QStringLiteral("/api/scales"),
                              envelope(boost::json::array{scaleJson("s1", "Kassa")}));
        m_fixture.server().on("DELETE", QStringLiteral("/api/scales/s1"), envelope(nullptr));
        ScaleManagementPage page(ScalePageServices{*m_client, *m_sessions, *m_tr});
        QTRY_COMPARE(page.scales().size(), qsizetype(1));
        page.deleteScale(page.scales().first());
        auto* question = waitForChild<ScaleQuestionDialog>(&page);
        QVERIFY(question);
        QCOMPARE(question->findChild<QLabel*>(QStringLiteral("questionText"))->text(),
                 QString::fromUtf8("“Kassa” va unga dastur orqali biriktirilgan mahsulotlar ro‘yxati o‘chiriladi. "
                                   "Davom etamizmi?"));
        question->findChild<QPushButton*>(QStringLiteral("questionCancelButton"))->click();
        QTest::qWait(50);
        for (const RecordedRequest& request : m_fixture.server().requests())
            QVERIFY(request.method != "DELETE");

        page.deleteScale(page.scales().first());
        question = waitForChild<ScaleQuestionDialog>(&page);
        question->findChild<QPushButton*>(QStringLiteral("questionConfirmButton"))->click();
        QTRY_COMPARE(page.notice()->text(), QString::fromUtf8("Tarozi o‘chirildi"));
    }

    void itemCodes_data() {
        QTest::addColumn<QString>("barcode");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<int>("code");  // 0: none
        QTest::newRow("prefix then zeros") << "29-00123"
                                           << "29" << 123;
        QTest::newRow("no prefix needed") << "4567"
                                          << "29" << 4567;
        QTest::newRow("only the prefix") << "29"
                                         << "29" << 0;
        QTest::newRow("too large") << "291000000"
                                   << "29" << 0;
        QTest::newRow("13-digit product code") << "4780012345678"
                                               << "29" << 0;
        QTest::newRow("empty prefix") << "00042"
                                      << "" << 42;
        QTest::newRow("zero") << "29000"
                              << "29" << 0;
    }
    void itemCodes() {
        QFETCH(QString, barcode);
        QFETCH(QString, prefix);
        QFETCH(int, code);
        QCOMPARE(scaleItemCodeFromBarcode(barcode, prefix), code ? std::optional<int>(code) : std::nullopt);
    }

    void addingWritesTheChosenProduct() {
        m_fixture.server().on("GET", QStringLiteral("/api/scales/s1/products"), envelope(boost::json::array{}));
        m_fixture.server().route("GET", Match::Prefix, QStringLiteral("/api/product/search/br-1"),
                                 envelope(boost::json::array{productJson("p1", "Non", "2900011", 5000),
                                                             productJson("p2", "Kolbasa", "2900123", 12345.5)}));
        m_fixture.server().on("POST", QStringLiteral("/api/scales/s1/products"),
                              envelope(boost::json::object{{"id", "r1"}}));
        ScaleProductsPage page(ScaleProductsServices{*m_client, *m_sessions, *m_tr}, scaleModel(),
                               QStringLiteral("b-1"));
        QTRY_VERIFY(page.isConnected());
        m_scale->clearReceived();
        page.findChild<QPushButton*>(QStringLiteral("scaleAddProductButton"))->click();
        auto* dialog = waitForChild<AddScaleProductDialog>(&page);
        QVERIFY(dialog);
        QVERIFY(!dialog->sendButton()->isEnabled());
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("scaleProductSearch")), QStringLiteral("29"));
        QTRY_COMPARE(dialog->results().size(), qsizetype(2));
        dialog->selectRow(1);
        auto* plu = dialog->findChild<QLineEdit*>(QStringLiteral("scalePluField"));
        plu->setText(QStringLiteral("65536"));
        QVERIFY(!dialog->sendButton()->isEnabled());
        plu->setText(QStringLiteral("4"));
        QVERIFY(dialog->sendButton()->isEnabled());
        dialog->sendButton()->click();
        QTRY_COMPARE(page.notice()->text(), QStringLiteral("Kolbasa taroziga qo‘shildi va serverda saqlandi."));
        // The free slot is read (140), then written and read back.
        QCOMPARE(m_scale->commands(), (QList<quint8>{0x51, 0x50, 0x51}));
        QCOMPARE(m_scale->slot(4)->itemCode, 123u);
        QCOMPARE(m_scale->slot(4)->price, 12346u);
        const QList<RecordedRequest> requests = m_fixture.server().requests();
        const auto post =
            std::find_if(requests.begin(), requests.end(), [](const RecordedRequest& r) { return r.method == "POST"; });
        QCOMPARE(post->body, QByteArray(R"({"productId":"p2","plu":4,"itemCode":123,"sentPrice":12345.5})"));
    }

    void anOccupiedSlotAsksBeforeReplacing() {
        m_scale->setSlot(4, FakeScaleSlot{77, QByteArray("Eski"), 100});
        m_fixture.server().on("GET", QStringLiteral("/api/scales/s1/products"), envelope(boost::json::array{}));
        ScaleProductsPage page(ScaleProductsServices{*m_client, *m_sessions, *m_tr}, scaleModel(),
                               QStringLiteral("b-1"));
        QTRY_VERIFY(page.isConnected());
        m_scale->clearReceived();
        ProductForTradeModel product;
        product.productId = QStringLiteral("p2");
        product.name = QStringLiteral("Kolbasa");
        product.barcode = QStringLiteral("2900123");
        page.writeAndSave(std::nullopt, 4, product);
        auto* question = waitForChild<ScaleQuestionDialog>(&page);
        QVERIFY(question);
        QCOMPARE(question->windowTitle(), QStringLiteral("PLU allaqachon band"));
        QCOMPARE(question->findChild<QLabel*>(QStringLiteral("questionText"))->text(),
                 QStringLiteral("PLU 4 tarozida allaqachon mavjud.\n\nEski mahsulot: Eski\nEski kodi: 77\n\nUni yangi "
                                "mahsulot bilan almashtirasizmi?"));
        question->findChild<QPushButton*>(QStringLiteral("questionCancelButton"))->click();
        QTest::qWait(50);
        QCOMPARE(m_scale->commands(), (QList<quint8>{0x51}));
        QCOMPARE(m_scale->slot(4)->itemCode, 77u);
    }

    void aRefusedSlotCheckStops() {
        m_scale->refuse(0x51, 12);
        m_fixture.server().on("GET", QStringLiteral("/api/scales/s1/products"), envelope(boost::json::array{}));
        ScaleProductsPage page(ScaleProductsServices{*m_client, *m_sessions, *m_tr}, scaleModel(),
                               QStringLiteral("b-1"));
        QTRY_VERIFY(page.isConnected());
        ProductForTradeModel product;
        product.barcode = QStringLiteral("2900123");
        runTask(page.writeAndSave(std::nullopt, 4, product));
        QCOMPARE(page.notice()->text(), QStringLiteral("Tarozi xatosi 12: PLU raqami noto'g'ri."));
        QVERIFY(!m_scale->slot(4));
    }

    // The scale took the product but the server's save failed: the notice has the server's
    // message or the status, never the HTTP layer's own text.
    void aFailedServerSaveSaysWhy_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QString>("notice");
        const QString phrase = QStringLiteral("Taroziga yozishda xatolik: ");
        QTest::newRow("server error") << 500 << QByteArray() << QByteArray("application/json")
                                      << phrase + QStringLiteral("500");
        QTest::newRow("server error with a message")
            << 500 << QByteArray("{\"success\":false,\"message\":\"Baza band\"}") << QByteArray("application/json")
            << phrase + QStringLiteral("Baza band");
        QTest::newRow("proxy page") << 502 << QByteArray("<html><body>Bad Gateway</body></html>")
                                    << QByteArray("text/html") << phrase + QStringLiteral("server o‘z vaqtida javob bermadi, qayta urinib ko‘ring");
    }
    void aFailedServerSaveSaysWhy() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        QFETCH(QString, notice);
        m_fixture.server().on("GET", QStringLiteral("/api/scales/s1/products"), envelope(boost::json::array{}));
        m_fixture.server().on("POST", QStringLiteral("/api/scales/s1/products"),
                              FakeResponse::text(status, body, contentType));
        ScaleProductsPage page(ScaleProductsServices{*m_client, *m_sessions, *m_tr}, scaleModel(),
                               QStringLiteral("b-1"));
        QTRY_VERIFY(page.isConnected());
        ProductForTradeModel product;
        product.productId = QStringLiteral("p2");
        product.name = QStringLiteral("Kolbasa");
        product.barcode = QStringLiteral("2900123");
        runTask(page.writeAndSave(std::nullopt, 4, product));
        QCOMPARE(page.notice()->text(), notice);
        QCOMPARE(m_scale->slot(4)->itemCode, 123u);
    }

    void rewritingNeverTakesAnotherProductsHit() {
        m_fixture.server().on("GET", QStringLiteral("/api/scales/s1/products"),
                              envelope(boost::json::array{boost::json::object{{"id", "r1"},
                                                                              {"productId", "p1"},
                                                                              {"productName", "Non"},
                                                                              {"barcode", "2900011"},
                                                                              {"plu", 2},
                                                                              {"itemCode", 11},
                                                                              {"sentPrice", 4000.0},
                                                                              {"currentPrice", 5000.0},
                                                                              {"priceChanged", true}}}));
        // The search by the record's barcode finds only another product.
        m_fixture.server().route("GET", Match::Prefix, QStringLiteral("/api/product/search/br-1"),
                                 envelope(boost::json::array{productJson("p9", "Boshqa", "2900011", 99.0)}));
        m_fixture.server().route("PUT", Match::Prefix, QStringLiteral("/api/scales/s1/products/r1"),
                                 envelope(boost::json::object{{"id", "r1"}}));
        ScaleProductsPage page(ScaleProductsServices{*m_client, *m_sessions, *m_tr}, scaleModel(),
                               QStringLiteral("b-1"));
        QTRY_VERIFY(page.isConnected());
        QTRY_COMPARE(page.records().size(), qsizetype(1));
        QCOMPARE(page.findChild<QLabel*>(QStringLiteral("scaleProductPrices"))->text(),
                 QStringLiteral("Tarozidagi narx: 4000   Bazadagi narx: 5000"));
        page.findChild<QAbstractButton*>(QStringLiteral("scaleProductUpdate"))->click();
        QTRY_COMPARE(page.notice()->text(), QStringLiteral("Non tarozida yangilandi."));
        QCOMPARE(m_scale->slot(2)->itemCode, 11u);
        QCOMPARE(m_scale->slot(2)->price, 5000u);
        QCOMPARE(m_scale->slot(2)->name.left(3), QByteArray("Non"));
        const RecordedRequest put = findRequest("PUT");
        QCOMPARE(put.body, QByteArray(R"({"productId":"p1","plu":2,"itemCode":11,"sentPrice":5000.0})"));
    }

    // The summary's chips are light tints of their ink over the page, the button green once the
    // scale answered, plain while it does not.
    void theSummaryChipsAreLightTintsOfTheirInk() {
        const QString before = qApp->styleSheet();
        const auto restore = qScopeGuard([before] { qApp->setStyleSheet(before); });
        qApp->setStyleSheet(AppStyle::styleSheet());
        m_fixture.server().on("GET", QStringLiteral("/api/scales/s1/products"), envelope(boost::json::array{}));
        ScaleProductsPage page(ScaleProductsServices{*m_client, *m_sessions, *m_tr}, scaleModel(),
                               QStringLiteral("b-1"));
        page.resize(800, 600);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QTRY_VERIFY(page.isConnected());
        auto* connectButton = page.findChild<QPushButton*>(QStringLiteral("scaleConnectButton"));
        const auto buttonGround = [connectButton] {
            return connectButton->grab().toImage().pixelColor(connectButton->width() / 2, 3);
        };
        QTRY_COMPARE(buttonGround(), QColor(0x2E, 0x7D, 0x32));
        QLabel* chip = nullptr;
        QTRY_VERIFY((chip = page.findChild<QLabel*>(QStringLiteral("scaleStoredCount"))) && chip->isVisible());
        const QImage drawn = page.grab().toImage();
        const QPoint inChip = chip->mapTo(&page, QPoint(4, chip->height() / 2));
        const QColor under = drawn.pixelColor(chip->mapTo(&page, QPoint(-2, chip->height() / 2)));
        const QColor ink(0x54, 0x6E, 0x7A);
        const QColor ground = drawn.pixelColor(inChip);
        const auto blended = [](int below, int over) { return (below * (255 - 34) + over * 34) / 255; };
        QVERIFY2(std::abs(ground.red() - blended(under.red(), ink.red())) <= 2 &&
                     std::abs(ground.green() - blended(under.green(), ink.green())) <= 2 &&
                     std::abs(ground.blue() - blended(under.blue(), ink.blue())) <= 2,
                 qPrintable(ground.name() + QStringLiteral(" over ") + under.name()));

        // The scale goes away: asked again, it does not answer.
        m_scale.reset();
        connectButton->click();
        QTRY_VERIFY_WITH_TIMEOUT(!page.isConnected() && connectButton->isEnabled(), 10000);
        QVERIFY(buttonGround() != QColor(0x2E, 0x7D, 0x32));
    }

    void notConnectedRefusesToWrite() {
        m_scale->setMode(FakeScale::Mode::Silent);
        m_fixture.server().on("GET", QStringLiteral("/api/scales/s1/products"), envelope(boost::json::array{}));
        ScaleProductsPage page(ScaleProductsServices{*m_client, *m_sessions, *m_tr}, scaleModel(),
                               QStringLiteral("b-1"));
        QTRY_COMPARE_WITH_TIMEOUT(m_sessions->statusFor(QStringLiteral("s1")).status, ScaleSessionStatus::disconnected,
                                  5000);
        // The silent first check shows nothing.
        QVERIFY(page.notice()->isHidden());
        QCOMPARE(page.findChild<QPushButton*>(QStringLiteral("scaleConnectButton"))->text(),
                 QStringLiteral("Qayta ulash"));
        runTask(page.addProduct());
        QCOMPARE(page.notice()->text(), QStringLiteral("Avval taroziga ulang"));
    }

private:
    boost::json::object scaleJson(const char* id, const char* name) const {
        return boost::json::object{
            {"id", id},       {"name", name},       {"ipAddress", "127.0.0.1"}, {"port", m_scale->port()},
            {"prefix", "29"}, {"branchId", "br-1"}, {"businessId", "b-1"}};
    }
    ScaleModel scaleModel() const { return ScaleModel::fromJson(boost::json::value(scaleJson("s1", "Kassa"))); }

    static QLineEdit* field(QWidget& dialog, const char* name) {
        return dialog.findChild<QLineEdit*>(QString::fromLatin1(name));
    }
    static QString statusText(ScaleManagementPage& page, const char* id) {
        QWidget* card = page.findChild<QWidget*>(QStringLiteral("scaleCard_") + QString::fromLatin1(id));
        QLabel* status = card ? card->findChild<QLabel*>(QStringLiteral("scaleStatus")) : nullptr;
        return status ? status->text() : QString();
    }
    RecordedRequest findRequest(const QByteArray& method) {
        for (const RecordedRequest& request : m_fixture.server().requests()) {
            if (request.method == method)
                return request;
        }
        return {};
    }

    RepositoryFixture m_fixture;
    std::unique_ptr<ApiClient> m_client;
    std::unique_ptr<Tr> m_tr;
    std::unique_ptr<FakeScale> m_scale;
    std::unique_ptr<ScaleSessionManager> m_sessions;
};

KAVSAR_TEST_MAIN(TestScalePages)
#include "test_scale_pages.moc"
