// The market settings page offscreen against the fake server: a failed load (not 404) blocks
// the save, and so does a failed slide load for the slides; one save at a time; a refused
// save shows the server's answer with the payment keys masked.

#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include "features/online_market/delivery_areas/market_delivery_area_editor.h"
#include "features/online_market/logo/market_logo_settings_section.h"
#include "features/online_market/settings/web_settings_page.h"
#include "features/online_market/sliders/web_slider_settings_section.h"
#include "features/online_market/widgets/market_picture.h"
#include "kit/style/app_style.h"
#include "kit/widgets/app_dialog.h"
#include "toolkit/json/json.h"

#include <QBuffer>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

using namespace kavsar;
using namespace kavsar::online_market;
using namespace kavsar::testing;

namespace {

const QString kSettings = QStringLiteral("/api/web-settings/biz-1");
const QString kSliders = QStringLiteral("/api/web-sliders/biz-1");

}  // namespace

class TestWebSettingsPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        // The application's look: its style sheet sizes buttons.
        AppStyle::apply(*qApp);
        DialogFrame::install(*qApp);
    }
    void init() {
        m_fixture = std::make_unique<ShellFixture>();
        m_fixture->signIn();
        m_fixture->setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), {});
        m_fixture->server.on("GET", QStringLiteral("/api/branch/get-all-by-business-id/biz-1"),
                             FakeResponse::json(200, QByteArray(R"({"object":[{"id":"b-1","name":"Markaz"}]})")));
        m_fixture->server.on("GET", kSliders, FakeResponse::json(200, QByteArray("[]")));
        m_fixture->server.on("GET", QStringLiteral("/api/public/order-products-by-business"),
                             FakeResponse::json(200, QByteArray(R"({"products":[]})")));
    }
    void cleanup() {
        m_page.reset();
        m_fixture.reset();
    }

    void aMissingRecordMayBeSaved() {
        m_fixture->server.on("GET", kSettings, FakeResponse::json(404, QByteArray("{}")));
        WebSettingsPage& page = openPage();
        QVERIFY(page.loaded());
        QVERIFY(saveButton()->isEnabled());
    }

    void aFailedLoadBlocksTheSave_data() {
        QTest::addColumn<int>("status");
        QTest::newRow("500") << 500;
        QTest::newRow("403") << 403;
        QTest::newRow("401") << 401;
    }
    void aFailedLoadBlocksTheSave() {
        QFETCH(int, status);
        m_fixture->server.on("GET", kSettings, FakeResponse::json(status, QByteArray("{}")));
        WebSettingsPage& page = openPage();
        QVERIFY(!page.loaded());
        QVERIFY(!saveButton()->isEnabled());
        QVERIFY(!page.findChild<QPushButton*>(QStringLiteral("webSettingsSaveTop"))->isEnabled());
        // Even called directly, the save sends nothing over settings it never read.
        const qsizetype before = m_fixture->server.requestCount();
        page._save();
        QTest::qWait(50);
        for (const RecordedRequest& request : m_fixture->server.requests().mid(before))
            QVERIFY(request.method != "PUT");
    }

    void aFailedSlideLoadBlocksTheSlideSave() {
        m_fixture->server.on("GET", kSettings, FakeResponse::json(404, QByteArray("{}")));
        m_fixture->server.on("GET", kSliders, FakeResponse::json(500, QByteArray("{}")));
        WebSettingsPage& page = openPage();
        auto* section = page.findChild<WebSliderSettingsSection*>();
        QTRY_VERIFY(!section->loading());
        QVERIFY(!section->loaded());
        QVERIFY(!section->findChild<QPushButton*>(QStringLiteral("sliderSave"))->isEnabled());
    }

    void theSlideDialogShowsItsPictureArea() {
        m_fixture->server.on("GET", kSettings, FakeResponse::json(404, QByteArray("{}")));
        WebSettingsPage& page = openPage();
        auto* section = page.findChild<WebSliderSettingsSection*>();
        QTRY_VERIFY(section->loaded());
        QTest::mouseClick(section->findChild<QPushButton*>(QStringLiteral("sliderAdd")), Qt::LeftButton);
        QDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = m_window->findChild<QDialog*>(QStringLiteral("sliderEditorDialog"))) && dialog->isVisible());
        auto* area = dialog->findChild<QPushButton*>(QStringLiteral("sliderImageArea"));
        QTRY_COMPARE(area->size(), QSize(520, 227));
        QVERIFY(dialog->findChild<QLabel*>(QStringLiteral("sliderImageHint"))->isVisible());
        dialog->reject();
    }

    void oneSaveAtATime() {
        m_fixture->server.on("GET", kSettings, FakeResponse::json(404, QByteArray("{}")));
        m_fixture->server.on("PUT", kSettings, FakeResponse::json(200, QByteArray(R"({"theme":"THEME1"})")));
        WebSettingsPage& page = openPage();
        m_fixture->server.holdAnswers(true);
        QTest::mouseClick(saveButton(), Qt::LeftButton);
        QTRY_VERIFY(page.saving());
        QVERIFY(!saveButton()->isEnabled());
        page._save();
        QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("webSettingsSaveTop")), Qt::LeftButton);
        QTRY_COMPARE(puts(), 1);
        QTest::qWait(100);
        QCOMPARE(puts(), 1);
        m_fixture->server.holdAnswers(false);
        m_fixture->server.releaseHeldAnswers();
        QTRY_VERIFY(!page.saving());
        QVERIFY(saveButton()->isEnabled());
    }

    // The looks are offered by name while the server keeps receiving its codes.
    void theLookIsChosenByNameAndSentAsItsCode_data() {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<int>("shown");
        QTest::addColumn<QString>("sent");
        QTest::newRow("a known look, another chosen") << QByteArray(R"({"theme":"THEME2"})") << 1 << "THEME3";
        QTest::newRow("an unknown look shows no choice") << QByteArray(R"({"theme":"THEME9"})") << -1 << "THEME9";
    }
    void theLookIsChosenByNameAndSentAsItsCode() {
        QFETCH(QByteArray, stored);
        QFETCH(int, shown);
        QFETCH(QString, sent);
        m_fixture->server.on("GET", kSettings, FakeResponse::json(200, stored));
        m_fixture->server.on("PUT", kSettings, FakeResponse::json(200, stored));
        WebSettingsPage& page = openPage();
        auto* looks = page.findChild<QComboBox*>(QStringLiteral("webSettingsTheme"));
        QCOMPARE(looks->currentIndex(), shown);
        QCOMPARE(looks->itemText(1), QStringLiteral("2-ko‘rinish"));
        QVERIFY(m_fixture->tr->setLanguage(QStringLiteral("en")));
        QCOMPARE(looks->itemText(2), QStringLiteral("Look 3"));
        QVERIFY(m_fixture->tr->setLanguage(QStringLiteral("uz")));
        if (shown >= 0) {
            looks->setCurrentIndex(2);
            Q_EMIT looks->activated(2);
        }
        QTest::mouseClick(saveButton(), Qt::LeftButton);
        QTRY_COMPARE(puts(), 1);
        for (const RecordedRequest& request : m_fixture->server.requests()) {
            if (request.method == "PUT" && request.path == kSettings)
                QCOMPARE(toolkit::json::anyAsText(request.json().as_object().at("theme")), sent);
        }
    }

    // A failed save shows the server's words, never the body it came in: that may hold a stack
    // trace or the record with its payment keys.
    void aFailedSaveShowsOnlyTheServersWords_data() {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("hidden");
        QTest::newRow("refused in words")
            << FakeResponse::json(400, QByteArray(R"({"message":"Xato","secretKey":"leaked-1","clickMerchat":"leaked-2"})"))
            << QStringLiteral("Xato") << QStringList{QStringLiteral("leaked")};
        QTest::newRow("refused with the record and no words")
            << FakeResponse::json(400, QByteArray(R"({"clickService":"svc-77","theme":"dark"})")) << QString()
            << QStringList{QStringLiteral("svc-77"), QStringLiteral("theme")};
        QTest::newRow("a server error's trace")
            << FakeResponse::json(500, QByteArray(R"x({"trace":"at uz.shop.WebSettings.save(Web.java:12)"})x"))
            << QString() << QStringList{QStringLiteral("Web.java"), QStringLiteral("trace")};
        QTest::newRow("a server error in plain words")
            << FakeResponse::text(500, QByteArray("Baza band")) << QStringLiteral("Baza band") << QStringList{};
    }
    void aFailedSaveShowsOnlyTheServersWords() {
        QFETCH(FakeResponse, answer);
        QFETCH(QString, shown);
        QFETCH(QStringList, hidden);
        m_fixture->server.on("GET", kSettings, FakeResponse::json(404, QByteArray("{}")));
        m_fixture->server.on("PUT", kSettings, answer);
        WebSettingsPage& page = openPage();
        QTest::mouseClick(saveButton(), Qt::LeftButton);
        QTRY_VERIFY(puts() == 1 && !page.saving());
        QLabel* notice = nullptr;
        QTRY_VERIFY((notice = m_window->findChild<QLabel*>(QStringLiteral("webSettingsNoticeText"))) ||
                    (notice = findNoticeText()));
        QVERIFY2(notice->text().contains(shown), qPrintable(notice->text()));
        for (const QString& word : hidden)
            QVERIFY2(!notice->text().contains(word), qPrintable(notice->text()));
        QVERIFY(page.loaded());
    }

    void picturesComeWithoutTheToken() {
        QImage square(300, 300, QImage::Format_RGB32);
        square.fill(Qt::blue);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        square.save(&buffer, "PNG");
        FakeResponse picture = FakeResponse::text(200, png, "image/png");
        m_fixture->server.on("GET", QStringLiteral("/api/attachment/download/pic-1"), picture);
        MarketPictures& pictures = MarketPictures::shared();
        const QString source = m_fixture->server.apiBase().toString() + QStringLiteral("attachment/download/pic-1");
        const QString key = MarketPictures::keyOf(source, QSize(60, 60), PictureFit::cover);
        QSignalSpy loaded(&pictures, &MarketPictures::loaded);
        pictures.request(source, QSize(60, 60), PictureFit::cover);
        QTRY_VERIFY(pictures.cached(key));
        // Decoded at the shown size, and fetched once without the bearer token.
        QCOMPARE(pictures.cached(key)->size(), QSize(60, 60));
        const RecordedRequest fetched = m_fixture->server.lastRequest();
        QCOMPARE(fetched.path, QStringLiteral("/api/attachment/download/pic-1"));
        QVERIFY(!fetched.hasHeader("Authorization"));
        const qsizetype before = m_fixture->server.requestCount();
        pictures.request(source, QSize(60, 60), PictureFit::cover);
        QTest::qWait(50);
        QCOMPARE(m_fixture->server.requestCount(), before);
        // Anything but http(s) fails at once and asks nobody.
        QSignalSpy failed(&pictures, &MarketPictures::failed);
        pictures.request(QStringLiteral("file:///etc/hostname"), QSize(60, 60), PictureFit::cover);
        QTRY_COMPARE(failed.size(), 1);
        QCOMPARE(m_fixture->server.requestCount(), before);
    }

    // The catalogue entry: one row from a section of 620 pixels on; narrower, the texts above
    // a full-width button and no icon.
    void theCatalogueEntryNarrowsBelow620() {
        m_fixture->server.on("GET", kSettings, FakeResponse::json(404, QByteArray("{}")));
        WebSettingsPage& page = openPage();
        auto* section = page.findChild<QWidget*>(QStringLiteral("webSettingsCatalogSection"));
        auto* icon = section->findChild<QLabel*>(QStringLiteral("webSettingsCatalogIcon"));
        auto* button = section->findChild<QPushButton*>(QStringLiteral("webSettingsCategories"));
        QLabel* title = nullptr;
        for (QLabel* label : section->findChildren<QLabel*>()) {
            if (label->text() == QStringLiteral("Kategoriya va subkategoriyalar"))
                title = label;
        }
        QVERIFY(title);
        // The page's margins around the section, measured below the form's widest.
        m_window->resize(800, 800);
        m_page->resize(m_window->size());
        QTRY_VERIFY(section->width() > 0 && section->width() < 800);
        QTest::qWait(20);
        const int besides = m_page->width() - section->width();
        for (const int width : {619, 620, 619}) {
            m_window->resize(width + besides, 800);
            m_page->resize(m_window->size());
            QTRY_COMPARE(section->width(), width);
            QCoreApplication::processEvents();
            const bool wide = width >= 620;
            QCOMPARE(icon->isVisibleTo(section), wide);
            const QRect titleBox(title->mapTo(section, QPoint()), title->size());
            const QRect buttonBox(button->mapTo(section, QPoint()), button->size());
            if (wide) {
                QVERIFY(buttonBox.left() > titleBox.right());
                QVERIFY(buttonBox.top() < titleBox.bottom() + 40);
            } else {
                QVERIFY(buttonBox.top() > titleBox.bottom());
                QVERIFY2(buttonBox.width() >= section->contentsRect().width() - 60,
                         qPrintable(QStringLiteral("%1 of %2").arg(buttonBox.width()).arg(section->width())));
            }
        }
    }

    // An uploaded and a generated logo alike: what the server stored is shown and told, a
    // refusal is told after its own prefix and keeps the logo shown; the section is free again.
    void aStoredLogoIsShownAndTold_data() {
        QTest::addColumn<bool>("generate");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("logoId");
        QTest::addColumn<QString>("notice");
        QTest::newRow("uploaded") << false << QByteArray(R"({"success":true,"object":{"marketLogoId":"logo-9"}})")
                                  << QStringLiteral("logo-9") << QStringLiteral("Logo saqlandi ✅");
        QTest::newRow("upload refused") << false << QByteArray(R"({"success":false,"message":"Katta fayl"})")
                                        << QStringLiteral("logo-1")
                                        << QStringLiteral("Logo yuklashda xatolik: Katta fayl");
        QTest::newRow("generated") << true << QByteArray(R"({"success":true,"object":{"marketLogoId":7}})")
                                   << QStringLiteral("7") << QStringLiteral("AI logo yaratildi va saqlandi ✅");
        QTest::newRow("generation refused") << true << QByteArray(R"({"success":false})") << QStringLiteral("logo-1")
                                            << QStringLiteral("AI logo yaratishda xatolik: AI logo yaratilmadi");
    }
    void aStoredLogoIsShownAndTold() {
        QFETCH(bool, generate);
        QFETCH(QByteArray, answer);
        QFETCH(QString, logoId);
        QFETCH(QString, notice);
        const QString path = m_fixture->filePath(QStringLiteral("logo.png"));
        QFile picture(path);
        QVERIFY(picture.open(QIODevice::WriteOnly));
        picture.write("png");
        picture.close();
        const QString route = generate ? QStringLiteral("/api/web-settings/biz-1/market-logo/ai")
                                       : QStringLiteral("/api/web-settings/biz-1/market-logo");
        m_fixture->server.on("POST", route, FakeResponse::json(200, answer));
        MarketLogoSettingsSection section(
            *m_fixture->client, *m_fixture->tr, QStringLiteral("biz-1"), QStringLiteral("logo-1"),
            [path](QWidget*) -> QCoro::Task<std::optional<QFileInfo>> { co_return QFileInfo(path); });
        if (generate) {
            section.findChild<QPlainTextEdit*>(QStringLiteral("marketLogoPrompt"))
                ->setPlainText(QStringLiteral("Olma"));
            section._generateLogo();
        } else {
            section._pickLogo();
        }
        QLabel* told = nullptr;
        QTRY_VERIFY((told = section.findChild<QLabel*>(QStringLiteral("marketLogoNoticeText"))));
        QCOMPARE(told->text(), notice);
        QCOMPARE(section.currentLogoId(), std::optional<QString>(logoId));
        QVERIFY(!section.busy());
        bool sent = false;
        for (const RecordedRequest& request : m_fixture->server.requests())
            sent = sent || (request.method == "POST" && request.path == route);
        QVERIFY(sent);
    }

    // A stored area of thousands of corners is drawn through far fewer, none of the left-out
    // ones more than a fraction of a pixel off the drawn line, at every zoom.
    void aDenseAreaIsDrawnThinned() {
        QList<GeoPoint> ring;
        constexpr int kCorners = 5000;
        for (int i = 0; i < kCorners; ++i) {
            const double angle = 2 * std::numbers::pi * i / kCorners;
            const double wobble = 1.0 + 0.08 * std::sin(angle * 37);
            ring.append({41.31 + 0.012 * wobble * std::sin(angle), 69.24 + 0.018 * wobble * std::cos(angle)});
        }
        MarketDeliveryAreaEditor editor(*m_fixture->tr, QStringLiteral("Markaz"), GeoPoint{41.31, 69.24},
                                        writeDeliveryArea({ring}), QUrl(QStringLiteral("http://127.0.0.1:9/tiles/")));
        editor.resize(1280, 800);
        editor.show();
        DeliveryAreaMap& map = *editor.map();
        QCOMPARE(map.areas().size(), 1);
        QCOMPARE(map.areas().first().points, ring);
        const auto farthestOff = [&] {
            const QPolygonF outline = map.drawnOutline(0);
            double farthest = 0;
            for (const GeoPoint& corner : std::as_const(ring)) {
                const QPointF at = map.positionOf(corner);
                double nearest = std::numeric_limits<double>::max();
                for (qsizetype i = 0; i < outline.size(); ++i) {
                    const QPointF a = outline[i];
                    const QPointF b = outline[(i + 1) % outline.size()];
                    const QPointF ab = b - a;
                    const double t = std::clamp(
                        QPointF::dotProduct(at - a, ab) / std::max(QPointF::dotProduct(ab, ab), 1e-12), 0.0, 1.0);
                    const QPointF off = at - (a + t * ab);
                    nearest = std::min(nearest, std::hypot(off.x(), off.y()));
                }
                farthest = std::max(farthest, nearest);
            }
            return farthest;
        };
        const qsizetype atStart = map.drawnOutline(0).size();
        QVERIFY2(atStart < kCorners / 5, qPrintable(QString::number(atStart)));
        QVERIFY(farthestOff() < 0.75);
        // Deeper in, more of the corners show; a drag keeps what was made for its zoom.
        map.moveTo(map.center(), 17);
        QVERIFY(map.drawnOutline(0).size() > atStart);
        QVERIFY(farthestOff() < 0.75);
        const QPointF before = map.drawnOutline(0).first();
        map.moveTo(map.pointAt(QPointF(map.width() / 2.0 + 40, map.height() / 2.0)), 17);
        QVERIFY(std::abs(map.drawnOutline(0).first().x() - (before.x() - 40)) < 1e-6);
        QVERIFY(farthestOff() < 0.75);
        QVERIFY(!map.grab().isNull());

        // Drawn once for the view and a margin, the areas move with the map pixel for pixel.
        const QImage earlier = map.grab().toImage();
        map.moveTo(map.pointAt(QPointF(map.width() / 2.0 + 30, map.height() / 2.0 - 20)), map.zoom());
        const QImage after = map.grab().toImage();
        int differing = 0;
        int compared = 0;
        for (int y = 40; y < map.height() - 40; y += 3) {
            for (int x = 40; x < map.width() - 40; x += 3) {
                const QColor was = earlier.pixelColor(x + 30, y - 20);
                const QColor now = after.pixelColor(x, y);
                ++compared;
                differing += std::abs(was.red() - now.red()) + std::abs(was.green() - now.green()) +
                                 std::abs(was.blue() - now.blue()) >
                             24;
            }
        }
        QVERIFY2(differing * 200 < compared, qPrintable(QStringLiteral("%1 of %2").arg(differing).arg(compared)));
        QVERIFY(earlier != after);
        // What the kept picture shows is what drawing it anew shows.
        map.resize(map.width() + 1, map.height());
        map.resize(map.width() - 1, map.height());
        const QImage anew = map.grab().toImage();
        QCOMPARE(anew.size(), after.size());
        int unlike = 0;
        for (int y = 0; y < anew.height(); ++y) {
            for (int x = 0; x < anew.width(); ++x)
                unlike += anew.pixel(x, y) != after.pixel(x, y);
        }
        QVERIFY2(unlike * 1000 < anew.width() * anew.height(), qPrintable(QString::number(unlike)));
    }

