#include "core/repositories/web_category_repository.h"
#include "core/storage/persistent_storage.h"
#include "core/storage/session_drafts.h"
#include "core/translation/tr.h"
#include "features/catalogue/reference/brands/brands_view.h"
#include "features/product_editor/view/product_dialogs.h"
#include "features/product_editor/view/product_global_dialog.h"
#include "features/product_editor/view/product_pages.h"
#include "features/product_editor/widgets/online_photo_gallery.h"
#include "features/product_editor/widgets/product_form_fields.h"
#include "features/product_editor/widgets/smart_price_field.h"
#include "features/product_editor/widgets/text_scan_dialog.h"
#include "features/product_editor/widgets/web_category_dropdown.h"
#include "kit/style/app_style.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/sub_line_delegate.h"
#include "lib/features/product_editor/edit_product_fixture.h"
#include "support/main/test_main.h"

#include <QApplication>

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVariantAnimation>

#include <algorithm>

using namespace kavsar;
using namespace kavsar::catalogue;
using namespace kavsar::product_editor;
using namespace kavsar::testing;
using kavsar::configOf;
using kavsar::NumberFormatOption;

namespace {

boost::json::object storedSingle(const char* type, boost::json::array variants = {}) {
    boost::json::object product{{"id", "p-7"},
                                {"name", "Kola"},
                                {"barcode", "478000"},
                                {"type", type},
                                {"buyPrice", 8000.0},
                                {"salePrice", 10000.0},
                                {"grossPrice", 9000.0},
                                {"minQuantity", 0.0},
                                {"business", boost::json::object{{"id", "biz-1"}}},
                                {"branch", boost::json::array{boost::json::object{{"id", "br-1"}, {"name", "A"}}}}};
    return {{"product", product}, {"productTypePriceGetDtoList", variants}};
}

QStringList noticeTexts() {
    QStringList texts;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        for (QLabel* label : top->findChildren<QLabel*>())
            texts << label->text();
    }
    return texts;
}

boost::json::object webCategory(const char* id, const char* name, boost::json::array subs = {}) {
    return {{"id", id}, {"name", name}, {"featured", false}, {"subCategories", subs}};
}

// Two market categories; the first has two sub-categories.
boost::json::array marketCategories() {
    return {webCategory("w-1", "Kiyim", {namedRecord("s-1", "Ko‘ylak"), namedRecord("s-2", "Shim")}),
            webCategory("w-2", "Oziq-ovqat")};
}

int requestsTo(const FakeHttpServer& server, const QString& path) {
    int count = 0;
    for (const RecordedRequest& request : server.requests())
        count += request.path == path ? 1 : 0;
    return count;
}

// Runs the name field's scan and marks when it has ended.
QCoro::Task<void> scanUntilEnded(QWidget* context, QLineEdit* field, EditProductBloc& bloc, const Tr& tr,
                                 TextScanSources sources, bool* ended) {
    QCoro::Task<void> scanning = showTextScanDialog(context, field, bloc, tr, std::move(sources));
    co_await scanning;
    *ended = true;
}

template <typename T>
T* shownWindow(const QString& name) {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == name && top->isVisible())
            if (auto* typed = qobject_cast<T*>(top))
                return typed;
    }
    return nullptr;
}

template <typename T>
T* shownChild(const QString& name) {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible())
            continue;
        if (auto* found = top->findChild<T*>(name))
            return found;
    }
    return nullptr;
}

int shownErrorDialogs() {
    int count = 0;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == u"productErrorDialog" && top->isVisible())
            ++count;
    }
    return count;
}

}  // namespace

