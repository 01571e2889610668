// The label printing pages, the label settings dialog and the notice, offscreen against the
// fake server and the fake printer.

#include "lib/core/repositories/b/repository_fixture.h"
#include "support/main/test_main.h"
#include "support/printer/fake_printer.h"

#include "core/formats/number_format.h"
#include "core/storage/persistent_storage.h"
#include "core/translation/tr.h"
#include "features/labels/barcode_settings.h"
#include "features/labels/designer/label_template_manager.h"
#include "features/labels/view/barcode_settings_dialog.h"
#include "features/labels/view/label_pages.h"
#include "features/labels/widgets/branch_choice.h"
#include "features/labels/widgets/show_snack_bar.h"
#include "kit/style/app_style.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <algorithm>

using namespace kavsar;
using namespace kavsar::labels;
using namespace kavsar::testing;

namespace {

QByteArray searchAnswer(const char* products) {
    return QByteArray(R"({"success":true,"message":"OK","object":)") + products + "}";
}

const char* kTwoProducts = R"([{"id":"p1","name":"Olma","barcode":"4780000000017","salePrice":15000,"grossPrice":14000.5},)"
                           R"({"id":"p2","name":"Nok","barcode":"ABC-1","salePrice":9000.0}])";

template <typename T>
T* child(QWidget* root, const char* name) {
    return root->findChild<T*>(QString::fromLatin1(name));
}

QString noticeText(QWidget* window) {
    const QLabel* bar = window->findChild<QLabel*>(QStringLiteral("labelSnackBar"));
    return bar ? bar->text() : QString();
}

}  // namespace

class TestLabelPages : public QObject {
    Q_OBJECT

    RepositoryFixture m_base;
    QTemporaryDir m_dir;
    std::unique_ptr<PersistentStorage> m_prefs;
    std::unique_ptr<NumberFormatStore> m_formats;
    std::unique_ptr<Tr> m_tr;
    std::unique_ptr<ApiClient> m_client;
    std::unique_ptr<QWidget> m_window;

    LabelPageServices services() { return {*m_client, *m_prefs, *m_tr, *m_formats}; }

    std::optional<QString> stored(const char* key) {
        return runTask(m_prefs->read(QString::fromLatin1(key)));
    }

    SearchProductsBarcodePage* openSearchPage() {
        auto* page = new SearchProductsBarcodePage(services(), m_window.get());
        page->resize(900, 700);
        page->show();
        if (!QTest::qWaitFor([page] { return page->chosenBranchId().has_value(); }, 3000))
            return nullptr;
        return page;
    }

    // The key of the hint under the empty result, or nothing while no hint is shown.
    QString shownHint(SearchProductsBarcodePage* page) {
        auto* hint = child<QLabel>(page, "labelSearchHint");
        if (!hint->isVisible())
            return QString();
        for (const char* key : {"print.search_hint", "print.nothing_found"}) {
            if (hint->text() == m_tr->text(QString::fromLatin1(key)))
                return QString::fromLatin1(key);
        }
        return hint->text();
    }

