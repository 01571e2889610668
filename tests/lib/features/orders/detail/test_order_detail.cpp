// The order detail pieces: how amounts, quantities and ids are written, which statuses each
// role sees, the rows of the detail dialog with their fallbacks, the countdown reaching the
// delivery time while shown, the folding product list, the tiles' icons and the board's
// details dialog.

#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include "core/formats/number_format.h"

#include "features/orders/detail/delivery_countdown.h"
#include "features/orders/detail/expandable_order_details.h"
#include "features/orders/detail/kanban_order_details_dialog.h"
#include "features/orders/detail/order_detail_text.h"
#include "features/orders/detail/product_list_widget.h"
#include "features/orders/detail/waiting_detail_dialog.h"
#include "features/workflow/widgets/status_grid_widget.h"
#include "kit/style/app_icons.h"

#include <QAbstractButton>
#include <QDateTime>
#include <QLabel>
#include <QTest>

using namespace kavsar;
using namespace kavsar::orders;
using namespace kavsar::testing;

namespace {

// 2026-03-04 09:05:00 UTC; tests run in UTC.
constexpr qint64 kNow = 1772615100000;

StepStatusModel status(const QString& name, const std::optional<QString>& viewPermission) {
    StepStatusModel model;
    model.id = name;
    model.name = name;
    model.color = QStringLiteral("#2196F3");
    model.viewPermission = viewPermission;
    return model;
}

const QList<StepStatusModel>& workflowStatuses() {
    static const QList<StepStatusModel> statuses{
        status(QStringLiteral("Yangi"), QStringLiteral("AGENT")),
        status(QStringLiteral("Omborda"), QStringLiteral("RORAVUZU")),
        status(QStringLiteral("Yo‘lda"), QStringLiteral("DELIVERY")),
        status(QStringLiteral("Tasdiqlandi"), QStringLiteral("AGENT")),
        status(QStringLiteral("Yetkazildi"), QStringLiteral("DELIVERY")),
        status(QStringLiteral("Arxiv"), std::nullopt),
    };
    return statuses;
}

WaitingProductDtoList line(const QString& name, double quantity, double price) {
    WaitingProductDtoList product;
    product.productName = name;
    product.quantity = quantity;
    product.salePrice = price;
    product.totalPrice = quantity * price;
    return product;
}

Waiting sampleOrder() {
    Waiting order;
    order.id = QStringLiteral("a1b2c3d4e5f6");
    order.customerName = QStringLiteral("Dilshod Rahimov");
    order.status = QStringLiteral("Yangi");
    order.deliveryDate = kNow + 3600'000;
    order.totalSum = 1234567.5;
    order.advancePayment = 200000;
    order.deliveryAddress = QStringLiteral("  Chilonzor 9  ");
    order.waitingProductList = {line(QStringLiteral("Un 50 kg"), 3, 410000.2),
                                line(QStringLiteral("Shakar"), 0.25, 12000)};
    return order;
}

QString labelText(const QWidget& root, const QString& name) {
    const QLabel* label = root.findChild<QLabel*>(name);
    return label ? label->text() : QStringLiteral("<none>");
}

}  // namespace

