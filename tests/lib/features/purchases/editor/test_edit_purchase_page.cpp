#include "../purchase_fixture.h"
#include "core/api_client/steps/token_step.h"
#include "core/repositories/image_repository.h"
#include "core/repositories/lost_answer.h"
#include "core/repositories/product_repository.h"
#include "core/repositories/unit_repository.h"
#include "core/storage/session_drafts.h"
#include "core/translation/tr.h"
#include "features/assistant/dialogs/add_product_dialog.h"
#include "features/product_editor/bloc/edit_product_bloc.h"
#include "features/product_editor/widgets/smart_price_field.h"
#include "features/purchases/editor/bloc/edit_purchase_bloc.h"
#include "features/purchases/editor/view/edit_purchase_page.h"
#include "features/purchases/editor/view/purchase_header_pickers.h"
#include "features/purchases/editor/view/purchase_totals.h"
#include "features/settings/scales/scale_session_manager.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "support/main/test_main.h"
#include "toolkit/json/json.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QCoroTimer>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

using namespace kavsar;
using namespace kavsar::purchases;
using namespace kavsar::purchases::edit_purchase_event;
using namespace kavsar::testing;

namespace {

const QByteArray kStored =
    R"({"success":true,"object":{"purchase":{"id":"p-9","supplier":{"id":"s-2","name":"Sharq savdo"},)"
    R"("branch":{"id":"b-2","name":"Chilonzor"},"purchaseStatus":{"id":"gs-2","status":"YOLDA"},)"
    R"("date":1767225600000,"description":"Eski yuk"},)"
    R"("purchaseProductList":[{"id":"pp-1","product":{"id":"p-1","name":"Un 50 kg","barcode":"4780001"},)"
    R"("purchasedQuantity":4.0,"buyPrice":1000.0,"salePrice":1200.0,"totalSum":4000.0}]}})";

ProductForTradeModel product(const QString& id, double price) {
    ProductForTradeModel p;
    p.productId = id;
    p.name = QStringLiteral("Mahsulot ") + id;
    p.barcode = QStringLiteral("478") + id;
    p.buyPrice = price;
    p.salePrice = price * 1.2;
    return p;
}

}  // namespace

class TestEditPurchasePage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<PurchaseFixture>();
        m_fixture->serveEditorLists();
        FakeHttpServer& server = m_fixture->server();
        server.on("GET", QStringLiteral("/api/purchase/p-9"), FakeResponse::json(200, kStored));
        server.on("POST", QStringLiteral("/api/purchase"), FakeResponse::json(200, QByteArray(R"({"id":"p-new"})")));
        server.route("GET", Match::Prefix, QStringLiteral("/api/scales/products/by-product/"),
                     FakeResponse::json(200, QByteArray(R"({"success":true,"object":[]})")));
        m_scales = std::make_unique<kavsar::settings::ScaleSessionManager>(*m_fixture->shell.client);
        m_closed.reset();
    }
    void cleanup() {
        m_page.reset();
        m_images.reset();
        m_units.reset();
        m_catalogue.reset();
        m_scales.reset();
        m_fixture.reset();
    }

    void newFormMakesItsOwnChoices();

    void typedValuesStayWithTheirLine();
    void unreadableNumberBlocksTheSave_data();
    void unreadableNumberBlocksTheSave();
    void editedPurchaseShowsItsNoteAndDate();
    void saveClosesWithTrue();
    void aSaveOfUnknownOutcomeIsToldAndKeepsThePage_data();
    void aSaveOfUnknownOutcomeIsToldAndKeepsThePage();
    void draftButtonClosesWithTrue();
    void aPurchaseBeingEnteredOutlivesARefusedToken();
    void aProductMadeWhereNothingWasFoundBecomesALine();
    void currencySwitchesShowAndFlipTheirFlag_data();
    void currencySwitchesShowAndFlipTheirFlag();
    void clearingTheNoteLeavesNoNote();
    void aSavedProductIsReadAgainIntoItsLine_data();
    void aSavedProductIsReadAgainIntoItsLine();
    void withoutEditPermissionNoCostsPaymentsOrTotals_data();
    void withoutEditPermissionNoCostsPaymentsOrTotals();
    void theFormFollowsTheLanguage();
    void rowControlsStayWhileTheyChangeTheirRow_data();
    void rowControlsStayWhileTheyChangeTheirRow();
    void removingARowKeepsWhatWasTypedInTheOthers_data();
    void removingARowKeepsWhatWasTypedInTheOthers();
    void switchingAPaymentsCurrencyConvertsItsAmount();
    void aRateChangedWhileOpenConvertsWhatWasNotTyped();

