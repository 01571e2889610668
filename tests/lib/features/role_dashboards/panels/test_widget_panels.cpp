#include "support/demo/ui_testing.h"
#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include "core/api_client/exceptions/plain_exception.h"
#include "core/api_client/server_call.h"
#include "features/role_dashboards/panels/widget_panel.h"
#include "features/role_dashboards/panels/widget_panel_builder_page.h"
#include "features/role_dashboards/panels/widget_panel_loader_page.h"
#include "features/role_dashboards/panels/widget_panel_service.h"
#include "features/role_dashboards/panels/widget_panel_view_page.h"
#include "features/role_dashboards/panels/zone_frame.h"
#include "kit/widgets/card_drag.h"
#include "toolkit/json/json.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <boost/json.hpp>

using namespace kavsar;
using namespace kavsar::role_dashboards;
using namespace kavsar::testing;

namespace {

const QString kPanelsPath = QStringLiteral("/api/business/biz-1/widget-panels");

boost::json::object panelObject(const char* json) {
    return boost::json::parse(json).as_object();
}

QList<WidgetPaletteEntry> testPalette() {
    return {
        {QStringLiteral("sales_summary"), QStringLiteral("Savdo umumiy ko‘rsatkichlari"), QStringLiteral("Savdo"),
         QStringLiteral("point_of_sale"), QColor::fromRgba(0xFF4F46E5)},
        {QStringLiteral("warehouse_buy_value"), QStringLiteral("Ombor kirim qiymati"), QStringLiteral("Kirim"),
         QStringLiteral("inventory_2"), QColor::fromRgba(0xFF2563EB)},
        {QStringLiteral("warehouse_margin"), QStringLiteral("Ombor marjasi"), QStringLiteral("Marja"),
         QStringLiteral("pie_chart"), QColor::fromRgba(0xFFF59E0B)},
        {QStringLiteral("products_unsold"), QStringLiteral("Uzoq vaqt sotilmagan mahsulotlar"),
         QStringLiteral("Harakatsiz"), QStringLiteral("warning_amber"), QColor::fromRgba(0xFFDC2626)},
    };
}

QDateTime fixedNow() {
    return QDateTime(QDate(2025, 3, 7), QTime(14, 5, 9, 123));
}

QString noticeText(QWidget* context) {
    auto* label = context->window()->findChild<QLabel*>(QStringLiteral("widgetPanelNoticeText"));
    return label && label->isVisible() ? label->text() : QString();
}

}  // namespace

