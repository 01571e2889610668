// The program against the demo server, driven through its real pages offscreen: the owner
// opens the delivery cars, adds a car with a photo (sent as a multipart form) and finds it in
// the list with its photo and driver; opens a car's day with its route and books an expense.

#include "demo_program.h"
#include "support/main/test_main.h"

#include "features/orders/cars/view/add_car_dialog.h"
#include "features/orders/cars/view/add_expense_dialog.h"
#include "features/orders/cars/view/car_details_screen.h"
#include "features/orders/cars/view/cars_screen.h"
#include "features/orders/cars/widgets/car_map_widget.h"
#include "features/orders/cars/widgets/invoice_list_widget.h"
#include "kit/map/map_view.h"
#include "shell/root/app.h"
#include "toolkit/json/json.h"
#include "toolkit/router/router.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace kavsar;
using namespace kavsar::orders;

class TestDemoCarsEndToEnd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_program.start());
        QVERIFY(m_program.signIn(QStringLiteral("owner"), QStringLiteral("owner123")));
        QTRY_COMPARE_WITH_TIMEOUT(m_program.router().currentLocation(), QStringLiteral("/a"), 10000);
    }

    void ownerAddsACarWithAPhoto() {
        m_program.router().go(QStringLiteral("/cars"));
        CarsScreen* page = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((page = m_program.app().findChild<CarsScreen*>()), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(page->rowCount() > 0, 10000);
        const qsizetype before = page->rowCount();

        QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("carsAddButton")), Qt::LeftButton);
        AddCarDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = page->findChild<AddCarDialog*>()));
        auto* drivers = dialog->findChild<QComboBox*>(QStringLiteral("carDriverCombo"));
        QTRY_VERIFY_WITH_TIMEOUT(drivers->count() > 0, 10000);
        const int delivery = drivers->findText(QStringLiteral("Yetkazib"), Qt::MatchContains);
        const int chosen = delivery >= 0 ? delivery : 0;
        drivers->setCurrentIndex(chosen);
        Q_EMIT drivers->activated(chosen);
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("carModelField")), QStringLiteral("Nexia 3"));
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("carNumberField")),
                         QStringLiteral("01 D 404 DA"));

        QTemporaryDir folder;
        const QString photoPath = folder.filePath(QStringLiteral("nexia.png"));
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(QColor(0x1E, 0x88, 0xE5));
        QVERIFY(picture.save(photoPath));
        QTest::mouseClick(dialog->findChild<QToolButton*>(QStringLiteral("carPhotoButton")), Qt::LeftButton);
        QFileDialog* files = nullptr;
        QTRY_VERIFY((files = m_program.app().findChild<QFileDialog*>(QStringLiteral("pickImageDialog"))));
        files->selectFile(photoPath);
        static_cast<QDialog*>(files)->accept();

        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("carSave")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(page->rowCount(), before + 1, 10000);
        QFrame* added = nullptr;
        for (QFrame* row : page->findChildren<QFrame*>(QStringLiteral("carRow"))) {
            if (row->findChild<QLabel*>(QStringLiteral("carModel"))->text() == u"Nexia 3")
                added = row;
        }
        QVERIFY(added);
        QVERIFY(added->findChild<QLabel*>(QStringLiteral("carPlate"))->text().endsWith(QStringLiteral("01 D 404 DA")));
        // The photo went up as the form's file and comes back down for the card.
        auto* photo = added->findChild<QLabel*>(QStringLiteral("carPhoto"));
        QTRY_VERIFY_WITH_TIMEOUT(!photo->pixmap().isNull() && photo->pixmap().width() == 80, 10000);
        // Shown whole, not cut to the size of the icon the card showed before it came.
        QCOMPARE(photo->size(), QSize(80, 80));
        bool sentAsForm = false;
        for (const testing::RecordedRequest& request : m_program.server().requests()) {
            if (request.method == "POST" && request.path == u"/api/car")
                sentAsForm = request.header("Content-Type").startsWith("multipart/form-data") &&
                             request.body.contains("filename=\"car_image.jpg\"");
        }
        QVERIFY(sentAsForm);
    }

    // The car added above, renamed from its card and then deleted from it.
    void ownerChangesAndDeletesTheCar() {
        auto* page = m_program.app().findChild<CarsScreen*>();
        QVERIFY(page);
        const auto rowOf = [page](const QString& model) -> QFrame* {
            for (QFrame* row : page->findChildren<QFrame*>(QStringLiteral("carRow"))) {
                if (row->isVisible() && row->findChild<QLabel*>(QStringLiteral("carModel"))->text() == model)
                    return row;
            }
            return nullptr;
        };
        QFrame* row = rowOf(QStringLiteral("Nexia 3"));
        QVERIFY(row);
        const qsizetype before = page->rowCount();
        QTest::mouseClick(row->findChild<QPushButton*>(QStringLiteral("carEdit")), Qt::LeftButton);
        AddCarDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = page->findChild<AddCarDialog*>()));
        auto* model = dialog->findChild<QLineEdit*>(QStringLiteral("carModelField"));
        QTRY_VERIFY_WITH_TIMEOUT(dialog->findChild<QComboBox*>(QStringLiteral("carDriverCombo"))->count() > 0, 10000);
        model->clear();
        QTest::keyClicks(model, QStringLiteral("Cobalt"));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("carSave")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT((row = rowOf(QStringLiteral("Cobalt"))), 10000);
        QCOMPARE(page->rowCount(), before);

        QTest::mouseClick(row->findChild<QPushButton*>(QStringLiteral("carDelete")), Qt::LeftButton);
        QDialog* confirm = nullptr;
        QTRY_VERIFY((confirm = m_program.app().window()->findChild<QDialog*>(QStringLiteral("confirmDialog"))));
        QTest::mouseClick(confirm->findChild<QPushButton*>(QStringLiteral("confirmDialogAccept")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(page->rowCount(), before - 1, 10000);
        QVERIFY(!rowOf(QStringLiteral("Cobalt")));
    }

    // The Damas's day: its route as numbered pictures (downloaded once, without the token),
    // then an expense booked from the cover, which the reloaded day lists.
    void ownerOpensACarsDayAndBooksAnExpense() {
        auto* page = m_program.app().findChild<CarsScreen*>();
        QVERIFY(page);
        // The list may still be drawing its rows again after the previous case's delete.
        const auto findDamas = [page]() -> QFrame* {
            for (QFrame* row : page->findChildren<QFrame*>(QStringLiteral("carRow"))) {
                if (row->isVisible() && row->findChild<QLabel*>(QStringLiteral("carModel"))->text() == u"Damas")
                    return row;
            }
            return nullptr;
        };
        QFrame* damas = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((damas = findDamas()), 10000);
        const QString carId = damas->property("carId").toString();
        QTest::mouseClick(damas->findChild<QPushButton*>(QStringLiteral("carView")), Qt::LeftButton);
        CarDetailsScreen* details = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((details = page->findChild<CarDetailsScreen*>()), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!details->loading(), 10000);
        auto* route = details->findChild<CarMapWidget*>();
        QVERIFY(route);
        QTRY_VERIFY_WITH_TIMEOUT(route->map(), 10000);
        const QList<MapView::Pin> pins = route->map()->pins();
        QCOMPARE(pins.size(), 8);
        QCOMPARE(route->map()->pinImage().size(), QSize(50, 57));
        QCOMPARE(pins.first().badge, QStringLiteral("1"));
        qsizetype plainDownloads = 0;
        for (const testing::RecordedRequest& request : m_program.server().requests())
            plainDownloads +=
                request.path == u"/api/attachment/download/car-photo-damas" && !request.hasHeader("Authorization");
        QCOMPARE(plainDownloads, 1);
        auto* invoices = details->findChild<InvoiceListWidget*>();
        QVERIFY(invoices);
        const qsizetype before = invoices->cardCount();

        details->findChild<QAction*>(QStringLiteral("carCoverMenu_add_expense"))->trigger();
        AddExpenseDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = details->findChild<AddExpenseDialog*>()));
        auto* branch = dialog->findChild<QComboBox*>(QStringLiteral("expenseBranch"));
        QTRY_VERIFY_WITH_TIMEOUT(branch->isEnabled() && !dialog->busy(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(dialog->findChild<QComboBox*>(QStringLiteral("expensePayMethod"))->isEnabled(), 10000);
        branch->setCurrentIndex(0);
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("expenseAmount")), QStringLiteral("45 000.5"));
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("expenseNote")),
                         QStringLiteral("Moy almashtirish"));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("expenseAdd")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(
            (invoices = details->findChild<InvoiceListWidget*>()) && invoices->cardCount() == before + 1, 10000);
        QByteArray body;
        for (const testing::RecordedRequest& request : m_program.server().requests()) {
            if (request.method == "POST" && request.path == u"/api/car/invoice")
                body = request.body;
        }
        const boost::json::object sent = toolkit::json::parse(body).as_object();
        QCOMPARE(sent.at("type"), boost::json::value("EXPENSIVE"));
        QCOMPARE(sent.at("amount").as_double(), 45000.5);
        QCOMPARE(sent.at("description"), boost::json::value("Moy almashtirish"));
        QCOMPARE(sent.at("mileage"), boost::json::value(0));
        QVERIFY(!sent.at("branch").as_string().empty());
        QVERIFY(!sent.at("pay").as_string().empty());
        QCOMPARE(toolkit::json::toQString(sent.at("id").as_string()), carId);

        QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("carDetailsBack")), Qt::LeftButton);
        QTRY_VERIFY(!page->findChild<CarDetailsScreen*>());
    }

private:
    demo::DemoProgram m_program;
};

KAVSAR_TEST_MAIN(TestDemoCarsEndToEnd)
#include "test_demo_cars_end_to_end.moc"