private:
    EditPurchasePage& open(std::optional<QString> purchaseId = std::nullopt, bool withCreation = false) {
        PurchaseServices services{
            *m_fixture->shell.client, *m_fixture->purchases, *m_fixture->users, m_fixture->storage,
            *m_fixture->shell.tr,     *m_fixture->formats,   *m_scales};
        services.editProduct = m_editProduct;
        services.sessionDrafts = m_sessionDrafts;
        if (withCreation) {
            m_catalogue = std::make_unique<ProductRepository>(*m_fixture->shell.client);
            m_units = std::make_unique<UnitRepository>(*m_fixture->shell.client);
            m_images = std::make_unique<ImageRepository>(*m_fixture->shell.userStorage);
            services.productCreation = std::make_shared<const kavsar::assistant::ProductCreationServices>(
                kavsar::assistant::ProductCreationServices{
                    {*m_fixture->shell.client, *m_catalogue, *m_fixture->users, *m_units, *m_fixture->shell.tr,
                     *m_fixture->formats},
                    *m_images,
                    m_fixture->formats->currentConfig()});
        }
        m_page = std::make_unique<EditPurchasePage>(services, purchaseId, [this](bool result) { m_closed = result; });
        m_page->resize(1200, 900);
        m_page->show();
        [&] { QTRY_COMPARE(m_page->bloc().state().status, EditPurchaseStatus::success); }();
        return *m_page;
    }
    QLineEdit* lineField(int row, int column) const {
        QWidget* cell = m_page->findChild<QTableWidget*>(QStringLiteral("purchaseLines"))->cellWidget(row, column);
        if (auto* edit = qobject_cast<QLineEdit*>(cell))
            return edit;
        return cell ? cell->findChild<QLineEdit*>() : nullptr;
    }
    void chooseSupplier() {
        auto* supplier = m_page->findChild<SupplierDropdown*>(QStringLiteral("purchaseSupplier"));
        QTRY_VERIFY(!supplier->entries().isEmpty());
        supplier->chooseEntry(0);
    }

    // The new form with its first payment row and pay method chosen, and one cost row when
    // `withCost`.
    EditPurchasePage& openWithRows(bool withCost) {
        EditPurchasePage& page = open();
        [&] {
            QTRY_COMPARE(page.bloc().state().purchaseUploadModel.paymentPurchaseDtoList.size(), 1);
            QTRY_COMPARE(page.bloc().state().purchaseUploadModel.paymentPurchaseDtoList.first().paymentMethodId,
                         QStringLiteral("pm-1"));
            if (!withCost)
                return;
            auto* addCost = page.findChild<QPushButton*>(QStringLiteral("purchaseAddCost"));
            QTRY_VERIFY(addCost->isEnabled());
            addCost->click();
            QTRY_COMPARE(page.findChildren<QWidget*>(QStringLiteral("purchaseCostRow")).size(), 1);
        }();
        return page;
    }

    SessionDrafts* m_sessionDrafts = nullptr;
    std::unique_ptr<PurchaseFixture> m_fixture;
    std::unique_ptr<kavsar::settings::ScaleSessionManager> m_scales;
    std::unique_ptr<ProductRepository> m_catalogue;
    std::unique_ptr<UnitRepository> m_units;
    std::unique_ptr<ImageRepository> m_images;
    std::unique_ptr<EditPurchasePage> m_page;
    std::optional<bool> m_closed;
    std::function<QCoro::Task<bool>(QWidget*, QString)> m_editProduct;
};

void TestEditPurchasePage::newFormMakesItsOwnChoices() {
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    EditPurchasePage& page = open();
    QTRY_VERIFY(page.bloc().state().branch && page.bloc().state().exchangeStatus);
    QCOMPARE(page.bloc().state().branch->id, QStringLiteral("b-1"));
    QCOMPARE(page.bloc().state().exchangeStatus->id, QStringLiteral("gs-1"));
    QTRY_VERIFY(page.bloc().state().purchaseUploadModel.date >= before);
    // With the permission to edit purchases, one payment row with the first pay method.
    QTRY_COMPARE(page.bloc().state().purchaseUploadModel.paymentPurchaseDtoList.size(), 1);
    QTRY_COMPARE(page.bloc().state().purchaseUploadModel.paymentPurchaseDtoList.first().paymentMethodId,
                 QStringLiteral("pm-1"));
    QVERIFY(!page.findChild<QPushButton*>(QStringLiteral("purchaseSave"))->isEnabled());
}

void TestEditPurchasePage::typedValuesStayWithTheirLine() {
    EditPurchasePage& page = open();
    QTRY_VERIFY(page.bloc().state().branch);
    // Two lines of the same product.
    page.bloc().add(AddProduct{product(QStringLiteral("1"), 1000)});
    page.bloc().add(AddProduct{product(QStringLiteral("1"), 1000)});
    QTRY_VERIFY(lineField(1, 1));
    QLineEdit* quantity = lineField(0, 1);
    quantity->selectAll();
    QTest::keyClicks(quantity, QStringLiteral("5"));
    QLineEdit* price = lineField(0, 2);
    price->selectAll();
    QTest::keyClicks(price, QStringLiteral("1100"));
    QTRY_COMPARE(page.bloc().state().purchaseUploadModel.purchaseProductsDto.first().buyPrice, 1100.0);
    const QString typedLine = page.bloc().state().lineIds.first();

    // A new line goes on top: the typed line moves down and keeps its texts; the other line
    // of the same product keeps its own.
    page.bloc().add(AddProduct{product(QStringLiteral("2"), 500)});
    QTRY_COMPARE(page.bloc().state().lineIds.indexOf(typedLine), 1);
    QTRY_COMPARE(lineField(1, 1)->text(), QStringLiteral("5"));
    QCOMPARE(lineField(1, 2)->text(), QStringLiteral("1100"));
    QCOMPARE(lineField(2, 1)->text(), QStringLiteral("1.000"));
    QCOMPARE(lineField(2, 2)->text(), QStringLiteral("1 000"));
    const PurchaseProductsDto& typed = page.bloc().state().purchaseUploadModel.purchaseProductsDto.at(1);
    QCOMPARE(typed.purchasedQuantity, 5.0);
    QCOMPARE(typed.totalSum, 5500.0);
    QCOMPARE(page.bloc().state().purchaseUploadModel.purchaseProductsDto.at(2).totalSum, 1000.0);
}

void TestEditPurchasePage::unreadableNumberBlocksTheSave_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");

    // Every prefix of these is unreadable too, so nothing reaches the line while typing.
    QTest::newRow("letters in the quantity") << 1 << QStringLiteral("x2");
    QTest::newRow("an empty quantity") << 1 << QString();
    QTest::newRow("nan as a buy price") << 2 << QStringLiteral("nan");
    QTest::newRow("a sign in a sale price") << 4 << QStringLiteral("$5");
}

void TestEditPurchasePage::unreadableNumberBlocksTheSave() {
    QFETCH(int, column);
    QFETCH(QString, text);
    EditPurchasePage& page = open();
    chooseSupplier();
    page.bloc().add(AddProduct{product(QStringLiteral("1"), 1000)});
    auto* save = page.findChild<QPushButton*>(QStringLiteral("purchaseSave"));
    QTRY_VERIFY(save->isEnabled());
    const PurchaseProductsDto before = page.bloc().state().purchaseUploadModel.purchaseProductsDto.first();
    QLineEdit* field = lineField(0, column);
    field->selectAll();
    if (text.isEmpty())
        QTest::keyClick(field, Qt::Key_Backspace);
    else
        QTest::keyClicks(field, text);
    QVERIFY(!save->isEnabled());
    QCOMPARE(page.findChild<QLabel*>(QStringLiteral("purchaseProblem"))->text(),
             QStringLiteral("Raqam noto'g'ri kiritilgan"));
    QVERIFY(page.bloc().state().purchaseUploadModel.purchaseProductsDto.first() == before);
    // Mended, the line takes the number and the save is offered again.
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("3"));
    QTRY_VERIFY(save->isEnabled());
}

