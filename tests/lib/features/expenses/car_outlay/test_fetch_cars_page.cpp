#include "../outlay_fixture.h"
#include "../outlay_testing.h"
#include "features/expenses/car_outlay/fetch_cars_page.h"
#include "features/expenses/edit_car/edit_car_dialog.h"
#include "features/expenses/edit_car_outlay/edit_car_outlay_dialog.h"
#include "kit/images/cached_image.h"
#include "kit/style/error_and_retry.h"
#include "kit/widgets/async_paged_table.h"
#include "support/main/test_main.h"

#include <QLineEdit>
#include <QPushButton>

using namespace kavsar;
using namespace kavsar::expenses;
using namespace kavsar::testing;

namespace {

QByteArray carList(int count) {
    boost::json::array list;
    for (int i = 0; i < count; ++i) {
        list.push_back(boost::json::object{{"id", QStringLiteral("car-%1").arg(i).toStdString()},
                                           {"driver", QStringLiteral("Haydovchi %1").arg(i).toStdString()},
                                           {"model", "Nexia"},
                                           {"color", i == 10 ? "" : (i == 11 ? "#zz" : "#443a49")},
                                           {"number", "01A123BC"},
                                           {"price", 1500000},
                                           {"file", ""},
                                           {"amount", -250.5}});
    }
    return QByteArray::fromStdString(toolkit::json::toText(boost::json::object{{"object", list}}));
}

}  // namespace

class TestFetchCarsPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<OutlayFixture>();
        m_fixture->server().on("GET", QStringLiteral("/api/car/get-by-business/biz-1"),
                               FakeResponse::json(200, carList(15)));
        m_fixture->server().route("GET", Match::Prefix, QStringLiteral("/api/paymethod/"),
                                  FakeResponse::json(200, QByteArray(R"({"object":[]})")));
    }
    void cleanup() {
        m_page.reset();
        m_fixture.reset();
    }

    void circleColours_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("read");
        QTest::addColumn<quint32>("argb");
        QTest::newRow("six digits") << "#443a49" << true << 0xFF443A49u;
        QTest::newRow("without #") << "337aff" << true << 0xFF337AFFu;
        QTest::newRow("empty: transparent") << "" << true << 0x000000FFu;
        QTest::newRow("eight digits keep their alpha") << "#80ff0000" << true << 0x80FF0000u;
        QTest::newRow("not hexadecimal") << "#zz" << false << 0u;
    }

    void circleColours() {
        QFETCH(QString, text);
        QFETCH(bool, read);
        const std::optional<QColor> colour = carCircleColor(text);
        QCOMPARE(colour.has_value(), read);
        if (read)
            QTEST(colour->rgba(), "argb");
    }

    void secondPageNumbersFromOne() {
        openPage();
        AsyncPagedTable& table = m_page->table();
        QCOMPARE(table.total(), 15);
        QCOMPARE(cellText(table.cellAt(0, 6)), QStringLiteral("1500000.0"));
        QCOMPARE(cellText(table.cellAt(0, 7)), QStringLiteral("-250.5"));
        QVERIFY(table.cellAt(0, 1)->findChild<CachedImage*>());
        QCOMPARE(table.cellAt(0, 1)->findChild<CachedImage*>()->state(), CachedImage::State::placeholder);
        QTest::mouseClick(table.findChild<QPushButton*>(QStringLiteral("pagedTableNext")), Qt::LeftButton);
        QTRY_COMPARE(table.shownRows(), 5);
        QCOMPARE(cellText(table.cellAt(0, 0)), QStringLiteral("1"));
        QCOMPARE(cellText(table.cellAt(4, 0)), QStringLiteral("5"));
        QCOMPARE(cellText(table.cellAt(0, 2)), QStringLiteral("Haydovchi 10"));
        // An empty colour is an invisible circle; one that cannot be read is too, and the
        // rest of the list still shows.
        const auto circle = [&table](int row) {
            return table.cellAt(row, 4)->findChild<QWidget*>(QStringLiteral("carColourCircle"))->accessibleName();
        };
        QCOMPARE(circle(0), QStringLiteral("#0000ff / 0"));
        QCOMPARE(circle(1), QStringLiteral("#000000 / 0"));
        QCOMPARE(circle(2), QStringLiteral("#443a49 / 255"));
        QCOMPARE(m_fixture->count("GET", QStringLiteral("/api/car/get-by-business/biz-1")), 2);
    }

    void rowsBookIncomesAndExpenses_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("mileage");
        QTest::newRow("income") << "carIncome_car-3" << false;
        QTest::newRow("expense") << "carExpense_car-3" << true;
    }

    void rowsBookIncomesAndExpenses() {
        QFETCH(QString, button);
        openPage();
        QTest::mouseClick(m_page->findChild<QPushButton*>(button), Qt::LeftButton);
        EditCarOutlayDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = m_fixture->dialog<EditCarOutlayDialog>(QStringLiteral("editCarOutlayDialog"))));
        QCOMPARE(dialog->bloc().state().carInvoiceModel.id, QStringLiteral("car-3"));
        QFETCH(bool, mileage);
        QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("carOutlayMileage")) != nullptr, mileage);
        dialog->reject();
    }

    void failuresShowTheErrorView_data() {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("message");
        QTest::newRow("refused") << FakeResponse::json(404, QByteArray("{}")) << "Malumot mavjud emas: 404";
        QTest::newRow("server error") << FakeResponse::json(502, QByteArray("{}")) << "Xatolik yuz berdi: server o‘z vaqtida javob bermadi, qayta urinib ko‘ring";
        QTest::newRow("broken answer") << FakeResponse::json(200, QByteArray(R"({"object":[1]})"))
                                       << "Xatolik yuz berdi";
        QTest::newRow("a proxy's page") << FakeResponse::text(200, "<html><body>502 Bad Gateway</body></html>",
                                                              "text/html")
                                        << "Xatolik yuz berdi";
        QTest::newRow("dropped") << FakeResponse::drop() << "Xatolik yuz berdi";
    }

    void failuresShowTheErrorView() {
        QFETCH(FakeResponse, answer);
        m_fixture->server().on("GET", QStringLiteral("/api/car/get-by-business/biz-1"), answer);
        m_page = std::make_unique<FetchCarsPage>(m_fixture->services(), &m_fixture->window);
        m_page->show();
        QTRY_VERIFY(m_page->table().hasError());
        auto* error = m_page->findChild<ErrorAndRetry*>();
        QVERIFY(error);
        QTEST(error->message(), "message");
    }

    void closedBeforeTheFirstAnswer() {
        m_fixture->server().on("GET", QStringLiteral("/api/car/get-by-business/biz-1"),
                               FakeResponse::json(200, carList(3)).withDelay(std::chrono::milliseconds(300)));
        m_page = std::make_unique<FetchCarsPage>(m_fixture->services(), &m_fixture->window);
        m_page->show();
        QTRY_COMPARE(m_fixture->count("GET", QStringLiteral("/api/car/get-by-business/biz-1")), 1);
        m_page.reset();
        // Asked after the held one, this answer comes after it too.
        QCOMPARE(runTask(m_fixture->outlays->fetchCars()).size(), 3);
        QVERIFY(m_fixture->window.findChildren<QWidget*>().isEmpty());
        QVERIFY(m_fixture->toasts().isEmpty());
    }

private:
    void openPage() {
        m_page = std::make_unique<FetchCarsPage>(m_fixture->services(), &m_fixture->window);
        m_page->show();
        QTRY_COMPARE(m_page->table().shownRows(), 10);
    }

    std::unique_ptr<OutlayFixture> m_fixture;
    std::unique_ptr<FetchCarsPage> m_page;
};

KAVSAR_TEST_MAIN(TestFetchCarsPage)
#include "test_fetch_cars_page.moc"