class TestOrderDetail : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Whole so‘m in the grouping of the format given: the space of the default one, the point
    // of "1.000.000,00".
    void sums_data() {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("dotComma");
        QTest::addColumn<QString>("grouped");
        QTest::newRow("millions") << 1234567.0 << "1.234.567 so‘m"
                                  << "1 234 567 so‘m";
        QTest::newRow("half up") << 2.5 << "3 so‘m"
                                 << "3 so‘m";
        QTest::newRow("half away from zero below zero") << -1234.5 << "-1.235 so‘m"
                                                        << "-1 235 so‘m";
        QTest::newRow("a hair under a half, as sent") << 0.4999999 << "1 so‘m"
                                                      << "1 so‘m";
        QTest::newRow("rounds to nothing") << -0.3 << "0 so‘m"
                                           << "0 so‘m";
        QTest::newRow("three digits") << 999.0 << "999 so‘m"
                                      << "999 so‘m";
        QTest::newRow("four digits") << 1000.0 << "1.000 so‘m"
                                     << "1 000 so‘m";
        QTest::newRow("not a number") << std::nan("") << "0 so‘m"
                                      << "0 so‘m";
    }
    void sums() {
        QFETCH(double, amount);
        QVERIFY(m_fixture.tr->setLanguage(QStringLiteral("uz")));
        QTEST(groupedSumText(*m_fixture.tr, AppNumberFormatter(configOf(NumberFormatOption::dotComma2)), amount),
              "dotComma");
        QTEST(groupedSumText(*m_fixture.tr, AppNumberFormatter(), amount), "grouped");
    }

    void quantities_data() {
        QTest::addColumn<double>("quantity");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("shortest");
        QTest::newRow("whole") << 3.0 << "3"
                               << "3.0";
        QTest::newRow("quarter") << 0.25 << "0.25"
                                 << "0.25";
        QTest::newRow("exact half of a hundredth rounds up") << 1.125 << "1.13"
                                                             << "1.125";
        QTest::newRow("one decimal") << 1.5 << "1.50"
                                     << "1.5";
        QTest::newRow("two") << 2.0 << "2"
                             << "2.0";
    }
    void quantities() {
        QFETCH(double, quantity);
        QTEST(lineQuantityText(quantity), "line");
        QTEST(shortQuantityText(quantity), "shortest");
    }

    void shortIds_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("shown");
        QTest::newRow("exactly eight stays as is") << "abcd1234"
                                                   << "abcd1234";
        QTest::newRow("longer is cut and upper-cased") << "a1b2c3d4e5f6"
                                                       << "A1B2C3D4";
        QTest::newRow("short") << "ab"
                               << "ab";
    }
    void shortIds() {
        QFETCH(QString, id);
        QTEST(shortOrderId(id), "shown");
    }

    void timeLeft_data() {
        QTest::addColumn<qint64>("milliseconds");
        QTest::addColumn<QString>("shown");
        QTest::newRow("days") << qint64(((2 * 24 + 5) * 3600 + 6 * 60 + 7) * 1000LL) << "2 kun 05:06:07";
        QTest::newRow("under a day") << qint64((23 * 3600 + 59 * 60 + 59) * 1000LL + 999) << "23:59:59";
        QTest::newRow("exactly one day") << qint64(86400'000) << "1 kun 00:00:00";
        QTest::newRow("under a second") << qint64(400) << "00:00:00";
    }
    void timeLeft() {
        QFETCH(qint64, milliseconds);
        QTEST(timeLeftText(milliseconds, QStringLiteral("kun")), "shown");
    }

    void visibleStatuses_data() {
        QTest::addColumn<QStringList>("permissions");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("delivery before agent")
            << QStringList{"AGENT", "DELIVERY"} << QStringList{"Yo‘lda", "Yetkazildi"};
        QTest::newRow("warehouse before delivery") << QStringList{"DELIVERY", "RORAVUZU"} << QStringList{"Omborda"};
        QTest::newRow("agent") << QStringList{"AGENT", "VIEW_OWN_WAITINGS"} << QStringList{"Yangi", "Tasdiqlandi"};
        QTest::newRow("no role code sees all")
            << QStringList{"VIEW_ALL_WAITINGS"}
            << QStringList{"Yangi", "Omborda", "Yo‘lda", "Tasdiqlandi", "Yetkazildi", "Arxiv"};
        QTest::newRow("nothing stored sees all")
            << QStringList{} << QStringList{"Yangi", "Omborda", "Yo‘lda", "Tasdiqlandi", "Yetkazildi", "Arxiv"};
    }
    void visibleStatuses() {
        QFETCH(QStringList, permissions);
        QStringList names;
        for (const StepStatusModel& shown : WaitingDetailDialog::visibleStatuses(workflowStatuses(), permissions))
            names << shown.name;
        QTEST(names, "shown");
    }

    // The order's sums and its lines' prices in the format the dialogs are given.
    void dialogSumsInTheChosenFormat_data() {
        QTest::addColumn<NumberFormatOption>("option");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("lineTotal");
        QTest::newRow("dot comma") << NumberFormatOption::dotComma2 << "Summa: 1.234.568 so‘m"
                                   << "1.230.001 so‘m";
        QTest::newRow("comma dot") << NumberFormatOption::commaDot2 << "Summa: 1,234,568 so‘m"
                                   << "1,230,001 so‘m";
        QTest::newRow("no decimals") << NumberFormatOption::space0 << "Summa: 1 234 568 so‘m"
                                     << "1 230 001 so‘m";
    }
    void dialogSumsInTheChosenFormat() {
        QFETCH(NumberFormatOption, option);
        QFETCH(QString, total);
        QFETCH(QString, lineTotal);
        m_fixture.setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), {});
        const AppNumberFormatter money(configOf(option));
        Waiting order = sampleOrder();
        order.waitingProductList = {line(QStringLiteral("Un 50 kg"), 3, 410000.2)};
        order.waitingProductList.first().totalPrice = 1230000.6;
        WaitingDetailDialog detail(order, *m_fixture.client, *m_fixture.tr, money, {}, nullptr, [] { return kNow; });
        QTRY_VERIFY(detail.loaded());
        QCOMPARE(labelText(detail, "detail_totalSum"), total);
        QCOMPARE(labelText(detail, "orderProductTotal"), lineTotal);
        const KanbanOrderDetailsDialog board(order, *m_fixture.tr, money);
        QCOMPARE(labelText(board, "orderProductTotal"), lineTotal);
        QCOMPARE(KanbanOrderDetailsDialog::financeEntries(order, *m_fixture.tr, money).first().value,
                 total.mid(QStringLiteral("Summa: ").size()));
    }

    void dialogRows() {
        m_fixture.setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"),
                             {QStringLiteral("DELIVERY"), QStringLiteral("AGENT")});
        Waiting order = sampleOrder();
        order.advancePayment = 1300000;  // more than the total
        WaitingDetailDialog dialog(order, *m_fixture.client, *m_fixture.tr, m_money, workflowStatuses(), nullptr,
                                   [] { return kNow; });
        QTRY_VERIFY(dialog.loaded());

        QCOMPARE(dialog.title(), QStringLiteral("🧾 Buyurtma tafsilotlari"));
        QCOMPARE(labelText(dialog, "detail_customer"), QStringLiteral("Mijoz: Dilshod Rahimov"));
        QCOMPARE(labelText(dialog, "detail_deliveryDate"), QStringLiteral("Yetkazish sanasi: 04.03.2026 10:05"));
        QCOMPARE(labelText(dialog, "detail_status"), QStringLiteral("Hozirgi status: Yangi"));
        // Whole so‘m grouped as the chosen number format groups.
        QCOMPARE(labelText(dialog, "detail_totalSum"), QStringLiteral("Summa: 1 234 568 so‘m"));
        QCOMPARE(labelText(dialog, "detail_address"), QStringLiteral("Mijoz manzili: Chilonzor 9"));
        QCOMPARE(labelText(dialog, "detail_advance"), QStringLiteral("Olingan avans: 1 300 000 so‘m"));
        QCOMPARE(labelText(dialog, "detail_remaining"), QStringLiteral("Qolgan summa: 0 so‘m"));
        QVERIFY(!dialog.findChild<QLabel*>(QStringLiteral("detail_nasiyaTerm")));
        QCOMPARE(dialog.findChild<DeliveryCountdown*>()->text(), QStringLiteral("Yetkazishgacha: 01:00:00"));

        // A user holding both codes gets the delivery statuses; the current one is marked.
        auto* grid = dialog.findChild<workflow::StatusGridWidget*>();
        QVERIFY(grid);
        QStringList tiles;
        for (const QAbstractButton* tile : grid->findChildren<QAbstractButton*>())
            tiles << tile->text();
        QCOMPARE(tiles.size(), 2);
        QVERIFY(tiles.join(u'|').contains(QStringLiteral("Yo‘lda")));
        QVERIFY(tiles.join(u'|').contains(QStringLiteral("Yetkazildi")));

        auto* products = dialog.findChild<ProductListWidget*>();
        QVERIFY(products);
        QVERIFY(!products->isOpen());
    }

    void dialogFallbacks() {
        m_fixture.setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), {});
        Waiting order = sampleOrder();
        order.deliveryAddress = QStringLiteral("   ");
        order.nasiyaOfferAccepted = true;
        order.nasiyaTermMonths = 6;
        order.nasiyaDownPaymentPercent = 12.5;
        order.nasiyaDownPaymentAmount = 150000.5;
        order.nasiyaRemainingAmount = 1050000;
        NasiyaScheduleItem first;
        first.installmentNumber = 1;
        first.dueDate = QDateTime(QDate(2026, 4, 5), QTime(0, 0));
        first.amount = 175000;
        NasiyaScheduleItem second;
        second.installmentNumber = 2;
        second.amount = 175000.5;
        order.nasiyaPaymentSchedule = {first, second};
        WaitingDetailDialog dialog(order, *m_fixture.client, *m_fixture.tr, m_money, workflowStatuses(), nullptr,
                                   [] { return kNow; });
        QTRY_VERIFY(dialog.loaded());

        QVERIFY2(!dialog.findChild<QLabel*>(QStringLiteral("detail_address")), "an address of spaces is no address");
        QCOMPARE(labelText(dialog, "detail_nasiyaTerm"), QStringLiteral("Muddat: 6 oy"));
        QCOMPARE(labelText(dialog, "detail_nasiyaDownPayment"), QStringLiteral("Bosh to‘lov: 13% • 150 001 so‘m"));
        QCOMPARE(labelText(dialog, "detail_nasiyaRemaining"), QStringLiteral("Rejadagi qarz: 1 050 000 so‘m"));
        QCOMPARE(labelText(dialog, "detail_nasiyaFirstPayment"), QStringLiteral("Birinchi to‘lov: Tanlanmagan"));
        QStringList schedule;
        for (const QLabel* row : dialog.findChildren<QLabel*>(QStringLiteral("detail_schedule")))
            schedule << row->text();
        QCOMPARE(schedule, (QStringList{QStringLiteral("1. 05.04.2026 — 175 000 so‘m"),
                                        QStringLiteral("2. Sana ko‘rsatilmagan — 175 001 so‘m")}));
        // No role code: every status is offered.
        QCOMPARE(dialog.findChild<workflow::StatusGridWidget*>()->findChildren<QAbstractButton*>().size(),
                 workflowStatuses().size());
    }

    void countdownReachesTheDeliveryTime() {
        qint64 now = kNow;
        DeliveryCountdown countdown(kNow + 1500, *m_fixture.tr, [&now] { return now; });
        QVERIFY(!countdown.ticking());
        countdown.show();
        QVERIFY(countdown.ticking());
        QCOMPARE(countdown.text(), QStringLiteral("Yetkazishgacha: 00:00:01"));
        QVERIFY(!countdown.reached());
        now = kNow + 1500;
        // The timer itself notices within a second.
        QTRY_VERIFY_WITH_TIMEOUT(countdown.reached(), 1500);
        QCOMPARE(countdown.text(), QStringLiteral("Yetkazish vaqti keldi"));
        countdown.hide();
        QVERIFY(!countdown.ticking());
    }

    void orderWithoutDeliveryTime() {
        m_fixture.setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), {});
        Waiting order = sampleOrder();
        order.deliveryDate = 0;
        WaitingDetailDialog dialog(order, *m_fixture.client, *m_fixture.tr, m_money, {}, nullptr, [] { return kNow; });
        QTRY_VERIFY(dialog.loaded());
        QCOMPARE(labelText(dialog, "detail_deliveryDate"), QStringLiteral("Yetkazish sanasi: Ko‘rsatilmagan"));
        QVERIFY(!dialog.findChild<DeliveryCountdown*>());
        const auto entries = KanbanOrderDetailsDialog::mainEntries(order, *m_fixture.tr);
        QCOMPARE(entries.at(6).value, QStringLiteral("Ko‘rsatilmagan"));
    }

    void productList() {
        ProductListWidget list(
            {line(QStringLiteral("Un 50 kg"), 3, 410000.2), line(QStringLiteral("Shakar"), 1.125, 12000)}, true,
            *m_fixture.tr, m_money);
        list.resize(800, 400);
        list.show();
        QCOMPARE(labelText(list, "productListTitle"), QStringLiteral("Mahsulot va xizmatlar"));
        QCOMPARE(labelText(list, "productListCount"), QStringLiteral("2 ta pozitsiya"));
        QStringList quantities;
        for (const QLabel* label : list.findChildren<QLabel*>(QStringLiteral("orderProductQuantity")))
            quantities << label->text();
        QCOMPARE(quantities, (QStringList{QStringLiteral("3 × 410 000 so‘m"), QStringLiteral("1.13 × 12 000 so‘m")}));
        QCOMPARE(labelText(list, "orderProductTotal"), QStringLiteral("1 230 001 so‘m"));
        auto* body = list.findChild<QWidget*>(QStringLiteral("productListBody"));
        QVERIFY(body->isVisible());

        QTest::mouseClick(list.findChild<QAbstractButton*>(QStringLiteral("productListHeader")), Qt::LeftButton);
        QVERIFY(!list.isOpen());
        QTRY_VERIFY_WITH_TIMEOUT(!body->isVisible(), 1000);
        list.toggle();
        QVERIFY(list.isOpen());
        QVERIFY(body->isVisible());
    }

    void tileIcons_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("icon");
        QTest::newRow("customer") << "Mijoz"
                                  << "person";
        QTest::newRow("agent shares it") << "Agent"
                                         << "person";
        QTest::newRow("debt") << "Mijoz qarzi"
                              << "account_balance_wallet";
        QTest::newRow("branch") << "Filial"
                                << "store";
        QTest::newRow("unknown label") << "Telefon"
                                       << "info";
    }
    void tileIcons() {
        QFETCH(QString, label);
        QFETCH(QString, icon);
        QCOMPARE(ExpandableOrderDetails::getIcon(label, *m_fixture.tr), icon);
        QVERIFY(AppIcons::exists(icon));
    }

    void tilesKeepAnUnknownLabel() {
        ExpandableOrderDetails details({{QStringLiteral("Mijoz"), QStringLiteral("Dilshod")},
                                        {QStringLiteral("Telefon"), QStringLiteral("+998 90 123 45 67")}},
                                       *m_fixture.tr);
        const auto labels = details.findChildren<QLabel*>(QStringLiteral("orderDetailTileLabel"));
        QCOMPARE(labels.size(), 2);
        QCOMPARE(labels.at(1)->text(), QStringLiteral("Telefon"));
        const auto icons = details.findChildren<QLabel*>(QStringLiteral("orderDetailTileIcon"));
        QCOMPARE(icons.at(1)->property("iconName").toString(), QStringLiteral("info"));
    }

    void kanbanPeople_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("username");
        QTest::addColumn<QString>("shown");
        QTest::newRow("names") << " Ali"
                               << "Valiyev "
                               << "ali"
                               << "Ali Valiyev";
        QTest::newRow("only the user name") << ""
                                            << " "
                                            << " ali_v "
                                            << "ali_v";
        QTest::newRow("nothing") << ""
                                 << ""
                                 << ""
                                 << "Ko‘rsatilmagan";
    }
    void kanbanPeople() {
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QString, username);
        Waiting order = sampleOrder();
        order.userFirstName = first;
        order.userLastName = last;
        order.userUsername = username;
        const auto entries = KanbanOrderDetailsDialog::mainEntries(order, *m_fixture.tr);
        QCOMPARE(entries.at(4).label, QStringLiteral("Sotuvchi"));
        QTEST(entries.at(4).value, "shown");
        QCOMPARE(entries.at(5).value, QStringLiteral("Ko‘rsatilmagan"));
    }

    void kanbanMainEntries() {
        Waiting order = sampleOrder();
        order.customerName = QStringLiteral("  ");
        order.deliveryAddress = std::nullopt;
        QCOMPARE(KanbanOrderDetailsDialog::subtitle(order), QStringLiteral("#A1B2C3D4 • Yangi"));
        QStringList shown;
        for (const auto& entry : KanbanOrderDetailsDialog::mainEntries(order, *m_fixture.tr))
            shown << entry.label + QStringLiteral(": ") + entry.value;
        QCOMPARE(shown, (QStringList{
                            QStringLiteral("Buyurtma ID: a1b2c3d4e5f6"),
                            QStringLiteral("Joriy status: Yangi"),
                            QStringLiteral("Mijoz: Ko‘rsatilmagan"),
                            QStringLiteral("Filial: Ko‘rsatilmagan"),
                            QStringLiteral("Sotuvchi: Ko‘rsatilmagan"),
                            QStringLiteral("Haydovchi: Ko‘rsatilmagan"),
                            QStringLiteral("Yetkazish sanasi: 04.03.2026  10:05"),
                            QStringLiteral("Yetkazib berish: Bepul yetkazib berish"),
                            QStringLiteral("Mijoz manzili: Manzil kiritilmagan"),
                            QStringLiteral("Izoh: Izoh kiritilmagan"),
                        }));
    }

    void kanbanFinance_data() {
        QTest::addColumn<QString>("deliveryType");
        QTest::addColumn<double>("productsTotal");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("products total given")
            << "PER_KM" << 1000000.0
            << QStringList{"Jami: 1 234 568 so‘m", "Mahsulotlar: 1 000 000 so‘m", "Yetkazib berish: 1 500 000 so‘m",
                           "Avans: 200 000 so‘m",  "Qolgan: 1 034 568 so‘m",      "Mijoz qarzi: 0 so‘m"};
        QTest::newRow("no products total: the total less the fee, even below zero")
            << "PER_KM" << 0.0
            << QStringList{"Jami: 1 234 568 so‘m", "Mahsulotlar: -265 433 so‘m", "Yetkazib berish: 1 500 000 so‘m",
                           "Avans: 200 000 so‘m",  "Qolgan: 1 034 568 so‘m",     "Mijoz qarzi: 0 so‘m"};
        QTest::newRow("taxi paid by the customer")
            << "TAXI_CUSTOMER_PAYS" << 1000000.0
            << QStringList{"Jami: 1 234 568 so‘m", "Mahsulotlar: 1 000 000 so‘m", "Taxi (alohida): Mijoz to‘laydi",
                           "Avans: 200 000 so‘m",  "Qolgan: 1 034 568 so‘m",      "Mijoz qarzi: 0 so‘m"};
    }
    void kanbanFinance() {
        QFETCH(QString, deliveryType);
        QFETCH(double, productsTotal);
        Waiting order = sampleOrder();
        order.deliveryType = deliveryType;
        order.productsTotal = productsTotal;
        order.deliveryFee = 1500000;
        QStringList shown;
        for (const auto& entry : KanbanOrderDetailsDialog::financeEntries(order, *m_fixture.tr, m_money))
            shown << entry.label + QStringLiteral(": ") + entry.value;
        QTEST(shown, "shown");
    }

    void kanbanSections() {
        Waiting order = sampleOrder();
        KanbanOrderDetailsDialog plain(order, *m_fixture.tr, m_money);
        QVERIFY(!plain.findChild<QWidget*>(QStringLiteral("kanbanScheduleSection")));
        QCOMPARE(plain.findChildren<QLabel*>(QStringLiteral("orderDetailSectionTitle")).size(), 3);
        QCOMPARE(plain.findChildren<QLabel*>(QStringLiteral("orderDetailSectionTitle")).last()->text(),
                 QStringLiteral("Mahsulot va xizmatlar (2)"));
        QCOMPARE(plain.findChildren<QLabel*>(QStringLiteral("orderProductQuantity")).at(0)->text(),
                 QStringLiteral("3.0 × 410 000 so‘m"));

        order.nasiyaOfferAccepted = true;
        order.nasiyaTermMonths = 4;
        order.nasiyaDownPaymentAmount = 300000;
        order.nasiyaRemainingAmount = 934567.5;
        KanbanOrderDetailsDialog instalment(order, *m_fixture.tr, m_money);
        QVERIFY(instalment.findChild<QWidget*>(QStringLiteral("kanbanScheduleSection")));
        QCOMPARE(labelText(instalment, "kanbanScheduleSummary"),
                 QStringLiteral("4 oy · bosh to‘lov 300 000 so‘m · rejadagi qarz 934 568 so‘m"));
        QVERIFY(instalment.findChildren<QWidget*>(QStringLiteral("kanbanScheduleRow")).isEmpty());
    }

    void kanbanFitsTheWindow_data() {
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<int>("margin");
        QTest::newRow("narrow") << 599 << 12;
        QTest::newRow("wide") << 600 << 28;
    }
    void kanbanFitsTheWindow() {
        QFETCH(int, windowWidth);
        QTEST(KanbanOrderDetailsDialog::edgeMargin(windowWidth), "margin");
    }

    void kanbanFollowsTheLanguage() {
        KanbanOrderDetailsDialog dialog(sampleOrder(), *m_fixture.tr, m_money);
        QVERIFY(m_fixture.tr->setLanguage(QStringLiteral("en")));
        const auto titles = dialog.findChildren<QLabel*>(QStringLiteral("orderDetailSectionTitle"));
        QStringList shown;
        for (const QLabel* title : titles) {
            if (title->isVisibleTo(&dialog) || !title->parentWidget()->isHidden())
                shown << title->text();
        }
        QVERIFY(shown.contains(QStringLiteral("Products and services (2)")));
        QVERIFY(dialog.title().startsWith(QStringLiteral("Order details")));
        QVERIFY(m_fixture.tr->setLanguage(QStringLiteral("uz")));
    }

private:
    ShellFixture m_fixture;
    // The default number format.
    const AppNumberFormatter m_money;
};

KAVSAR_TEST_MAIN(TestOrderDetail)
#include "test_order_detail.moc"