void TestEditPurchasePage::editedPurchaseShowsItsNoteAndDate() {
    EditPurchasePage& page = open(QStringLiteral("p-9"));
    QCOMPARE(page.findChild<QPlainTextEdit*>(QStringLiteral("purchaseNote"))->toPlainText(),
             QStringLiteral("Eski yuk"));
    QCOMPARE(page.findChild<QDateEdit*>(QStringLiteral("purchaseDate"))->date(), QDate(2026, 1, 1));
    QTest::qWait(50);
    QCOMPARE(page.bloc().state().purchaseUploadModel.date, 1767225600000);
    QCOMPARE(page.bloc().state().purchaseUploadModel.description, QStringLiteral("Eski yuk"));
}

void TestEditPurchasePage::saveClosesWithTrue() {
    EditPurchasePage& page = open();
    chooseSupplier();
    page.bloc().add(AddProduct{product(QStringLiteral("1"), 1000)});
    auto* save = page.findChild<QPushButton*>(QStringLiteral("purchaseSave"));
    QTRY_VERIFY(save->isEnabled());
    QTest::mouseClick(save, Qt::LeftButton);
    QTRY_COMPARE(m_closed, std::optional<bool>(true));
    QCOMPARE(m_fixture->count("POST", QStringLiteral("/api/purchase")), 1);
}

// A save whose answer was lost while the supplier's purchases cannot be read is told in plain
// words in the interface's language, and the page stays with the purchase on it.
void TestEditPurchasePage::aSaveOfUnknownOutcomeIsToldAndKeepsThePage_data() {
    QTest::addColumn<QString>("language");
    QTest::newRow("uz") << QStringLiteral("uz");
    QTest::newRow("ru") << QStringLiteral("ru");
    QTest::newRow("en") << QStringLiteral("en");
}

void TestEditPurchasePage::aSaveOfUnknownOutcomeIsToldAndKeepsThePage() {
    QFETCH(QString, language);
    Tr& tr = *m_fixture->shell.tr;
    QVERIFY(tr.setLanguage(language));
    const auto backToUzbek = qScopeGuard([&tr] { tr.setLanguage(QStringLiteral("uz")); });
    m_fixture->server().on("POST", QStringLiteral("/api/purchase"), FakeResponse::drop());
    m_fixture->server().route("GET", Match::Prefix, QStringLiteral("/api/purchase/get-by-branch/"),
                              FakeResponse::drop());
    EditPurchasePage& page = open();
    chooseSupplier();
    page.bloc().add(AddProduct{product(QStringLiteral("1"), 1000)});
    auto* save = page.findChild<QPushButton*>(QStringLiteral("purchaseSave"));
    QTRY_VERIFY(save->isEnabled());
    QTest::mouseClick(save, Qt::LeftButton);
    const QString unknown = tr.text(QString::fromLatin1(kOutcomeUnknownKey));
    QVERIFY(unknown != QLatin1String(kOutcomeUnknownKey));
    const auto shown = [&unknown] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            for (const QLabel* label : top->findChildren<QLabel*>(QStringLiteral("appToastMessage"))) {
                if (label->text() == unknown)
                    return true;
            }
        }
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(shown(), 8000);
    QVERIFY(!m_closed);
    QCOMPARE(page.bloc().state().purchaseUploadModel.purchaseProductsDto.size(), 1);
    QCOMPARE(m_fixture->count("POST", QStringLiteral("/api/purchase")), 1);
}

void TestEditPurchasePage::draftButtonClosesWithTrue() {
    EditPurchasePage& page = open();
    page.bloc().add(AddProduct{product(QStringLiteral("1"), 1000)});
    QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("purchaseDraft")), Qt::LeftButton);
    QCOMPARE(m_closed, std::optional<bool>(true));
    QTRY_VERIFY(runTask(m_fixture->storage.read(QStringLiteral("purchase_draft"))).has_value());
    QCOMPARE(m_fixture->count("POST", QStringLiteral("/api/purchase")), 0);
}

// A token the server refuses ends the session with the page; the purchase on it comes back as
// the editor's draft after the same user signs in again, and never to another user.
void TestEditPurchasePage::aPurchaseBeingEnteredOutlivesARefusedToken() {
    SessionDrafts drafts(m_fixture->storage, *m_fixture->shell.userStorage);
    m_sessionDrafts = &drafts;
    ApiClient& client = *m_fixture->shell.client;
    QObject::connect(&client.tokenStep(), &TokenStep::tokenRefused, &client, [&drafts] { drafts.keepOpenWork(); });
    EditPurchasePage& page = open();
    chooseSupplier();
    page.bloc().add(AddProduct{product(QStringLiteral("1"), 1000)});
    QTRY_COMPARE(page.bloc().state().purchaseUploadModel.purchaseProductsDto.size(), 1);
    const QString supplier = page.bloc().state().purchaseUploadModel.supplerId;
    QVERIFY(!supplier.isEmpty());

    m_fixture->server().on("GET", QStringLiteral("/api/probe"), FakeResponse::json(401, QByteArray("{}")));
    try {
        runTask(client.http().get(QStringLiteral("probe")));
    } catch (const std::exception&) {
        // The refusal itself is the client's to report.
    }
    QTRY_VERIFY(runTask(m_fixture->storage.read(SessionDrafts::slotKey(QStringLiteral("u-1")))).has_value());
    m_page.reset();
    QVERIFY(!runTask(m_fixture->storage.read(QStringLiteral("purchase_draft"))).has_value());

    // Another user signs in: the purchase stays kept for its own user.
    m_fixture->shell.signIn();
    runTask(m_fixture->shell.userStorage->setUserId(QStringLiteral("u-2")));
    QCOMPARE(runTask(drafts.restoreForSignedInUser()), QStringList());
    QVERIFY(!runTask(m_fixture->storage.read(QStringLiteral("purchase_draft"))).has_value());

    runTask(m_fixture->shell.userStorage->setUserId(QStringLiteral("u-1")));
    QCOMPARE(runTask(drafts.restoreForSignedInUser()), QStringList({QStringLiteral("purchase_draft")}));
    QVERIFY(!runTask(m_fixture->storage.read(SessionDrafts::slotKey(QStringLiteral("u-1")))).has_value());
    m_sessionDrafts = nullptr;
    EditPurchasePage& again = open();
    QCOMPARE(again.bloc().state().purchaseUploadModel.purchaseProductsDto.size(), 1);
    QCOMPARE(again.bloc().state().purchaseUploadModel.supplerId, supplier);
}