class TestProductFormPages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_fixture.initProcess()); }
    void init() {
        QVERIFY(m_fixture.start());
        m_fixture.serveReferenceLists();
        m_webCategories = std::make_unique<WebCategoryRepository>(m_fixture.client());
        m_left.reset();
    }
    void cleanup() {
        for (QWidget* top : QApplication::topLevelWidgets())
            delete top;
        m_webCategories.reset();
        m_fixture.stop();
    }

    void priceTextsInTheChosenFormat_data() {
        QTest::addColumn<int>("option");
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("dollar");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero is empty") << int(NumberFormatOption::spaceDot2) << 0.0 << false << "";
        QTest::newRow("som grouped, whole") << int(NumberFormatOption::spaceDot2) << 12500.4 << false << "12 500";
        QTest::newRow("dollars with two decimals") << int(NumberFormatOption::dotComma2) << 1234.5 << true
                                                   << "1.234,50";
        QTest::newRow("space0 rounds to whole dollars") << int(NumberFormatOption::space0) << 12.99 << true << "13";
        QTest::newRow("negative") << int(NumberFormatOption::commaDot2) << -1500.0 << false << "-1,500";
    }
    void priceTextsInTheChosenFormat() {
        QFETCH(int, option);
        QFETCH(double, value);
        QFETCH(bool, dollar);
        QFETCH(QString, text);
        QCOMPARE(SmartPriceField::displayText(value, dollar, configOf(NumberFormatOption(option))), text);
    }

    void typedPricesAreRead_data() {
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("cost");
        QTest::addColumn<double>("base");
        QTest::addColumn<double>("amount");  // -1: none
        QTest::newRow("plain") << int(NumberFormatOption::spaceDot2) << "12 500" << false << 0.0 << 12500.0;
        QTest::newRow("decimal comma format") << int(NumberFormatOption::dotComma2) << "1.234,5" << false << 0.0
                                              << 1234.5;
        QTest::newRow("a share of the cost") << int(NumberFormatOption::spaceDot2) << "25%" << false << 10000.0
                                             << 12500.0;
        QTest::newRow("a share in the cost field") << int(NumberFormatOption::spaceDot2) << "25%" << true << 10000.0
                                                   << -1.0;
        QTest::newRow("a share without cost") << int(NumberFormatOption::spaceDot2) << "25%" << false << 0.0 << -1.0;
        QTest::newRow("letters") << int(NumberFormatOption::spaceDot2) << "abc" << false << 0.0 << -1.0;
        QTest::newRow("not a number") << int(NumberFormatOption::spaceDot2) << "nan" << false << 0.0 << -1.0;
    }
    void typedPricesAreRead() {
        QFETCH(int, option);
        QFETCH(QString, text);
        QFETCH(bool, cost);
        QFETCH(double, base);
        QFETCH(double, amount);
        const std::optional<double> read =
            SmartPriceField::parseLocal(text, cost, base, configOf(NumberFormatOption(option)));
        QCOMPARE(read.value_or(-1.0), amount);
    }

    void variantAmountsReadBackAsTyped_data() {
        QTest::addColumn<double>("som");
        QTest::addColumn<bool>("dollar");
        QTest::addColumn<double>("rate");
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("text");
        const int plain = int(NumberFormatOption::spaceDot2);
        QTest::newRow("whole som") << 1500.0 << false << 12650.0 << plain << "1500";
        QTest::newRow("som with a fraction") << 1500.25 << false << 12650.0 << plain << "1500.25";
        QTest::newRow("dollars") << 25300.0 << true << 12650.0 << plain << "2";
        QTest::newRow("a fractional rate") << 14547.93 << true << 12650.37 << plain << "1.15";
        QTest::newRow("no rate yet") << 25300.0 << true << 1.0 << plain << "25300";
        QTest::newRow("a decimal comma") << 1500.25 << false << 12650.0 << int(NumberFormatOption::dotComma2)
                                         << "1500,25";
        QTest::newRow("grouped by commas")
            << 1500.25 << false << 12650.0 << int(NumberFormatOption::commaDot2) << "1500.25";
    }
    void variantAmountsReadBackAsTyped() {
        QFETCH(double, som);
        QFETCH(bool, dollar);
        QFETCH(double, rate);
        QFETCH(int, option);
        QFETCH(QString, text);
        const NumFormatConfig format = configOf(NumberFormatOption(option));
        QCOMPARE(ProductTypePriceField::amountText(som, dollar, rate, format), text);
        QCOMPARE(SmartPriceField::readAmount(text, format).value_or(-1.0),
                 std::round(som / (dollar ? rate : 1.0) * 100) / 100);
    }

    void digitBoxesStartWithWholeNumbers() {
        QCOMPARE(NumberTextField::seedText(10.0, true), QStringLiteral("10"));
        QCOMPARE(NumberTextField::seedText(10.0, false), QStringLiteral("10.0"));
        double sent = -1;
        NumberTextField field(m_fixture.tr(), QStringLiteral("productForm.amount"), QString(), QStringLiteral("box"),
                              10.0, true, [&sent](double value) { sent = value; });
        QTest::keyClicks(field.edit(), QStringLiteral("5x"));
        QCOMPARE(field.edit()->text(), QStringLiteral("105"));
        QCOMPARE(sent, 105.0);
    }

    // Emptying a number box, by keys or by its clear button, sends nothing: the product keeps
    // the number last sent.
    void anEmptiedNumberBoxSendsNothing_data() {
        QTest::addColumn<bool>("clearButton");
        QTest::newRow("keys") << false;
        QTest::newRow("clear button") << true;
    }
    void anEmptiedNumberBoxSendsNothing() {
        QFETCH(bool, clearButton);
        QList<double> sent;
        NumberTextField field(m_fixture.tr(), QStringLiteral("productForm.weight"), QString(), QStringLiteral("box"),
                              2.5, false, [&sent](double value) { sent << value; });
        field.show();
        QVERIFY(QTest::qWaitForWindowExposed(&field));
        QCOMPARE(field.edit()->text(), QStringLiteral("2.5"));
        if (clearButton) {
            QToolButton* clear = field.edit()->findChild<QToolButton*>();
            QVERIFY(clear);
            clear->click();
        } else {
            field.edit()->selectAll();
            QTest::keyClick(field.edit(), Qt::Key_Backspace);
        }
        QCOMPARE(field.edit()->text(), QString());
        QCOMPARE(sent, QList<double>{});
        QTest::keyClicks(field.edit(), QStringLiteral("3,"));
        QCOMPARE(sent, QList<double>{3.0});
    }

    // While the keyword box has the focus a new state leaves its text and cursor alone; without
    // the focus it follows the state.
    void theKeywordBoxFollowsTheStateOnlyWithoutFocus() {
        EditProductBloc bloc(m_fixture.images(), m_fixture.products(), m_fixture.users());
        ProductSizeFields fields({bloc, m_fixture.tr(), configOf(NumberFormatOption::spaceDot2)}, false);
        fields.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fields));
        fields.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&fields));
        auto* keyword = fields.findChild<QLineEdit*>(QStringLiteral("productKeyWord"));
        keyword->setFocus();
        QTRY_VERIFY(keyword->hasFocus());
        QTest::keyClicks(keyword, QStringLiteral("yozgi"));
        QTRY_COMPARE(bloc.state().uploadProductModel.keyWord, QStringLiteral("yozgi"));
        keyword->setCursorPosition(2);
        bloc.add(KeyWordChanged{QStringLiteral("qishki")});
        QTRY_COMPARE(bloc.state().uploadProductModel.keyWord, QStringLiteral("qishki"));
        QTest::qWait(20);
        QCOMPARE(keyword->text(), QStringLiteral("yozgi"));
        QCOMPARE(keyword->cursorPosition(), 2);
        keyword->clearFocus();
        bloc.add(LengthChanged{4});
        QTRY_COMPARE(keyword->text(), QStringLiteral("qishki"));
    }

    void aDollarPriceTypedAtAFractionalRateStaysAsTyped() {
        m_fixture.serveReferenceLists(12650.37);
        EditProductBloc bloc(m_fixture.images(), m_fixture.products(), m_fixture.users());
        bloc.add(DataLoaded{});
        QVERIFY(waitForState(bloc, loaded));
        SingleTypeProductFields fields({bloc, m_fixture.tr(), configOf(NumberFormatOption::spaceDot2)});
        auto* buy = fields.findChild<SmartPriceField*>(QStringLiteral("buyPriceField"));
        QTest::mouseClick(buy->dollarBox(), Qt::LeftButton);
        QVERIFY(bloc.state().uploadProductModel.buyDollar);
        QTest::keyClicks(buy->input(), QStringLiteral("1.15"));
        QCOMPARE(buy->input()->text(), QStringLiteral("1.15"));
        QCOMPARE(bloc.state().uploadProductModel.buyPrice, 14547.93);
    }

    void theAddPageListsWhatIsMissing() {
        AddProductPage page(editorContext());
        page.show();
        QVERIFY(waitForState(page.bloc(), loaded));
        QPushButton* save = nullptr;
        QTRY_VERIFY((save = page.findChild<QPushButton*>(QStringLiteral("productSave"))));
        m_fixture.server().clearRequests();
        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_VERIFY(noticeTexts().contains(QStringLiteral(
            "• Nomi\n• Shtrix kodi\n• Sotib olish narxi\n• Sotish narxi\n• Ulgurji narx")));
        QCOMPARE(m_fixture.server().requestCount(), 0);
        QCOMPARE(page.bloc().state().productTypeStatus, kavsar::product_editor::ProductType::unique);
    }

    // The server ending the session ends it with the page: the new product being typed comes
    // back on the add page after the same user signs in again, once, and never to another
    // user; what comes back is what is saved.
    void aNewProductBeingEnteredOutlivesTheSession() {
        PersistentStorage preferences(ApiClient::preferences());
        const QString key = QString::fromLatin1(kProductDraftKey);
        runTask(preferences.remove(key));
        runTask(preferences.remove(SessionDrafts::slotKey(QStringLiteral("u-1"))));
        runTask(m_fixture.storage().setUserId(QStringLiteral("u-1")));
        SessionDrafts drafts(preferences, m_fixture.storage());
        ProductEditorContext context = editorContext();
        context.sessionDrafts = &drafts;
        auto page = std::make_unique<AddProductPage>(context);
        page->show();
        QVERIFY(waitForState(page->bloc(), loaded));
        page->bloc().add(ProductNameChanged{QStringLiteral("Kola")});
        page->bloc().add(ProductBarcodeChanged{QStringLiteral("478")});
        page->bloc().add(kavsar::product_editor::BrandChanged{page->bloc().state().brands.at(1)});
        for (const auto& [name, text] : {std::pair{"buyPriceField", "8000"}, std::pair{"salePriceField", "10000"},
                                         std::pair{"wholesalePriceField", "9000"}}) {
            auto* price = page->findChild<SmartPriceField*>(QString::fromLatin1(name));
            QVERIFY(price);
            QTest::keyClicks(price->input(), QString::fromLatin1(text));
        }
        QTRY_COMPARE(page->bloc().state().uploadProductModel.grossPrice, 9000.0);
        // The server ends the session (a refused token leads here).
        runTask(drafts.keepOpenWork());
        QVERIFY(runTask(preferences.read(SessionDrafts::slotKey(QStringLiteral("u-1")))).has_value());
        page.reset();

        // Another user signs in: nothing is given back and the form opens empty.
        runTask(m_fixture.storage().setUserId(QStringLiteral("u-2")));
        QCOMPARE(runTask(drafts.restoreForSignedInUser()), QStringList());
        page = std::make_unique<AddProductPage>(context);
        QVERIFY(waitForState(page->bloc(), loaded));
        QCOMPARE(page->bloc().state().uploadProductModel.name, QString());
        page.reset();

        runTask(m_fixture.storage().setUserId(QStringLiteral("u-1")));
        QCOMPARE(runTask(drafts.restoreForSignedInUser()), QStringList({key}));
        page = std::make_unique<AddProductPage>(context);
        page->show();
        QVERIFY(waitForState(page->bloc(), loaded));
        const EditProductState& restored = page->bloc().state();
        QCOMPARE(restored.uploadProductModel.name, QStringLiteral("Kola"));
        QCOMPARE(restored.uploadProductModel.barcode, QStringLiteral("478"));
        QCOMPARE(restored.brand ? restored.brand->id : QString(), QStringLiteral("b-2"));
        QVERIFY(!runTask(preferences.read(key)).has_value());
        auto* sale = page->findChild<SmartPriceField*>(QStringLiteral("salePriceField"));
        QVERIFY(sale);
        QVERIFY(sale->input()->text().contains(QStringLiteral("10")));
        m_fixture.server().on("POST", QStringLiteral("/api/product"), okAnswer(nullptr));
        QPushButton* save = nullptr;
        QTRY_VERIFY((save = page->findChild<QPushButton*>(QStringLiteral("productSave"))));
        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_VERIFY(m_left.has_value());
        const boost::json::object body = m_fixture.server().lastRequest().json().as_object();
        QCOMPARE(body.at("name").as_string(), "Kola");
        QCOMPARE(body.at("brandId").as_string(), "b-2");
        QCOMPARE(body.at("buyPrice").as_double(), 8000.0);
        QCOMPARE(body.at("salePrice").as_double(), 10000.0);
        QCOMPARE(body.at("grossPrice").as_double(), 9000.0);
        page.reset();

        // Given back once: the next form is empty.
        page = std::make_unique<AddProductPage>(context);
        QVERIFY(waitForState(page->bloc(), loaded));
        QCOMPARE(page->bloc().state().uploadProductModel.name, QString());
    }

    // A price is read in the chosen number format and saved as typed; text that holds no
    // number, or an amount below 0, holds the save back with a line under its field and a
    // notice naming it, and nothing is sent.
    void aTypedPriceIsSavedOnlyAsANumber_data() {
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("saved");  // -1: refused
        const int plain = int(NumberFormatOption::spaceDot2);
        const int comma = int(NumberFormatOption::dotComma2);
        QTest::newRow("grouped") << plain << "salePriceField"
                                 << "12 500" << 12500.0;
        QTest::newRow("decimal comma") << comma << "salePriceField"
                                       << "12500,5" << 12500.5;
        QTest::newRow("grouped with a decimal comma") << comma << "wholesalePriceField"
                                                      << "12.500,5" << 12500.5;
        QTest::newRow("decimal point") << plain << "buyPriceField"
                                       << "8000.25" << 8000.25;
        QTest::newRow("a share of the cost") << plain << "wholesalePriceField"
                                             << "25%" << 10000.0;
        QTest::newRow("letters") << plain << "salePriceField"
                                 << "abc" << -1.0;
        QTest::newRow("nan") << plain << "buyPriceField"
                             << "nan" << -1.0;
        QTest::newRow("infinity") << plain << "wholesalePriceField"
                                  << "inf" << -1.0;
        QTest::newRow("beyond a double") << plain << "salePriceField"
                                         << "1e309" << -1.0;
        QTest::newRow("below zero") << plain << "salePriceField"
                                    << "-5" << -1.0;
        QTest::newRow("a cost below zero") << plain << "buyPriceField"
                                           << "-5" << -1.0;
        QTest::newRow("a share below zero") << plain << "wholesalePriceField"
                                            << "-150%" << -1.0;
        QTest::newRow("a share in the cost field") << plain << "buyPriceField"
                                                   << "25%" << -1.0;
        QTest::newRow("a comma the format does not use") << plain << "salePriceField"
                                                         << "12500,5" << -1.0;
    }
    void aTypedPriceIsSavedOnlyAsANumber() {
        QFETCH(int, option);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(double, saved);
        const QMap<QString, std::pair<const char*, const char*>> named{
            {QStringLiteral("buyPriceField"), {"buyPrice", "purchase_price_label"}},
            {QStringLiteral("salePriceField"), {"salePrice", "sale_price_label"}},
            {QStringLiteral("wholesalePriceField"), {"grossPrice", "wholesale_price_label"}}};
        m_fixture.server().on("POST", QStringLiteral("/api/product"), okAnswer(nullptr));
        AddProductPage page(editorContext(NumberFormatOption(option)));
        page.show();
        QVERIFY(waitForState(page.bloc(), loaded));
        QPushButton* save = nullptr;
        QTRY_VERIFY((save = page.findChild<QPushButton*>(QStringLiteral("productSave"))));
        page.bloc().add(ProductNameChanged{QStringLiteral("Kola")});
        page.bloc().add(ProductBarcodeChanged{QStringLiteral("478")});
        const QList<std::pair<QString, QString>> prices{
            {QStringLiteral("buyPriceField"), QStringLiteral("8000")},
            {QStringLiteral("salePriceField"), QStringLiteral("10000")},
            {QStringLiteral("wholesalePriceField"), QStringLiteral("9000")}};
        for (const auto& [name, text] : prices) {
            auto* price = page.findChild<SmartPriceField*>(name);
            QVERIFY(price);
            QTest::keyClicks(price->input(), name == field ? typed : text);
        }
        QTRY_COMPARE(page.bloc().state().uploadProductModel.barcode, QStringLiteral("478"));
        m_fixture.server().clearRequests();
        QTest::mouseClick(save, Qt::LeftButton);
        auto* typedField = page.findChild<SmartPriceField*>(field);
        if (saved >= 0) {
            QTRY_VERIFY(m_left.has_value());
            const boost::json::object body = m_fixture.server().lastRequest().json().as_object();
            QCOMPARE(body.at(named[field].first).as_double(), saved);
            auto* error = typedField->findChild<QLabel*>(QStringLiteral("smartPriceError"));
            QVERIFY(error);
            QVERIFY(error->isHidden());
            return;
        }
        const QString line =
            QStringLiteral("• ") + m_fixture.tr().text(QString::fromLatin1(named[field].second)) + QStringLiteral(": ");
        QTRY_VERIFY(!noticeTexts().filter(line).isEmpty());
        QCOMPARE(requestsTo(m_fixture.server(), QStringLiteral("/api/product")), 0);
        QVERIFY(!m_left.has_value());
        auto* error = typedField->findChild<QLabel*>(QStringLiteral("smartPriceError"));
        QVERIFY(error);
        QVERIFY(error->isVisible());
        QVERIFY(!error->text().isEmpty());
    }

    // The edit page keeps its save button off while a field holds a price it refuses.
    void theEditPageCannotSaveARefusedPrice_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("below zero") << "-5";
        QTest::newRow("letters") << "abc";
        QTest::newRow("nan") << "nan";
    }
    void theEditPageCannotSaveARefusedPrice() {
        QFETCH(QString, typed);
        m_fixture.server().on("GET", QStringLiteral("/api/product/p-7"), okAnswer(storedSingle("SINGLE")));
        EditProductPage page(editorContext(), QStringLiteral("p-7"));
        page.show();
        QPushButton* save = nullptr;
        QTRY_VERIFY((save = page.findChild<QPushButton*>(QStringLiteral("productSave"))) && save->isEnabled());
        auto* sale = page.findChild<SmartPriceField*>(QStringLiteral("salePriceField"));
        QVERIFY(sale);
        sale->input()->selectAll();
        QTest::keyClicks(sale->input(), typed);
        QTRY_VERIFY(!save->isEnabled());
        sale->input()->selectAll();
        QTest::keyClicks(sale->input(), QStringLiteral("11 000"));
        QTRY_VERIFY(save->isEnabled());
        QCOMPARE(page.bloc().state().uploadProductModel.salePrice, 11000.0);
    }

    // A save the server refuses says why, or its status where it says nothing, and never the
    // reader's words; the form keeps what was typed and can be sent again.
    void aRefusedEditSaysWhy_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<QString>("shown");
        const QByteArray json = "application/json";
        QTest::newRow("server's message") << 400 << QByteArray("{\"success\":false,\"message\":\"Narx noto'g'ri\"}")
                                          << json << QStringLiteral("Xatolik yuz berdi: Narx noto'g'ri");
        QTest::newRow("no message") << 400 << QByteArray(R"({"success":false})") << json
                                    << QStringLiteral("Xatolik yuz berdi: 400");
        QTest::newRow("HTML body") << 409 << QByteArray("<html><body><h1>Conflict</h1></body></html>")
                                   << QByteArray("text/html") << QStringLiteral("Xatolik yuz berdi: 409");
        QTest::newRow("unreadable JSON") << 400 << QByteArray("{\"message\":\"Narx") << json
                                         << QStringLiteral("Xatolik yuz berdi: 400");
    }
    void aRefusedEditSaysWhy() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, type);
        QFETCH(QString, shown);
        m_fixture.server().on("GET", QStringLiteral("/api/product/p-7"), okAnswer(storedSingle("SINGLE")));
        m_fixture.server().on("PUT", QStringLiteral("/api/product/p-7"), FakeResponse::text(status, body, type));
        EditProductPage page(editorContext(), QStringLiteral("p-7"));
        page.show();
        QPushButton* save = nullptr;
        QTRY_VERIFY((save = page.findChild<QPushButton*>(QStringLiteral("productSave"))) && save->isEnabled());
        auto* sale = page.findChild<SmartPriceField*>(QStringLiteral("salePriceField"));
        QVERIFY(sale);
        sale->input()->selectAll();
        QTest::keyClicks(sale->input(), QStringLiteral("12 500"));
        QTRY_VERIFY(save->isEnabled());
        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_VERIFY2(toastTexts().contains(shown), qPrintable(toastTexts().join(u'|')));
        QVERIFY(!m_left.has_value());
        QCOMPARE(page.bloc().state().status, EditProductStatus::failure);
        QCOMPARE(page.bloc().state().uploadProductModel.salePrice, 12500.0);
        QTRY_VERIFY(save->isEnabled());
    }

    // A variant row's price is read in the chosen number format and saved as typed, an emptied
    // wholesale price as 0; text that holds no number, an amount below 0, or an emptied sale
    // price holds the save back with a notice naming the row and the price, the box keeping
    // what was typed, and nothing is sent.
    void aVariantPriceIsSavedOnlyAsANumber_data() {
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("saved");  // -1: refused
        QTest::addColumn<QString>("reason");
        const int plain = int(NumberFormatOption::spaceDot2);
        const int comma = int(NumberFormatOption::dotComma2);
        const QString notANumber = QStringLiteral("productForm.price_not_a_number");
        const QString belowZero = QStringLiteral("productForm.price_below_zero");
        QTest::newRow("decimal comma") << comma << "variantSale"
                                       << "1,5" << 1.5 << "";
        QTest::newRow("grouped with a decimal comma") << comma << "variantWholesale"
                                                      << "12.500,5" << 12500.5 << "";
        QTest::newRow("grouped") << plain << "variantSale"
                                 << "12 500" << 12500.0 << "";
        QTest::newRow("decimal point") << plain << "variantBuy"
                                       << "8000.25" << 8000.25 << "";
        QTest::newRow("an emptied wholesale price") << plain << "variantWholesale"
                                                    << "" << 0.0 << "";
        QTest::newRow("letters") << plain << "variantSale"
                                 << "abc" << -1.0 << notANumber;
        QTest::newRow("nan") << plain << "variantBuy"
                             << "nan" << -1.0 << notANumber;
        QTest::newRow("infinity") << plain << "variantWholesale"
                                  << "inf" << -1.0 << notANumber;
        QTest::newRow("beyond a double") << plain << "variantSale"
                                         << "1e309" << -1.0 << notANumber;
        QTest::newRow("a comma the format does not use") << plain << "variantSale"
                                                         << "1,5" << -1.0 << notANumber;
        QTest::newRow("a share") << plain << "variantSale"
                                 << "25%" << -1.0 << notANumber;
        QTest::newRow("below zero") << plain << "variantSale"
                                    << "-5" << -1.0 << belowZero;
        QTest::newRow("a cost below zero") << plain << "variantBuy"
                                           << "-5" << -1.0 << belowZero;
        QTest::newRow("an emptied sale price") << plain << "variantSale"
                                               << "" << -1.0 << "productForm.price_missing";
    }
    void aVariantPriceIsSavedOnlyAsANumber() {
        QFETCH(int, option);
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(double, saved);
        QFETCH(QString, reason);
        const QMap<QString, std::pair<const char*, PriceField>> named{
            {QStringLiteral("variantBuy"), {"buyPrice", PriceField::buy}},
            {QStringLiteral("variantSale"), {"salePrice", PriceField::sale}},
            {QStringLiteral("variantWholesale"), {"grossPrice", PriceField::wholesale}}};
        const boost::json::array rows{boost::json::object{{"productTypePriceId", "ptp-1"},
                                                          {"productTypeId", "t-1"},
                                                          {"productTypeName", "Hajm"},
                                                          {"productTypeValueNameId", "v-s"},
                                                          {"productTypeValueName", "S"},
                                                          {"buyPrice", 8000.0},
                                                          {"salePrice", 10000.0},
                                                          {"grossPrice", 9000.0}}};
        m_fixture.server().on("GET", QStringLiteral("/api/product/p-7"), okAnswer(storedSingle("MANY", rows)));
        m_fixture.server().on("PUT", QStringLiteral("/api/product/p-7"), okAnswer(nullptr));
        auto* dialog = new ProductTypeDialog(QStringLiteral("p-7"), editorContext(NumberFormatOption(option)));
        QSignalSpy finished(dialog, &QDialog::finished);
        dialog->show();
        QLineEdit* price = nullptr;
        QTRY_VERIFY((price = dialog->findChild<QLineEdit*>(box + QStringLiteral("_0"))));
        price->setFocus();
        price->selectAll();
        if (typed.isEmpty())
            QTest::keyClick(price, Qt::Key_Backspace);
        else
            QTest::keyClicks(price, typed);
        QCOMPARE(price->text(), typed);
        dialog->findChild<QPushButton*>(QStringLiteral("variantSave"))->click();
        const auto updates = [this] {
            int count = 0;
            for (const RecordedRequest& request : m_fixture.server().requests())
                count += request.method == "PUT" ? 1 : 0;
            return count;
        };
        if (saved >= 0) {
            QTRY_COMPARE(finished.size(), 1);
            QCOMPARE(updates(), 1);
            const boost::json::object body = m_fixture.server().lastRequest().json().as_object();
            const boost::json::object& row = body.at("productTypePricePostDtoList").as_array().at(0).as_object();
            QCOMPARE(row.at(named[box].first).to_number<double>(), saved);
            return;
        }
        const QString line = QStringLiteral("• S — ") + m_fixture.tr().text(variantCaptionKey(named[box].second)) +
                             QStringLiteral(": ") + m_fixture.tr().text(reason);
        QTRY_VERIFY(!noticeTexts().filter(line).isEmpty());
        QVERIFY(noticeTexts().contains(m_fixture.tr().text(QStringLiteral("productForm.price_refused_title"))));
        QCOMPARE(updates(), 0);
        QCOMPARE(finished.size(), 0);
        QCOMPARE(price->text(), typed);
    }

    // The one-scroll page saves its first online photo as the product's main photo; without
    // online photos the main photo stays empty.
    void theFirstOnlinePhotoBecomesTheMainPhoto_data() {
        QTest::addColumn<int>("photos");
        QTest::addColumn<QString>("main");
        QTest::newRow("two photos") << 2 << "img-1";
        QTest::newRow("none") << 0 << "";
    }
    void theFirstOnlinePhotoBecomesTheMainPhoto() {
        QFETCH(int, photos);
        QFETCH(QString, main);
        m_fixture.server().on("POST", QStringLiteral("/api/product"), okAnswer(nullptr));
        m_fixture.servePhotoUploads();
        HybridAddProductPage page(editorContext());
        page.show();
        QVERIFY(waitForState(page.bloc(), loaded));
        EditProductBloc& bloc = page.bloc();
        bloc.add(ProductNameChanged{"Kola"});
        bloc.add(ProductBarcodeChanged{"478"});
        bloc.add(BuyPriceChanged{1});
        bloc.add(SalePriceChanged{2});
        bloc.add(WholeSalePriceChanged{2});
        const QString picture = writePicture();
        for (int i = 0; i < photos; ++i)
            bloc.add(OnlineProductPhotoAdded{picture});
        QTRY_COMPARE(bloc.state().uploadProductModel.onlinePhotoIds.size(), qsizetype(photos));
        QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("productSave")), Qt::LeftButton);
        QTRY_VERIFY(m_left.has_value());
        const boost::json::object body = m_fixture.server().lastRequest().json().as_object();
        QCOMPARE(QString::fromStdString(std::string(body.at("photoId").as_string())), main);
        QCOMPARE(body.at("onlinePhotoIds").as_array().size(), std::size_t(photos));
    }

    // The one-scroll page lists the same fields, its branch entry reading "Filial" (in Uzbek); a negative
    // price is not missing, only 0 is.
    void theOneScrollPageListsWhatIsMissing() {
        HybridAddProductPage page(editorContext());
        page.show();
        QVERIFY(waitForState(page.bloc(), loaded));
        QPushButton* save = nullptr;
        QTRY_VERIFY((save = page.findChild<QPushButton*>(QStringLiteral("productSave"))));
        m_fixture.server().clearRequests();
        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_VERIFY(noticeTexts().contains(QStringLiteral(
            "• Nomi\n• Shtrix kodi\n• Sotib olish narxi\n• Sotish narxi\n• Ulgurji narx")));
        page.bloc().add(BranchesChanged{{}});
        page.bloc().add(BuyPriceChanged{-5});
        QTRY_VERIFY(page.bloc().state().selectedBranches.isEmpty());
        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_VERIFY(noticeTexts().contains(QStringLiteral("• Nomi\n• Shtrix kodi\n• Sotish narxi\n• Ulgurji narx\n• ") +
                                           m_fixture.tr().text(QStringLiteral("product_page.branch"))));
        QCOMPARE(m_fixture.server().requestCount(), 0);
    }

    void theEditPageKeepsAVariantProduct_data() {
        QTest::addColumn<bool>("variants");
        QTest::addColumn<QString>("type");
        QTest::newRow("single stays single") << false << "SINGLE";
        QTest::newRow("variants keep their kind") << true << "MANY";
    }
    void theEditPageKeepsAVariantProduct() {
        QFETCH(bool, variants);
        QFETCH(QString, type);
        boost::json::array rows;
        if (variants)
            rows.push_back(boost::json::object{{"productTypePriceId", "ptp-1"},
                                               {"productTypeValueNameId", "v-s"},
                                               {"productTypeValueName", "S"},
                                               {"salePrice", 9000.0}});
        m_fixture.server().on("GET", QStringLiteral("/api/product/p-7"),
                              okAnswer(storedSingle(variants ? "MANY" : "SINGLE", rows)));
        m_fixture.server().on("PUT", QStringLiteral("/api/product/p-7"), okAnswer(nullptr));
        EditProductPage page(editorContext(), QStringLiteral("p-7"));
        page.show();
        QPushButton* save = nullptr;
        QTRY_VERIFY((save = page.findChild<QPushButton*>(QStringLiteral("productSave"))) && save->isEnabled());
        // A stored warning quantity of 0 starts at 10.
        QTRY_COMPARE(page.bloc().state().uploadProductModel.minQuantity, 10.0);
        QCOMPARE(page.findChild<QLineEdit*>(QStringLiteral("productMinQuantity"))->text(), QStringLiteral("10"));
        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_VERIFY(m_left.has_value());
        QVERIFY(*m_left);
        const boost::json::object body = m_fixture.server().lastRequest().json().as_object();
        QCOMPARE(QString::fromUtf8(toolkit::json::toBytes(body.at("type"))), u'"' + type + u'"');
        QCOMPARE(body.at("productTypePricePostDtoList").as_array().size(), variants ? 1u : 0u);
    }

    // The picture panel of both pages: the add page asks for the source first, the edit page
    // opens the pictures at once; a chosen file is uploaded and shown, a given-up choice changes
    // nothing.
    void thePagesTakeTheProductPicture_data() {
        QTest::addColumn<bool>("addPage");
        QTest::addColumn<bool>("chosen");
        QTest::newRow("add page") << true << true;
        QTest::newRow("add page, given up") << true << false;
        QTest::newRow("edit page") << false << true;
        QTest::newRow("edit page, given up") << false << false;
    }
    void thePagesTakeTheProductPicture() {
        QFETCH(bool, addPage);
        QFETCH(bool, chosen);
        m_fixture.servePhotoUploads();
        m_fixture.server().on("GET", QStringLiteral("/api/product/p-7"), okAnswer(storedSingle("SINGLE")));
        std::unique_ptr<ProductFormPage> page;
        if (addPage)
            page = std::make_unique<AddProductPage>(editorContext());
        else
            page = std::make_unique<EditProductPage>(editorContext(), QStringLiteral("p-7"));
        // With the program's style sheet, whose rule for every button sets a smaller minimum.
        const QString plainSheet = qApp->styleSheet();
        const auto restoreSheet = qScopeGuard([&plainSheet] { qApp->setStyleSheet(plainSheet); });
        AppStyle::apply(*qApp);
        page->resize(1280, 720);
        page->show();
        QPushButton* picture = nullptr;
        QTRY_VERIFY((picture = page->findChild<QPushButton*>(QStringLiteral("productPicture"))) && picture->isVisible());
        QCOMPARE(
            page->findChild<QLabel*>(QStringLiteral("productPictureLabel"))->text(),
            m_fixture.tr().text(addPage ? QStringLiteral("product.image") : QStringLiteral("product_page.picture")));
        // The picture is whole inside its frame, not cut off by the row beside it.
        const auto* panel = page->findChild<QWidget*>(QStringLiteral("productPicturePanel"));
        QTRY_VERIFY(panel->contentsRect().contains(picture->geometry()));
        QCOMPARE(picture->size(), QSize(100, 100));
        QTest::mouseClick(picture, Qt::LeftButton);
        if (addPage) {
            QPushButton* gallery = nullptr;
            QTRY_VERIFY((gallery = shownChild<QPushButton>(QStringLiteral("imageSourceGallery"))));
            gallery->click();
        }
        QFileDialog* picker = nullptr;
        QTRY_VERIFY((picker = shownWindow<QFileDialog>(QStringLiteral("pickImageDialog"))));
        m_fixture.server().clearRequests();
        if (chosen) {
            picker->selectFile(writePicture());
            static_cast<QDialog*>(picker)->accept();
        } else {
            picker->reject();
        }
        const QString expected = chosen ? QStringLiteral("img-1") : QString();
        QTRY_COMPARE(page->bloc().state().uploadProductModel.photoId, expected);
        QTest::qWait(50);
        QCOMPARE(requestsTo(m_fixture.server(), QStringLiteral("/api/attachment/upload")), chosen ? 1 : 0);
        QCOMPARE(page->findChild<QWidget*>(QStringLiteral("productPictureImage"))->property("photoId").toString(),
                 expected);
    }

    // A product without brand shows the first brand and sends none for it; without expiry it
    // takes now plus 730 days; a generated barcode replaces the text in the box.
    void theFieldsSeedThemselvesFromTheLoadedProduct() {
        m_fixture.server().on("GET", QStringLiteral("/api/product/p-7"), okAnswer(storedSingle("SINGLE")));
        m_fixture.server().on("GET", QStringLiteral("/api/product/get-barcode-gen/biz-1"),
                              okAnswer(boost::json::value("2000000000017")));
        EditProductPage page(editorContext(), QStringLiteral("p-7"));
        page.show();
        QComboBox* brand = nullptr;
        QTRY_VERIFY((brand = page.findChild<QComboBox*>(QStringLiteral("productBrand"))) && brand->count() == 2);
        QCOMPARE(brand->currentText(), QStringLiteral("Lazzat"));
        QTRY_VERIFY(!page.bloc().state().uploadProductModel.expireDate.isEmpty());
        QCOMPARE(QDateTime::fromString(page.bloc().state().uploadProductModel.expireDate, Qt::ISODateWithMs).date(),
                 QDate::currentDate().addDays(730));
        QVERIFY(!page.bloc().state().brand.has_value());
        // A product without a unit shows the unit picker's own hint.
        auto* unit = page.findChild<QComboBox*>(QStringLiteral("productMeasurement"));
        QCOMPARE(unit->currentIndex(), -1);
        QCOMPARE(unit->placeholderText(), m_fixture.tr().text(QStringLiteral("select_measurement")));
        QCOMPARE(brand->placeholderText(), m_fixture.tr().text(QStringLiteral("select")));

        auto* barcode = page.findChild<QLineEdit*>(QStringLiteral("productBarcodeField"));
        QCOMPARE(barcode->text(), QStringLiteral("478000"));
        QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("productBarcodeGenerate")), Qt::LeftButton);
        QTRY_COMPARE(barcode->text(), QStringLiteral("2000000000017"));
        QCOMPARE(page.bloc().state().uploadProductModel.barcode, QStringLiteral("2000000000017"));
    }

    // The staff share's switch shows whether the share is a percentage, names the unit after the
    // box, and is saved with the product.
    void theStaffShareSwitchTellsPercentOrAmount() {
        boost::json::object stored = storedSingle("SINGLE");
        stored["product"].as_object()["kpi"] = 5.0;
        stored["product"].as_object()["kpiPercent"] = true;
        m_fixture.server().on("GET", QStringLiteral("/api/product/p-7"), okAnswer(stored));
        m_fixture.server().on("PUT", QStringLiteral("/api/product/p-7"), okAnswer(nullptr));
        EditProductPage page(editorContext(), QStringLiteral("p-7"));
        page.show();
        QAbstractButton* percent = nullptr;
        QTRY_VERIFY((percent = page.findChild<QAbstractButton*>(QStringLiteral("productKpiPercent"))));
        QVERIFY(percent->isCheckable() && percent->isChecked());
        auto* unit = page.findChild<QLabel*>(QStringLiteral("productKpiUnit"));
        QCOMPARE(unit->text(), m_fixture.tr().text(QStringLiteral("percent_label")));
        QCOMPARE(page.findChild<QLineEdit*>(QStringLiteral("productKpi"))->text(), QStringLiteral("5"));

        QTest::mouseClick(percent, Qt::LeftButton);
        QTRY_VERIFY(!page.bloc().state().uploadProductModel.kpiPercent);
        QVERIFY(!percent->isChecked());
        QCOMPARE(unit->text(), m_fixture.tr().text(QStringLiteral("currency_label")));
        QPushButton* save = page.findChild<QPushButton*>(QStringLiteral("productSave"));
        QTRY_VERIFY(save->isEnabled());
        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_VERIFY(m_left.has_value());
        const boost::json::object body = m_fixture.server().lastRequest().json().as_object();
        QCOMPARE(body.at("kpiPercent").as_bool(), false);
        QCOMPARE(body.at("kpi").as_double(), 5.0);
    }

    // A stored product's branch shows as chosen by its id, though the product's copy of it
    // carries another name; ticking a second branch keeps it.
    void aStoredBranchIsMatchedByItsId() {
        m_fixture.server().on("GET", QStringLiteral("/api/product/p-7"), okAnswer(storedSingle("SINGLE")));
        EditProductPage page(editorContext(), QStringLiteral("p-7"));
        page.show();
        QVERIFY(waitForState(page.bloc(), loaded));
        QCOMPARE(page.bloc().state().selectedBranches.first().name, QStringLiteral("A"));
        QToolButton* chip = nullptr;
        QTRY_VERIFY((chip = page.findChild<QToolButton*>(QStringLiteral("productBranchChip_br-1"))));
        QCOMPARE(chip->text(), QStringLiteral("Chilonzor"));
        // One line of chips, also beside the taller picture panel.
        QCOMPARE(page.findChild<QWidget*>(QStringLiteral("productBranchesField"))->height(), 48);
        page.findChild<SelectCustomerBranch*>()->open();
        QListWidget* list = nullptr;
        QTRY_VERIFY((list = page.findChild<QListWidget*>(QStringLiteral("productBranches"))) && list->count() == 2);
        QCOMPARE(list->item(0)->checkState(), Qt::Checked);
        list->item(1)->setCheckState(Qt::Checked);
        QTRY_COMPARE(page.bloc().state().uploadProductModel.branchId,
                     (QStringList{QStringLiteral("br-1"), QStringLiteral("br-2")}));
    }

    // The title bar's back arrow leaves the page without a result and saves nothing.
    void theBackArrowLeavesWithoutSaving() {
        m_fixture.server().on("GET", QStringLiteral("/api/product/p-7"), okAnswer(storedSingle("SINGLE")));
        EditProductPage page(editorContext(), QStringLiteral("p-7"));
        page.show();
        QVERIFY(waitForState(page.bloc(), loaded));
        auto* back = page.findChild<QPushButton*>(QStringLiteral("productFormBack"));
        QVERIFY(!back->icon().isNull());
        QVERIFY(!back->toolTip().isEmpty());
        QTest::mouseClick(back, Qt::LeftButton);
        QVERIFY(m_left.has_value());
        QVERIFY(!*m_left);
        QCOMPARE(requestsTo(m_fixture.server(), QStringLiteral("/api/product/p-7")), 1);
    }

    // The add and edit pages carry the one title "Mahsulot qo‘shish", the one-scroll page its
    // own, in the interface language.
    void eachPageIsTitledForWhatItDoes_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("uz");
        QTest::addColumn<QString>("en");
        QTest::newRow("add") << "add"
                             << "Mahsulot qo‘shish"
                             << "Add product";
        QTest::newRow("edit") << "edit"
                              << "Mahsulotni tahrirlash"
                              << "Edit product";
        QTest::newRow("edit page without a product") << "new"
                                                     << "Mahsulot qo‘shish"
                                                     << "Add product";
        QTest::newRow("one-scroll") << "online"
                                    << "Onlayn qo‘shish"
                                    << "Add online";
    }
    void eachPageIsTitledForWhatItDoes() {
        QFETCH(QString, page);
        QFETCH(QString, uz);
        QFETCH(QString, en);
        m_fixture.server().on("GET", QStringLiteral("/api/product/p-7"), okAnswer(storedSingle("SINGLE")));
        const QString language = m_fixture.tr().language();
        const auto restoreLanguage = qScopeGuard([this, language] { m_fixture.tr().setLanguage(language); });
        m_fixture.tr().setLanguage(QStringLiteral("uz"));
        std::unique_ptr<QWidget> shown;
        if (page == u"add")
            shown = std::make_unique<AddProductPage>(editorContext());
        else if (page == u"edit")
            shown = std::make_unique<EditProductPage>(editorContext(), QStringLiteral("p-7"));
        else if (page == u"new")
            shown = std::make_unique<EditProductPage>(editorContext(), std::nullopt);
        else
            shown = std::make_unique<HybridAddProductPage>(editorContext());
        auto* title = shown->findChild<QLabel*>(QStringLiteral("productFormTitle"));
        QVERIFY(title);
        QCOMPARE(title->text(), uz);
        m_fixture.tr().setLanguage(QStringLiteral("en"));
        QCOMPARE(title->text(), en);
    }

    // "Brend qo‘shish" from the form sends the new brand, which the form then offers; a
    // refusal leaves the editor open with the name typed.
    void aBrandAddedFromTheFormIsSentAndOffered_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<bool>("accepted");
        for (const char* form : {"edit", "add", "online"}) {
            QTest::addRow("%s page, accepted", form) << form << true;
            QTest::addRow("%s page, refused", form) << form << false;
        }
    }
    void aBrandAddedFromTheFormIsSentAndOffered() {
        QFETCH(QString, form);
        QFETCH(bool, accepted);
        m_fixture.server().on("GET", QStringLiteral("/api/product/p-7"), okAnswer(storedSingle("SINGLE")));
        auto brands = std::make_shared<boost::json::array>(
            boost::json::array{namedRecord("b-1", "Lazzat"), namedRecord("b-2", "Oila")});
        m_fixture.server().on("GET", QStringLiteral("/api/brand/by-businessId/biz-1"),
                              [brands](const RecordedRequest&) { return okAnswer(*brands); });
        m_fixture.server().on("POST", QStringLiteral("/api/brand"), [brands, accepted](const RecordedRequest&) {
            if (!accepted)
                return refusedAnswer(409, "Bunday brend bor");
            brands->push_back(namedRecord("b-3", "Musaffo"));
            return okAnswer(brands->back());
        });
        std::unique_ptr<ProductFormPage> shown;
        if (form == u"edit")
            shown = std::make_unique<EditProductPage>(editorContext(), QStringLiteral("p-7"));
        else if (form == u"add")
            shown = std::make_unique<AddProductPage>(editorContext());
        else
            shown = std::make_unique<HybridAddProductPage>(editorContext());
        ProductFormPage& page = *shown;
        page.show();
        QVERIFY(waitForState(page.bloc(), loaded));
        if (form != u"edit") {
            QPushButton* more = nullptr;
            QTRY_VERIFY((more = page.findChild<QPushButton*>(QStringLiteral("moreInfoToggle"))));
            QTest::mouseClick(more, Qt::LeftButton);
        }
        QPushButton* add = nullptr;
        QTRY_VERIFY((add = page.findChild<QPushButton*>(QStringLiteral("addReference_1"))));
        m_fixture.server().clearRequests();
        QTest::mouseClick(add, Qt::LeftButton);
        EditBrandDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = shownWindow<EditBrandDialog>(QStringLiteral("EditBrandDialog"))));
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("brandNameField"));
        QVERIFY(name);
        QTest::keyClicks(name, QStringLiteral("Musaffo"));
        QTRY_VERIFY(dialog->saveButton()->isEnabled());
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        const auto brandPosts = [this] {
            QList<QByteArray> bodies;
            for (const RecordedRequest& request : m_fixture.server().requests()) {
                if (request.method == "POST" && request.path == u"/api/brand")
                    bodies << request.body;
            }
            return bodies;
        };
        QTRY_COMPARE(brandPosts(), QList<QByteArray>{"{\"businessId\":\"biz-1\",\"name\":\"Musaffo\"}"});
        if (!accepted) {
            QVERIFY(waitForState(dialog->bloc(), [](const auto& s) { return s.status == EditBrandStatus::failure; }));
            QVERIFY(dialog->isVisible());
            QCOMPARE(name->text(), QStringLiteral("Musaffo"));
            QVERIFY(dialog->saveButton()->isEnabled());
            QTRY_VERIFY2(toastTexts().contains(QStringLiteral("Xatolik yuz berdi: Bunday brend bor")),
                         qPrintable(toastTexts().join(u'|')));
            return;
        }
        QTRY_VERIFY(!shownWindow<EditBrandDialog>(QStringLiteral("EditBrandDialog")));
        auto* picker = page.findChild<QComboBox*>(QStringLiteral("productBrand"));
        QTRY_COMPARE(picker->count(), 3);
        QCOMPARE(picker->itemText(2), QStringLiteral("Musaffo"));
    }

    // A wholesale price saved in dollars shows in dollars with its switch on.
    void aWholesalePriceSavedInDollarsShowsInDollars() {
        boost::json::object stored = storedSingle("SINGLE");
        stored["product"].as_object()["grossPrice"] = 18975.0;
        stored["product"].as_object()["grossDollar"] = true;
        m_fixture.server().on("GET", QStringLiteral("/api/product/p-7"), okAnswer(stored));
        EditProductPage page(editorContext(), QStringLiteral("p-7"));
        page.show();
        QVERIFY(waitForState(page.bloc(), loaded));
        QWidget* wholesale = nullptr;
        QTRY_VERIFY((wholesale = page.findChild<QWidget*>(QStringLiteral("wholesalePriceField"))));
        auto* field = qobject_cast<SmartPriceField*>(wholesale);
        QVERIFY(field);
        QVERIFY(field->dollarBox()->isChecked());
        QCOMPARE(field->input()->text(), QStringLiteral("1.50"));
    }

    // A click into a filled number field selects its number, so typing replaces it.
    void aClickedNumberFieldTakesTheNumberTyped_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("price");
        QTest::newRow("warning quantity") << "productMinQuantity"
                                          << "";
        QTest::newRow("sale price") << "smartPriceInput"
                                    << "salePriceField";
    }
    void aClickedNumberFieldTakesTheNumberTyped() {
        QFETCH(QString, field);
        QFETCH(QString, price);
        m_fixture.server().on("GET", QStringLiteral("/api/product/p-7"), okAnswer(storedSingle("SINGLE")));
        EditProductPage page(editorContext(), QStringLiteral("p-7"));
        page.resize(900, 2400);
        page.show();
        QApplication::setActiveWindow(&page);
        QVERIFY(QTest::qWaitForWindowActive(&page));
        QVERIFY(waitForState(page.bloc(), loaded));
        const auto findBox = [&]() -> QLineEdit* {
            QWidget* holder = price.isEmpty() ? &page : page.findChild<QWidget*>(price);
            return holder ? holder->findChild<QLineEdit*>(field) : nullptr;
        };
        QLineEdit* box = nullptr;
        QTRY_VERIFY((box = findBox()));
        QVERIFY(!box->text().isEmpty());
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() / 2, box->height() / 2));
        QTRY_VERIFY(box->hasFocus());
        QTest::keyClicks(box, QStringLiteral("25"));
        QCOMPARE(box->text(), QStringLiteral("25"));
    }

    void theEditPageCannotSaveAnIncompleteProduct() {
        m_fixture.server().on("GET", QStringLiteral("/api/product/p-7"), okAnswer(storedSingle("SINGLE")));
        EditProductPage page(editorContext(), QStringLiteral("p-7"));
        page.show();
        QPushButton* save = nullptr;
        QTRY_VERIFY((save = page.findChild<QPushButton*>(QStringLiteral("productSave"))) && save->isEnabled());
        auto* name = page.findChild<QLineEdit*>(QStringLiteral("productNameField"));
        name->clear();
        QTest::keyClick(name, Qt::Key_Backspace);
        name->textEdited(QString());
        QTRY_VERIFY(!save->isEnabled());
    }

    void theFailureDialogOpensOncePerFailure() {
        m_fixture.server().on("POST", QStringLiteral("/api/product"), refusedAnswer(400, "Shtrix kod band"));
        HybridAddProductPage page(editorContext());
        page.show();
        QVERIFY(waitForState(page.bloc(), loaded));
        EditProductBloc& bloc = page.bloc();
        bloc.add(ProductNameChanged{"Kola"});
        bloc.add(ProductBarcodeChanged{"478"});
        bloc.add(BuyPriceChanged{1});
        bloc.add(SalePriceChanged{2});
        bloc.add(WholeSalePriceChanged{2});
        QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("productSave")), Qt::LeftButton);
        QTRY_COMPARE(shownErrorDialogs(), 1);
        QVERIFY(noticeTexts().contains(QStringLiteral("Shtrix kod band")));
        // Typing on while the status stays a failure opens no further dialog.
        QTest::keyClicks(page.findChild<QLineEdit*>(QStringLiteral("productNameField")), QStringLiteral(" 1 l"));
        QTest::qWait(50);
        QCOMPARE(shownErrorDialogs(), 1);
        QVERIFY(!m_left.has_value());
    }

    // While the save is out the button reads "Saqlanmoqda..." with its ring turning and cannot
    // be pressed; once answered it is the save button with its icon again.
    void theOneScrollSaveButtonTurnsItsRingWhileSaving() {
        m_fixture.server().on("POST", QStringLiteral("/api/product"),
                              refusedAnswer(400, "Shtrix kod band").withDelay(std::chrono::milliseconds(400)));
        HybridAddProductPage page(editorContext());
        page.show();
        QVERIFY(waitForState(page.bloc(), loaded));
        EditProductBloc& bloc = page.bloc();
        bloc.add(ProductNameChanged{"Kola"});
        bloc.add(ProductBarcodeChanged{"478"});
        bloc.add(BuyPriceChanged{1});
        bloc.add(SalePriceChanged{2});
        bloc.add(WholeSalePriceChanged{2});
        auto* save = page.findChild<QPushButton*>(QStringLiteral("productSave"));
        auto* ring = save->findChild<QVariantAnimation*>(QStringLiteral("productSaveRing"));
        QCOMPARE(save->text(), m_fixture.tr().text(QStringLiteral("product_page.save")));
        QVERIFY(!save->icon().isNull());
        QCOMPARE(ring->state(), QAbstractAnimation::Stopped);

        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_COMPARE(save->text(), m_fixture.tr().text(QStringLiteral("product_page.saving")));
        QVERIFY(!save->isEnabled());
        QCOMPARE(ring->state(), QAbstractAnimation::Running);
        QTest::mouseClick(save, Qt::LeftButton);

        QTRY_COMPARE(bloc.state().status, EditProductStatus::failure);
        QCOMPARE(save->text(), m_fixture.tr().text(QStringLiteral("product_page.save")));
        QVERIFY(save->isEnabled());
        QCOMPARE(ring->state(), QAbstractAnimation::Stopped);
        const QList<RecordedRequest> sent = m_fixture.server().requests();
        QCOMPARE(std::count_if(sent.begin(), sent.end(), [](const RecordedRequest& r) { return r.method == "POST"; }),
                 1);
    }

    // The one-scroll page's four sections stand in one column at most 960 wide, centred in a
    // wider window and filling a narrower one.
    void theOneScrollColumnIsCentredAndAtMost960Wide_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("wide window") << 1400;
        QTest::newRow("narrow window") << 700;
    }
    void theOneScrollColumnIsCentredAndAtMost960Wide() {
        QFETCH(int, width);
        HybridAddProductPage page(editorContext());
        page.resize(width, 800);
        page.show();
        QVERIFY(waitForState(page.bloc(), loaded));
        QList<QWidget*> sections;
        QTRY_COMPARE((sections = page.findChildren<QWidget*>(QStringLiteral("hybridSection"))).size(), 4);
        QTest::qWait(20);
        auto* save = page.findChild<QPushButton*>(QStringLiteral("productSave"));
        auto* area = page.findChild<QScrollArea*>();
        const QWidget* view = area->viewport();
        const auto place = [view](QWidget* part) { return QRect(part->mapTo(view, QPoint(0, 0)), part->size()); };
        for (QWidget* section : sections) {
            QCOMPARE(place(section).width(), place(save).width());
            QCOMPARE(place(section).left(), place(save).left());
        }
        QVERIFY(place(save).width() <= 960);
        QVERIFY(place(save).width() > std::min(width, 960) - 60);
        QVERIFY(std::abs(place(save).center().x() - view->rect().center().x()) <= 2);
    }

    // The branch field shows a chip per chosen branch (the hint while there is none); it opens
    // the list of all branches, headed "Filiallarni tanlang", to tick any number of them; a
    // chip's clear button drops its branch; a chosen branch that is not offered is not shown
    // and is dropped by the next change.
    void theBranchFieldShowsChipsAndOpensTheList() {
        EditProductBloc bloc(m_fixture.images(), m_fixture.products(), m_fixture.users());
        bloc.add(DataLoaded{});
        QVERIFY(waitForState(bloc, loaded));
        SelectCustomerBranch field({bloc, m_fixture.tr(), configOf(NumberFormatOption::spaceDot2)});
        field.resize(400, 80);
        field.show();
        const QList<BranchModel> offered = bloc.state().branches;
        QCOMPARE(offered.size(), 2);
        const auto chips = [&field] {
            QStringList names;
            for (QToolButton* chip : field.findChildren<QToolButton*>()) {
                if (chip->objectName().startsWith(u"productBranchChip_") && chip->isVisible())
                    names << chip->text();
            }
            return names;
        };
        auto* hint = field.findChild<QLabel*>(QStringLiteral("productBranchesHint"));
        QTRY_COMPARE(chips(), QStringList{offered[0].name});
        QVERIFY(!hint->isVisible());

        QTest::mouseClick(field.findChild<QWidget*>(QStringLiteral("productBranchesField")), Qt::LeftButton);
        auto* popup = field.findChild<QWidget*>(QStringLiteral("productBranchesPopup"));
        QTRY_VERIFY(popup->isVisible());
        QVERIFY(popup->height() <= 400);
        QVERIFY(popup->findChildren<QLabel*>().first()->text() == QStringLiteral("Choose branches"));
        QListWidget* list = field.list();
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->item(0)->checkState(), Qt::Checked);
        list->item(1)->setCheckState(Qt::Checked);
        QTRY_COMPARE(bloc.state().selectedBranches, offered);
        QTRY_COMPARE(chips(), (QStringList{offered[0].name, offered[1].name}));

        field.findChild<QToolButton*>(QStringLiteral("productBranchChip_") + offered[0].id)->click();
        QTRY_COMPARE(bloc.state().selectedBranches, QList<BranchModel>{offered[1]});
        QTRY_COMPARE(chips(), QStringList{offered[1].name});
        QCOMPARE(list->item(0)->checkState(), Qt::Unchecked);

        BranchModel gone;
        gone.id = QStringLiteral("br-9");
        gone.name = QStringLiteral("Yopilgan");
        bloc.add(BranchesChanged{{offered[1], gone}});
        QTRY_COMPARE(bloc.state().selectedBranches.size(), 2);
        QTest::qWait(20);
        QCOMPARE(chips(), QStringList{offered[1].name});
        list->item(0)->setCheckState(Qt::Checked);
        QTRY_COMPARE(bloc.state().selectedBranches, offered);

        field.findChild<QToolButton*>(QStringLiteral("productBranchChip_") + offered[0].id)->click();
        field.findChild<QToolButton*>(QStringLiteral("productBranchChip_") + offered[1].id)->click();
        QTRY_VERIFY(bloc.state().selectedBranches.isEmpty());
        QTRY_VERIFY(hint->isVisible());
        QCOMPARE(hint->text(), m_fixture.tr().text(QStringLiteral("branches")));
        QCOMPARE(chips(), QStringList{});
    }

    // The expiry date is picked by day, month and year; the time of day stays, and a day the
    // new month lacks becomes its last.
    void theExpiryIsPickedByDayMonthAndYear_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("part");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("sent");
        QTest::newRow("day") << "2027-03-15T10:20:00.000" << "productExpiryDay" << 20 << "2027-03-20T10:20:00.000";
        QTest::newRow("month without that day") << "2027-03-31T08:00:00.000" << "productExpiryMonth" << 4
                                                << "2027-04-30T08:00:00.000";
        QTest::newRow("out of a leap year") << "2028-02-29T00:00:00.000" << "productExpiryYear" << 2029
                                            << "2029-02-28T00:00:00.000";
    }
    void theExpiryIsPickedByDayMonthAndYear() {
        QFETCH(QString, stored);
        QFETCH(QString, part);
        QFETCH(int, value);
        QFETCH(QString, sent);
        EditProductBloc bloc(m_fixture.images(), m_fixture.products(), m_fixture.users());
        bloc.add(ExpireDateChanged{stored});
        QTRY_COMPARE(bloc.state().uploadProductModel.expireDate, stored);
        ExpireDatePicker picker({bloc, m_fixture.tr(), configOf(NumberFormatOption::spaceDot2)});
        picker.resize(420, 80);
        picker.show();
        const QDate date = QDateTime::fromString(stored, Qt::ISODateWithMs).date();
        auto* day = picker.findChild<QComboBox*>(QStringLiteral("productExpiryDay"));
        auto* month = picker.findChild<QComboBox*>(QStringLiteral("productExpiryMonth"));
        auto* year = picker.findChild<QComboBox*>(QStringLiteral("productExpiryYear"));
        QCOMPARE(day->currentData().toInt(), date.day());
        QCOMPARE(day->count(), date.daysInMonth());
        QCOMPARE(month->currentData().toInt(), date.month());
        QCOMPARE(month->count(), 12);
        QCOMPARE(year->currentData().toInt(), date.year());
        QTRY_VERIFY(month->width() > day->width() * 3 / 2 && month->width() > year->width() * 3 / 2);

        auto* chosen = picker.findChild<QComboBox*>(part);
        const int index = chosen->findData(value);
        QVERIFY(index >= 0);
        chosen->setCurrentIndex(index);
        Q_EMIT chosen->activated(index);
        QTRY_COMPARE(bloc.state().uploadProductModel.expireDate, sent);
        const QDate shown = QDateTime::fromString(sent, Qt::ISODateWithMs).date();
        QCOMPARE(day->currentData().toInt(), shown.day());
        QCOMPARE(day->count(), shown.daysInMonth());
    }

    // One amount row per chosen branch; a decimal comma counts and text that is not a number
    // keeps no amount (the save is refused for it).
    void theOpeningStockBoxReadsWhatIsTyped_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("amount");
        QTest::newRow("decimal comma") << QStringLiteral("3,5") << 3.5;
        QTest::newRow("whole") << QStringLiteral("12") << 12.0;
        QTest::newRow("letters") << QStringLiteral("ab") << 0.0;
    }
    // A branch name too long for its row is cut with an ellipsis on one line; the tooltip holds
    // it whole.
    void aLongBranchNameIsCutInTheStockBox() {
        EditProductBloc bloc(m_fixture.images(), m_fixture.products(), m_fixture.users());
        BranchModel branch;
        branch.id = QStringLiteral("br-7");
        branch.name = QStringLiteral("Toshkent shahar Chilonzor tumani Bunyodkor ko‘chasi 12-uy filiali");
        bloc.add(BranchesChanged{{branch}});
        QTRY_COMPARE(bloc.state().selectedBranches.size(), 1);
        BranchStockFields fields({bloc, m_fixture.tr(), configOf(NumberFormatOption::spaceDot2)});
        fields.resize(360, 160);
        fields.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fields));
        QLabel* name = nullptr;
        QTRY_VERIFY((name = fields.findChild<QLabel*>(QStringLiteral("branchStock_br-7_name"))));
        QTRY_VERIFY(name->text().endsWith(QChar(0x2026)));
        QVERIFY(name->fontMetrics().horizontalAdvance(name->text()) <= name->width());
        QCOMPARE(name->toolTip(), branch.name);
        QVERIFY(!name->wordWrap());
    }

    void theOpeningStockBoxReadsWhatIsTyped() {
        QFETCH(QString, typed);
        QFETCH(double, amount);
        HybridAddProductPage page(editorContext());
        page.show();
        QVERIFY(waitForState(page.bloc(), loaded));
        page.bloc().add(BranchesChanged{page.bloc().state().branches});
        page.bloc().add(BranchStockAmountChanged{QStringLiteral("br-2"), 7});
        QLineEdit* second = nullptr;
        QTRY_VERIFY((second = page.findChild<QLineEdit*>(QStringLiteral("branchStock_br-2"))));
        QTRY_COMPARE(second->text(), QStringLiteral("7"));
        QVERIFY(page.findChild<QLineEdit*>(QStringLiteral("branchStock_br-1")));
        QCOMPARE(page.findChild<QLabel*>(QStringLiteral("branchStock_br-2_label"))->text(), QStringLiteral("Quantity"));
        QCOMPARE(page.findChild<QLabel*>(QStringLiteral("branchStock_br-2_name"))->text(), QStringLiteral("Yunusobod"));
        second->setFocus();
        second->clear();
        QTest::keyClicks(second, typed);
        QTRY_COMPARE(page.bloc().state().uploadProductModel.branchStockAmounts.value(QStringLiteral("br-2")), amount);
        QCOMPARE(second->text(), typed);
        QCOMPARE(page.bloc().state().uploadProductModel.branchStockAmounts.value(QStringLiteral("br-1")), 0.0);
    }

    // An opening stock is saved as typed, a decimal comma counting under any format, and an
    // emptied box is no stock; text that holds no number, or an amount below 0, holds the save
    // back with a notice naming the branch, the box keeping what was typed, and nothing is sent.
    void anOpeningStockIsSavedOnlyAsANumber_data() {
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("saved");  // -1: refused
        QTest::addColumn<QString>("reason");
        const int plain = int(NumberFormatOption::spaceDot2);
        const QString notANumber = QStringLiteral("productForm.price_not_a_number");
        QTest::newRow("decimal comma") << int(NumberFormatOption::dotComma2) << "1,5" << 1.5 << "";
        QTest::newRow("decimal comma, points for decimals") << plain << "3,5" << 3.5 << "";
        QTest::newRow("whole") << plain << "12" << 12.0 << "";
        QTest::newRow("emptied") << plain << "" << 0.0 << "";
        QTest::newRow("letters") << plain << "abc" << -1.0 << notANumber;
        QTest::newRow("nan") << plain << "nan" << -1.0 << notANumber;
        QTest::newRow("beyond a double") << plain << "1e309" << -1.0 << notANumber;
        QTest::newRow("below zero") << plain << "-5" << -1.0 << "productForm.price_below_zero";
    }
    void anOpeningStockIsSavedOnlyAsANumber() {
        QFETCH(int, option);
        QFETCH(QString, typed);
        QFETCH(double, saved);
        QFETCH(QString, reason);
        m_fixture.server().on("POST", QStringLiteral("/api/product"), okAnswer(nullptr));
        HybridAddProductPage page(editorContext(NumberFormatOption(option)));
        page.show();
        QVERIFY(waitForState(page.bloc(), loaded));
        EditProductBloc& bloc = page.bloc();
        bloc.add(ProductNameChanged{"Kola"});
        bloc.add(ProductBarcodeChanged{"478"});
        bloc.add(BuyPriceChanged{1});
        bloc.add(SalePriceChanged{2});
        bloc.add(WholeSalePriceChanged{2});
        bloc.add(BranchesChanged{bloc.state().branches});
        bloc.add(BranchStockAmountChanged{QStringLiteral("br-2"), 7});
        QLineEdit* stock = nullptr;
        QTRY_VERIFY((stock = page.findChild<QLineEdit*>(QStringLiteral("branchStock_br-2"))) && stock->text() == u"7");
        stock->setFocus();
        stock->selectAll();
        if (typed.isEmpty())
            QTest::keyClick(stock, Qt::Key_Backspace);
        else
            QTest::keyClicks(stock, typed);
        stock->clearFocus();
        m_fixture.server().clearRequests();
        QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("productSave")), Qt::LeftButton);
        if (saved >= 0) {
            QTRY_VERIFY(m_left.has_value());
            const boost::json::object body = m_fixture.server().lastRequest().json().as_object();
            const boost::json::object& amounts = body.at("branchStockAmounts").as_object();
            QCOMPARE(amounts.contains("br-2") ? amounts.at("br-2").to_number<double>() : 0.0, saved);
            QCOMPARE(body.at("stockAmount").to_number<double>(), saved);
            return;
        }
        const QString line = QStringLiteral("• Yunusobod: ") + m_fixture.tr().text(reason);
        QTRY_VERIFY(noticeTexts().contains(line));
        QVERIFY(noticeTexts().contains(m_fixture.tr().text(QStringLiteral("productForm.stock_refused_title"))));
        QCOMPARE(requestsTo(m_fixture.server(), QStringLiteral("/api/product")), 0);
        QVERIFY(!m_left.has_value());
        QCOMPARE(stock->text(), typed);
    }

    void theOneScrollPageSavesItsOnlineFields() {
        m_fixture.server().on("POST", QStringLiteral("/api/product"), okAnswer(nullptr));
        m_fixture.server().on("GET", QStringLiteral("/api/web-category/by-business/biz-1"),
                              FakeResponse::json(200, marketCategories()));
        HybridAddProductPage page(editorContext());
        page.resize(900, 700);
        page.show();
        QVERIFY(waitForState(page.bloc(), loaded));
        QAbstractButton* online = nullptr;
        QTRY_VERIFY((online = page.findChild<QAbstractButton*>(QStringLiteral("hybridGlobalSwitch"))));
        QVERIFY(online->isChecked());
        auto* kinds = page.findChild<QAbstractButton*>(QStringLiteral("hybridRawMaterial"));
        QVERIFY(kinds->isVisible());
        kinds->click();
        page.findChild<QAbstractButton*>(QStringLiteral("hybridSubscription"))->click();
        // Subscription excludes the other kinds.
        QTRY_VERIFY(!kinds->isChecked());
        QTest::keyClicks(page.findChild<QLineEdit*>(QStringLiteral("hybridDiscount")), QStringLiteral("150"));
        QTest::keyClicks(page.findChild<QPlainTextEdit*>(QStringLiteral("hybridDescription")), QStringLiteral("Muzdek"));
        {
            // The box starts with 0.0: typed over, not appended to.
            auto* box = page.findChild<QLineEdit*>(QStringLiteral("productWeight"));
            QCOMPARE(box->text(), QStringLiteral("0.0"));
            box->selectAll();
            QTest::keyClicks(box, QStringLiteral("0.5"));
        }
        auto* categories = page.findChild<QComboBox*>(QStringLiteral("webCategoryBox"));
        QTRY_COMPARE(categories->count(), 2);
        categories->activated(1);
        // Off hides the online fields, the kinds among them; what was set stays and is saved.
        online->click();
        QTRY_VERIFY(!kinds->isVisible());
        EditProductBloc& bloc = page.bloc();
        bloc.add(ProductNameChanged{"Kola"});
        bloc.add(ProductBarcodeChanged{"478"});
        bloc.add(BuyPriceChanged{1});
        bloc.add(SalePriceChanged{2});
        bloc.add(WholeSalePriceChanged{2});
        m_fixture.server().clearRequests();
        QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("productSave")), Qt::LeftButton);
        QTRY_VERIFY(m_left.has_value());
        const boost::json::object body = m_fixture.server().lastRequest().json().as_object();
        QVERIFY(!body.at("global").as_bool());
        QVERIFY(body.at("subscription").as_bool());
        QVERIFY(!body.at("rawMaterial").as_bool());
        QCOMPARE(body.at("onlineDiscountPercent").as_double(), 100.0);
        QCOMPARE(body.at("weight").as_double(), 0.5);
        QCOMPARE(QString::fromUtf8(body.at("longDescription").as_string().c_str()), QStringLiteral("Muzdek"));
        QCOMPARE(QString::fromUtf8(body.at("webCategoryId").as_string().c_str()), QStringLiteral("w-2"));
    }

    void theActionDialogOffersWhatTheUserMay_data() {
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("no rights") << QStringList{} << QStringList{"productActionView", "productActionStock"};
        QTest::newRow("delete only") << QStringList{"DELETE_PRODUCT"}
                                     << QStringList{"productActionView", "productActionStock", "productActionDelete"};
        QTest::newRow("edit and delete")
            << QStringList{"EDIT_PRODUCT", "DELETE_PRODUCT"}
            << QStringList{"productActionView", "productActionStock", "productActionEdit", "productActionDelete",
                           "productActionVariants", "productActionOnline"};
    }
    void theActionDialogOffersWhatTheUserMay() {
        QFETCH(QStringList, codes);
        QFETCH(QStringList, rows);
        m_fixture.setPermissions(codes);
        ProductActionDialog dialog(QStringLiteral("p-7"), editorContext(), {});
        dialog.show();
        QStringList shown;
        QTRY_VERIFY(!(shown = rowNames(dialog)).isEmpty());
        QCOMPARE(shown, rows);
        for (const QString& row : rows)
            QVERIFY(!dialog.findChild<QPushButton*>(row)->icon().isNull());
    }

    // The action dialog renames its title, its keyed rows and its button when the language
    // changes while it is open.
    void theActionDialogFollowsTheLanguage() {
        m_fixture.setPermissions({QStringLiteral("EDIT_PRODUCT")});
        ProductActionDialog dialog(QStringLiteral("p-7"), editorContext(), {});
        dialog.show();
        QTRY_VERIFY(dialog.findChild<QPushButton*>(QStringLiteral("productActionEdit")));
        Tr& tr = m_fixture.tr();
        const QString language = tr.language();
        const auto restore = qScopeGuard([&tr, language] { tr.setLanguage(language); });
        QVERIFY(tr.setLanguage(QStringLiteral("ru")));
        // Every key has its text: none is shown as itself.
        QVERIFY(dialog.title() != QLatin1String("view_edit"));
        QCOMPARE(dialog.title(), tr.text(QStringLiteral("view_edit")));
        QCOMPARE(dialog.findChild<QPushButton*>(QStringLiteral("productActionCancel"))->text(),
                 tr.text(QStringLiteral("cancel")));
        const std::pair<const char*, const char*> rows[] = {{"productActionView", "label.view"},
                                                            {"productActionEdit", "label.edit"},
                                                            {"productActionOnline", "label.online_sale"}};
        for (const auto& [name, key] : rows) {
            QVERIFY(tr.text(QLatin1String(key)) != QLatin1String(key));
            QCOMPARE(dialog.findChild<QPushButton*>(QLatin1String(name))->text(),
                     tr.text(QLatin1String(key)));
        }
        const QString russian = dialog.findChild<QPushButton*>(QStringLiteral("productActionOnline"))->text();
        QVERIFY(tr.setLanguage(QStringLiteral("uz")));
        QCOMPARE(dialog.findChild<QPushButton*>(QStringLiteral("productActionOnline"))->text(),
                 tr.text(QStringLiteral("label.online_sale")));
        QVERIFY(dialog.findChild<QPushButton*>(QStringLiteral("productActionOnline"))->text() != russian);
    }

    void theOnlineDiscountIsReadWithinItsRange_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("percent");
        QTest::newRow("over 100") << "150" << 100.0;
        QTest::newRow("negative") << "-5" << 0.0;
        QTest::newRow("decimal comma") << " 12,5 " << 12.5;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("no number") << "abc" << 0.0;
        QTest::newRow("nan") << "nan" << 0.0;
    }
    void theOnlineDiscountIsReadWithinItsRange() {
        QFETCH(QString, text);
        QFETCH(double, percent);
        QCOMPARE(ProductGlobalDialog::discountOf(text), percent);
    }

    void theOnlineSaleDialogSavesTheWholeProduct() {
        m_fixture.server().on("GET", QStringLiteral("/api/product/p-7"), okAnswer(storedSingle("SINGLE")));
        m_fixture.server().on("PUT", QStringLiteral("/api/product/p-7"), okAnswer(nullptr));
        ProductGlobalDialog dialog(QStringLiteral("p-7"), editorContext());
        QSignalSpy finished(&dialog, &QDialog::finished);
        dialog.show();
        QAbstractButton* online = nullptr;
        QTRY_VERIFY((online = dialog.findChild<QAbstractButton*>(QStringLiteral("productGlobalSwitch"))));
        auto* discount = dialog.findChild<QLineEdit*>(QStringLiteral("productGlobalDiscount"));
        // Off: only the sale state is shown.
        QVERIFY(!online->isChecked());
        QVERIFY(!discount->isVisible());
        online->click();
        QTRY_VERIFY(discount->isVisible());
        QTest::keyClicks(discount, QStringLiteral("12,5"));
        QTRY_COMPARE(dialog.bloc().state().uploadProductModel.onlineDiscountPercent, 12.5);
        // Off and on again keeps what was typed.
        online->click();
        QTRY_VERIFY(!discount->isVisible());
        online->click();
        QTRY_VERIFY(discount->isVisible());
        QCOMPARE(discount->text(), QStringLiteral("12,5"));
        m_fixture.server().clearRequests();
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("productGlobalSave")), Qt::LeftButton);
        QTRY_COMPARE(finished.size(), 1);
        QCOMPARE(finished.first().first().toInt(), int(QDialog::Accepted));
        const RecordedRequest sent = m_fixture.server().lastRequest();
        QCOMPARE(sent.method + ' ' + sent.path.toUtf8(), QByteArray("PUT /api/product/p-7"));
        const boost::json::object body = sent.json().as_object();
        QVERIFY(body.at("global").as_bool());
        QCOMPARE(body.at("onlineDiscountPercent").as_double(), 12.5);
        QCOMPARE(QString::fromUtf8(body.at("name").as_string().c_str()), QStringLiteral("Kola"));
    }

    void cancellingTheOnlineSaleSendsNothing() {
        m_fixture.server().on("GET", QStringLiteral("/api/product/p-7"), okAnswer(storedSingle("SINGLE")));
        ProductGlobalDialog dialog(QStringLiteral("p-7"), editorContext());
        dialog.show();
        QAbstractButton* online = nullptr;
        QTRY_VERIFY((online = dialog.findChild<QAbstractButton*>(QStringLiteral("productGlobalSwitch"))));
        online->click();
        // Switched on, the dialog reads the web settings and categories; nothing is written.
        QTRY_COMPARE(requestsTo(m_fixture.server(), QStringLiteral("/api/web-settings/biz-1")), 1);
        QTRY_COMPARE(requestsTo(m_fixture.server(), QStringLiteral("/api/web-category/by-business/biz-1")), 1);
        QTest::qWait(50);
        m_fixture.server().clearRequests();
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("productGlobalCancel")), Qt::LeftButton);
        QTest::qWait(100);
        QCOMPARE(m_fixture.server().requestCount(), 0);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

    void theDeliveryTimeShowsDaysOrMinutes_data() {
        QTest::addColumn<qint64>("stored");
        QTest::addColumn<qint64>("shown");
        QTest::addColumn<bool>("days");
        QTest::newRow("two days") << qint64(2880) << qint64(2) << true;
        QTest::newRow("ninety minutes") << qint64(90) << qint64(90) << false;
        QTest::newRow("none stored is a day") << qint64(0) << qint64(1) << true;
    }
    void theDeliveryTimeShowsDaysOrMinutes() {
        QFETCH(qint64, stored);
        QFETCH(qint64, shown);
        QFETCH(bool, days);
        QCOMPARE(OnlineDeliveryTimeField::seedOf(stored), std::pair(shown, days));
    }

    void theDeliveryTimeIsStoredInMinutesWithinAYear_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("days");
        QTest::addColumn<qint64>("minutes");  // -1: nothing is stored
        QTest::newRow("days") << QStringLiteral(" 3 ") << true << qint64(4320);
        QTest::newRow("minutes") << QStringLiteral("45") << false << qint64(45);
        QTest::newRow("400 days") << QStringLiteral("400") << true << qint64(525600);
        QTest::newRow("huge number") << QStringLiteral("99999999999") << false << qint64(525600);
        QTest::newRow("zero") << QStringLiteral("0") << true << qint64(-1);
        QTest::newRow("empty") << QString() << false << qint64(-1);
    }
    void theDeliveryTimeIsStoredInMinutesWithinAYear() {
        QFETCH(QString, text);
        QFETCH(bool, days);
        QFETCH(qint64, minutes);
        QCOMPARE(OnlineDeliveryTimeField::minutesOf(text, days).value_or(-1), minutes);
    }

    void theWebCategoryPickerShowsWhatTheServerAnswered_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("shown");
        QTest::newRow("categories") << 200 << QByteArray(boost::json::serialize(marketCategories()).c_str())
                                    << QStringLiteral("webCategoryCard");
        QTest::newRow("not found") << 404 << QByteArray("{\"message\":\"no\"}") << QStringLiteral("webCategoryNone");
        QTest::newRow("an object") << 200 << QByteArray("{\"id\":\"w-1\"}") << QStringLiteral("webCategoryNone");
        QTest::newRow("empty list") << 200 << QByteArray("[]") << QStringLiteral("webCategoryNone");
        QTest::newRow("a category without name")
            << 200 << QByteArray("[{\"id\":\"w-1\",\"name\":\"A\"},{\"id\":\"w-2\"}]")
            << QStringLiteral("webCategoryFailure");
    }
    void theWebCategoryPickerShowsWhatTheServerAnswered() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, shown);
        m_fixture.server().on("GET", QStringLiteral("/api/web-category/by-business/biz-1"),
                              FakeResponse::json(status, body));
        int told = 0;
        WebCategoryDropdown picker(*m_webCategories, m_fixture.tr(), std::nullopt, std::nullopt,
                                   [&told](const std::optional<QString>&, const std::optional<QString>&) { ++told; });
        picker.show();
        auto* stack = picker.findChild<QStackedWidget*>();
        QTRY_VERIFY(stack->currentIndex() != 0);
        QWidget* page = stack->currentWidget();
        QVERIFY(page->objectName() == shown || page->findChild<QWidget*>(shown));
        if (shown == u"webCategoryFailure") {
            const QString text = page->findChild<QLabel*>(shown)->text();
            QVERIFY2(text.startsWith(u"Could not load the web categories") && !text.contains(u"JSON"),
                     qPrintable(text));
        }
        QCOMPARE(told, 0);
    }

    void theWebCategoryEntriesShowTheirPictures() {
        QImage red(16, 16, QImage::Format_RGB32);
        red.fill(Qt::red);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        red.save(&buffer, "PNG");
        m_fixture.server().on("GET", QStringLiteral("/api/web-category/by-business/biz-1"),
                              FakeResponse::json(200, QByteArray("[{\"id\":\"w-1\",\"name\":\"Banner\",\"bannerImage\":\" b-1 \","
                                                                 "\"description\":\"  Ichimliklar  \"},"
                                                                 "{\"id\":\"w-2\",\"name\":\"Rasmsiz\",\"description\":\"   \"},"
                                                                 "{\"id\":\"w-3\",\"name\":\"Yo'qolgan\",\"thumbnailImage\":\"t-9\","
                                                                 "\"bannerImage\":\"b-9\"}]")));
        m_fixture.server().on("GET", QStringLiteral("/api/attachment/download/b-1"), FakeResponse::text(200, png, "image/png"));
        m_fixture.server().on("GET", QStringLiteral("/api/attachment/download/t-9"), FakeResponse::empty(404));
        WebCategoryDropdown picker(*m_webCategories, m_fixture.tr(), std::nullopt, std::nullopt, {});
        picker.show();
        auto* categories = picker.findChild<QComboBox*>(QStringLiteral("webCategoryBox"));
        QTRY_COMPARE(categories->count(), 3);
        const auto centre = [categories](int index) {
            return categories->itemIcon(index).pixmap(QSize(38, 38)).toImage().pixelColor(19, 19);
        };
        const auto edge = [categories](int index) {
            return categories->itemIcon(index).pixmap(QSize(38, 38)).toImage().pixelColor(4, 19);
        };
        // The banner stands in for a missing small picture; its id is taken trimmed.
        QTRY_COMPARE(centre(0), QColor(Qt::red));
        // No picture, or one that cannot be had: the light blue square.
        QCOMPARE(edge(1), QColor(0xDB, 0xEA, 0xFE));
        QTRY_COMPARE(edge(2), QColor(0xDB, 0xEA, 0xFE));
        QStringList asked;
        for (const RecordedRequest& request : m_fixture.server().requests()) {
            if (request.path.startsWith(QStringLiteral("/api/attachment/download/")))
                asked.append(request.path.section(u'/', -1));
        }
        asked.sort();
        QCOMPARE(asked, (QStringList{QStringLiteral("b-1"), QStringLiteral("t-9")}));
        // A description under the name, trimmed; a blank one is none.
        QCOMPARE(categories->itemData(0, SubLineDelegate::SubLineRole).toString(), QStringLiteral("Ichimliklar"));
        QCOMPARE(categories->itemData(1, SubLineDelegate::SubLineRole).toString(), QString());
    }

    void theWebCategoryPickerTellsEachChoice() {
        m_fixture.server().on("GET", QStringLiteral("/api/web-category/by-business/biz-1"),
                              FakeResponse::json(200, marketCategories()));
        QList<std::pair<std::optional<QString>, std::optional<QString>>> told;
        // Blanks around the stored id still find the category; a sub-category that is not its
        // own is shown as none.
        WebCategoryDropdown picker(*m_webCategories, m_fixture.tr(), QStringLiteral("  w-1 "), QStringLiteral("s-9"),
                                   [&told](const std::optional<QString>& category, const std::optional<QString>& sub) {
                                       told.push_back({category, sub});
                                   });
        picker.show();
        auto* categories = picker.findChild<QComboBox*>(QStringLiteral("webCategoryBox"));
        auto* subs = picker.findChild<QComboBox*>(QStringLiteral("webSubCategoryBox"));
        QTRY_COMPARE(categories->currentText(), QStringLiteral("Kiyim"));
        QCOMPARE(picker.categoryId(), std::optional<QString>(QStringLiteral("w-1")));
        QCOMPARE(picker.subCategoryId(), std::nullopt);
        QCOMPARE(subs->currentIndex(), -1);
        QVERIFY(subs->isVisible());
        QVERIFY(told.isEmpty());
        subs->activated(1);
        QCOMPARE(told.size(), 1);
        QCOMPARE(told.last(), std::pair(std::optional<QString>(QStringLiteral("w-1")),
                                        std::optional<QString>(QStringLiteral("s-2"))));
        // Another category drops the sub-category; this one has none.
        categories->activated(1);
        QCOMPARE(told.size(), 2);
        QCOMPARE(told.last(), std::pair(std::optional<QString>(QStringLiteral("w-2")), std::optional<QString>()));
        QVERIFY(!subs->isVisible());
        QVERIFY(picker.findChild<QLabel*>(QStringLiteral("webCategoryNoSub"))->isVisible());
    }

    void theOnlineSaleDialogSavesCategorySizesAndDeliveryTime() {
        m_fixture.server().on("GET", QStringLiteral("/api/product/p-7"), okAnswer(storedSingle("SINGLE")));
        m_fixture.server().on("PUT", QStringLiteral("/api/product/p-7"), okAnswer(nullptr));
        m_fixture.server().on("GET", QStringLiteral("/api/web-category/by-business/biz-1"),
                              FakeResponse::json(200, marketCategories()));
        m_fixture.server().on("GET", QStringLiteral("/api/web-settings/biz-1"),
                              FakeResponse::json(200, boost::json::object{{"deliveryTimeType", "product_based"}}));
        ProductGlobalDialog dialog(QStringLiteral("p-7"), editorContext());
        QSignalSpy finished(&dialog, &QDialog::finished);
        dialog.show();
        QAbstractButton* online = nullptr;
        QTRY_VERIFY((online = dialog.findChild<QAbstractButton*>(QStringLiteral("productGlobalSwitch"))));
        auto* delivery = dialog.findChild<OnlineDeliveryTimeField*>();
        QVERIFY(!delivery->isVisible());
        online->click();
        QTRY_VERIFY(delivery->isVisible());
        auto* days = dialog.findChild<QLineEdit*>(QStringLiteral("deliveryTimeNumber"));
        QCOMPARE(days->text(), QStringLiteral("1"));
        days->selectAll();
        QTest::keyClicks(days, QStringLiteral("3"));
        auto* categories = dialog.findChild<QComboBox*>(QStringLiteral("webCategoryBox"));
        QTRY_COMPARE(categories->count(), 2);
        categories->activated(0);
        dialog.findChild<QComboBox*>(QStringLiteral("webSubCategoryBox"))->activated(0);
        {
            // The box starts with 0.0: typed over, not appended to.
            auto* box = dialog.findChild<QLineEdit*>(QStringLiteral("productLength"));
            QCOMPARE(box->text(), QStringLiteral("0.0"));
            box->selectAll();
            QTest::keyClicks(box, QStringLiteral("12.5"));
        }
        QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("productKeyWord")), QStringLiteral("yozgi"));
        QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("productGlobalDiscount")), QStringLiteral("10"));
        // The web settings are read once for the field, not once per change of the form.
        QCOMPARE(requestsTo(m_fixture.server(), QStringLiteral("/api/web-settings/biz-1")), 1);
        m_fixture.server().clearRequests();
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("productGlobalSave")), Qt::LeftButton);
        QTRY_COMPARE(finished.size(), 1);
        QTRY_COMPARE(m_fixture.server().lastRequest().method, QByteArray("PUT"));
        const boost::json::object body = m_fixture.server().lastRequest().json().as_object();
        QCOMPARE(body.at("onlineDeliveryTimeMinutes").as_int64(), 4320);
        QCOMPARE(QString::fromUtf8(body.at("webCategoryId").as_string().c_str()), QStringLiteral("w-1"));
        QCOMPARE(QString::fromUtf8(body.at("subWebCategoryId").as_string().c_str()), QStringLiteral("s-1"));
        QCOMPARE(body.at("length").as_double(), 12.5);
        QCOMPARE(QString::fromUtf8(body.at("keyWord").as_string().c_str()), QStringLiteral("yozgi"));
    }

    void theDeliveryTimeStaysHiddenUnlessAskedPerProduct_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("another kind") << 200 << QByteArray("{\"deliveryTimeType\":\"FIXED\"}");
        QTest::newRow("no settings") << 404 << QByteArray("{\"message\":\"none\"}");
        QTest::newRow("not an object") << 200 << QByteArray("[\"PRODUCT_BASED\"]");
    }
    void theDeliveryTimeStaysHiddenUnlessAskedPerProduct() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        m_fixture.server().on("GET", QStringLiteral("/api/product/p-7"), okAnswer(storedSingle("SINGLE")));
        m_fixture.server().on("GET", QStringLiteral("/api/web-settings/biz-1"), FakeResponse::json(status, body));
        ProductGlobalDialog dialog(QStringLiteral("p-7"), editorContext());
        dialog.show();
        QAbstractButton* online = nullptr;
        QTRY_VERIFY((online = dialog.findChild<QAbstractButton*>(QStringLiteral("productGlobalSwitch"))));
        online->click();
        QVERIFY(m_fixture.server().waitForRequests(1));
        QTRY_COMPARE(requestsTo(m_fixture.server(), QStringLiteral("/api/web-settings/biz-1")), 1);
        QTest::qWait(100);
        QVERIFY(!dialog.findChild<OnlineDeliveryTimeField*>()->isVisible());
    }

    void theGalleryTilesFitTheWidth_data() {
        QTest::addColumn<bool>("dialog");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("tileWidth");
        QTest::addColumn<int>("tileHeight");
        QTest::newRow("form, wide") << false << 420 << 3 << 133 << 126;
        QTest::newRow("form, narrow") << false << 419 << 2 << 204 << 126;
        QTest::newRow("dialog, wide") << true << 520 << 3 << 166 << 132;
        QTest::newRow("dialog, narrow") << true << 519 << 2 << 254 << 132;
    }
    void theGalleryTilesFitTheWidth() {
        QFETCH(bool, dialog);
        QFETCH(int, width);
        const auto grid = OnlinePhotoGallery::gridFor(
            dialog ? OnlinePhotoGallery::Place::onlineDialog : OnlinePhotoGallery::Place::hybridForm, width);
        QTEST(grid.columns, "columns");
        QTEST(grid.tileWidth, "tileWidth");
        QTEST(grid.tileHeight, "tileHeight");
    }

    void widePicturesAreReducedBeforeTheUpload_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("picture");
        QTest::addColumn<int>("sentWidth");
        QTest::newRow("wider than 1800") << 3000 << true << 1800;
        QTest::newRow("exactly 1800") << 1800 << true << 1800;
        QTest::newRow("narrow") << 800 << true << 800;
        QTest::newRow("not a picture") << 0 << false << -1;
    }
    void widePicturesAreReducedBeforeTheUpload() {
        QFETCH(int, width);
        QFETCH(bool, picture);
        QTemporaryDir dir;
        const QString original = dir.filePath(QStringLiteral("photo.png"));
        if (picture) {
            QImage image(width, 60, QImage::Format_RGB32);
            image.fill(Qt::darkGreen);
            QVERIFY(image.save(original));
        } else {
            QFile file(original);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("not a picture");
        }
        const QString sent = OnlinePhotoGallery::reducedPicture(original, 1800, 88, dir.path());
        QCOMPARE(sent == original, width <= 1800);
        QTEST(QImageReader(sent).size().width(), "sentWidth");
    }

    // The one-scroll form's gallery: a tile per photo with its remove button, the add tile
    // while fewer than three, and the AI button pressable with three (it then asks nothing).
    void theGalleryShowsThePhotosInOrder() {
        m_fixture.servePhotoUploads();
        EditProductBloc bloc(m_fixture.images(), m_fixture.products(), m_fixture.users());
        const ProductFormContext form{bloc, m_fixture.context().tr, configOf(NumberFormatOption::spaceDot2)};
        OnlinePhotoGallery gallery(OnlinePhotoGallery::Place::hybridForm, form, m_fixture.client());
        gallery.resize(600, 500);
        gallery.show();
        QCOMPARE(addTileText(gallery), QStringLiteral("Add a photo\n0/3"));
        const QString picture = writePicture();
        bloc.add(OnlineProductPhotoAdded{picture});
        QTRY_COMPARE(addTileText(gallery), QStringLiteral("Add a photo\n1/3"));
        bloc.add(OnlineProductPhotoAdded{picture});
        bloc.add(OnlineProductPhotoAdded{picture});
        QTRY_COMPARE(tilePhotos(gallery), (QStringList{QStringLiteral("img-1"), QStringLiteral("img-2"),
                                                       QStringLiteral("img-3")}));
        QVERIFY(!gallery.findChild<QPushButton*>(QStringLiteral("onlinePhotoAdd")));
        auto* generate = gallery.findChild<QPushButton*>(QStringLiteral("onlinePhotoGenerate"));
        QCOMPARE(generate->text(), QStringLiteral("Make photos with AI"));
        QVERIFY(generate->isEnabled());
        generate->click();
        QTest::qWait(50);
        QCOMPARE(requestsTo(m_fixture.server(), QStringLiteral("/api/product/ai-online-images/preview")), 0);
        QCOMPARE(bloc.state().status, EditProductStatus::initial);
        // Removing the first makes the second the first, which the form saves as main photo.
        QToolButton* first = gallery.findChildren<QToolButton*>(QStringLiteral("onlinePhotoRemove")).first();
        QCOMPARE(first->toolTip(), QStringLiteral("Remove the photo"));
        first->click();
        QTRY_COMPARE(tilePhotos(gallery), (QStringList{QStringLiteral("img-2"), QStringLiteral("img-3")}));
        QCOMPARE(bloc.state().uploadProductModel.onlinePhotoIds, tilePhotos(gallery));
        QCOMPARE(addTileText(gallery), QStringLiteral("Add a photo\n2/3"));
    }

    void aTilesRemoveButtonLivesOutItsClick_data() {
        QTest::addColumn<int>("removed");
        QTest::newRow("first of three") << 0;
        QTest::newRow("last of three") << 2;
    }

    // The tiles are drawn again from the state the remove sets, while the remove button is
    // still delivering its click: the button stays until the click is over.
    void aTilesRemoveButtonLivesOutItsClick() {
        QFETCH(int, removed);
        m_fixture.servePhotoUploads();
        EditProductBloc bloc(m_fixture.images(), m_fixture.products(), m_fixture.users());
        const ProductFormContext form{bloc, m_fixture.context().tr, configOf(NumberFormatOption::spaceDot2)};
        OnlinePhotoGallery gallery(OnlinePhotoGallery::Place::hybridForm, form, m_fixture.client());
        gallery.resize(600, 500);
        gallery.show();
        const QString picture = writePicture();
        for (int i = 0; i < 3; ++i)
            bloc.add(OnlineProductPhotoAdded{picture});
        QTRY_COMPARE(tilePhotos(gallery).size(), 3);
        // The uploads run side by side: a photo stands where its answer came, whatever its id.
        QStringList left = bloc.state().uploadProductModel.onlinePhotoIds;
        QTRY_COMPARE(tilePhotos(gallery), left);
        const QString removedId = left.takeAt(removed);
        QPointer<QToolButton> remove;
        for (QToolButton* button : gallery.findChildren<QToolButton*>(QStringLiteral("onlinePhotoRemove"))) {
            if (button->property("photoId").toString() == removedId)
                remove = button;
        }
        QVERIFY(remove);
        QTest::mouseClick(remove, Qt::LeftButton);
        QVERIFY2(remove, "the remove button was deleted inside its own click");
        QTRY_VERIFY(!remove);
        QTRY_COMPARE(tilePhotos(gallery), left);
        QCOMPARE(bloc.state().uploadProductModel.onlinePhotoIds, left);
    }

    // The online-sale dialog asks the AI for the empty places of the saved product, shows
    // it is working meanwhile, and saves the photos with the product.
    void theOnlineSaleDialogFillsTheEmptyPhotoPlaces() {
        m_fixture.server().on("GET", QStringLiteral("/api/product/p-7"), okAnswer(storedSingle("SINGLE")));
        m_fixture.server().on("PUT", QStringLiteral("/api/product/p-7"), okAnswer(nullptr));
        m_fixture.server().on(
            "POST", QStringLiteral("/api/product/p-7/ai-online-images"),
            FakeResponse::json(200, toolkit::json::toBytes(boost::json::object{
                                        {"success", true},
                                        {"object", boost::json::object{{"imageIds", boost::json::array{"ai-1", "ai-2", "ai-3"}}}}}))
                .withDelay(std::chrono::milliseconds(200)));
        ProductGlobalDialog dialog(QStringLiteral("p-7"), editorContext());
        QSignalSpy finished(&dialog, &QDialog::finished);
        dialog.show();
        QAbstractButton* online = nullptr;
        QTRY_VERIFY((online = dialog.findChild<QAbstractButton*>(QStringLiteral("productGlobalSwitch"))));
        online->click();
        auto* gallery = dialog.findChild<OnlinePhotoGallery*>();
        QVERIFY(gallery);
        QTRY_VERIFY(gallery->isVisible());
        auto* generate = gallery->findChild<QPushButton*>(QStringLiteral("onlinePhotoGenerate"));
        auto* reference = gallery->findChild<QPushButton*>(QStringLiteral("onlineReferenceGallery"));
        QCOMPARE(generate->text(), QStringLiteral("Fill the empty places with AI photos"));
        generate->click();
        QTRY_COMPARE(generate->text(), QStringLiteral("Making the photos..."));
        QVERIFY(!generate->isEnabled());
        QVERIFY(!reference->isEnabled());
        QTRY_COMPARE(tilePhotos(*gallery),
                     (QStringList{QStringLiteral("ai-1"), QStringLiteral("ai-2"), QStringLiteral("ai-3")}));
        QVERIFY(reference->isEnabled());
        // Three photos: nothing left for the AI to fill.
        QVERIFY(!generate->isEnabled());
        QStringList counts;
        for (const RecordedRequest& request : m_fixture.server().requests()) {
            if (request.path == u"/api/product/p-7/ai-online-images")
                counts << request.queryValue(QStringLiteral("count"));
        }
        QCOMPARE(counts, QStringList{QStringLiteral("3")});
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("productGlobalSave")), Qt::LeftButton);
        QTRY_COMPARE(finished.size(), 1);
        // The tiles' pictures are fetched beside the save, so the PUT need not come last.
        const auto lastPut = [this] {
            RecordedRequest put;
            for (const RecordedRequest& request : m_fixture.server().requests())
                if (request.method == "PUT")
                    put = request;
            return put;
        };
        QTRY_COMPARE(lastPut().method, QByteArray("PUT"));
        const boost::json::object body = lastPut().json().as_object();
        QCOMPARE(toolkit::json::toBytes(body.at("onlinePhotoIds")), QByteArray("[\"ai-1\",\"ai-2\",\"ai-3\"]"));
    }

    void recognisedTextKeepsItsNonBlankLines_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("lines") << QStringLiteral("  Kola\n\n 1 l \nx\n")
                               << QStringList{QStringLiteral("Kola"), QStringLiteral(" 1 l "), QStringLiteral("x")};
        QTest::newRow("blank lines only") << QStringLiteral(" \n\t\n  ") << QStringList();
        QTest::newRow("nothing") << QString() << QStringList();
    }
    void recognisedTextKeepsItsNonBlankLines() {
        QFETCH(QString, text);
        QTEST(recognisedTextLines(text), "lines");
    }

    void theScanDialogJoinsLinesInTickOrder() {
        TextScanDialog dialog({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}, m_fixture.tr());
        auto* lines = dialog.findChild<QListWidget*>(QStringLiteral("textScanLines"));
        QCOMPARE(dialog.chosenText(), QString());
        lines->item(1)->setCheckState(Qt::Checked);
        lines->item(0)->setCheckState(Qt::Checked);
        QCOMPARE(dialog.chosenText(), QStringLiteral("B, A"));
        // Ticked again, a line goes to the end.
        lines->item(1)->setCheckState(Qt::Unchecked);
        lines->item(2)->setCheckState(Qt::Checked);
        lines->item(1)->setCheckState(Qt::Checked);
        QCOMPARE(dialog.chosenText(), QStringLiteral("A, C, B"));
    }

    // The name field's scan: the lines ticked become the name; "Bekor qilish", no photo, a
    // failing recogniser or text without lines leave it as it was.
    void theNameIsReadFromAPhoto_data() {
        QTest::addColumn<bool>("photo");
        QTest::addColumn<QString>("recognised");
        QTest::addColumn<bool>("recogniserFails");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("nothingDialog");
        QTest::newRow("lines chosen") << true << QStringLiteral("LAZZAT\nKola 1 l\n") << false
                                      << QStringLiteral("textScanChoose") << QStringLiteral("Kola 1 l, LAZZAT") << false;
        QTest::newRow("nothing ticked") << true << QStringLiteral("LAZZAT") << false << QStringLiteral("textScanChoose")
                                        << QString() << false;
        QTest::newRow("cancelled") << true << QStringLiteral("LAZZAT\nKola") << false
                                   << QStringLiteral("textScanCancel") << QStringLiteral("Fanta") << false;
        QTest::newRow("no lines") << true << QStringLiteral(" \n ") << false << QString() << QStringLiteral("Fanta")
                                  << true;
        QTest::newRow("no photo") << false << QString() << false << QString() << QStringLiteral("Fanta") << false;
        QTest::newRow("recogniser failed") << true << QString() << true << QString() << QStringLiteral("Fanta")
                                           << false;
    }
    void theNameIsReadFromAPhoto() {
        QFETCH(bool, photo);
        QFETCH(QString, recognised);
        QFETCH(bool, recogniserFails);
        QFETCH(QString, button);
        QFETCH(QString, name);
        QFETCH(bool, nothingDialog);
        EditProductBloc bloc(m_fixture.images(), m_fixture.products(), m_fixture.users());
        bloc.add(ProductNameChanged{QStringLiteral("Fanta")});
        QWidget form;
        auto* field = new QLineEdit(QStringLiteral("Fanta"), &form);
        form.show();
        TextScanSources sources;
        sources.takePhoto = [photo](QWidget*) -> QCoro::Task<std::optional<QString>> {
            if (!photo)
                co_return std::nullopt;
            co_return QStringLiteral("package.jpg");
        };
        sources.recognise = [recognised, recogniserFails](QString) -> QCoro::Task<QString> {
            if (recogniserFails)
                throw std::runtime_error("no recogniser");
            co_return recognised;
        };
        bool ended = false;
        scanUntilEnded(&form, field, bloc, m_fixture.tr(), sources, &ended);
        if (!button.isEmpty()) {
            TextScanDialog* dialog = nullptr;
            QTRY_VERIFY((dialog = form.findChild<TextScanDialog*>()));
            QCOMPARE(dialog->title(), QStringLiteral("Scanned text"));
            auto* lines = dialog->findChild<QListWidget*>(QStringLiteral("textScanLines"));
            if (name.contains(u','))
                for (int row : {1, 0})
                    lines->item(row)->setCheckState(Qt::Checked);
            dialog->findChild<QPushButton*>(button)->click();
        }
        QTRY_VERIFY(ended);
        QCOMPARE(field->text(), name);
        QCOMPARE(bloc.state().uploadProductModel.name, name);
        auto* nothing = form.findChild<AppDialog*>(QStringLiteral("textScanNothing"));
        QCOMPARE(nothing != nullptr, nothingDialog);
    }

    // The recogniser on this machine reads a name printed large and clear; a file that is no
    // picture fails.
    void thePrintedNameIsRecognised() {
        QTemporaryDir dir;
        QImage picture(900, 220, QImage::Format_RGB32);
        picture.fill(Qt::white);
        {
            QPainter painter(&picture);
            QFont font(QStringLiteral("DejaVu Sans"));
            font.setPixelSize(72);
            painter.setFont(font);
            painter.setPen(Qt::black);
            painter.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("LAZZAT COLA"));
        }
        const QString file = dir.filePath(QStringLiteral("package.png"));
        QVERIFY(picture.save(file));
        QString text;
        try {
            text = runTask(recogniseLatinText(file));
        } catch (const std::exception& error) {
            QFAIL(error.what());
        }
        QCOMPARE(recognisedTextLines(text), QStringList{QStringLiteral("LAZZAT COLA")});
        const QString broken = dir.filePath(QStringLiteral("broken.png"));
        QFile bytes(broken);
        QVERIFY(bytes.open(QIODevice::WriteOnly));
        bytes.write("not a picture");
        bytes.close();
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, runTask(recogniseLatinText(broken)));
    }

    void refusingTheDeleteSendsNothing() {
        m_fixture.setPermissions({QStringLiteral("DELETE_PRODUCT")});
        m_fixture.server().on("DELETE", QStringLiteral("/api/product/p-7"), okAnswer(nullptr));
        ProductActionDialog dialog(QStringLiteral("p-7"), editorContext(), {});
        QSignalSpy finished(&dialog, &QDialog::finished);
        dialog.show();
        QPushButton* remove = nullptr;
        QTRY_VERIFY((remove = dialog.findChild<QPushButton*>(QStringLiteral("productActionDelete"))));
        for (const bool yes : {false, true}) {
            remove->click();
            QPushButton* answer = nullptr;
            const QString name = yes ? QStringLiteral("productDeleteYes") : QStringLiteral("productDeleteNo");
            QTRY_VERIFY((answer = dialog.findChild<QPushButton*>(name)));
            // Asked in the frame every dialog shares.
            auto* question = qobject_cast<AppDialog*>(answer->window());
            QVERIFY(question);
            QCOMPARE(question->objectName(), QStringLiteral("productDeleteConfirm"));
            QCOMPARE(question->title(), m_fixture.tr().text(QStringLiteral("productAmount.confirm_delete_title")));
            m_fixture.server().clearRequests();
            answer->click();
            QTest::qWait(100);
            QCOMPARE(m_fixture.server().requestCount(), yes ? 1 : 0);
        }
        QTRY_COMPARE(finished.size(), 1);
        QCOMPARE(finished.first().first().toInt(), int(QDialog::Accepted));
    }

