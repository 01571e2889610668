#include "core/api_client/exceptions/backend_failure.h"
#include "core/api_client/exceptions/network_exceptions.h"
#include "core/api_client/exceptions/unknown_exceptions.h"
#include "core/repositories/repository_failures.h"
#include "features/expenses/common/outlay_date_picker.h"
#include "features/expenses/common/outlay_errors.h"
#include "support/main/test_main.h"
#include "toolkit/json/json.h"

#include <QSvgRenderer>
#include <QTest>

using namespace kavsar;
using namespace kavsar::expenses;

class TestOutlayCommon : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void failureTexts_data() {
        QTest::addColumn<std::exception_ptr>("error");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("textForm");
        QTest::addColumn<QString>("table");
        // The client's own names ("Server Error", "Timeout") are for the log: a user reads the
        // phrase with the server's message, else the status.
        QTest::newRow("network with a code")
            << std::make_exception_ptr(NetworkExceptions(QStringLiteral("Server Error"), 500))
            << "Xatolik yuz berdi: 500"
            << "Xatolik yuz berdi: 500"
            << "Xatolik yuz berdi: 500";
        QTest::newRow("network with the server's message")
            << std::make_exception_ptr(
                   NetworkExceptions(QStringLiteral("Server Error"), 500, QStringLiteral("Baza ishlamayapti")))
            << "Xatolik yuz berdi: Baza ishlamayapti"
            << "Xatolik yuz berdi: Baza ishlamayapti"
            << "Xatolik yuz berdi: Baza ishlamayapti";
        QTest::newRow("network without a code")
            << std::make_exception_ptr(NetworkExceptions(QStringLiteral("Timeout"), std::nullopt))
            << "Xatolik yuz berdi"
            << "Xatolik yuz berdi"
            << "Xatolik yuz berdi";
        QTest::newRow("no Internet") << std::make_exception_ptr(NoInternetConnection()) << "Malumot mavjud emas"
                                     << "Malumot mavjud emas"
                                     << "Malumot mavjud emas";
        // Anything else keeps the text shown before; a save's toast shows the server's reason,
        // never the failure's type or a reader's text.
        QTest::newRow("wrapped other") << std::make_exception_ptr(AddOutlayFailure(
                                              std::make_exception_ptr(UnknownExceptions(QStringLiteral("x")))))
                                       << "before"
                                       << "Xatolik yuz berdi"
                                       << "Xatolik yuz berdi";
        QTest::newRow("wrapped reader error")
            << std::make_exception_ptr(AddOutlayFailure(
                   std::make_exception_ptr(toolkit::json::JsonTypeError("object.totalSum", "number", "string"))))
            << "before"
            << "Xatolik yuz berdi"
            << "Xatolik yuz berdi";
        QTest::newRow("wrapped server refusal")
            << std::make_exception_ptr(
                   AddOutlayFailure(std::make_exception_ptr(BackendFailure(QStringLiteral("Kassa yopiq")))))
            << "before"
            << "Kassa yopiq"
            << "Xatolik yuz berdi";
    }

    void failureTexts() {
        QFETCH(std::exception_ptr, error);
        QTEST(failureText(error, QStringLiteral("before")), "failure");
        QTEST(errorTextForm(error), "textForm");
        QTEST(pagedTableErrorText(error), "table");
    }

    void dayTexts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("day");
        QTest::newRow("backend day") << "2026-02-10" << QDate(2026, 2, 10);
        QTest::newRow("picked day") << "2026-03-05T00:00:00.000" << QDate(2026, 3, 5);
        QTest::newRow("empty") << "" << QDate();
        QTest::newRow("not a day") << "2026-02-30" << QDate();
    }

    void dayTexts() {
        QFETCH(QString, text);
        QTEST(dayOfText(text), "day");
    }

    void iconsExist_data() {
        QTest::addColumn<QString>("name");
        for (const char* name :
             {"edit", "delete", "content_copy", "remove", "attach_money", "money_off", "add", "close", "receipt_long"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void iconsExist() {
        QFETCH(QString, name);
        QVERIFY(QSvgRenderer(QStringLiteral(":/icons/%1.svg").arg(name)).isValid());
    }

    void pickedDayIsLocalMidnight() {
        QCOMPARE(dayToIsoText(QDate(2024, 5, 1)), QStringLiteral("2024-05-01T00:00:00.000"));
    }
};

KAVSAR_TEST_MAIN(TestOutlayCommon)
#include "test_outlay_common.moc"