void TestEditPurchasePage::aProductMadeWhereNothingWasFoundBecomesALine() {
    FakeHttpServer& server = m_fixture->server();
    // The search knows the product once it was created.
    auto created = std::make_shared<bool>(false);
    server.route("GET", Match::Prefix, QStringLiteral("/api/product/search/b-1"), [created](const RecordedRequest&) {
        const QByteArray found = R"({"success":true,"object":[{"productId":"p-new","name":"Olma sharbati 1 l",)"
                                 R"("barcode":"4785","buyPrice":9000.0,"salePrice":12000.0}]})";
        return FakeResponse::json(200, *created ? found : QByteArray(R"({"success":true,"object":[]})"));
    });
    server.on("POST", QStringLiteral("/api/product"), [created](const RecordedRequest&) {
        *created = true;
        return FakeResponse::json(200, QByteArray(R"({"success":true,"object":{"id":"p-new"}})"));
    });
    for (const char* path : {"/api/brand/by-businessId/biz-1", "/api/category/get-parent_category_by_business_id/biz-1",
                             "/api/measurement/get-by-business/biz-1", "/api/productType"})
        server.on("GET", QString::fromLatin1(path),
                  FakeResponse::json(200, QByteArray(R"({"success":true,"object":[]})")));
    EditPurchasePage& page = open(std::nullopt, true);
    page.resize(1400, 900);
    QTRY_VERIFY(page.bloc().state().branch);
    auto* search = page.findChild<QLineEdit*>(QStringLiteral("purchaseProductSearch"));
    QTRY_VERIFY(search->isEnabled());
    QTest::keyClicks(search, QStringLiteral("olma sharbati"));
    kavsar::assistant::InlineProductCreation* creation = nullptr;
    QTRY_VERIFY((creation = page.findChild<kavsar::assistant::InlineProductCreation*>()) && creation->isVisible());
    QVERIFY(page.findChild<QLabel*>(QStringLiteral("purchaseMissingNotice"))->isVisible());
    QTRY_COMPARE(creation->bloc().state().uploadProductModel.name, QStringLiteral("olma sharbati"));
    QLineEdit* name = nullptr;
    QTRY_VERIFY((name = creation->findChild<QLineEdit*>(QStringLiteral("productNameField"))) && name->isVisible());
    QTest::keyClicks(name, QStringLiteral(" 1 l"));
    QTest::keyClicks(creation->findChild<QLineEdit*>(QStringLiteral("productBarcodeField")), QStringLiteral("4785"));
    for (const char* field : {"buyPriceField", "salePriceField", "wholesalePriceField"})
        QTest::keyClicks(
            creation->findChild<kavsar::product_editor::SmartPriceField*>(QString::fromLatin1(field))->input(),
            QStringLiteral("9000"));
    auto* save = creation->findChild<QPushButton*>(QStringLiteral("productCreationSave"));
    QTRY_VERIFY(save->isEnabled());
    QTest::mouseClick(save, Qt::LeftButton);
    // The searched text finds the new product, which goes on a line; the panel goes.
    QTRY_COMPARE_WITH_TIMEOUT(page.bloc().state().purchaseUploadModel.purchaseProductsDto.size(), 1, 8000);
    QCOMPARE(page.bloc().state().purchaseUploadModel.purchaseProductsDto.first().productId, QStringLiteral("p-new"));
    QVERIFY(search->text().isEmpty());
    QTRY_VERIFY(!page.findChild<kavsar::assistant::InlineProductCreation*>());
    QVERIFY(!page.findChild<QWidget*>(QStringLiteral("purchaseMissingProduct"))->isVisible());
}

void TestEditPurchasePage::currencySwitchesShowAndFlipTheirFlag_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("buy");
    QTest::newRow("buy price") << "lineBuyCurrency" << true;
    QTest::newRow("sale price") << "lineSaleCurrency" << false;
}

// A switch whose price is in dollars is drawn filled; pressing it reports so'm again.
void TestEditPurchasePage::currencySwitchesShowAndFlipTheirFlag() {
    QFETCH(QString, name);
    QFETCH(bool, buy);
    qApp->setStyleSheet(AppStyle::styleSheet());
    const auto plain = qScopeGuard([] { qApp->setStyleSheet(QString()); });
    EditPurchasePage& page = open();
    QTRY_VERIFY(page.bloc().state().branch);
    page.bloc().add(AddProduct{product(QStringLiteral("1"), 1000)});
    const auto flag = [&page, buy] {
        const PurchaseProductsDto& line = page.bloc().state().purchaseUploadModel.purchaseProductsDto.first();
        return buy ? line.isBuyPriceDollar : line.isSalePriceDollar;
    };
    const auto switchButton = [&page, &name] { return page.findChild<QPushButton*>(name); };
    // Drawn as the application draws it: a pixel clear of the switch's icon shows its fill.
    const auto filled = [&switchButton] {
        QPushButton* button = switchButton();
        return button->grab().toImage().pixelColor(button->width() / 2, 3) == AppColors::primary;
    };
    QTRY_VERIFY(switchButton());
    QVERIFY(!flag());
    QVERIFY(!filled());
    switchButton()->click();
    QTRY_VERIFY(flag());
    QTRY_VERIFY(switchButton() && switchButton()->property("dollar").toBool());
    QVERIFY(filled());
    switchButton()->click();
    QTRY_VERIFY(!flag());
    QTRY_VERIFY(switchButton() && !switchButton()->property("dollar").toBool());
    QVERIFY(!filled());
}

