#include "support/demo/ui_testing.h"
#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include "features/ai_sales/ai_catalog/view/ai_catalog_form_dialog.h"
#include "features/ai_sales/ai_catalog/view/ai_catalog_page.h"
#include "features/ai_sales/beauty_ai/view/beauty_ai_page.h"
#include "features/ai_sales/common/ai_sales_widgets.h"
#include "kit/style/app_style.h"
#include "toolkit/json/json.h"

#include <boost/json.hpp>

#include <QApplication>
#include <QBuffer>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace kavsar;
using namespace kavsar::ai_sales;
using kavsar::testing::FakeResponse;
using kavsar::testing::RecordedRequest;

namespace {

FakeResponse salesOk(const QByteArray& object) {
    return FakeResponse::json(200, "{\"success\":true,\"object\":" + object + "}");
}

PickPictures pickerOf(QStringList files) {
    return [files](QWidget*, bool) -> QCoro::Task<QStringList> { co_return files; };
}

QString writePicture(const QTemporaryDir& dir, const QString& name) {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    const QString path = dir.filePath(name);
    image.save(path, "PNG");
    return path;
}

QStringList noticeTexts(QWidget& window) {
    QStringList texts;
    for (QLabel* label : window.findChildren<QLabel*>(QStringLiteral("aiSalesNoticeText")))
        texts.append(label->text());
    return texts;
}

QByteArray pngBytes() {
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::cyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

int catalogueRequestCount(const testing::FakeHttpServer& server, const QByteArray& method, const QString& path) {
    int count = 0;
    for (const RecordedRequest& request : server.requests())
        count += request.method == method && request.path == path ? 1 : 0;
    return count;
}

const char kThreePictures[] =
    "[{\"id\":\"a1\",\"name\":\"Kurs\",\"price\":99.99,\"imageIds\":[\"p1\",\"p2\",\"p3\"],\"imageUrls\":"
    "[\"/api/attachment/download/p1\",\"/api/attachment/download/p2\",\"/api/attachment/download/p3\"]}]";

}  // namespace

// The AI catalogue page and form, and the beauty AI page, against the fake server: what the
// views show, what a save sends and in which order, typed prices, the generation's polling,
// and the picture saved into a gallery folder with its failure kinds.
class TestAiSalesPages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        m_fixture = std::make_unique<testing::ShellFixture>();
        m_fixture->signIn(QStringLiteral("tok-sales-pages"));
    }

    // A chip writes its text in the ink of its colour, as the application's sheet draws it.
    void aChipIsInkedByItsColour_data() {
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QString>("text");
        QTest::newRow("accepted green") << QColor(0x16, 0xA3, 0x4A) << QStringLiteral("#16a34a");
        QTest::newRow("booked amber") << QColor(0xF5, 0x9E, 0x0B) << QStringLiteral("#f59e0b");
        QTest::newRow("beauty pink") << QColor(0xDB, 0x27, 0x77) << QStringLiteral("#db2777");
        QTest::newRow("employee slate") << QColor(0x47, 0x54, 0x67) << QStringLiteral("#475467");
    }
    void aChipIsInkedByItsColour() {
        QFETCH(QColor, colour);
        QFETCH(QString, text);
        qApp->setStyleSheet(AppStyle::styleSheet());
        const auto plain = qScopeGuard([] { qApp->setStyleSheet(QString()); });
        QWidget host;
        QLabel* chip = makeChip(QStringLiteral("Qabul qilindi"), colour, &host);
        chip->ensurePolished();
        QCOMPARE(chip->palette().color(chip->foregroundRole()).name(), text);
    }

    void init() {
        m_fixture->server.clearRoutes();
        m_fixture->server.clearRequests();
        m_fixture->server.route("GET", testing::Match::Prefix, QStringLiteral("/api/attachment/download/"),
                                FakeResponse::text(200, pngBytes(), "image/png"));
    }

    void columnsFollowTheWidth_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::newRow("wide") << 1101 << 3;
        QTest::newRow("exactly 1100") << 1100 << 2;
        QTest::newRow("721") << 721 << 2;
        QTest::newRow("exactly 720") << 720 << 1;
    }
    void columnsFollowTheWidth() {
        QFETCH(int, width);
        QFETCH(int, columns);
        QCOMPARE(AiCatalogPage::columnsFor(width), columns);
    }

    void catalogueShowsEmptyAndFailedLoads() {
        m_fixture->server.on("GET", QStringLiteral("/api/ai-catalog-items/business/b1"), salesOk("[]"));
        {
            AiCatalogPage page(*m_fixture->client, *m_fixture->tr, QStringLiteral("b1"), NumFormatConfig{" ", ".", 2});
            page.show();
            QTRY_VERIFY(!page.isLoading());
            QVERIFY(testing::shownChild(&page, QStringLiteral("aiCatalogEmpty")));
        }
        m_fixture->server.on("GET", QStringLiteral("/api/ai-catalog-items/business/b1"),
                             FakeResponse::json(200, QByteArray("{\"success\":false,\"message\":\"Ruxsat yo‘q\"}")));
        AiCatalogPage page(*m_fixture->client, *m_fixture->tr, QStringLiteral("b1"), NumFormatConfig{" ", ".", 2});
        page.show();
        QTRY_VERIFY(!page.isLoading());
        QCOMPARE(page.findChild<QLabel*>(QStringLiteral("aiCatalogErrorText"))->text(), QStringLiteral("Ruxsat yo‘q"));
        QVERIFY(testing::shownChild(&page, QStringLiteral("aiCatalogRetry")));
    }

    void formReadsKeywordsAndPrices() {
        QCOMPARE(splitCatalogKeywords(QStringLiteral("a\nb;A,c")),
                 (QList<QString>{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
        QCOMPARE(splitCatalogKeywords(QStringLiteral("Kurs, kurs; yetkazish")),
                 (QList<QString>{QStringLiteral("Kurs"), QStringLiteral("yetkazish")}));
        const NumFormatConfig comma{QStringLiteral("."), QStringLiteral(","), 2};
        bool ok = false;
        QCOMPARE(readCatalogPrice(QStringLiteral("1.250,5"), comma, &ok), 1250.5);
        QCOMPARE(readCatalogPrice(QStringLiteral("12,5"), NumFormatConfig{" ", ".", 2}, &ok), 12.5);
        QVERIFY(ok);
        QCOMPARE(readCatalogPrice(QStringLiteral("  "), comma, &ok), std::nullopt);
        QVERIFY(ok);
        for (const char* refused : {"abc", "nan", "inf", "0", "-5", "1e400"}) {
            readCatalogPrice(QString::fromLatin1(refused), NumFormatConfig{" ", ".", 2}, &ok);
            QVERIFY2(!ok, refused);
        }
        // A stored 99.99 is shown to the cent, so saving unchanged keeps it.
        QCOMPARE(catalogPriceFieldText(99.99, NumFormatConfig{" ", ".", 2}), QStringLiteral("99.99"));
        QCOMPARE(catalogPriceFieldText(12.5, comma), QStringLiteral("12,5"));
        QCOMPARE(catalogPriceFieldText(1500, comma), QStringLiteral("1500"));
    }

    // Remove one of three pictures and add one: the edit, the removal, the upload, the reload.
    void editSendsInOrder() {
        QTemporaryDir dir;
        const QStringList picked{
            writePicture(dir, QStringLiteral("n1.png")), writePicture(dir, QStringLiteral("n2.png")),
            writePicture(dir, QStringLiteral("n3.png")), writePicture(dir, QStringLiteral("n4.png"))};
        testing::FakeHttpServer& server = m_fixture->server;
        server.on("GET", QStringLiteral("/api/ai-catalog-items/business/b1"), salesOk(kThreePictures));
        server.on("PUT", QStringLiteral("/api/ai-catalog-items/a1"), salesOk("{\"id\":\"a1\"}"));
        server.on("DELETE", QStringLiteral("/api/ai-catalog-items/a1/images/p2"), salesOk("{\"id\":\"a1\"}"));
        server.on("POST", QStringLiteral("/api/ai-catalog-items/a1/images"), salesOk("{\"id\":\"a1\"}"));
        AiCatalogPage page(*m_fixture->client, *m_fixture->tr, QStringLiteral("b1"), NumFormatConfig{" ", ".", 2},
                           pickerOf(picked));
        page.resize(1200, 800);
        page.show();
        QTRY_VERIFY(!page.isLoading());
        QTRY_VERIFY(testing::shownChild(&page, QStringLiteral("aiCatalogCardEdit")));
        QTest::mouseClick(static_cast<QToolButton*>(testing::shownChild(&page, QStringLiteral("aiCatalogCardEdit"))),
                          Qt::LeftButton);
        AiCatalogFormDialog* form = nullptr;
        QTRY_VERIFY((form = testing::findShown<AiCatalogFormDialog>()));
        // The form keeps its width when shown.
        QCOMPARE(form->width(), 560);
        auto* counter = form->findChild<QLabel*>(QStringLiteral("aiCatalogMediaCounter"));
        QCOMPARE(counter->text(), QStringLiteral("3/3"));
        QVERIFY(!testing::shownChild(form, QStringLiteral("aiCatalogAddPicture")));
        QCOMPARE(form->findChild<QLineEdit*>(QStringLiteral("aiCatalogPrice"))->text(), QStringLiteral("99.99"));
        QList<QWidget*> thumbs = form->findChildren<QWidget*>(QStringLiteral("aiCatalogStoredThumb"));
        QTest::mouseClick(thumbs[1]->findChild<QToolButton*>(QStringLiteral("aiCatalogThumbRemove")), Qt::LeftButton);
        QTRY_COMPARE(counter->text(), QStringLiteral("2/3"));
        QPushButton* add = nullptr;
        QTRY_VERIFY(
            (add = static_cast<QPushButton*>(testing::shownChild(form, QStringLiteral("aiCatalogAddPicture")))));
        QTest::mouseClick(add, Qt::LeftButton);
        QTRY_COMPARE(counter->text(), QStringLiteral("3/3"));
        QCOMPARE(form->mediaCount(), 3);
        QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("aiCatalogSave")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(server.requests().size() >= 5 && !page.isLoading() && !page.isBusy(), 5000);
        QStringList order;
        for (const RecordedRequest& request : server.requests()) {
            if (!request.path.startsWith(QStringLiteral("/api/attachment/")))
                order.append(QString::fromLatin1(request.method) + u' ' + request.path);
        }
        QCOMPARE(order, (QStringList{"GET /api/ai-catalog-items/business/b1", "PUT /api/ai-catalog-items/a1",
                                     "DELETE /api/ai-catalog-items/a1/images/p2",
                                     "POST /api/ai-catalog-items/a1/images", "GET /api/ai-catalog-items/business/b1"}));
        for (const RecordedRequest& request : server.requests()) {
            if (request.method == "PUT") {
                QCOMPARE(toolkit::json::toBytes(request.json().at("imageIds")), QByteArray("[\"p1\",\"p3\"]"));
                QCOMPARE(request.json().at("price").as_double(), 99.99);
            }
            if (request.method == "POST")
                QCOMPARE(request.body.count("filename=\"n1.png\""), 1);
        }
        QVERIFY2(noticeTexts(page).contains(QStringLiteral("Rasmlar yuklandi")),
                 qPrintable(noticeTexts(page).join(" | ")));
    }

    // A removal is asked first; once confirmed the item is deleted and the list read again, while
    // a refusal is told in the server's words and leaves the list as it was read.
    void deleteAsksThenReloadsOnlyWhenDone_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<int>("reads");
        QTest::newRow("deleted") << QByteArray("{\"success\":true,\"object\":null}")
                                 << QStringLiteral("Katalogdan o‘chirildi") << 2;
        QTest::newRow("refused") << QByteArray("{\"success\":false,\"message\":\"Ruxsat yo‘q\"}")
                                 << QStringLiteral("Ruxsat yo‘q") << 1;
    }
    void deleteAsksThenReloadsOnlyWhenDone() {
        QFETCH(QByteArray, answer);
        QFETCH(QString, notice);
        QFETCH(int, reads);
        testing::FakeHttpServer& server = m_fixture->server;
        server.on("GET", QStringLiteral("/api/ai-catalog-items/business/b1"), salesOk(kThreePictures));
        server.on("DELETE", QStringLiteral("/api/ai-catalog-items/a1"), FakeResponse::json(200, answer));
        AiCatalogPage page(*m_fixture->client, *m_fixture->tr, QStringLiteral("b1"), NumFormatConfig{" ", ".", 2});
        page.resize(1200, 800);
        page.show();
        QTRY_VERIFY(!page.isLoading());
        QTRY_VERIFY(testing::shownChild(&page, QStringLiteral("aiCatalogCardDelete")));
        QTest::mouseClick(static_cast<QToolButton*>(testing::shownChild(&page, QStringLiteral("aiCatalogCardDelete"))),
                          Qt::LeftButton);
        QDialog* confirm = nullptr;
        QTRY_VERIFY((confirm = testing::findShown<QDialog>()));
        QCOMPARE(catalogueRequestCount(server, "DELETE", QStringLiteral("/api/ai-catalog-items/a1")), 0);
        QTest::mouseClick(confirm->findChild<QPushButton*>(QStringLiteral("confirmDialogAccept")), Qt::LeftButton);
        QTRY_VERIFY(noticeTexts(page).contains(notice));
        QTRY_VERIFY(!page.isBusy() && !page.isLoading());
        QCOMPARE(catalogueRequestCount(server, "DELETE", QStringLiteral("/api/ai-catalog-items/a1")), 1);
        QCOMPARE(catalogueRequestCount(server, "GET", QStringLiteral("/api/ai-catalog-items/business/b1")), reads);
        QCOMPARE(page.items().size(), 1);
    }

    void formRefusesWhatItCannotSave() {
        m_fixture->server.on("GET", QStringLiteral("/api/ai-catalog-items/business/b1"), salesOk("[]"));
        AiCatalogPage page(*m_fixture->client, *m_fixture->tr, QStringLiteral("b1"), NumFormatConfig{" ", ".", 2});
        page.show();
        QTRY_VERIFY(!page.isLoading());
        QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("aiCatalogAdd")), Qt::LeftButton);
        AiCatalogFormDialog* form = nullptr;
        QTRY_VERIFY((form = testing::findShown<AiCatalogFormDialog>()));
        auto* save = form->findChild<QPushButton*>(QStringLiteral("aiCatalogSave"));
        QTest::keyClicks(form->findChild<QLineEdit*>(QStringLiteral("aiCatalogName")), QStringLiteral("   "));
        QTest::mouseClick(save, Qt::LeftButton);
        QVERIFY2(form->isVisible(), "a blank name keeps the form open");
        QTest::keyClicks(form->findChild<QLineEdit*>(QStringLiteral("aiCatalogName")), QStringLiteral("Kurs"));
        QTest::keyClicks(form->findChild<QLineEdit*>(QStringLiteral("aiCatalogPrice")), QStringLiteral("on ming"));
        QTest::mouseClick(save, Qt::LeftButton);
        QVERIFY2(form->isVisible(), "a price that is not a number keeps the form open");
        QVERIFY(form->findChild<QLabel*>(QStringLiteral("aiCatalogPriceError"))->isVisible());
        QVERIFY(!form->formResult());
        form->reject();
        QCOMPARE(m_fixture->server.requests().size(), 1);
    }

    // A failed read of the instruments says that the load failed, with the server's reason and
    // a retry, never the server's words alone as if they were the page.
    void beautyToldItsFailedLoad_data() {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("shown");
        QTest::newRow("refused with a message")
            << FakeResponse::json(403, QByteArray("{\"success\":false,\"message\":\"Access Denied\"}"))
            << QStringLiteral("Asboblarni yuklab bo‘lmadi: Access Denied");
        QTest::newRow("fault without a body") << FakeResponse::empty(500)
                                              << QStringLiteral("Asboblarni yuklab bo‘lmadi: 500");
        QTest::newRow("success false") << FakeResponse::json(200, QByteArray("{\"success\":false}"))
                                       << QStringLiteral("Asboblarni yuklab bo‘lmadi: So‘rov bajarilmadi");
    }
    void beautyToldItsFailedLoad() {
        QFETCH(FakeResponse, answer);
        QFETCH(QString, shown);
        m_fixture->server.on("GET", QStringLiteral("/api/beauty-ai/instruments/business/b1"), answer);
        BeautyAiPage page(*m_fixture->client, *m_fixture->tr, QStringLiteral("b1"), BeautyAiPageOptions{});
        page.show();
        QTRY_VERIFY(!page.isLoading());
        QVERIFY(testing::shownChild(&page, QStringLiteral("beautyRetry")));
        QCOMPARE(page.findChild<QLabel*>(QStringLiteral("beautyInstrumentsErrorText"))->text(), shown);
    }

    void generatorPollsUntilFinal() {
        QTemporaryDir dir;
        const QString face = writePicture(dir, QStringLiteral("yuz.PNG"));
        testing::FakeHttpServer& server = m_fixture->server;
        server.on("GET", QStringLiteral("/api/beauty-ai/instruments/business/b1"),
                  salesOk("{\"content\":[{\"id\":\"i1\",\"name\":\"Kaskad\",\"type\":\"HAIR\",\"photoId\":\"p1\","
                          "\"description\":\"Yelkagacha, yengil to‘lqinli kaskad.\",\"active\":true},"
                          "{\"id\":\"i2\",\"name\":\"Makiyaj\",\"type\":\"MAKEUP\",\"photoId\":\"p2\"},"
                          "{\"id\":\"i3\",\"name\":\"Manikyur\",\"type\":\"NAIL\",\"photoId\":\"p3\"}]}"));
        server.on("POST", QStringLiteral("/api/beauty-ai/generate"), salesOk("{\"id\":\"g1\",\"status\":\"PENDING\"}"));
        int reads = 0;
        server.on("GET", QStringLiteral("/api/beauty-ai/generation/g1"), [&reads](const RecordedRequest&) {
            ++reads;
            return reads < 3 ? salesOk("{\"id\":\"g1\"}")
                             : salesOk("{\"id\":\"g1\",\"status\":\"SUCCESS\",\"generatedPhotoId\":\"r1\"}");
        });
        BeautyAiPageOptions options;
        options.pickPictures = pickerOf({face});
        options.pollInterval = std::chrono::milliseconds(5);
        options.gallery = std::make_shared<FolderPictureGallery>(dir.filePath(QStringLiteral("gallery")));
        options.nowMs = [] { return qint64(1700000000000); };
        BeautyAiPage page(*m_fixture->client, *m_fixture->tr, QStringLiteral("b1"), options);
        page.resize(1200, 900);
        page.show();
        QTRY_VERIFY(!page.isLoading());
        // The face picker keeps its own height beside a long instrument list.
        auto* faceBox = page.findChild<QPushButton*>(QStringLiteral("beautyFaceBox"));
        QCOMPARE(faceBox->height(), 210);
        page.resize(1280, 620);
        QTRY_COMPARE(page.size(), QSize(1280, 620));
        QTest::qWait(200);
        QCoreApplication::processEvents();
        QCOMPARE(faceBox->height(), 210);
        auto* generate = page.findChild<QPushButton*>(QStringLiteral("beautyGenerate"));
        QTest::mouseClick(generate, Qt::LeftButton);
        QVERIFY(noticeTexts(page).contains(QStringLiteral("Avval yuz rasmini tanlang")));
        QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("beautyFaceBox")), Qt::LeftButton);
        QTRY_VERIFY(page.facePhoto());
        QTest::mouseClick(generate, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!page.isGenerating(), 5000);
        QCOMPARE(reads, 3);
        QCOMPARE(page.result()->imageRef(), QStringLiteral("r1"));
        QVERIFY(noticeTexts(page).contains(QStringLiteral("Obraz tayyor")));

        QPushButton* download = nullptr;
        QTRY_VERIFY(
            (download = static_cast<QPushButton*>(testing::shownChild(&page, QStringLiteral("beautyDownload")))));
        QTest::mouseClick(download, Qt::LeftButton);
        QTRY_VERIFY(!page.savedPicture().isEmpty());
        QCOMPARE(QFileInfo(page.savedPicture()).fileName(), QStringLiteral("beauty-ai-result-1700000000000.png"));
        QVERIFY(!QImage(page.savedPicture(), "PNG").isNull());
    }

    void generatorGivesUpAndReportsNothingMade() {
        QTemporaryDir dir;
        const QString face = writePicture(dir, QStringLiteral("yuz.jpg.png"));
        testing::FakeHttpServer& server = m_fixture->server;
        server.on("GET", QStringLiteral("/api/beauty-ai/instruments/business/b1"), salesOk("[]"));
        server.on("POST", QStringLiteral("/api/beauty-ai/generate"), salesOk("{\"id\":\"g2\"}"));
        int reads = 0;
        server.on("GET", QStringLiteral("/api/beauty-ai/generation/g2"), [&reads](const RecordedRequest&) {
            ++reads;
            return salesOk("{\"id\":\"g2\",\"status\":\"RUNNING\"}");
        });
        BeautyAiPageOptions options;
        options.pickPictures = pickerOf({face});
        options.pollInterval = std::chrono::milliseconds(1);
        BeautyAiPage page(*m_fixture->client, *m_fixture->tr, QStringLiteral("b1"), options);
        page.show();
        QTRY_VERIFY(!page.isLoading());
        QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("beautyFaceBox")), Qt::LeftButton);
        QTRY_VERIFY(page.facePhoto());
        auto* generate = page.findChild<QPushButton*>(QStringLiteral("beautyGenerate"));
        QTest::mouseClick(generate, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!page.isGenerating(), 10000);
        QCOMPARE(reads, 45);
        QVERIFY(noticeTexts(page).contains(QStringLiteral("Obraz juda uzoq tayyorlanmoqda, keyinroq urinib ko‘ring")));

        // An answer with no generation to follow and no picture made nothing: not a success.
        server.on("POST", QStringLiteral("/api/beauty-ai/generate"), salesOk("{\"message\":\"navbatda\"}"));
        QTest::mouseClick(generate, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!page.isGenerating(), 5000);
        QCOMPARE(reads, 45);
        QVERIFY(noticeTexts(page).contains(QStringLiteral("Obrazni yaratib bo‘lmadi")));
    }

    void galleryFailureKinds() {
        QTemporaryDir dir;
        FolderPictureGallery gallery(dir.path());
        try {
            gallery.save(QByteArray("not a picture"), QStringLiteral("a.png"));
            QFAIL("bytes that are no picture are refused");
        } catch (const GalleryFailure& failure) {
            QCOMPARE(failure.kind(), GalleryFailure::Kind::unsupportedFormat);
        }
        QFile blocker(dir.filePath(QStringLiteral("file")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        FolderPictureGallery blocked(dir.filePath(QStringLiteral("file/inside")));
        try {
            blocked.save(pngBytes(), QStringLiteral("a.png"));
            QFAIL("a folder that cannot be made is refused");
        } catch (const GalleryFailure& failure) {
            QCOMPARE(failure.kind(), GalleryFailure::Kind::accessDenied);
        }
        QVERIFY_THROWS_EXCEPTION(GalleryFailure, gallery.save(pngBytes(), QStringLiteral("../a.png")));
        const QString saved = gallery.save(pngBytes(), QStringLiteral("b.png"));
        QVERIFY(QFileInfo::exists(saved));
    }

private:
    std::unique_ptr<testing::ShellFixture> m_fixture;
};

KAVSAR_TEST_MAIN(TestAiSalesPages)
#include "test_ai_sales_pages.moc"
