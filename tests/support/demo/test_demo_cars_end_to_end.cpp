// The program against the demo server, driven through its real pages offscreen: the owner
// opens the delivery cars, adds a car with a photo (sent as a multipart form) and finds it in
// the list with its photo and driver.

#include "demo_program.h"
#include "support/main/test_main.h"

#include "features/orders/cars/view/add_car_dialog.h"
#include "features/orders/cars/view/cars_screen.h"
#include "shell/root/app.h"
#include "toolkit/router/router.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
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

private:
    demo::DemoProgram m_program;
};

KAVSAR_TEST_MAIN(TestDemoCarsEndToEnd)
#include "test_demo_cars_end_to_end.moc"