// The note's clear button empties the note of the purchase, not only the field.
void TestEditPurchasePage::clearingTheNoteLeavesNoNote() {
    EditPurchasePage& page = open(QStringLiteral("p-9"));
    auto* note = page.findChild<QPlainTextEdit*>(QStringLiteral("purchaseNote"));
    QCOMPARE(page.bloc().state().purchaseUploadModel.description, QStringLiteral("Eski yuk"));
    auto* clear = page.findChild<QToolButton*>(QStringLiteral("purchaseNoteClear"));
    QVERIFY(clear);
    clear->click();
    QVERIFY(note->toPlainText().isEmpty());
    QTRY_VERIFY(page.bloc().state().purchaseUploadModel.description.isEmpty());
}

void TestEditPurchasePage::aSavedProductIsReadAgainIntoItsLine_data() {
    QTest::addColumn<bool>("saved");
    QTest::newRow("saved") << true;
    QTest::newRow("closed") << false;
}

// The line's product is read again only when its editor saved it, into the line it came
// from even when a line was added before it meanwhile.
void TestEditPurchasePage::aSavedProductIsReadAgainIntoItsLine() {
    QFETCH(bool, saved);
    QStringList edited;
    m_editProduct = [&edited, saved](QWidget*, QString productId) -> QCoro::Task<bool> {
        edited.append(productId);
        QTimer editing;
        editing.setSingleShot(true);
        editing.start(100);
        auto closed = qCoro(editing).waitForTimeout();
        co_await closed;
        co_return saved;
    };
    m_fixture->server().on("GET", QStringLiteral("/api/product/search/b-1"),
                           FakeResponse::json(200, QByteArray(R"({"success":true,"object":[{"productId":"2",)"
                                                              R"("name":"Yangi nom","barcode":"999"}]})")));
    EditPurchasePage& page = open();
    QTRY_VERIFY(page.bloc().state().branch);
    page.bloc().add(AddProduct{product(QStringLiteral("1"), 1000)});
    page.bloc().add(AddProduct{product(QStringLiteral("2"), 500)});
    QTRY_COMPARE(page.bloc().state().lineIds.size(), 2);
    const QString lineOfTwo = page.bloc().state().lineIds.at(
        page.bloc().state().purchaseUploadModel.purchaseProductsDto.at(0).productId == QStringLiteral("2") ? 0 : 1);
    QTableWidget* lines = page.findChild<QTableWidget*>(QStringLiteral("purchaseLines"));
    const int row = static_cast<int>(page.bloc().state().lineIds.indexOf(lineOfTwo));
    QTRY_VERIFY(lines->cellWidget(row, 7) &&
                lines->cellWidget(row, 7)->findChild<QPushButton*>(QStringLiteral("lineEditProduct")));
    lines->cellWidget(row, 7)->findChild<QPushButton*>(QStringLiteral("lineEditProduct"))->click();
    QCOMPARE(edited, QStringList{QStringLiteral("2")});
    // A line added while the product's editor is open moves the edited one down.
    page.bloc().add(AddProduct{product(QStringLiteral("3"), 700)});
    QTRY_COMPARE(page.bloc().state().lineIds.size(), 3);
    QVERIFY(page.bloc().state().lineIds.indexOf(lineOfTwo) != row);
    const auto lineNamed = [&page, &lineOfTwo] {
        const EditPurchaseState& state = page.bloc().state();
        return state.purchaseUploadModel.purchaseProductsDto.at(state.lineIds.indexOf(lineOfTwo)).productName;
    };
    if (saved) {
        QTRY_COMPARE(lineNamed(), QStringLiteral("Yangi nom"));
        const std::optional<RecordedRequest> asked =
            m_fixture->lastRequest("GET", QStringLiteral("/api/product/search/b-1"));
        QVERIFY(asked);
        QCOMPARE(asked->queryValue(QStringLiteral("name")), QStringLiteral("2"));
    } else {
        QTest::qWait(50);
        QCOMPARE(m_fixture->count("GET", QStringLiteral("/api/product/search/b-1")), 0);
        QCOMPARE(lineNamed(), QStringLiteral("Mahsulot 2"));
    }
}

void TestEditPurchasePage::withoutEditPermissionNoCostsPaymentsOrTotals_data() {
    QTest::addColumn<QStringList>("codes");
    QTest::newRow("with EDIT_PURCHASE") << QStringList{QStringLiteral("EDIT_PURCHASE")};
    QTest::newRow("without it") << QStringList{QStringLiteral("ADD_PURCHASE")};
}

void TestEditPurchasePage::withoutEditPermissionNoCostsPaymentsOrTotals() {
    QFETCH(QStringList, codes);
    const bool canEdit = codes.contains(QStringLiteral("EDIT_PURCHASE"));
    m_fixture->shell.setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), codes,
                                {branch(QStringLiteral("b-1"), QStringLiteral("Markaz"))});
    EditPurchasePage& page = open();
    QTRY_VERIFY(page.bloc().state().branch && page.bloc().state().exchangeStatus);
    QTRY_COMPARE(page.findChild<PurchaseTotalsBox*>()->isVisible(), canEdit);
    QCOMPARE(page.findChild<PurchaseSummaryGrid*>()->isVisible(), canEdit);
    QCOMPARE(page.findChild<QPushButton*>(QStringLiteral("purchaseAddPayment"))->isVisible(), canEdit);
    for (const char* name : {"purchaseClear", "purchaseDraft", "purchaseSave", "purchaseProductSearch", "purchaseNote"})
        QVERIFY2(page.findChild<QWidget*>(QString::fromLatin1(name))->isVisible(), name);
    // Only a user who sees the payments gets the first payment row by itself.
    QTRY_COMPARE(page.bloc().state().purchaseUploadModel.paymentPurchaseDtoList.size(), canEdit ? 1 : 0);
}