private:
    QString writePicture() {
        const QString picture = m_pictures.filePath(QStringLiteral("photo.png"));
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::blue);
        image.save(picture);
        return picture;
    }
    static QString addTileText(const OnlinePhotoGallery& gallery) {
        auto* add = gallery.findChild<QPushButton*>(QStringLiteral("onlinePhotoAdd"));
        return add ? add->text() : QString();
    }
    // The photos of the tiles, in the order they are laid out.
    static QStringList tilePhotos(const OnlinePhotoGallery& gallery) {
        QList<QToolButton*> buttons = gallery.findChildren<QToolButton*>(QStringLiteral("onlinePhotoRemove"));
        std::stable_sort(buttons.begin(), buttons.end(), [](QToolButton* a, QToolButton* b) {
            const QPoint pa = a->parentWidget()->pos();
            const QPoint pb = b->parentWidget()->pos();
            return std::pair(pa.y(), pa.x()) < std::pair(pb.y(), pb.x());
        });
        QStringList ids;
        for (QToolButton* button : buttons)
            ids << button->property("photoId").toString();
        return ids;
    }

    ProductEditorContext editorContext(NumberFormatOption format = NumberFormatOption::spaceDot2) {
        ProductEditorContext context{
            m_fixture.context(), m_fixture.images(), *m_webCategories, configOf(format), {}, {}};
        context.leave = [this](bool saved) { m_left = saved; };
        return context;
    }

    static QStringList rowNames(const QDialog& dialog) {
        QStringList names;
        for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
            if (button->objectName().startsWith(u"productAction") && button->objectName() != u"productActionCancel")
                names << button->objectName();
        }
        return names;
    }

    EditProductFixture m_fixture;
    std::unique_ptr<WebCategoryRepository> m_webCategories;
    std::optional<bool> m_left;
    QTemporaryDir m_pictures;
};

KAVSAR_TEST_MAIN(TestProductFormPages)
#include "test_product_form_pages.moc"
