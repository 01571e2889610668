#include "../purchase_fixture.h"
#include "features/purchases/editor/bloc/edit_purchase_bloc.h"
#include "features/purchases/editor/view/edit_purchase_page.h"
#include "features/purchases/editor/view/purchase_list_recognition.h"
#include "features/settings/scales/scale_session_manager.h"
#include "kit/widgets/app_dialog.h"
#include "support/main/test_main.h"

#include <QDialog>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using namespace kavsar;
using namespace kavsar::purchases;
using namespace kavsar::testing;

namespace {

// A matched item priced in dollars, a matched one with its quantity, one whose product is not
// among its candidates, an unmatched one for the user, and an entry that is no item at all.
const QByteArray kRecognised = R"({"success":true,"object":[
 {"productId":"pr-1","rawName":"Choy","buyPrice":12,"isDollar":true,
  "candidates":[{"productId":"pr-1","name":"Choy 100 g","buyPrice":30000,"buyPriceDollar":2,"salePrice":40000}]},
 {"productId":"pr-2","rawName":"Kofe","quantity":3.5,"candidates":[{"productId":"pr-2","name":"Kofe","buyPrice":50000}]},
 {"productId":"pr-9","rawName":"Nomalum","candidates":[{"productId":"pr-3","name":"Boshqa"}]},
 {"rawName":"Shakar","candidates":[{"productId":"pr-4","name":"Shakar 1 kg","score":0.876,"buyPrice":14000},
   {"productId":"pr-5","name":"Shakar 5 kg"}]},
 5]})";

// The choice dialog on screen other than `seen`, if any.
AppDialog* shownChoice(QWidget& page, const QDialog* seen = nullptr) {
    for (AppDialog* dialog : page.findChildren<AppDialog*>(QStringLiteral("purchaseVisionChoice"))) {
        if (dialog->isVisible() && dialog != seen)
            return dialog;
    }
    return nullptr;
}

QStringList pageToasts(QWidget& page) {
    QStringList texts;
    for (QFrame* toast : page.findChildren<QFrame*>(QStringLiteral("appToast"))) {
        if (auto* message = toast->findChild<QLabel*>(QStringLiteral("appToastMessage")))
            texts.append(message->text());
    }
    return texts;
}

}  // namespace