// A language chosen while a purchase is written renames the section captions, the fields'
// hints, the buttons, the payment rows and the totals at once; an amount typed stays.
void TestEditPurchasePage::theFormFollowsTheLanguage() {
    Tr& tr = *m_fixture->shell.tr;
    QVERIFY(tr.setLanguage(QStringLiteral("uz")));
    // The language is saved with the preferences every test shares.
    const auto backToUzbek = qScopeGuard([&tr] { tr.setLanguage(QStringLiteral("uz")); });
    EditPurchasePage& page = open();
    QLineEdit* paid = nullptr;
    QTRY_VERIFY((paid = page.findChild<QLineEdit*>(QStringLiteral("purchasePaymentAmount"))));
    paid->selectAll();
    QTest::keyClicks(paid, QStringLiteral("2500"));
    QCOMPARE(page.findChild<QPushButton*>(QStringLiteral("purchaseSave"))->text(), QStringLiteral("Saqlash"));
    // The price modes and the clear and draft buttons: Uzbek exactly as before, then Russian.
    struct ButtonTexts {
        const char* name;
        const char* uzbek;
        const char* russian;
    };
    const ButtonTexts buttons[] = {{"purchasePriceMode0", "Aralash", "Смешанный"},
                                   {"purchasePriceMode1", "Faqat Dollar", "Только доллар"},
                                   {"purchasePriceMode2", "Faqat So'm", "Только сум"},
                                   {"purchaseClear", "Tozalash", "Очистить"},
                                   {"purchaseDraft", "Qoralama", "Черновик"}};
    const auto buttonText = [&page](const char* name) {
        return page.findChild<QPushButton*>(QString::fromLatin1(name))->text();
    };
    for (const ButtonTexts& button : buttons)
        QCOMPARE(buttonText(button.name), QString::fromUtf8(button.uzbek));

    QVERIFY(tr.setLanguage(QStringLiteral("ru")));
    for (const ButtonTexts& button : buttons)
        QCOMPARE(buttonText(button.name), QString::fromUtf8(button.russian));
    QCOMPARE(page.findChild<QPushButton*>(QStringLiteral("purchaseSave"))->text(), QString::fromUtf8("Сохранить"));
    QCOMPARE(page.findChild<QPushButton*>(QStringLiteral("purchaseAddPayment"))->text(),
             QString::fromUtf8("Добавить оплату"));
    QCOMPARE(page.findChild<QLineEdit*>(QStringLiteral("purchaseProductSearch"))->placeholderText(),
             QString::fromUtf8("Название товара или штрихкод"));
    QStringList captions;
    for (const QLabel* caption : page.findChildren<QLabel*>(QStringLiteral("labeledDividerCaption")))
        captions << caption->text();
    QVERIFY2(captions.contains(QString::fromUtf8("Поставщик")), qPrintable(captions.join(u'|')));
    QList<QLineEdit*> amounts;
    QTRY_COMPARE((amounts = page.findChildren<QLineEdit*>(QStringLiteral("purchasePaymentAmount"))).size(), 1);
    QCOMPARE(amounts.first()->placeholderText(), QString::fromUtf8("Сумма оплаты"));
    QCOMPARE(amounts.first()->text(), QStringLiteral("2500"));
    QVERIFY(page.findChild<PurchaseTotalsBox*>()->lines().first().startsWith(QString::fromUtf8("Всего товаров: ")));
}

void TestEditPurchasePage::rowControlsStayWhileTheyChangeTheirRow_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("shown");

    // A tick or a choice changes the row the control belongs to, and the form is drawn from
    // that state while the control is still inside its own signal.
    QTest::newRow("USD of a payment") << QStringLiteral("purchasePaymentDollar") << QStringLiteral("true");
    QTest::newRow("USD of an extra cost") << QStringLiteral("purchaseCostDollar") << QStringLiteral("true");
    QTest::newRow("pay method of a payment") << QStringLiteral("purchasePaymentMethod") << QStringLiteral("pm-2");
    QTest::newRow("category of an extra cost") << QStringLiteral("purchaseCostCategory") << QStringLiteral("pc-1");
    QTest::newRow("pay method of an extra cost") << QStringLiteral("purchaseCostPaymethod") << QStringLiteral("pm-1");
}

void TestEditPurchasePage::rowControlsStayWhileTheyChangeTheirRow() {
    QFETCH(QString, control);
    QFETCH(QString, shown);
    EditPurchasePage& page = openWithRows(true);
    const bool payment = control.startsWith(QStringLiteral("purchasePayment"));
    const auto rowValue = [&page, &control, payment]() -> QString {
        const PurchaseUploadModel& record = page.bloc().state().purchaseUploadModel;
        if (payment) {
            const PaymentPurchaseDto& row = record.paymentPurchaseDtoList.first();
            return control == QStringLiteral("purchasePaymentDollar") ? QVariant(row.isDollar).toString()
                                                                      : row.paymentMethodId;
        }
        const PurchaseOutlayDto& row = record.purchaseOutlayDtoList.first();
        if (control == QStringLiteral("purchaseCostDollar"))
            return QVariant(row.isDollar).toString();
        return control == QStringLiteral("purchaseCostCategory") ? row.categoryId : row.payMethodId.value_or(QString());
    };
    const QPointer<QWidget> widget = page.findChild<QWidget*>(control);
    QVERIFY(widget);
    QVERIFY(rowValue() != shown);
    if (auto* box = qobject_cast<QCheckBox*>(widget.data()))
        box->click();
    else
        QTest::keyClick(widget, Qt::Key_Down);
    QTRY_COMPARE(rowValue(), shown);
    // Deferred deletions done, the control is the one that was used and shows its row.
    QTest::qWait(20);
    QVERIFY(widget);
    QCOMPARE(page.findChildren<QWidget*>(control).size(), 1);
    QCOMPARE(page.findChild<QWidget*>(control), widget.data());
    if (auto* box = qobject_cast<QCheckBox*>(widget.data()))
        QVERIFY(box->isChecked());
    else
        QCOMPARE(qobject_cast<QComboBox*>(widget.data())->currentData().toString(), shown);
    // Ticked off again, the row follows.
    if (auto* box = qobject_cast<QCheckBox*>(widget.data())) {
        box->click();
        QTRY_COMPARE(rowValue(), QStringLiteral("false"));
        QTest::qWait(20);
        QVERIFY(widget && !box->isChecked());
    }
}