private:
    WebSettingsPage& openPage() {
        m_window = std::make_unique<QWidget>();
        m_window->resize(1100, 800);
        m_page = std::make_unique<WebSettingsPage>(*m_fixture->client, *m_fixture->tr, QStringLiteral("biz-1"),
                                                   WebSettingsPageHooks{}, m_window.get());
        m_page->resize(1100, 800);
        m_window->show();
        [&] { QTRY_VERIFY_WITH_TIMEOUT(!m_page->loading(), 5000); }();
        return *m_page;
    }
    QPushButton* saveButton() const { return m_page->findChild<QPushButton*>(QStringLiteral("webSettingsSaveBottom")); }
    int puts() const {
        int count = 0;
        for (const RecordedRequest& request : m_fixture->server.requests())
            count += request.method == "PUT" && request.path == kSettings;
        return count;
    }
    QLabel* findNoticeText() const {
        for (QLabel* label : m_window->findChildren<QLabel*>()) {
            if (label->text().contains(QStringLiteral("Saqlashda xatolik")))
                return label;
        }
        return nullptr;
    }

    std::unique_ptr<ShellFixture> m_fixture;
    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<WebSettingsPage> m_page;
};

KAVSAR_TEST_MAIN(TestWebSettingsPage)
#include "test_web_settings_page.moc"