class TestPurchaseListRecognition : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<PurchaseFixture>();
        m_fixture->serveEditorLists();
        m_scales = std::make_unique<kavsar::settings::ScaleSessionManager>(*m_fixture->shell.client);
        QVERIFY(m_folder.isValid());
        m_list = m_folder.filePath(QStringLiteral("ro'yxat.jpg"));
        QFile file(m_list);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("JPEGDATA");
    }
    void cleanup() {
        m_page.reset();
        m_scales.reset();
        m_fixture.reset();
    }

    void itemsBecomeLines() {
        m_fixture->server().on("POST", QStringLiteral("/api/purchase/vision-items"),
                               FakeResponse::json(200, kRecognised));
        EditPurchasePage& page = open();
        PurchaseListRecognition& button = recognition();
        button.uploadVisionFile(m_list);
        QVERIFY(button.isRecognising());
        QVERIFY(!button.isEnabled());

        AppDialog* choice = nullptr;
        QTRY_VERIFY((choice = shownChoice(page)));
        QCOMPARE(choice->title(), QStringLiteral("“Shakar” mahsulotini tanlang"));
        const QList<QPushButton*> candidates =
            choice->findChildren<QPushButton*>(QStringLiteral("purchaseVisionCandidate"));
        QCOMPARE(candidates.size(), 2);
        QVERIFY2(candidates[0]->text().endsWith(QStringLiteral("Moslik: 87%")), qPrintable(candidates[0]->text()));
        QVERIFY(candidates[1]->text().endsWith(QStringLiteral("Moslik: 0%")));
        // Still one recognition at a time while the user decides.
        QVERIFY(!button.isEnabled());
        candidates[0]->click();

        QTRY_VERIFY(!button.isRecognising());
        QVERIFY(button.isEnabled());
        const QList<PurchaseProductsDto> lines = page.bloc().state().purchaseUploadModel.purchaseProductsDto;
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[0].productName, QStringLiteral("Shakar 1 kg"));
        QCOMPARE(lines[0].purchasedQuantity, 1.0);
        QCOMPARE(lines[0].buyPrice, 14000.0);
        QCOMPARE(lines[1].productName, QStringLiteral("Kofe"));
        QCOMPARE(lines[1].purchasedQuantity, 3.5);
        // Bought in dollars at the listed 12 in the mixed price mode.
        QCOMPARE(lines[2].productId, QStringLiteral("pr-1"));
        QVERIFY(lines[2].isBuyPriceDollar);
        QCOMPARE(lines[2].buyPriceDollar, 12.0);
        QCOMPARE(lines[2].buyPrice, 12.0 * 12500);
        QTRY_VERIFY(pageToasts(page).contains(QStringLiteral("Rasmdagi mos mahsulotlar xarid ro‘yxatiga qo‘shildi")));

        const std::optional<RecordedRequest> sent =
            m_fixture->lastRequest("POST", QStringLiteral("/api/purchase/vision-items"));
        QVERIFY(sent);
        QVERIFY(sent->header("Content-Type").startsWith("multipart/form-data; boundary="));
        QVERIFY(sent->header("Authorization").startsWith("Bearer "));
        QVERIFY(sent->body.contains("name=\"branchId\"\r\n\r\nb-1\r\n"));
        QVERIFY(sent->body.contains("name=\"image\""));
        QVERIFY(sent->body.contains("JPEGDATA"));
    }

    void skippedItemGetsNoLine() {
        m_fixture->server().on(
            "POST", QStringLiteral("/api/purchase/vision-items"),
            FakeResponse::json(200, QByteArray(R"({"object":[{"rawName":"Tuz"},{"rawName":"Un"}]})")));
        EditPurchasePage& page = open();
        recognition().uploadVisionFile(m_list);
        QPointer<AppDialog> previous;
        for (const char* name : {"“Tuz” mahsulotini tanlang", "“Un” mahsulotini tanlang"}) {
            AppDialog* choice = nullptr;
            QTRY_VERIFY((choice = shownChoice(page, previous)));
            QCOMPARE(choice->title(), QString::fromUtf8(name));
            QVERIFY(choice->findChild<QLabel*>(QStringLiteral("purchaseVisionNoCandidate")));
            // Without a way to make products none is offered.
            QVERIFY(!choice->findChild<QPushButton*>(QStringLiteral("purchaseVisionCreate")));
            previous = choice;
            choice->findChild<QPushButton*>(QStringLiteral("purchaseVisionSkip"))->click();
        }
        QTRY_VERIFY(!recognition().isRecognising());
        QVERIFY(page.bloc().state().purchaseUploadModel.purchaseProductsDto.isEmpty());
    }

    void answersWithoutAListAddNothing_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("object is no list") << 200 << QByteArray(R"({"object":{"items":[]}})");
        QTest::newRow("no object") << 200 << QByteArray(R"({"success":true})");
    }
    void answersWithoutAListAddNothing() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        m_fixture->server().on("POST", QStringLiteral("/api/purchase/vision-items"), FakeResponse::json(status, body));
        EditPurchasePage& page = open();
        recognition().uploadVisionFile(m_list);
        QTRY_VERIFY(pageToasts(page).contains(QStringLiteral("Rasmdagi mos mahsulotlar xarid ro‘yxatiga qo‘shildi")));
        QVERIFY(page.bloc().state().purchaseUploadModel.purchaseProductsDto.isEmpty());
        QVERIFY(recognition().isEnabled());
    }

    // What the recognition tells is in the chosen language, chosen on an open form.
    void textsAreInTheChosenLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("added");
        QTest::newRow("ru") << QStringLiteral("ru") << QStringLiteral("Товары с фото добавлены в закупку");
        QTest::newRow("en") << QStringLiteral("en")
                            << QStringLiteral("The matching products in the picture were added to the purchase");
    }
    void textsAreInTheChosenLanguage() {
        QFETCH(QString, language);
        QFETCH(QString, added);
        m_fixture->server().on("POST", QStringLiteral("/api/purchase/vision-items"),
                               FakeResponse::json(200, QByteArray(R"({"object":[]})")));
        EditPurchasePage& page = open();
        Tr& tr = *m_fixture->shell.tr;
        const QString before = tr.language();
        const auto restore = qScopeGuard([&tr, before] { tr.setLanguage(before); });
        QVERIFY(tr.setLanguage(language));
        recognition().uploadVisionFile(m_list);
        QTRY_VERIFY(pageToasts(page).contains(added));
    }

    void failedUploadIsReported_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("shown");
        // A refused list is a failure even when its answer carries items; the server's words
        // tell why, else its status.
        QTest::newRow("refused") << 400 << QByteArray(R"({"success":false,"message":"Xato"})")
                                 << QStringLiteral("Ro‘yxatni tahlil qilishda xatolik: Xato");
        QTest::newRow("refused with items")
            << 422 << kRecognised << QStringLiteral("Ro‘yxatni tahlil qilishda xatolik: 422");
        QTest::newRow("server failure") << 500 << QByteArray(R"({"message":"down"})") << QString();
    }
    void failedUploadIsReported() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, shown);
        m_fixture->server().on("POST", QStringLiteral("/api/purchase/vision-items"), FakeResponse::json(status, body));
        EditPurchasePage& page = open();
        recognition().uploadVisionFile(m_list);
        QTRY_VERIFY(!recognition().isRecognising());
        QTest::qWait(20);
        const QStringList toasts = pageToasts(page);
        QCOMPARE(toasts.size(), 1);
        QVERIFY2(toasts.first().startsWith(QStringLiteral("Ro‘yxatni tahlil qilishda xatolik: ")),
                 qPrintable(toasts.first()));
        if (!shown.isEmpty())
            QCOMPARE(toasts.first(), shown);
        QVERIFY(!shownChoice(page));
        QVERIFY(page.bloc().state().purchaseUploadModel.purchaseProductsDto.isEmpty());
        QVERIFY(recognition().isEnabled());
    }

    void anUnmatchedItemCanBeMadeAProduct() {
        m_fixture->server().on(
            "POST", QStringLiteral("/api/purchase/vision-items"),
            FakeResponse::json(200, QByteArray(R"({"object":[{"rawName":"Tuz"},{"rawName":"Un"}]})")));
        QWidget window;
        QStringList made;
        auto* button = new PurchaseListRecognition(
            *m_fixture->shell.client, *m_fixture->shell.tr,
            [] { return std::optional<QString>(QStringLiteral("b-1")); },
            [](const ProductForTradeModel&, double) { QFAIL("no line expected"); },
            [&made](QString rawName) -> QCoro::Task<void> {
                made << rawName;
                co_return;
            },
            &window);
        window.show();
        button->uploadVisionFile(m_list);
        AppDialog* choice = nullptr;
        QTRY_VERIFY((choice = shownChoice(window)));
        QCOMPARE(choice->findChild<QLabel*>(QStringLiteral("purchaseVisionNoCandidate"))->text(),
                 QStringLiteral("Mos mahsulot topilmadi. Yangi mahsulot yaratishingiz mumkin."));
        const QPointer<AppDialog> first(choice);
        choice->findChild<QPushButton*>(QStringLiteral("purchaseVisionCreate"))->click();
        // The next item follows once the product was made.
        QTRY_VERIFY((choice = shownChoice(window, first)));
        QCOMPARE(made, QStringList{QStringLiteral("Tuz")});
        choice->findChild<QPushButton*>(QStringLiteral("purchaseVisionSkip"))->click();
        QTRY_VERIFY(!button->isRecognising());
        QCOMPARE(made, QStringList{QStringLiteral("Tuz")});
    }

    void withoutABranchNothingIsSent() {
        PurchaseListRecognition button(
            *m_fixture->shell.client, *m_fixture->shell.tr, [] { return std::optional<QString>(); },
            [](const ProductForTradeModel&, double) { QFAIL("no line expected"); });
        QCoro::Task<void> upload = button.uploadVisionFile(m_list);
        runTask(std::move(upload));
        QCOMPARE(m_fixture->count("POST", QStringLiteral("/api/purchase/vision-items")), 0);
        QVERIFY(button.isEnabled());
    }

private:
    EditPurchasePage& open() {
        PurchaseServices services{
            *m_fixture->shell.client, *m_fixture->purchases, *m_fixture->users, m_fixture->storage,
            *m_fixture->shell.tr,     *m_fixture->formats,   *m_scales};
        m_page = std::make_unique<EditPurchasePage>(services, std::nullopt, [](bool) {});
        m_page->resize(1200, 900);
        m_page->show();
        [&] {
            QTRY_COMPARE(m_page->bloc().state().status, EditPurchaseStatus::success);
            QTRY_VERIFY(m_page->bloc().state().branch && m_page->bloc().state().currency > 0);
        }();
        return *m_page;
    }
    PurchaseListRecognition& recognition() const {
        return *m_page->findChild<PurchaseListRecognition*>(QStringLiteral("purchaseVisionButton"));
    }

    std::unique_ptr<PurchaseFixture> m_fixture;
    std::unique_ptr<kavsar::settings::ScaleSessionManager> m_scales;
    std::unique_ptr<EditPurchasePage> m_page;
    QTemporaryDir m_folder;
    QString m_list;
};

KAVSAR_TEST_MAIN(TestPurchaseListRecognition)
#include "test_purchase_list_recognition.moc"