void TestEditPurchasePage::removingARowKeepsWhatWasTypedInTheOthers_data() {
    QTest::addColumn<bool>("payments");
    QTest::newRow("payments") << true;
    QTest::newRow("extra costs") << false;
}

// The first of two rows is removed with its own button; the other row keeps its amount and its
// USD tick, in the form and in the purchase.
void TestEditPurchasePage::removingARowKeepsWhatWasTypedInTheOthers() {
    QFETCH(bool, payments);
    EditPurchasePage& page = openWithRows(!payments);
    const QString rowName = payments ? QStringLiteral("purchasePaymentRow") : QStringLiteral("purchaseCostRow");
    const QString prefix = payments ? QStringLiteral("purchasePayment") : QStringLiteral("purchaseCost");
    if (payments) {
        page.findChild<QPushButton*>(QStringLiteral("purchaseAddPayment"))->click();
    } else {
        // A cost row is complete with a category, a pay method and an amount.
        QWidget* first = page.findChild<QWidget*>(rowName);
        QTest::keyClick(first->findChild<QComboBox*>(QStringLiteral("purchaseCostCategory")), Qt::Key_Down);
        QTest::keyClick(first->findChild<QComboBox*>(QStringLiteral("purchaseCostPaymethod")), Qt::Key_Down);
        auto* addCost = page.findChild<QPushButton*>(QStringLiteral("purchaseAddCost"));
        QTRY_VERIFY(addCost->isEnabled());
        addCost->click();
    }
    QList<QWidget*> rows;
    QTRY_COMPARE((rows = page.findChildren<QWidget*>(rowName)).size(), 2);
    // In the order the form shows them, once both are shown.
    QTRY_VERIFY(rows[0]->isVisible() && rows[1]->isVisible() && rows[0]->y() != rows[1]->y());
    std::sort(rows.begin(), rows.end(), [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
    // The second row's currency first: a switch converts what was typed before it.
    rows[1]->findChild<QCheckBox*>(prefix + QStringLiteral("Dollar"))->click();
    for (int i = 0; i < 2; ++i) {
        QLineEdit* amount = rows[i]->findChild<QLineEdit*>(prefix + QStringLiteral("Amount"));
        amount->selectAll();
        QTest::keyClicks(amount, QString::number((i + 1) * 100));
    }
    const auto amounts = [&page, payments] {
        QList<std::pair<double, bool>> seen;
        const PurchaseUploadModel& record = page.bloc().state().purchaseUploadModel;
        if (payments) {
            for (const PaymentPurchaseDto& row : record.paymentPurchaseDtoList)
                seen.append({row.paidSum, row.isDollar});
        } else {
            for (const PurchaseOutlayDto& row : record.purchaseOutlayDtoList)
                seen.append({row.totalPrice, row.isDollar});
        }
        return seen;
    };
    QTRY_COMPARE(amounts(), (QList<std::pair<double, bool>>{{100.0, false}, {200.0, true}}));

    rows[0]->findChild<QPushButton*>(prefix + QStringLiteral("Remove"))->click();
    QTRY_COMPARE(amounts(), (QList<std::pair<double, bool>>{{200.0, true}}));
    QTest::qWait(20);
    const QList<QWidget*> left = page.findChildren<QWidget*>(rowName);
    QCOMPARE(left.size(), 1);
    QCOMPARE(left.first()->findChild<QLineEdit*>(prefix + QStringLiteral("Amount"))->text(), QStringLiteral("200"));
    QVERIFY(left.first()->findChild<QCheckBox*>(prefix + QStringLiteral("Dollar"))->isChecked());
}

// 500 000 so'm typed, then USD ticked: the amount becomes its dollars at the rate of 12 500,
// $40.00, not $500 000 (6 250 000 000 so'm); ticked off, it is 500 000 so'm again. A payment
// far beyond the goods blocks the save with a message.
void TestEditPurchasePage::switchingAPaymentsCurrencyConvertsItsAmount() {
    EditPurchasePage& page = openWithRows(false);
    chooseSupplier();
    page.bloc().add(AddProduct{product(QStringLiteral("1"), 1452000)});
    auto* save = page.findChild<QPushButton*>(QStringLiteral("purchaseSave"));
    QLineEdit* amount = page.findChild<QLineEdit*>(QStringLiteral("purchasePaymentAmount"));
    amount->selectAll();
    QTest::keyClicks(amount, QStringLiteral("500000"));
    QTRY_VERIFY(save->isEnabled());
    const auto paid = [&page] { return page.bloc().state().purchaseUploadModel.paymentPurchaseDtoList.first(); };
    auto* dollar = page.findChild<QCheckBox*>(QStringLiteral("purchasePaymentDollar"));
    dollar->click();
    QTRY_VERIFY(paid().isDollar);
    QCOMPARE(paid().paidSum, 40.0);
    QCOMPARE(page.bloc().state().paidSum(), 500000.0);
    QTRY_COMPARE(amount->text(), QStringLiteral("40.00"));
    QVERIFY(save->isEnabled());
    dollar->click();
    QTRY_VERIFY(!paid().isDollar);
    QCOMPARE(paid().paidSum, 500000.0);
    QTRY_COMPARE(amount->text(), QStringLiteral("500000.00"));

    // $500 000 typed by mistake: 6 250 000 000 so'm against goods of 1 452 000.
    dollar->click();
    QTRY_VERIFY(paid().isDollar);
    amount->selectAll();
    QTest::keyClicks(amount, QStringLiteral("500000"));
    QTRY_VERIFY(!save->isEnabled());
    QCOMPARE(page.findChild<QLabel*>(QStringLiteral("purchaseProblem"))->text(),
             m_fixture->shell.tr->text(QStringLiteral("To'langan summa xarid summasidan juda katta")));
    // An advance of a little more than the goods is still a purchase to save.
    amount->selectAll();
    QTest::keyClicks(amount, QStringLiteral("120"));
    QTRY_VERIFY(save->isEnabled());

    // An extra cost of 125 000 so'm switched to USD is $10.00.
    auto* addCost = page.findChild<QPushButton*>(QStringLiteral("purchaseAddCost"));
    QTRY_VERIFY(addCost->isEnabled());
    addCost->click();
    QWidget* cost = nullptr;
    QTRY_VERIFY((cost = page.findChild<QWidget*>(QStringLiteral("purchaseCostRow"))));
    QTest::keyClick(cost->findChild<QComboBox*>(QStringLiteral("purchaseCostCategory")), Qt::Key_Down);
    QLineEdit* costAmount = cost->findChild<QLineEdit*>(QStringLiteral("purchaseCostAmount"));
    costAmount->selectAll();
    QTest::keyClicks(costAmount, QStringLiteral("125000"));
    QTRY_COMPARE(page.bloc().state().totalOutlaySum, 125000.0);
    cost->findChild<QCheckBox*>(QStringLiteral("purchaseCostDollar"))->click();
    QTRY_VERIFY(page.bloc().state().purchaseUploadModel.purchaseOutlayDtoList.first().isDollar);
    QCOMPARE(page.bloc().state().purchaseUploadModel.purchaseOutlayDtoList.first().totalPrice, 10.0);
    QCOMPARE(page.bloc().state().totalOutlaySum, 125000.0);
    QTRY_COMPARE(costAmount->text(), QStringLiteral("10.00"));
}

// The rate goes from 12 500 to 13 000 while a purchase is being entered: every amount keeps
// the currency it was typed in, and what is converted from it follows the new rate.
void TestEditPurchasePage::aRateChangedWhileOpenConvertsWhatWasNotTyped() {
    EditPurchasePage& page = openWithRows(true);
    chooseSupplier();
    ProductForTradeModel dollars = product(QStringLiteral("1"), 500000);
    dollars.buyDollar = true;
    dollars.buyPriceDollar = 40;
    page.bloc().add(AddProduct{dollars});
    page.bloc().add(AddProduct{product(QStringLiteral("2"), 1300000)});
    QLineEdit* amount = page.findChild<QLineEdit*>(QStringLiteral("purchasePaymentAmount"));
    page.findChild<QCheckBox*>(QStringLiteral("purchasePaymentDollar"))->click();
    amount->selectAll();
    QTest::keyClicks(amount, QStringLiteral("100"));
    QWidget* cost = page.findChild<QWidget*>(QStringLiteral("purchaseCostRow"));
    QTest::keyClick(cost->findChild<QComboBox*>(QStringLiteral("purchaseCostCategory")), Qt::Key_Down);
    cost->findChild<QCheckBox*>(QStringLiteral("purchaseCostDollar"))->click();
    QLineEdit* costAmount = cost->findChild<QLineEdit*>(QStringLiteral("purchaseCostAmount"));
    costAmount->selectAll();
    QTest::keyClicks(costAmount, QStringLiteral("10"));
    // At 12 500: $40 is 500 000, goods 1 800 000; $100 paid is 1 250 000; a $10 cost 125 000.
    QTRY_COMPARE(page.bloc().state().totalOutlaySum, 125000.0);
    QTRY_COMPARE(page.bloc().state().paidSum(), 1250000.0);
    QCOMPARE(page.bloc().state().totalSum(), 1800000.0);

    Q_EMIT m_fixture->shell.client->dollarRateChanged(13000.0);
    QTRY_COMPARE(page.bloc().state().currency, 13000.0);
    const EditPurchaseState& state = page.bloc().state();
    const PurchaseProductsDto& dollarLine = state.purchaseUploadModel.purchaseProductsDto.at(1);
    const PurchaseProductsDto& somLine = state.purchaseUploadModel.purchaseProductsDto.at(0);
    // $40 × 13 000 = 520 000; the so'm line stays 1 300 000, now $100; goods 1 820 000.
    QCOMPARE(dollarLine.buyPriceDollar, 40.0);
    QCOMPARE(dollarLine.buyPrice, 520000.0);
    QCOMPARE(dollarLine.totalSum, 520000.0);
    QCOMPARE(somLine.buyPrice, 1300000.0);
    QCOMPARE(somLine.buyPriceDollar, 100.0);
    QCOMPARE(state.totalSum(), 1820000.0);
    // $100 × 13 000 = 1 300 000 paid; $10 × 13 000 = 130 000 of costs; $140 of goods.
    QCOMPARE(state.paidSum(), 1300000.0);
    QCOMPARE(state.purchaseUploadModel.paidSum, 1300000.0);
    QCOMPARE(state.totalOutlaySum, 130000.0);
    QCOMPARE(amount->text(), QStringLiteral("100"));
    QCOMPARE(costAmount->text(), QStringLiteral("10"));
    auto* totals = page.findChild<PurchaseTotalsBox*>(QStringLiteral("purchaseTotals"));
    QTRY_VERIFY2(totals->lines().last().endsWith(QStringLiteral(": $140.00")), qPrintable(totals->lines().last()));

    auto* save = page.findChild<QPushButton*>(QStringLiteral("purchaseSave"));
    QTRY_VERIFY(save->isEnabled());
    save->click();
    QTRY_VERIFY(m_fixture->lastRequest("POST", QStringLiteral("/api/purchase")));
    const boost::json::value sent = m_fixture->lastRequest("POST", QStringLiteral("/api/purchase"))->json();
    const toolkit::json::Reader body(sent);
    QCOMPARE(body.decimal("totalSum"), 1820000.0);
    QCOMPARE(body.decimal("paidSum"), 1300000.0);
    // 1 820 000 − 1 300 000 = 520 000 left to the supplier.
    QCOMPARE(body.decimal("debtSum"), 520000.0);
}

KAVSAR_TEST_MAIN(TestEditPurchasePage)
#include "test_edit_purchase_page.moc"