    void typeSearch(SearchProductsBarcodePage* page, const QString& text) {
        QLineEdit* field = child<QLineEdit>(page, "searchField");
        field->clear();
        QTest::keyClicks(field, text);
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_base.initProcess());
        QVERIFY(m_base.startServer());
        QVERIFY(m_dir.isValid());
        m_client = std::make_unique<ApiClient>(m_base.storage(), m_base.settings(true));
        AccessToken token;
        token.accessToken = QStringLiteral("tok-1");
        token.tokenType = QStringLiteral("bearer");
        runTask(ApiClient::customStorage().write(token));
        BranchModel first;
        first.id = QStringLiteral("br1");
        first.name = QStringLiteral("Markaziy");
        BranchModel second;
        second.id = QStringLiteral("br2");
        second.name = QStringLiteral("Chilonzor");
        runTask(m_base.storage().setBranches({first, second}));
    }

    void init() {
        QFile::remove(m_dir.filePath(QStringLiteral("labels.ini")));
        auto preferences = std::make_shared<QSettings>(m_dir.filePath(QStringLiteral("labels.ini")), QSettings::IniFormat);
        m_prefs = std::make_unique<PersistentStorage>(preferences);
        m_formats = std::make_unique<NumberFormatStore>(*m_prefs);
        m_tr = std::make_unique<Tr>(*preferences, QStringLiteral("uz"));
        m_window = std::make_unique<QWidget>();
        m_window->resize(1000, 800);
        m_window->show();
        m_base.server().clearRoutes();
        m_base.server().clearRequests();
    }

    void cleanup() { m_window.reset(); }

    // --- the notice ------------------------------------------------------------------------

    void noticeColour_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("failure");
        QTest::newRow("success") << QStringLiteral("✅ Chop etildi") << false;
        QTest::newRow("cross") << QStringLiteral("❌ Xatolik: LAN") << true;
        QTest::newRow("warning") << QStringLiteral("⚠️ Chop etishda xatolik: x") << true;
        QTest::newRow("plain") << QStringLiteral("Ro'yxat tozalandi") << false;
    }
    // Under the application's sheet a failure's bar is red, any other green, and as high as its
    // line with the sheet's padding (10 px above and below) from the moment it shows.
    void noticeColour() {
        QFETCH(QString, message);
        QFETCH(bool, failure);
        const QString sheet = qApp->styleSheet();
        const auto restore = qScopeGuard([&sheet] { qApp->setStyleSheet(sheet); });
        qApp->setStyleSheet(AppStyle::styleSheet());
        QCOMPARE(isFailureNotice(message), failure);
        showSnackBar(m_window.get(), QStringLiteral("<b>first</b>"));
        showSnackBar(m_window.get(), message);
        const QList<QLabel*> bars = m_window->findChildren<QLabel*>(QStringLiteral("labelSnackBar"));
        QCOMPARE(bars.size(), 1);
        QLabel* bar = bars.first();
        QCOMPARE(bar->text(), message);
        QCOMPARE(bar->textFormat(), Qt::PlainText);
        QCOMPARE(bar->palette().color(QPalette::Window), failure ? QColor(0xD3, 0x2F, 0x2F) : QColor(0x2E, 0x7D, 0x32));
        QCOMPARE(bar->palette().color(QPalette::WindowText), QColor(Qt::white));
        QVERIFY2(bar->height() >= bar->fontMetrics().height() + 20, qPrintable(QString::number(bar->height())));
    }

    // --- the settings dialog ----------------------------------------------------------------

    void dialogShowsTheStoredSettings() {
        runTask(m_prefs->write(QString::fromLatin1(kBarcodeSettingsKey), QStringLiteral(R"({"printerKind":0})")));
        showBarcodeSettingsDialog(m_window.get(), *m_prefs, *m_tr, {});
        BarcodeSettingsDialog* dialog = nullptr;
        QVERIFY(QTest::qWaitFor([&] { return (dialog = m_window->findChild<BarcodeSettingsDialog*>()) != nullptr; }, 3000));
        QCOMPARE(child<QLineEdit>(dialog, "printerIpField")->text(), QStringLiteral("192.168.1.201"));
        QCOMPARE(child<QLineEdit>(dialog, "printerPortField")->text(), QStringLiteral("9100"));
        QCOMPARE(child<QLineEdit>(dialog, "barcodeHeightMmField")->text(), QStringLiteral("12.0"));
        QCOMPARE(child<QComboBox>(dialog, "printerKindChoice")->currentData().toInt(), int(PrinterKind::receiptEscPos));
        QCOMPARE(child<QComboBox>(dialog, "codepageChoice")->currentText(), QStringLiteral("windows-1251"));
        QVERIFY(child<QRadioButton>(dialog, "connectionUsb")->isChecked());
        // The controls of the current choice: the share name, and the receipt printer's sizes.
        QVERIFY(child<QLineEdit>(dialog, "shareNameField")->isVisible());
        QVERIFY(!child<QLineEdit>(dialog, "printerIpField")->isVisible());
        QVERIFY(child<QLineEdit>(dialog, "paperWidthMmField")->isVisible());
        QVERIFY(!child<QLineEdit>(dialog, "labelWidthMmField")->isVisible());
        child<QRadioButton>(dialog, "connectionNetwork")->click();
        QVERIFY(child<QLineEdit>(dialog, "printerIpField")->isVisible());
        QVERIFY(!child<QLineEdit>(dialog, "shareNameField")->isVisible());
        child<QPushButton>(dialog, "cancelButton")->click();
    }

    void dialogSavesWhatWasTyped() {
        BarcodeSettings start;
        start.printerKind = PrinterKind::receiptEscPos;
        start.paperWidthMm = 58;
        start.cardSpacingMm = 7;
        runTask(saveBarcodeSettings(*m_prefs, start));
        std::optional<BarcodeSettings> heard;
        showBarcodeSettingsDialog(m_window.get(), *m_prefs, *m_tr, [&heard](const BarcodeSettings& saved) { heard = saved; });
        BarcodeSettingsDialog* dialog = nullptr;
        QVERIFY(QTest::qWaitFor([&] { return (dialog = m_window->findChild<BarcodeSettingsDialog*>()) != nullptr; }, 3000));
        child<QRadioButton>(dialog, "connectionNetwork")->click();
        QLineEdit* height = child<QLineEdit>(dialog, "barcodeHeightMmField");
        height->clear();
        QLineEdit* width = child<QLineEdit>(dialog, "barcodeWidthMmField");
        width->clear();
        QTest::keyClicks(width, QStringLiteral("30,5"));
        QLineEdit* port = child<QLineEdit>(dialog, "printerPortField");
        port->clear();
        QTest::keyClicks(port, QStringLiteral("abc"));
        QLineEdit* ip = child<QLineEdit>(dialog, "printerIpField");
        ip->clear();
        QTest::keyClicks(ip, QStringLiteral("127.0.0.1"));
        QComboBox* kind = child<QComboBox>(dialog, "printerKindChoice");
        kind->setCurrentIndex(kind->findData(int(PrinterKind::labelTspl)));
        child<QCheckBox>(dialog, "showWholesalePriceCheck")->click();
        child<QPushButton>(dialog, "saveButton")->click();
        QVERIFY(QTest::qWaitFor([&] { return heard.has_value(); }, 3000));

        QVERIFY(!heard->printerPort.has_value());  // letters: no port
        const BarcodeSettings read = runTask(loadBarcodeSettings(*m_prefs));
        BarcodeSettings readBack = *heard;
        readBack.printerPort = 9100;  // an absent port reads back as 9100
        QCOMPARE(read, readBack);
        QCOMPARE(read.printerKind, PrinterKind::labelTspl);
        QCOMPARE(read.connectionType, kavsar::ConnectionType::network);
        QCOMPARE(read.barcodeHeightMm, 12.0);  // emptied: the default, not the previous value
        QCOMPARE(read.barcodeWidthMm, 30.5);   // a decimal comma counts
        QCOMPARE(read.printerIp, std::optional<QString>(QStringLiteral("127.0.0.1")));
        QCOMPARE(read.paperWidthMm, 58.0);  // hidden by the kind, kept
        QCOMPARE(read.cardSpacingMm, 7.0);  // no control, kept
        QVERIFY(read.showWholesalePrice);
        QVERIFY(!read.usbPrinterName.has_value());  // the share name was never touched
        QVERIFY(stored(kBarcodeSettingsKey)->contains(QStringLiteral(R"("printerPort":null)")));
    }

    void dialogCancelStoresNothing() {
        const QString text = QStringLiteral(R"({"printerKind":1,"codepage":"cp866"})");
        runTask(m_prefs->write(QString::fromLatin1(kBarcodeSettingsKey), text));
        bool heard = false;
        showBarcodeSettingsDialog(m_window.get(), *m_prefs, *m_tr, [&heard](const BarcodeSettings&) { heard = true; });
        BarcodeSettingsDialog* dialog = nullptr;
        QVERIFY(QTest::qWaitFor([&] { return (dialog = m_window->findChild<BarcodeSettingsDialog*>()) != nullptr; }, 3000));
        QTest::keyClicks(child<QLineEdit>(dialog, "gapMmField"), QStringLiteral("9"));
        child<QPushButton>(dialog, "cancelButton")->click();
        QTRY_VERIFY(m_window->findChild<BarcodeSettingsDialog*>() == nullptr);
        QVERIFY(!heard);
        QCOMPARE(stored(kBarcodeSettingsKey), std::optional<QString>(text));
    }

    // --- the search page ---------------------------------------------------------------------

    void searchTrigger_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sent");  // empty: no request
        QTest::newRow("one letter") << QStringLiteral("o") << QString();
        QTest::newRow("one letter in blanks") << QStringLiteral("  o ") << QString();
        QTest::newRow("two letters in blanks") << QStringLiteral("  ol ") << QStringLiteral("ol");
        QTest::newRow("a word") << QStringLiteral("olma") << QStringLiteral("olma");
    }
    void searchTrigger() {
        QFETCH(QString, typed);
        QFETCH(QString, sent);
        m_base.server().route("GET", Match::Prefix, QStringLiteral("/api/product/search/"),
                              FakeResponse::json(200, searchAnswer(kTwoProducts)));
        SearchProductsBarcodePage* page = openSearchPage();
        QVERIFY(page);
        QCOMPARE(*page->chosenBranchId(), QStringLiteral("br1"));
        typeSearch(page, typed);
        if (sent.isEmpty()) {
            QTest::qWait(100);
            QCOMPARE(m_base.server().requestCount(), 0);
            QVERIFY(page->results().isEmpty());
            // The empty page says what to type.
            QCOMPARE(shownHint(page), QStringLiteral("print.search_hint"));
            return;
        }
        QTRY_COMPARE(page->results().size(), 2);
        // The page searches as the text grows, and the searches for shorter texts can reach
        // the server after the last one: look for the one with the whole text.
        const QList<RecordedRequest> requests = m_base.server().requests();
        const auto request = std::find_if(requests.cbegin(), requests.cend(), [&](const RecordedRequest& r) {
            return r.queryValue(QStringLiteral("name")) == sent;
        });
        QVERIFY(request != requests.cend());
        QCOMPARE(request->path, QStringLiteral("/api/product/search/br1"));
        QCOMPARE(request->header("Authorization"), QByteArray("Bearer tok-1"));
        QCOMPARE(labelRecordQuantity(*page->results().first()), qint64(1));
        QTRY_COMPARE(page->findChildren<LabelPreviewCard*>().size(), 2);
        QCOMPARE(shownHint(page), QString());
    }

    void searchAnswers_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<QString>("hint");  // a failure has its notice and no hint
        const QString nothing = QStringLiteral("print.nothing_found");
        QTest::newRow("success false") << 200 << QByteArray(R"({"success":false,"object":[]})") << QString()
                                       << nothing;
        QTest::newRow("refused") << 404 << QByteArray(R"({"success":false})") << QString() << nothing;
        QTest::newRow("no success") << 200 << QByteArray(R"({"object":[]})")
                                    << QStringLiteral("⚠️ Qidirishda xatolik yuz berdi") << QString();
        QTest::newRow("object not a list") << 200 << QByteArray(R"({"success":true,"object":{}})")
                                           << QStringLiteral("⚠️ Qidirishda xatolik yuz berdi") << QString();
        QTest::newRow("server error") << 500 << QByteArray(R"({"success":false})")
                                      << QStringLiteral("⚠️ Qidirishda xatolik yuz berdi") << QString();
    }
    void searchAnswers() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, notice);
        m_base.server().route("GET", Match::Prefix, QStringLiteral("/api/product/search/"),
                              FakeResponse::json(200, searchAnswer(kTwoProducts)));
        SearchProductsBarcodePage* page = openSearchPage();
        QVERIFY(page);
        typeSearch(page, QStringLiteral("ol"));
        QTRY_COMPARE(page->results().size(), 2);
        m_base.server().clearRoutes();
        m_base.server().route("GET", Match::Prefix, QStringLiteral("/api/product/search/"), FakeResponse::json(status, body));
        const qsizetype before = m_base.server().requestCount();
        QTest::keyClicks(child<QLineEdit>(page, "searchField"), QStringLiteral("m"));
        QTRY_VERIFY(m_base.server().requestCount() > before);
        QTRY_VERIFY(page->results().isEmpty());
        QTRY_COMPARE(noticeText(m_window.get()), notice);
        QTRY_VERIFY(!child<QWidget>(page, "loadingBar")->isVisible());
        QTEST(shownHint(page), "hint");
    }

    // A slow answer to an older search never replaces the newer one's.
    void theNewestSearchWins() {
        m_base.server().route("GET", Match::Prefix, QStringLiteral("/api/product/search/"), [](const RecordedRequest& request) {
            if (request.queryValue(QStringLiteral("name")) == QLatin1String("ol"))
                return FakeResponse::json(200, searchAnswer(kTwoProducts)).withDelay(std::chrono::milliseconds(400));
            return FakeResponse::json(200, searchAnswer(R"([{"id":"p9","name":"Olmaxon","barcode":"1"}])"));
        });
        SearchProductsBarcodePage* page = openSearchPage();
        QVERIFY(page);
        typeSearch(page, QStringLiteral("olm"));  // "ol", then "olm"
        QTRY_COMPARE(page->results().size(), 1);
        QTest::qWait(600);
        QCOMPARE(page->results().size(), 1);
        QCOMPARE(labelRecordText(*page->results().first(), "name", {}), QStringLiteral("Olmaxon"));
    }

    void changingTheBranchEmptiesTheResults() {
        m_base.server().route("GET", Match::Prefix, QStringLiteral("/api/product/search/"),
                              FakeResponse::json(200, searchAnswer(kTwoProducts)));
        SearchProductsBarcodePage* page = openSearchPage();
        QVERIFY(page);
        typeSearch(page, QStringLiteral("ol"));
        QTRY_COMPARE(page->results().size(), 2);
        const qsizetype requests = m_base.server().requestCount();
        QComboBox* branches = child<QComboBox>(page, "branchChoice");
        QVERIFY(branches->isVisible());
        branches->setCurrentIndex(1);
        Q_EMIT branches->activated(1);
        QVERIFY(page->results().isEmpty());
        QCOMPARE(*page->chosenBranchId(), QStringLiteral("br2"));
        QTest::qWait(100);
        QCOMPARE(m_base.server().requestCount(), requests);
    }

    // A later reading of the branches replaces the earlier one, except that an empty one
    // (the user has none, or none came back) leaves the branch searched as it was.
    void branchChoiceAfterTwoReadings_data() {
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QStringList>("second");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<int>("offered");
        QTest::newRow("none ever") << QStringList() << QStringList() << QString() << 0;
        QTest::newRow("two then one") << QStringList{"a", "b"} << QStringList{"c"} << QStringLiteral("c") << 1;
        QTest::newRow("two then none") << QStringList{"a", "b"} << QStringList() << QStringLiteral("a") << 0;
        QTest::newRow("none then two") << QStringList() << QStringList{"b", "a"} << QStringLiteral("b") << 2;
    }
    void branchChoiceAfterTwoReadings() {
        QFETCH(QStringList, first);
        QFETCH(QStringList, second);
        QFETCH(QString, chosen);
        QFETCH(int, offered);
        const auto branchesOf = [](const QStringList& ids) {
            QList<BranchModel> branches;
            for (const QString& id : ids) {
                BranchModel branch;
                branch.id = id;
                branch.name = QStringLiteral("Filial ") + id;
                branches.append(branch);
            }
            return branches;
        };
        BranchChoice choice(m_window.get(), *m_tr, QStringLiteral("print.select_branch"));
        m_window->show();
        choice.showBranches(branchesOf(first));
        choice.showBranches(branchesOf(second));
        QCOMPARE(choice.chosen().value_or(QString()), chosen);
        QCOMPARE(choice.count(), offered);
        QCOMPARE(choice.isVisible(), offered > 0);
    }

    void branchChoiceTellsOnlyABranchPicked() {
        BranchChoice choice(m_window.get(), *m_tr, QStringLiteral("print.select_branch"));
        BranchModel first;
        first.id = QStringLiteral("br1");
        BranchModel second;
        second.id = QStringLiteral("br2");
        choice.showBranches({first, second});
        QSignalSpy picked(&choice, &BranchChoice::branchChosen);
        Q_EMIT choice.activated(2);
        QCOMPARE(picked.count(), 0);
        QCOMPARE(*choice.chosen(), QStringLiteral("br1"));
        Q_EMIT choice.activated(1);
        QCOMPARE(picked.count(), 1);
        QCOMPARE(*choice.chosen(), QStringLiteral("br2"));
    }

    // The typed text is searched for only once it says something and a branch is there to search.
    void branchChoiceSearchText_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("withBranch");
        QTest::addColumn<QString>("wanted");  // empty: no search
        QTest::newRow("no branch yet") << QStringLiteral("olma") << false << QString();
        QTest::newRow("blanks around one letter") << QStringLiteral("  o  ") << true << QString();
        QTest::newRow("blanks around two letters") << QStringLiteral(" ol\t") << true << QStringLiteral("ol");
    }
    void branchChoiceSearchText() {
        QFETCH(QString, typed);
        QFETCH(bool, withBranch);
        QFETCH(QString, wanted);
        BranchChoice choice(m_window.get(), *m_tr, QStringLiteral("print.select_branch"));
        if (withBranch) {
            BranchModel branch;
            branch.id = QStringLiteral("br1");
            choice.showBranches({branch});
        }
        QCOMPARE(choice.searchFor(typed).value_or(QString()), wanted);
    }

    void addingASelectedBarcodeChangesItsQuantity() {
        m_base.server().route(
            "GET", Match::Prefix, QStringLiteral("/api/product/search/"),
            FakeResponse::json(200, searchAnswer(R"([{"name":"A","barcode":"1"},{"name":"B","barcode":"1"},)"
                                                 R"({"name":"C"},{"name":"D"}])")));
        SearchProductsBarcodePage* page = openSearchPage();
        QVERIFY(page);
        typeSearch(page, QStringLiteral("ab"));
        QTRY_COMPARE(page->findChildren<LabelPreviewCard*>().size(), 4);
        const QList<LabelPreviewCard*> cards = page->findChildren<LabelPreviewCard*>();
        QLineEdit* quantity = cards[1]->quantityField();
        quantity->clear();
        QTest::keyClicks(quantity, QStringLiteral("7"));
        child<QPushButton>(cards[0], "addButton")->click();
        child<QPushButton>(cards[1], "addButton")->click();
        QCOMPARE(page->selection().size(), 1);
        QCOMPARE(labelRecordText(*page->selection().first(), "name", {}), QStringLiteral("A"));
        QCOMPARE(labelRecordQuantity(*page->selection().first()), qint64(7));
        // Two products without a barcode count as the same product.
        child<QPushButton>(cards[2], "addButton")->click();
        child<QPushButton>(cards[3], "addButton")->click();
        QCOMPARE(page->selection().size(), 2);
        QCOMPARE(child<QLabel>(page, "selectionBadge")->text(), QStringLiteral("2"));
        QCOMPARE(noticeText(m_window.get()), m_tr->text(QStringLiteral("print.product_added_to_print")));
        // Letters count as 1; 0 stays 0 on this page.
        quantity->clear();
        QTest::keyClicks(quantity, QStringLiteral("x"));
        QCOMPARE(labelRecordQuantity(*page->results()[1]), qint64(1));
        quantity->clear();
        QTest::keyClicks(quantity, QStringLiteral("0"));
        QCOMPARE(labelRecordQuantity(*page->results()[1]), qint64(0));
    }

    // The cards write prices in the chosen number format, and again when it changes.
    void cardPricesFollowTheChosenFormat() {
        m_base.server().route("GET", Match::Prefix, QStringLiteral("/api/product/search/"),
                              FakeResponse::json(200, searchAnswer(R"([{"name":"A","salePrice":12500.5}])")));
        SearchProductsBarcodePage* page = openSearchPage();
        QVERIFY(page);
        typeSearch(page, QStringLiteral("ab"));
        QTRY_COMPARE(page->findChildren<LabelPreviewCard*>().size(), 1);
        const auto price = [page] {
            const QList<LabelPreviewCard*> cards = page->findChildren<LabelPreviewCard*>();
            return cards.size() == 1 ? child<QLabel>(cards.first(), "labelPrice")->text() : QString();
        };
        QVERIFY2(price().contains(QStringLiteral("12 500.50")), qPrintable(price()));
        runTask(m_formats->setOption(NumberFormatOption::dotComma2));
        QTRY_VERIFY2(price().contains(QStringLiteral("12.500,50")), qPrintable(price()));
    }

    // --- the selected products ---------------------------------------------------------------

    void selectedQuantities_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<qint64>("kept");
        QTest::newRow("letters") << QStringLiteral("ab") << qint64(1);
        QTest::newRow("zero") << QStringLiteral("0") << qint64(1);
        QTest::newRow("too many") << QStringLiteral("250") << qint64(100);
        QTest::newRow("in range") << QStringLiteral("42") << qint64(42);
    }
    void selectedQuantities() {
        QFETCH(QString, typed);
        QFETCH(qint64, kept);
        auto record = std::make_shared<boost::json::object>(boost::json::object{{"name", "A"}, {"printQuantity", 3}});
        SelectedProductsPage page(services(), {record}, {});
        page.show();
        QTRY_COMPARE(page.findChildren<LabelPreviewCard*>().size(), 1);
        QLineEdit* quantity = page.findChildren<LabelPreviewCard*>().first()->quantityField();
        quantity->clear();
        QTest::keyClicks(quantity, typed);
        QCOMPARE(labelRecordQuantity(*record), kept);  // the search page's record too
        QCOMPARE(quantity->text(), QString::number(kept));
    }

    void selectedPageOpensWithItsQuantitiesInRange() {
        auto many = std::make_shared<boost::json::object>(boost::json::object{{"name", "A"}, {"printQuantity", 1000000000}});
        auto none = std::make_shared<boost::json::object>(boost::json::object{{"name", "B"}, {"printQuantity", 0}});
        SelectedProductsPage page(services(), {many, none}, {});
        QCOMPARE(labelRecordQuantity(*many), qint64(100));
        QCOMPARE(labelRecordQuantity(*none), qint64(1));
    }

    void removingAndTheTemplateWarning() {
        auto a = std::make_shared<boost::json::object>(boost::json::object{{"name", "A"}, {"barcode", "1"}});
        auto b = std::make_shared<boost::json::object>(boost::json::object{{"name", "B"}, {"barcode", "2"}});
        SelectedProductsPage page(services(), {a, b}, {});
        page.show();
        QTRY_COMPARE(page.findChildren<LabelPreviewCard*>().size(), 2);
        QVERIFY(child<QLabel>(&page, "noTemplatesWarning")->isVisible());
        QVERIFY(!child<QComboBox>(&page, "templateChoice")->isVisible());
        child<QPushButton>(page.findChildren<LabelPreviewCard*>().first(), "removeButton")->click();
        QTRY_COMPARE(page.findChildren<LabelPreviewCard*>().size(), 1);
        QCOMPARE(page.records().size(), 1);
        QCOMPARE(page.records().first(), b);
        child<QPushButton>(page.findChildren<LabelPreviewCard*>().first(), "removeButton")->click();
        QTRY_VERIFY(child<QLabel>(&page, "emptySelection")->isVisible());
        QVERIFY(!child<QToolButton>(&page, "printButton")->isVisible());
    }

    // The print button starts the job with the chosen template and empties both lists at
    // once; the job's own notice follows when the printer has the labels.
    void printingSendsTheJobAndEmptiesTheLists() {
        FakePrinter printer;
        BarcodeSettings settings;
        settings.printerKind = PrinterKind::labelTspl;
        settings.connectionType = kavsar::ConnectionType::network;
        settings.printerIp = QStringLiteral("127.0.0.1");
        settings.printerPort = printer.port();
        runTask(saveBarcodeSettings(*m_prefs, settings));
        LabelTemplateManager templates(*m_prefs, [] { return qint64(1700000000000); });
        const boost::json::object design = toolkit::json::parse(std::string_view(
            R"({"labelWidthMm":40.0,"labelHeightMm":30.0,"widgets":[{"id":"a","type":"text_product_name","x":0,"y":0,)"
            R"("width":120,"height":40,"properties":{"fontSize":12.0}}]})")).as_object();
        runTask(templates.saveTemplate(QStringLiteral("40x30"), design));

        auto record = std::make_shared<boost::json::object>(
            boost::json::object{{"name", "Olma"}, {"barcode", "4780000000017"}, {"salePrice", 15000}, {"printQuantity", 2}});
        bool emptied = false;
        auto* page = new SelectedProductsPage(services(), {record}, [&emptied] { emptied = true; }, m_window.get());
        page->show();
        QTRY_COMPARE(page->templates().size(), 1);
        QVERIFY(child<QComboBox>(page, "templateChoice")->isVisible());
        child<QToolButton>(page, "printButton")->click();
        QVERIFY(emptied);
        QVERIFY(page->records().isEmpty());
        QCOMPARE(noticeText(m_window.get()), m_tr->text(QStringLiteral("print.list_cleared")));
        QVERIFY(printer.waitForClosed(1));
        const QByteArray job = printer.allBytes();
        QVERIFY(job.startsWith("SIZE 40.00 mm,30.00 mm\r\n"));
        QCOMPARE(job.count("CLS\r\n"), 2);
        QVERIFY(job.contains("\"Olma\""));
        QTRY_COMPARE(noticeText(m_window.get()), QStringLiteral("✅ Etiketkalar Custom Dizayn asosida chop etildi!"));
    }
};

KAVSAR_TEST_MAIN(TestLabelPages)
#include "test_label_pages.moc"
