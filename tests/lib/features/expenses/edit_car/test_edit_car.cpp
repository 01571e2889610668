#include "../outlay_fixture.h"
#include "../outlay_testing.h"
#include "features/expenses/edit_car/edit_car_bloc.h"
#include "features/expenses/edit_car/edit_car_dialog.h"
#include "support/main/test_main.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

using namespace kavsar;
using namespace kavsar::expenses;
using namespace kavsar::testing;
using namespace std::chrono_literals;

namespace {

const QByteArray kStoredPicture =
    R"({"success":true,"object":{"id":"att-7","fileOriginalName":"nexia.png","size":3,"contentType":"image/png"}})";

}  // namespace

class TestEditCar : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<OutlayFixture>();
        m_fixture->server().on("POST", QStringLiteral("/api/car"), FakeResponse::json(201, kOk));
        m_fixture->server().on("POST", QStringLiteral("/api/attachment/upload"),
                               FakeResponse::json(200, kStoredPicture).withDelay(300ms));
        QVERIFY(m_dir.isValid());
        m_picture = m_dir.filePath(QStringLiteral("nexia.png"));
        QFile file(m_picture);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("png");
    }
    void cleanup() {
        m_task.reset();
        m_fixture.reset();
    }

    void bareCarSendsEmptyExtras() {
        EditCarDialog* dialog = open();
        auto* save = dialog->findChild<QPushButton*>(QStringLiteral("carSave"));
        QVERIFY(!save->isEnabled());
        type(dialog, QStringLiteral("carDriver"), QStringLiteral("Ali"));
        type(dialog, QStringLiteral("carModel"), QStringLiteral("Nexia"));
        QVERIFY(!save->isEnabled());
        type(dialog, QStringLiteral("carNumber"), QStringLiteral("01 A 123 BC"));
        QVERIFY(save->isEnabled());
        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_VERIFY(m_task->isReady());
        QVERIFY(runTask(std::move(*m_task)));
        QCOMPARE(m_fixture->lastRequest("POST", QStringLiteral("/api/car"))->body,
                 QByteArray(R"({"driver":"Ali","model":"Nexia","color":"","carNumber":"01 A 123 BC","price":0.0,)"
                            R"("file":"","businessId":"biz-1"})"));
    }

    void fullCarSendsPictureColourAndPrice() {
        EditCarDialog* dialog = open();
        type(dialog, QStringLiteral("carDriver"), QStringLiteral("Ali"));
        type(dialog, QStringLiteral("carModel"), QStringLiteral("Nexia"));
        type(dialog, QStringLiteral("carNumber"), QStringLiteral("01A123BC"));
        type(dialog, QStringLiteral("carPrice"), QStringLiteral("9z5000"));

        QTest::mouseClick(dialog->findChild<QWidget*>(QStringLiteral("carColor")), Qt::LeftButton);
        QDialog* picker = nullptr;
        QTRY_VERIFY((picker = dialog->findChild<QDialog*>(QStringLiteral("colorPickerDialog"))));
        QTest::mouseClick(picker->findChild<QWidget*>(QStringLiteral("colorBlock5")), Qt::LeftButton);
        QTest::mouseClick(picker->findChild<QPushButton*>(QStringLiteral("colorPickerSave")), Qt::LeftButton);
        QTRY_COMPARE(dialog->bloc().state().color, std::optional(QStringLiteral("#2196f3")));

        auto* image = dialog->findChild<QPushButton*>(QStringLiteral("carImage"));
        auto* save = dialog->findChild<QPushButton*>(QStringLiteral("carSave"));
        QCOMPARE(image->text(), QStringLiteral("Choose file"));
        dialog->bloc().add(kavsar::expenses::edit_car_event::CarImageChanged{m_picture});
        QCOMPARE(dialog->bloc().state().status, EditCarStatus::imageLoading);
        QVERIFY(!image->isEnabled());
        QVERIFY(!save->isEnabled());
        // Typed while the picture uploads: kept.
        type(dialog, QStringLiteral("carDriver"), QStringLiteral("jon"));
        QTRY_COMPARE(dialog->bloc().state().status, EditCarStatus::imageLoaded);
        QCOMPARE(image->text(), QStringLiteral("nexia.png"));
        QVERIFY(image->isEnabled());
        QVERIFY(save->isEnabled());
        const RecordedRequest upload = *m_fixture->lastRequest("POST", QStringLiteral("/api/attachment/upload"));
        QVERIFY(upload.header("Content-Type").startsWith("multipart/form-data"));

        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_VERIFY(m_task->isReady());
        QVERIFY(runTask(std::move(*m_task)));
        QCOMPARE(m_fixture->lastRequest("POST", QStringLiteral("/api/car"))->body,
                 QByteArray(R"({"driver":"Alijon","model":"Nexia","color":"#2196f3","carNumber":"01A123BC",)"
                            R"("price":95000.0,"file":"att-7","businessId":"biz-1"})"));
    }

    void priceIsSentAsShown_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<std::optional<double>>("sent");  // none: the save is blocked
        const QString beyondADouble(310, u'9');
        QTest::newRow("digits") << "95000" << QString() << std::optional(95000.0);
        QTest::newRow("no price") << QString() << QString() << std::optional(0.0);
        QTest::newRow("signs, letters and a comma are refused") << "-1,5abc" << QString() << std::optional(15.0);
        QTest::newRow("digits beyond a double") << QString() << beyondADouble << std::optional<double>();
        QTest::newRow("digits beyond a double after a price") << "95000" << beyondADouble << std::optional<double>();
    }

    void priceIsSentAsShown() {
        QFETCH(QString, typed);
        QFETCH(QString, pasted);
        QFETCH(std::optional<double>, sent);
        EditCarDialog* dialog = open();
        type(dialog, QStringLiteral("carDriver"), QStringLiteral("Ali"));
        type(dialog, QStringLiteral("carModel"), QStringLiteral("Nexia"));
        type(dialog, QStringLiteral("carNumber"), QStringLiteral("01A123BC"));
        type(dialog, QStringLiteral("carPrice"), typed);
        auto* price = dialog->findChild<QLineEdit*>(QStringLiteral("carPrice"));
        if (!pasted.isEmpty())
            paste(price, pasted);
        const QString refusal = m_fixture->services().tr.text(QStringLiteral("expense.amount_not_a_number"));
        QCOMPARE(m_fixture->toasts().contains(refusal), !sent);
        auto* save = dialog->findChild<QPushButton*>(QStringLiteral("carSave"));
        QCOMPARE(save->isEnabled(), sent.has_value());
        if (!sent) {
            QTest::mouseClick(save, Qt::LeftButton);
            QCOMPARE(dialog->bloc().state().status, EditCarStatus::initial);
            QCOMPARE(m_fixture->count("POST", QStringLiteral("/api/car")), 0);
            // A price that reads again may be saved.
            price->selectAll();
            QTest::keyClicks(price, QStringLiteral("7"));
            QVERIFY(save->isEnabled());
            sent = 7.0;
        }
        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_VERIFY(m_task->isReady());
        QVERIFY(runTask(std::move(*m_task)));
        const QJsonObject body =
            QJsonDocument::fromJson(m_fixture->lastRequest("POST", QStringLiteral("/api/car"))->body).object();
        QCOMPARE(body.value(QStringLiteral("price")).toDouble(), *sent);
        QCOMPARE(m_fixture->count("POST", QStringLiteral("/api/car")), 1);
    }

    void failedUploadKeepsThePicture() {
        m_fixture->server().on("POST", QStringLiteral("/api/attachment/upload"), FakeResponse::json(413, kOk));
        EditCarDialog* dialog = open();
        dialog->bloc().add(kavsar::expenses::edit_car_event::CarImageChanged{m_picture});
        QTRY_COMPARE(dialog->bloc().state().status, EditCarStatus::failure);
        // A refused picture is the server's refusal, not data that is missing.
        QCOMPARE(m_fixture->toasts(),
                 QStringList{QStringLiteral("Saqlanmadi: server so'rovni qabul qilmadi: fayl server qabul qiladiganidan katta")});
        QCOMPARE(dialog->bloc().state().carUploadModel.file, QString());
        QVERIFY(dialog->findChild<QPushButton*>(QStringLiteral("carImage"))->isEnabled());
        dialog->bloc().add(kavsar::expenses::edit_car_event::CarImageChanged{m_picture});
        QTRY_COMPARE(m_fixture->toasts().size(), 2);
    }

    void refusedSaveCanBeRetried() {
        m_fixture->server().on("POST", QStringLiteral("/api/car"), FakeResponse::json(400, kOk));
        EditCarDialog* dialog = open();
        type(dialog, QStringLiteral("carDriver"), QStringLiteral("Ali"));
        type(dialog, QStringLiteral("carModel"), QStringLiteral("Nexia"));
        type(dialog, QStringLiteral("carNumber"), QStringLiteral("1"));
        auto* save = dialog->findChild<QPushButton*>(QStringLiteral("carSave"));
        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_COMPARE(dialog->bloc().state().status, EditCarStatus::failure);
        QCOMPARE(m_fixture->toasts(), QStringList{QStringLiteral("Saqlanmadi: server so'rovni qabul qilmadi: 400")});
        QVERIFY(save->isEnabled());
        QVERIFY(!m_task->isReady());
    }

private:
    EditCarDialog* open() {
        m_task.emplace(showEditCarDialog(&m_fixture->window, m_fixture->services()));
        return m_fixture->dialog<EditCarDialog>(QStringLiteral("editCarDialog"));
    }
    static void type(QDialog* dialog, const QString& name, const QString& text) {
        QTest::keyClicks(dialog->findChild<QLineEdit*>(name), text);
    }

    std::unique_ptr<OutlayFixture> m_fixture;
    std::optional<QCoro::Task<bool>> m_task;
    QTemporaryDir m_dir;
    QString m_picture;
};

KAVSAR_TEST_MAIN(TestEditCar)
#include "test_edit_car.moc"
