// The receipt settings page offscreen against the fake server: the branch receipt header
// read, edited and saved (exact body), a branch change that drops the previous header,
// refusals, and the printer settings dialog with its defaults and fallbacks.

#include "../../core/repositories/b/repository_fixture.h"
#include "support/main/test_main.h"

#include "core/printer/printer_settings.h"
#include "core/storage/persistent_storage.h"
#include "core/translation/tr.h"
#include "features/settings/receipt/view/chek_sozlash_page.h"
#include "features/settings/receipt/view/printer_settings_dialog.h"
#include "features/settings/scales/widgets/notice_bar.h"
#include "kit/widgets/app_dialog.h"
#include "toolkit/channels/channel_registry.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

using namespace kavsar;
using namespace kavsar::settings;
using namespace kavsar::testing;
using namespace std::chrono_literals;

namespace {

BranchModel receiptBranch(const char* id, const char* name) {
    BranchModel branch;
    branch.id = QString::fromUtf8(id);
    branch.name = QString::fromUtf8(name);
    return branch;
}

FakeResponse header(const char* json) {
    return FakeResponse::json(200, QByteArray(json));
}

}  // namespace

class TestReceiptPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_fixture.initProcess());
        QVERIFY(m_fixture.startServer());
        AccessToken token;
        token.accessToken = QStringLiteral("tok");
        token.tokenType = QStringLiteral("bearer");
        runTask(ApiClient::customStorage().write(token));
        m_client = std::make_unique<ApiClient>(m_fixture.storage(), m_fixture.settings(true));
        m_storage.emplace(ApiClient::preferences());
        m_tr = std::make_unique<Tr>(*ApiClient::preferences(), QStringLiteral("uz_UZ"));
    }
    void init() {
        m_fixture.server().clearRoutes();
        m_fixture.server().clearRequests();
        ApiClient::preferences()->remove(QString::fromLatin1(kavsar::kPrinterSettingsKey));
    }

    void headerEditedAndSaved() {
        m_fixture.server().on(
            "GET", QStringLiteral("/api/invoice/br-1"),
            header(R"({"success":true,"object":{"id":"inv-1","name":"Dokon","description":"Xush kelibsiz",)"
                   R"("footer":"Rahmat","instagramUrl":null,"photoId":null,"branchId":"br-1","extra":5}})"));
        m_fixture.server().on("PUT", QStringLiteral("/api/invoice/br-1"), header(R"({"success":true})"));
        ChekSozlashPage page(ChekServices{*m_client, *m_storage, m_channels, *m_tr}, QStringLiteral("br-1"),
                             {receiptBranch("br-1", "Markaziy"), receiptBranch("br-2", "Chilonzor")});
        QTRY_VERIFY(!page.isLoading() && page.header());
        QCOMPARE(field(page, "receiptNameField")->text(), QStringLiteral("Dokon"));
        QTest::keyClicks(field(page, "receiptFooterField"), QStringLiteral("!"));
        QTest::keyClicks(field(page, "receiptLinkField"), QStringLiteral("   "));
        QSignalSpy closed(&page, &ChekSozlashPage::closeRequested);
        page.findChild<QPushButton*>(QStringLiteral("receiptSave"))->click();
        QTRY_COMPARE(page.notice()->text(), QStringLiteral("Ma'lumot saqlandi!"));
        const RecordedRequest put = m_fixture.server().lastRequest();
        QCOMPARE(put.header("Authorization"), QByteArray("Bearer tok"));
        // Every key kept in its order, blanks-only link as null, the branch last.
        QCOMPARE(put.body,
                 QByteArray(R"({"id":"inv-1","name":"Dokon","description":"Xush kelibsiz","footer":"Rahmat!",)"
                            R"("instagramUrl":null,"photoId":null,"extra":5,"branchId":"br-1"})"));
        QTRY_COMPARE_WITH_TIMEOUT(closed.count(), 1, 3000);
    }

    void aNullHeaderSavesOnlyTheBranch() {
        m_fixture.server().on("GET", QStringLiteral("/api/invoice/br-1"), header(R"({"success":true,"object":null})"));
        m_fixture.server().on("PUT", QStringLiteral("/api/invoice/br-1"), header(R"({"success":true})"));
        ChekSozlashPage page(ChekServices{*m_client, *m_storage, m_channels, *m_tr}, QStringLiteral("br-1"),
                             {receiptBranch("br-1", "Markaziy"), receiptBranch("br-2", "Chilonzor")});
        QTRY_VERIFY(!page.isLoading());
        QVERIFY(!page.header());
        QTest::keyClicks(field(page, "receiptNameField"), QStringLiteral("Yangi"));
        runTask(page.saveInvoiceData());
        QCOMPARE(m_fixture.server().lastRequest().body, QByteArray(R"({"branchId":"br-1"})"));
    }

    void aBranchChangeDropsThePreviousHeader() {
        m_fixture.server().on("GET", QStringLiteral("/api/invoice/br-1"),
                              header(R"({"success":true,"object":{"id":"inv-1","name":"Markaziy"}})"));
        m_fixture.server().on("GET", QStringLiteral("/api/invoice/br-2"), FakeResponse::json(404, QByteArray("{}")));
        ChekSozlashPage page(ChekServices{*m_client, *m_storage, m_channels, *m_tr}, QStringLiteral("br-1"),
                             {receiptBranch("br-1", "Markaziy"), receiptBranch("br-2", "Chilonzor")});
        QTRY_VERIFY(!page.isLoading() && page.header());
        runTask(page.chooseBranch(QStringLiteral("br-2")));
        QCOMPARE(page.notice()->text(), QStringLiteral("Xatolik: 404"));
        QVERIFY(!page.header());
        QCOMPARE(field(page, "receiptNameField")->text(), QString());
        // Nothing of the first branch's header is sent for the second.
        runTask(page.saveInvoiceData());
        QCOMPARE(page.notice()->text(), QStringLiteral("Xatolik: Tahrirlash uchun ID topilmadi!"));
        for (const RecordedRequest& request : m_fixture.server().requests())
            QVERIFY(request.method != "PUT");
    }

    void aRefusedSaveKeepsThePage() {
        m_fixture.server().on("GET", QStringLiteral("/api/invoice/br-1"),
                              header(R"({"success":true,"object":{"id":"inv-1"}})"));
        m_fixture.server().on("PUT", QStringLiteral("/api/invoice/br-1"), FakeResponse::text(500, "boom"));
        ChekSozlashPage page(ChekServices{*m_client, *m_storage, m_channels, *m_tr}, QStringLiteral("br-1"),
                             {receiptBranch("br-1", "Markaziy"), receiptBranch("br-2", "Chilonzor")});
        QTRY_VERIFY(!page.isLoading() && page.header());
        QSignalSpy closed(&page, &ChekSozlashPage::closeRequested);
        runTask(page.saveInvoiceData());
        QCOMPARE(page.notice()->text(), QStringLiteral("Xatolik: 500"));
        QTest::qWait(50);
        QCOMPARE(closed.count(), 0);
    }

    // A refusal with the server's message says it, in the language chosen, and never the body
    // itself; the page's own texts follow a language change at once.
    void aRefusalSaysTheServersMessageInTheChosenLanguage() {
        const auto backToUzbek = qScopeGuard([this] { m_tr->setLanguage(QStringLiteral("uz")); });
        m_fixture.server().on("GET", QStringLiteral("/api/invoice/br-1"),
                              header(R"({"success":true,"object":{"id":"inv-1"}})"));
        m_fixture.server().on("PUT", QStringLiteral("/api/invoice/br-1"),
                              FakeResponse::json(400, QByteArray(R"({"success":false,"message":"Nom juda uzun"})")));
        ChekSozlashPage page(ChekServices{*m_client, *m_storage, m_channels, *m_tr}, QStringLiteral("br-1"),
                             {receiptBranch("br-1", "Markaziy")});
        QTRY_VERIFY(!page.isLoading() && page.header());
        QVERIFY(m_tr->setLanguage(QStringLiteral("en")));
        QCOMPARE(page.findChild<QPushButton*>(QStringLiteral("receiptSave"))->text(),
                 QStringLiteral("Save the receipt settings"));
        runTask(page.saveInvoiceData());
        QCOMPARE(page.notice()->text(), QStringLiteral("Error: Nom juda uzun"));
    }

    // The settings card speaks the interface language and follows a change of it; without a
    // branch its line says one must be added first.
    void theCardFollowsTheLanguage_data() {
        QTest::addColumn<bool>("withBranch");
        QTest::addColumn<QStringList>("uz");
        QTest::addColumn<QStringList>("ru");
        QTest::addColumn<QStringList>("en");
        QTest::newRow("a branch") << true
                                  << QStringList{"Chek sozlamalari",
                                                 "Chek ko‘rinishi va printer sozlamalarini tahrirlash"}
                                  << QStringList{"Настройки чека", "Изменить вид чека и настройки принтера"}
                                  << QStringList{"Receipt settings", "Edit the receipt layout and printer settings"};
        QTest::newRow("no branch") << false << QStringList{"Chek sozlamalari", "Avval filial qo‘shish talab qilinadi"}
                                   << QStringList{"Настройки чека", "Сначала нужно добавить филиал"}
                                   << QStringList{"Receipt settings", "Add a branch first"};
    }
    void theCardFollowsTheLanguage() {
        QFETCH(bool, withBranch);
        const auto backToUzbek = qScopeGuard([this] { m_tr->setLanguage(QStringLiteral("uz")); });
        QVERIFY(m_tr->setLanguage(QStringLiteral("uz")));
        ChekSozlamalariButton card(
            withBranch ? QList<BranchModel>{receiptBranch("br-1", "Markaziy")} : QList<BranchModel>{}, *m_tr);
        const auto shown = [&card] {
            return QStringList{card.findChild<QLabel*>(QStringLiteral("chekSozlamalariTitle"))->text(),
                               card.findChild<QLabel*>(QStringLiteral("chekSozlamalariSubtitle"))->text()};
        };
        QTEST(shown(), "uz");
        QVERIFY(m_tr->setLanguage(QStringLiteral("ru")));
        QTEST(shown(), "ru");
        QVERIFY(m_tr->setLanguage(QStringLiteral("en")));
        QTEST(shown(), "en");
    }

    // Signed out, the page says so and asks the server nothing.
    void signedOutNothingIsAsked() {
        const AccessToken token = *runTask(ApiClient::customStorage().read());
        runTask(ApiClient::customStorage().remove());
        const auto signBackIn = qScopeGuard([&token] { runTask(ApiClient::customStorage().write(token)); });
        ChekSozlashPage page(ChekServices{*m_client, *m_storage, m_channels, *m_tr}, QStringLiteral("br-1"),
                             {receiptBranch("br-1", "Markaziy")});
        const QString noToken = m_tr->text(QStringLiteral("receipt_settings.no_token"));
        QTRY_VERIFY(!page.isLoading());
        QCOMPARE(page.notice()->text(), noToken);
        runTask(page.saveInvoiceData());
        QCOMPARE(m_fixture.server().requestCount(), 0);
    }

    void printerDialogDefaults() {
        QString logoWidth = QStringLiteral("50");
        PrinterSettingsDialog dialog(
            kavsar::PrinterSettings{}, logoWidth, [] { return QStringList(); }, *m_tr);
        QVERIFY(dialog.findChild<QRadioButton*>(QStringLiteral("connectionBluetooth"))->isChecked());
        QCOMPARE(field(dialog, "printerIpField")->text(), QStringLiteral("192.168.1.200"));
        QCOMPARE(field(dialog, "printerPortField")->text(), QStringLiteral("9100"));
        QStringList layout;
        for (const char* name : {"paperWidthField", "marginLeftField", "marginRightField", "fontProductField",
                                 "fontMetaField", "logoWidthField"})
            layout << field(dialog, name)->text();
        QCOMPARE(layout.join(u' '), QStringLiteral("80.0 5.0 5.0 12.0 10.0 50"));
    }

    void printerDialogFallbacks() {
        kavsar::PrinterSettings stored;
        stored.marginTopMm = 9;
        QString logoWidth = QStringLiteral("50");
        PrinterSettingsDialog dialog(
            stored, logoWidth, [] { return QStringList{QStringLiteral("POS-80")}; }, *m_tr);
        field(dialog, "paperWidthField")->clear();
        field(dialog, "printerPortField")->setText(QStringLiteral("abc"));
        field(dialog, "marginLeftField")->setText(QStringLiteral("3,5"));
        field(dialog, "logoWidthField")->setText(QStringLiteral("42"));
        dialog.findChild<QRadioButton*>(QStringLiteral("connectionUsb"))->setChecked(true);
        const kavsar::PrinterSettings record = dialog.record();
        QCOMPARE(record.paperWidthMm, 80.0);
        QCOMPARE(record.printerPort, std::optional<int>(9100));
        QCOMPARE(record.marginLeftMm, 3.5);
        QCOMPARE(record.marginTopMm, 5.0);
        QCOMPARE(record.logoMaxWidthMm, 42.0);
        QCOMPARE(record.connectionType, kavsar::ConnectionType::windowsUsb);
        // The first installed printer is chosen when none was.
        QCOMPARE(record.usbPrinterName, std::optional<QString>(QStringLiteral("POS-80")));
        // The logo width text belongs to the page and outlives the dialog.
        QCOMPARE(logoWidth, QStringLiteral("42"));
    }

    void printerSettingsSavedFromThePage() {
        m_fixture.server().on("GET", QStringLiteral("/api/invoice/br-1"), header(R"({"success":true,"object":null})"));
        ChekSozlashPage page(ChekServices{*m_client, *m_storage, m_channels, *m_tr}, QStringLiteral("br-1"),
                             {receiptBranch("br-1", "Markaziy"), receiptBranch("br-2", "Chilonzor")});
        QTRY_VERIFY(!page.isLoading());
        page.openPrinterSettings();
        PrinterSettingsDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = page.findChild<PrinterSettingsDialog*>()));
        dialog->findChild<QRadioButton*>(QStringLiteral("connectionNetwork"))->setChecked(true);
        field(*dialog, "printerIpField")->setText(QStringLiteral("127.0.0.1"));
        dialog->findChild<QPushButton*>(QStringLiteral("printerSaveButton"))->click();
        QTRY_COMPARE(page.notice()->text(), QStringLiteral("Printer sozlamalari saqlandi!"));
        const kavsar::PrinterSettings saved = runTask(kavsar::loadPrinterSettings(*m_storage));
        QCOMPARE(saved.connectionType, kavsar::ConnectionType::network);
        QCOMPARE(saved.printerIp, std::optional<QString>(QStringLiteral("127.0.0.1")));
        QCOMPARE(saved.logoMaxWidthMm, 50.0);
    }

    void withoutBluetoothTheActionsSayNothingWasFound() {
        m_fixture.server().on("GET", QStringLiteral("/api/invoice/br-1"), header(R"({"success":true,"object":null})"));
        ChekSozlashPage page(ChekServices{*m_client, *m_storage, m_channels, *m_tr}, QStringLiteral("br-1"),
                             {receiptBranch("br-1", "Markaziy"), receiptBranch("br-2", "Chilonzor")});
        QTRY_VERIFY(!page.isLoading());
        page.findChild<QPushButton*>(QStringLiteral("receiptNearbyPrinters"))->click();
        QTRY_COMPARE(page.notice()->text(), QStringLiteral("Hech qanday printer topilmadi"));
        page.findChild<QPushButton*>(QStringLiteral("receiptSavedPrinter"))->click();
        QTRY_COMPARE(page.notice()->text(), QStringLiteral("Saqlangan printerga ulanishda xatolik"));
    }

    // The nearby printers are offered in the application's dialog frame; the one picked there
    // is the one connected to, after the current one is let go.
    void aNearbyPrinterIsPickedInTheFrame() {
        m_fixture.server().on("GET", QStringLiteral("/api/invoice/br-1"), header(R"({"success":true,"object":null})"));
        toolkit::channels::ChannelRegistry channels;
        auto calls = std::make_shared<QStringList>();
        channels.registerHandler(QStringLiteral("mornet.bluetooth/print"),
                                 [calls](toolkit::channels::MethodCall call) -> QCoro::Task<QVariant> {
                                     calls->append(call.method + u' ' + call.arguments.toString());
                                     if (call.method == u"scanPrinters") {
                                         const QVariantList devices{
                                             QVariantMap{{QStringLiteral("name"), QStringLiteral("XP-58")},
                                                         {QStringLiteral("id"), QStringLiteral("AA:01")}},
                                             QVariantMap{{QStringLiteral("name"), QString()},
                                                         {QStringLiteral("id"), QStringLiteral("BB:02")}}};
                                         co_return devices;
                                     }
                                     co_return QVariant(true);
                                 });
        ChekSozlashPage page(ChekServices{*m_client, *m_storage, channels, *m_tr}, QStringLiteral("br-1"),
                             {receiptBranch("br-1", "Markaziy")});
        QTRY_VERIFY(!page.isLoading());
        page.findChild<QPushButton*>(QStringLiteral("receiptNearbyPrinters"))->click();
        AppDialog* choice = nullptr;
        QTRY_VERIFY((choice = page.findChild<AppDialog*>(QStringLiteral("receiptPrinterChoice"))) &&
                    choice->isVisible());
        QCOMPARE(choice->title(), QStringLiteral("Printer tanlang"));
        QStringList offered;
        for (QPushButton* button : choice->findChildren<QPushButton*>())
            offered << button->text();
        QCOMPARE(offered, (QStringList{QStringLiteral("XP-58"), QStringLiteral("Nomsiz")}));
        choice->findChildren<QPushButton*>().last()->click();
        QTRY_COMPARE(page.notice()->text(), QStringLiteral("Yangi printerga ulanildi!"));
        QCOMPARE(*calls, (QStringList{QStringLiteral("scanPrinters "), QStringLiteral("disconnectPrinter "),
                                      QStringLiteral("connectToPrinterById BB:02")}));
    }

private:
    static QLineEdit* field(QWidget& parent, const char* name) {
        return parent.findChild<QLineEdit*>(QString::fromLatin1(name));
    }

    RepositoryFixture m_fixture;
    std::unique_ptr<ApiClient> m_client;
    std::optional<PersistentStorage> m_storage;
    toolkit::channels::ChannelRegistry m_channels;
    std::unique_ptr<Tr> m_tr;
};

KAVSAR_TEST_MAIN(TestReceiptPage)
#include "test_receipt_page.moc"