class TestWidgetPanels : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<ShellFixture>();
        m_fixture->tr->setLanguage(QStringLiteral("uz"));
        m_fixture->signIn();
        m_fixture->setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), {QStringLiteral("VIEW_REPORT")},
                              {branch(QStringLiteral("b-1"), QStringLiteral("Markaz")),
                               branch(QStringLiteral("b-2"), QStringLiteral("Chilonzor"))});
    }
    void cleanup() {
        m_window.reset();
        m_fixture.reset();
    }

    void panelsAreReadFromTheListUnderObject_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("objects only") << 200 << QByteArray(R"({"object":[1,{"id":"a"},"x",{"id":"b"}]})")
                                      << QStringList{QStringLiteral("a"), QStringLiteral("b")};
        QTest::newRow("null object") << 200 << QByteArray(R"({"object":null})") << QStringList();
        QTest::newRow("empty object") << 200 << QByteArray(R"({"object":{}})") << QStringList();
        QTest::newRow("bare list") << 200 << QByteArray(R"([{"id":"a"}])") << QStringList();
        // An error answer's body is no panel list, however it looks.
        QTest::newRow("refused with a list")
            << 404 << QByteArray(R"({"message":"yoq","object":[{"id":"c"}]})") << QStringList();
        QTest::newRow("forbidden with a list")
            << 403 << QByteArray(R"({"success":false,"object":[{"id":"c"}]})") << QStringList();
        QTest::newRow("refused") << 403 << QByteArray(R"({"message":"ruxsat yoq"})") << QStringList();
    }
    void panelsAreReadFromTheListUnderObject() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QStringList, ids);
        m_fixture->server.on("GET", kPanelsPath, FakeResponse::json(status, body));
        WidgetPanelService service(*m_fixture->client);
        const QList<boost::json::object> panels = runTask(service.getPanels(QStringLiteral("biz-1")));
        QStringList read;
        for (const boost::json::object& panel : panels)
            read.append(widgetPanelText(panel, "id"));
        QCOMPARE(read, ids);
    }

    void aServerFailureFailsTheRead() {
        m_fixture->server.on("GET", kPanelsPath, FakeResponse::json(500, QByteArray(R"({"message":"x"})")));
        WidgetPanelService service(*m_fixture->client);
        bool failed = false;
        try {
            runTask(service.getPanels(QStringLiteral("biz-1")));
        } catch (const std::exception&) {
            failed = true;
        }
        QVERIFY(failed);
    }

    void theBusinessIdStaysOneSegment() {
        m_fixture->server.on("GET", QStringLiteral("/api/business/a/b/widget-panels"),
                             FakeResponse::json(200, QByteArray(R"({"object":[{"id":"wrong"}]})")));
        m_fixture->server.route("GET", Match::Prefix, QStringLiteral("/api/business/"),
                                FakeResponse::json(200, QByteArray(R"({"object":[]})")));
        WidgetPanelService service(*m_fixture->client);
        QVERIFY(runTask(service.getPanels(QStringLiteral("a/b"))).isEmpty());
        QCOMPARE(m_fixture->server.lastRequest().rawPath, QByteArray("/api/business/a%2Fb/widget-panels"));
    }

    void onlyTwoHundredSavesTheList_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("proxyPage");
        QTest::addColumn<bool>("saved");
        QTest::newRow("200") << 200 << false << true;
        QTest::newRow("201") << 201 << false << false;
        QTest::newRow("204") << 204 << false << false;
        QTest::newRow("400") << 400 << false << false;
        // What stands before the server answered: nothing was stored.
        QTest::newRow("a proxy's page with 200") << 200 << true << false;
    }
    void onlyTwoHundredSavesTheList() {
        QFETCH(int, status);
        QFETCH(bool, proxyPage);
        QFETCH(bool, saved);
        m_fixture->server.on("PUT", kPanelsPath,
                             proxyPage
                                 ? FakeResponse::text(status, "<html><body>502 Bad Gateway</body></html>", "text/html")
                                 : FakeResponse::json(status, QByteArray(R"({"success":true})")));
        WidgetPanelService service(*m_fixture->client);
        QString failure;
        try {
            runTask(service.savePanels(QStringLiteral("biz-1"),
                                       {panelObject(R"({"id":"p1","name":"A"})"), panelObject(R"({"id":"p2"})")}));
        } catch (const PlainException& error) {
            failure = error.text();
        } catch (const ServerFault&) {
            // No answer of the server: worded by the layer's rule, not as the server's refusal.
            failure = QStringLiteral("fault");
        }
        QCOMPARE(failure.isEmpty(), saved);
        if (!saved)
            QCOMPARE(failure, proxyPage ? QStringLiteral("fault")
                                        : QStringLiteral("Exception: Widget panellarni saqlab bo‘lmadi"));
        QCOMPARE(m_fixture->server.lastRequest().body, QByteArray(R"([{"id":"p1","name":"A"},{"id":"p2"}])"));
    }

    void slotEntriesSkipEmptyValuesAndNonObjects_data() {
        QTest::addColumn<QByteArray>("panel");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("list") << QByteArray(R"({"slots":["sales_summary"]})") << QStringList();
        QTest::newRow("text") << QByteArray(R"({"slots":"sales_summary"})") << QStringList();
        QTest::newRow("missing") << QByteArray(R"({"name":"x"})") << QStringList();
        QTest::newRow("mixed") << QByteArray(
                                      R"({"slots":{"small_1":null,"small_2":"","medium_1":"sales_summary","x":7}})")
                               << QStringList{QStringLiteral("medium_1=sales_summary"), QStringLiteral("x=7")};
    }
    void slotEntriesSkipEmptyValuesAndNonObjects() {
        QFETCH(QByteArray, panel);
        QFETCH(QStringList, entries);
        QStringList read;
        for (const auto& [slot, value] : widgetPanelSlotEntries(toolkit::json::parse(panel).as_object()))
            read.append(slot + QLatin1Char('=') + value);
        QCOMPARE(read, entries);
    }

    void aNewPanelIsSavedAsTheWholeList() {
        m_fixture->server.on("GET", kPanelsPath,
                             FakeResponse::json(200, QByteArray(R"({"object":[{"id":"old","name":"Eski","x":1}]})")));
        m_fixture->server.on("PUT", kPanelsPath, FakeResponse::json(200, QByteArray("{}")));
        WidgetPanelBuilderPage* page = showBuilder();
        page->findChild<QLineEdit*>(QStringLiteral("widgetPanelName"))->setText(QStringLiteral("  Savdo paneli "));
        page->findChild<QPlainTextEdit*>(QStringLiteral("widgetPanelDescription"))
            ->setPlainText(QStringLiteral(" Kunlik "));
        page->assign(QStringLiteral("medium_2"), QStringLiteral("sales_summary"));
        page->assign(QStringLiteral("super_small_1"), QStringLiteral("warehouse_margin"));
        clickSave(page);
        QTRY_COMPARE(puts().size(), 1);
        const QString id = QStringLiteral("widget_panel_") + QString::number(fixedNow().toMSecsSinceEpoch());
        const QByteArray expected = QByteArray(R"([{"id":"old","name":"Eski","x":1},{"id":")") + id.toUtf8() +
                                    QByteArray(R"(","name":"Savdo paneli","description":"Kunlik","slots":)"
                                               R"({"medium_2":"sales_summary","super_small_1":"warehouse_margin"},)"
                                               R"("updatedAt":"2025-03-07T14:05:09.123"}])");
        QCOMPARE(puts().at(0).body, expected);
        QTRY_COMPARE(noticeText(page), QStringLiteral("Widget panel saqlandi"));
        QCOMPARE(page->currentId(), std::optional<QString>(id));

        // Saved again, it replaces its own entry under the same id.
        clickSave(page);
        QTRY_COMPARE(puts().size(), 2);
        const boost::json::array sent = toolkit::json::parse(puts().at(1).body).as_array();
        QCOMPARE(sent.size(), std::size_t(2));
        QCOMPARE(widgetPanelText(sent.at(1).as_object(), "id"), id);
    }

    void aRetriedNewPanelIsSentOnce() {
        m_fixture->server.on("GET", kPanelsPath, FakeResponse::json(200, QByteArray(R"({"object":[]})")));
        m_fixture->server.on("PUT", kPanelsPath, FakeResponse::json(500, QByteArray(R"({"message":"x"})")));
        WidgetPanelBuilderPage* page = showBuilder();
        page->findChild<QLineEdit*>(QStringLiteral("widgetPanelName"))->setText(QStringLiteral("Yangi"));
        clickSave(page);
        QTRY_COMPARE(puts().size(), 1);
        QTRY_VERIFY(noticeText(page).startsWith(QStringLiteral("Saqlashda xatolik: ")));
        QTRY_VERIFY(page->findChild<QPushButton*>(QStringLiteral("widgetPanelSaveButton"))->isEnabled());
        QVERIFY(!page->currentId());
        QVERIFY(page->panels().isEmpty());

        m_fixture->server.on("PUT", kPanelsPath, FakeResponse::json(200, QByteArray("{}")));
        clickSave(page);
        QTRY_COMPARE(puts().size(), 2);
        QCOMPARE(toolkit::json::parse(puts().at(1).body).as_array().size(), std::size_t(1));
    }

    void aFailedReadIsNotReplacedBySaving_data() {
        QTest::addColumn<FakeResponse>("answer");
        QTest::newRow("server error") << FakeResponse::json(500, QByteArray(R"({"message":"x"})"));
        QTest::newRow("refused") << FakeResponse::json(403, QByteArray(R"({"message":"ruxsat yoq"})"));
        QTest::newRow("a proxy's page with 200")
            << FakeResponse::text(200, "<html><body>502 Bad Gateway</body></html>", "text/html");
    }
    void aFailedReadIsNotReplacedBySaving() {
        QFETCH(FakeResponse, answer);
        m_fixture->server.on("GET", kPanelsPath, answer);
        m_fixture->server.on("PUT", kPanelsPath, FakeResponse::json(200, QByteArray("{}")));
        WidgetPanelBuilderPage* page = showBuilder();
        page->findChild<QLineEdit*>(QStringLiteral("widgetPanelName"))->setText(QStringLiteral("Yangi"));
        clickSave(page);
        QTRY_VERIFY(noticeText(page).startsWith(QStringLiteral("Saqlashda xatolik: ")));
        QCOMPARE(puts().size(), 0);

        // Once the list reads, the save keeps the stored panels.
        m_fixture->server.on("GET", kPanelsPath, FakeResponse::json(200, QByteArray(R"({"object":[{"id":"kept"}]})")));
        clickSave(page);
        QTRY_COMPARE(puts().size(), 1);
        const boost::json::array sent = toolkit::json::parse(puts().at(0).body).as_array();
        QCOMPARE(sent.size(), std::size_t(2));
        QCOMPARE(widgetPanelText(sent.at(0).as_object(), "id"), QStringLiteral("kept"));
    }

    void aNameOfSpacesIsNotSaved() {
        m_fixture->server.on("GET", kPanelsPath, FakeResponse::json(200, QByteArray(R"({"object":[]})")));
        WidgetPanelBuilderPage* page = showBuilder();
        page->findChild<QLineEdit*>(QStringLiteral("widgetPanelName"))->setText(QStringLiteral("   "));
        clickSave(page);
        QTRY_COMPARE(noticeText(page), QStringLiteral("Panel nomini kiriting"));
        QCOMPARE(puts().size(), 0);
    }

    void aKindStandsInOneSlotOnly() {
        m_fixture->server.on("GET", kPanelsPath, FakeResponse::json(200, QByteArray(R"({"object":[]})")));
        WidgetPanelBuilderPage* page = showBuilder();
        page->assign(QStringLiteral("small_1"), QStringLiteral("sales_summary"));
        page->assign(QStringLiteral("small_1"), QStringLiteral("sales_summary"));
        QCOMPARE(noticeText(page), QString());
        page->assign(QStringLiteral("large_1"), QStringLiteral("sales_summary"));
        QTRY_COMPARE(noticeText(page), QStringLiteral("Bu widget panelga allaqachon qo‘shilgan"));
        using Slots = QList<std::pair<QString, QString>>;
        QCOMPARE(page->slotAssignments(), (Slots{{QStringLiteral("small_1"), QStringLiteral("sales_summary")}}));
        page->assign(QStringLiteral("small_1"), QStringLiteral("warehouse_margin"));
        QCOMPARE(page->slotAssignments(), (Slots{{QStringLiteral("small_1"), QStringLiteral("warehouse_margin")}}));
    }

    void aStoredPanelOpensWithItsFirstSlotOfAKindAndKeepsOlderNames() {
        m_fixture->server.on(
            "GET", kPanelsPath,
            FakeResponse::json(200, QByteArray(R"({"object":[{"id":"p1","name":"Bir","description":"Tavsif",)"
                                               R"("slots":{"super_small_1":"report_sales","small_1":"sales_summary",)"
                                               R"("small_2":"sales_summary","large_1":null}}]})")));
        m_fixture->server.on("PUT", kPanelsPath, FakeResponse::json(200, QByteArray("{}")));
        WidgetPanelBuilderPage* page = showBuilder();
        QTRY_VERIFY(page->findChild<ZoneFrame*>(QStringLiteral("widgetPanelSavedTile")));
        auto* tile = page->findChild<ZoneFrame*>(QStringLiteral("widgetPanelSavedTile"));
        QTest::mouseClick(tile, Qt::LeftButton);
        QCOMPARE(page->currentId(), std::optional<QString>(QStringLiteral("p1")));
        QCOMPARE(page->findChild<QLineEdit*>(QStringLiteral("widgetPanelName"))->text(), QStringLiteral("Bir"));
        using Slots = QList<std::pair<QString, QString>>;
        QCOMPARE(page->slotAssignments(), (Slots{{QStringLiteral("super_small_1"), QStringLiteral("report_sales")},
                                                 {QStringLiteral("small_1"), QStringLiteral("sales_summary")}}));
        // The older name shows as an empty slot, which a tap does not clear.
        auto* older = page->findChild<ZoneFrame*>(QStringLiteral("widgetSlot_super_small_1"));
        QCOMPARE(older->property("look").toString(), QStringLiteral("empty"));
        QTest::mouseClick(older, Qt::LeftButton);
        auto* filled = page->findChild<ZoneFrame*>(QStringLiteral("widgetSlot_small_1"));
        QCOMPARE(filled->property("look").toString(), QStringLiteral("filled"));
        QTest::mouseClick(filled, Qt::LeftButton);
        QCOMPARE(page->slotAssignments(), (Slots{{QStringLiteral("super_small_1"), QStringLiteral("report_sales")}}));
        clickSave(page);
        QTRY_COMPARE(puts().size(), 1);
        const boost::json::object sent = toolkit::json::parse(puts().at(0).body).as_array().at(0).as_object();
        QCOMPARE(toolkit::json::toText(sent.at("slots")), std::string(R"({"super_small_1":"report_sales"})"));
    }

    // A description longer than its tile wraps whole instead of being cut mid-word.
    void widgetDescriptionsAreShownWhole() {
        m_fixture->server.on("GET", kPanelsPath, FakeResponse::json(200, QByteArray(R"({"object":[]})")));
        WidgetPanelBuilderPage* page = showBuilder();
        QTRY_VERIFY(page->findChild<QWidget*>(QStringLiteral("widgetTile_warehouse_margin"))->isVisible());
        QTest::qWait(50);
        bool checked = false;
        for (QLabel* label : page->findChildren<QLabel*>(QStringLiteral("widgetTileDescription"))) {
            if (!label->isVisible())
                continue;
            checked = true;
            const int wanted = QFontMetrics(label->font()).horizontalAdvance(label->text());
            QVERIFY2(wanted <= label->width() || label->wordWrap(), qPrintable(label->text()));
            if (label->wordWrap())
                QVERIFY2(label->height() >= label->heightForWidth(label->width()), qPrintable(label->text()));
        }
        QVERIFY(checked);
    }

    void aKindIsDroppedOnASlotThroughTheDragController() {
        m_fixture->server.on("GET", kPanelsPath, FakeResponse::json(200, QByteArray(R"({"object":[]})")));
        WidgetPanelBuilderPage* page = showBuilder();
        QTRY_VERIFY(page->findChild<QWidget*>(QStringLiteral("widgetTile_warehouse_margin"))->isVisible());
        auto* tile = page->findChild<QWidget*>(QStringLiteral("widgetTile_warehouse_margin"));
        auto* slot = page->findChild<ZoneFrame*>(QStringLiteral("widgetSlot_medium_1"));
        const QPoint from = tile->mapToGlobal(tile->rect().center());
        const QPoint over = slot->mapToGlobal(slot->rect().center());
        sendMouse(tile, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        sendMouse(tile, QEvent::MouseMove, from + QPoint(30, 0), Qt::NoButton, Qt::LeftButton);
        QVERIFY(page->drag().holding());
        QVERIFY(page->findChild<QLabel*>(QStringLiteral("widgetPaletteGhost")));
        sendMouse(tile, QEvent::MouseMove, over, Qt::NoButton, Qt::LeftButton);
        QCOMPARE(slot->property("look").toString(), QStringLiteral("dragOver"));
        sendMouse(tile, QEvent::MouseButtonRelease, over, Qt::LeftButton, Qt::NoButton);
        QTRY_COMPARE(slot->property("look").toString(), QStringLiteral("filled"));
        using Slots = QList<std::pair<QString, QString>>;
        QCOMPARE(page->slotAssignments(), (Slots{{QStringLiteral("medium_1"), QStringLiteral("warehouse_margin")}}));
        QVERIFY(!page->findChild<QLabel*>(QStringLiteral("widgetPaletteGhost")));
    }

    void theSearchFiltersThePaletteNotTheSavedPanels() {
        m_fixture->server.on("GET", kPanelsPath,
                             FakeResponse::json(200, QByteArray(R"({"object":[{"id":"p1","name":"Savdo"}]})")));
        WidgetPanelBuilderPage* page = showBuilder();
        QTRY_VERIFY(page->findChild<ZoneFrame*>(QStringLiteral("widgetPanelSavedTile")));
        page->findChild<QLineEdit*>(QStringLiteral("widgetPanelSearch"))->setText(QStringLiteral("OMBOR"));
        QStringList shown;
        for (const WidgetPaletteEntry& entry : testPalette()) {
            if (page->findChild<QWidget*>(QStringLiteral("widgetTile_") + entry.key)->isVisible())
                shown.append(entry.key);
        }
        QCOMPARE(shown, (QStringList{QStringLiteral("warehouse_buy_value"), QStringLiteral("warehouse_margin")}));
        QVERIFY(page->findChild<ZoneFrame*>(QStringLiteral("widgetPanelSavedTile"))->isVisible());
    }

    void theViewShowsKnownKindsInTheirRows_data() {
        QTest::addColumn<QByteArray>("panel");
        QTest::addColumn<QStringList>("resolved");
        QTest::newRow("older names") << QByteArray(
                                            R"({"slots":{"super_small_1":"report_sales","large_2":"report_balance"}})")
                                     << QStringList{QStringLiteral("super_small_1=sales_summary"),
                                                    QStringLiteral("large_2=total_balance_summary")};
        QTest::newRow("unknown kinds") << QByteArray(R"({"slots":{"small_1":"nothing","medium_1":"sales_summary"}})")
                                       << QStringList{QStringLiteral("medium_1=sales_summary")};
        QTest::newRow("slots as a list") << QByteArray(R"({"slots":["sales_summary"]})") << QStringList();
    }
    void theViewShowsKnownKindsInTheirRows() {
        QFETCH(QByteArray, panel);
        QFETCH(QStringList, resolved);
        WidgetPanelViewPage* page = showView(toolkit::json::parse(panel).as_object(), 1000);
        QStringList read;
        for (const auto& [slot, kind] : page->resolvedSlots())
            read.append(slot + QLatin1Char('=') + kind);
        QCOMPARE(read, resolved);
        QCOMPARE(page->findChild<QLabel*>(QStringLiteral("widgetPanelEmpty")) != nullptr, resolved.isEmpty());
    }

    void anEmptyPanelSaysSo() {
        WidgetPanelViewPage* page = showView(panelObject(R"({"name":"Bosh","description":"Hech narsa"})"), 900);
        QCOMPARE(page->findChild<QLabel*>(QStringLiteral("widgetPanelViewDescription"))->text(),
                 QStringLiteral("Hech narsa"));
        QCOMPARE(page->findChild<QLabel*>(QStringLiteral("widgetPanelEmpty"))->text(),
                 QStringLiteral("Panelga hali widget qo‘shilmagan"));
    }

    void cardsShareAWideRowAndStackInANarrowOne_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("sideBySide");
        QTest::newRow("wide") << 1100 << true;
        QTest::newRow("narrow") << 650 << false;
    }
    void cardsShareAWideRowAndStackInANarrowOne() {
        QFETCH(int, width);
        QFETCH(bool, sideBySide);
        WidgetPanelViewPage* page =
            showView(panelObject(R"({"slots":{"super_small_2":"sales_summary","super_small_4":"warehouse_margin",)"
                                 R"("full_1":"products_unsold"}})"),
                     width);
        QTRY_COMPARE(m_made.size() >= 3, true);
        const QList<QWidget*> rows = page->findChildren<QWidget*>(QStringLiteral("widgetPanelRow"));
        QCOMPARE(rows.size(), 2);
        QWidget* first = rows.at(0)->findChild<QWidget*>(QStringLiteral("card_sales_summary"));
        QWidget* second = rows.at(0)->findChild<QWidget*>(QStringLiteral("card_warehouse_margin"));
        QVERIFY(first && second);
        QCOMPARE(first->height(), 380);
        QCOMPARE(rows.at(1)->findChild<QWidget*>(QStringLiteral("card_products_unsold"))->height(), 430);
        const int rowWidth = rows.at(0)->width();
        if (sideBySide) {
            QCOMPARE(first->y(), second->y());
            QCOMPARE(first->width(), (rowWidth - 14) / 2);
            QCOMPARE(second->x() - first->geometry().right() - 1, 14);
        } else {
            QCOMPARE(first->width(), rowWidth);
            QCOMPARE(second->y() - first->geometry().bottom() - 1, 10);
        }
    }

    void cardsAreMadeAnewForTheSessionBranchAndPeriod() {
        WidgetPanelViewPage* page = showView(panelObject(R"({"slots":{"medium_1":"sales_summary"}})"), 1000);
        QCOMPARE(m_made.first().businessId, std::nullopt);
        QTRY_COMPARE(m_made.last().businessId, std::optional<QString>(QStringLiteral("biz-1")));
        QCOMPARE(m_made.last().periodEnd, fixedNow());
        QCOMPARE(m_made.last().periodStart, fixedNow().addSecs(-2'592'000));
        auto* branches = page->findChild<QComboBox*>(QStringLiteral("widgetPanelBranch"));
        QCOMPARE(branches->count(), 3);
        QCOMPARE(branches->itemText(0), QStringLiteral("Barcha omborlar"));
        activateIndex(branches, 2);
        QCOMPARE(m_made.last().branchId, std::optional<QString>(QStringLiteral("b-2")));
        QCOMPARE(page->findChildren<QWidget*>(QStringLiteral("card_sales_summary")).size() >= 1, true);

        page->setPeriod(QDate(2025, 3, 3), QDate(2025, 3, 5));
        QCOMPARE(m_made.last().periodStart, QDateTime(QDate(2025, 3, 3), QTime(0, 0, 0)));
        QCOMPARE(m_made.last().periodEnd, QDateTime(QDate(2025, 3, 5), QTime(23, 59, 59)));
        QCOMPARE(m_made.last().branchId, std::optional<QString>(QStringLiteral("b-2")));
        QCOMPARE(page->findChild<QPushButton*>(QStringLiteral("widgetPanelPeriod"))->text(),
                 QStringLiteral("03.03.2025 — 05.03.2025"));
    }

    void aPanelOpensByItsId_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("panelId");
        QTest::addColumn<QString>("shown");
        QTest::newRow("found") << 200 << QStringLiteral("widget_panel_2") << QStringLiteral("Ikkinchi");
        QTest::newRow("not there") << 200 << QStringLiteral("widget_panel_9") << QStringLiteral("Panel topilmadi");
        QTest::newRow("unreadable") << 500 << QStringLiteral("widget_panel_2")
                                    << QStringLiteral("Panelni yuklab bo‘lmadi");
    }
    void aPanelOpensByItsId() {
        QFETCH(int, status);
        QFETCH(QString, panelId);
        QFETCH(QString, shown);
        m_fixture->server.on("GET", kPanelsPath,
                             FakeResponse::json(status, QByteArray(R"({"object":[{"id":"widget_panel_1","name":"Bir"},)"
                                                                   R"({"id":"widget_panel_2","name":"Ikkinchi"}]})")));
        m_window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(m_window.get());
        ReportCards cards;
        cards.make = [](const ReportCardRequest& request, QWidget* parent) -> QWidget* {
            return new QLabel(request.kind, parent);
        };
        auto* page =
            new WidgetPanelLoaderPage(*m_fixture->client, *m_fixture->tr, QString(), panelId, cards, m_window.get());
        layout->addWidget(page);
        m_window->show();
        QTRY_VERIFY(shownChild(page, QStringLiteral("widgetPanelViewTitle")) ||
                    shownChild(page, QStringLiteral("widgetPanelMessage")));
        QLabel* title = page->findChild<QLabel*>(QStringLiteral("widgetPanelViewTitle"));
        QLabel* message = page->findChild<QLabel*>(QStringLiteral("widgetPanelMessage"));
        QCOMPARE(title ? title->text() : message->text(), shown);
        QCOMPARE(m_fixture->server.lastRequest().path, kPanelsPath);
    }

private:
    WidgetPanelBuilderPage* showBuilder() {
        m_window = std::make_unique<QWidget>();
        m_window->resize(1280, 900);
        auto* layout = new QVBoxLayout(m_window.get());
        auto* page = new WidgetPanelBuilderPage(*m_fixture->client, *m_fixture->tr, QStringLiteral("biz-1"),
                                                testPalette(), m_window.get(), &fixedNow);
        layout->addWidget(page);
        m_window->show();
        if (!QTest::qWaitFor(
                [page] { return page->findChild<QWidget*>(QStringLiteral("widgetPanelBuilderBody"))->isVisible(); }))
            qWarning("the builder did not leave its loading ring");
        return page;
    }
    WidgetPanelViewPage* showView(boost::json::object panel, int width) {
        m_made.clear();
        ReportCards cards;
        for (const WidgetPaletteEntry& entry : testPalette())
            cards.kinds.append(entry.key);
        cards.kinds.append(QStringLiteral("total_balance_summary"));
        cards.make = [this](const ReportCardRequest& request, QWidget* parent) -> QWidget* {
            m_made.append(request);
            auto* card = new QLabel(request.kind, parent);
            card->setObjectName(QStringLiteral("card_") + request.kind);
            return card;
        };
        m_window = std::make_unique<QWidget>();
        m_window->resize(width, 900);
        auto* layout = new QVBoxLayout(m_window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        auto* page = new WidgetPanelViewPage(std::move(panel), *m_fixture->client, *m_fixture->tr, std::move(cards),
                                             m_window.get(), &fixedNow);
        layout->addWidget(page);
        m_window->show();
        if (!QTest::qWaitForWindowExposed(m_window.get()))
            qWarning("the panel's window was not shown");
        QTest::qWait(50);
        return page;
    }
    void clickSave(WidgetPanelBuilderPage* page) {
        auto* button = page->findChild<QPushButton*>(QStringLiteral("widgetPanelSaveButton"));
        QTRY_VERIFY(button->isEnabled());
        button->click();
    }
    QList<RecordedRequest> puts() const {
        QList<RecordedRequest> found;
        for (const RecordedRequest& request : m_fixture->server.requests()) {
            if (request.method == "PUT")
                found.append(request);
        }
        return found;
    }

    std::unique_ptr<ShellFixture> m_fixture;
    std::unique_ptr<QWidget> m_window;
    QList<ReportCardRequest> m_made;
};

KAVSAR_TEST_MAIN(TestWidgetPanels)
#include "test_widget_panels.moc"
