#include "kit/style/app_colors.h"
#include "kit/style/color_extensions.h"
#include "kit/style/date_extensions.h"
#include "kit/style/format_exception.h"
#include "kit/style/money_formatter.h"
#include "kit/style/number_extensions.h"
#include "kit/style/number_reader.h"
#include "support/main/test_main.h"

#include <QLocale>
#include <QTest>

#include <ctime>
#include <limits>

using namespace kavsar;

namespace {

// Switches the process's time zone for one test and back (tests run with TZ=UTC).
class TimeZoneScope {
public:
    explicit TimeZoneScope(const QByteArray& zone) : m_old(qgetenv("TZ")) {
        qputenv("TZ", zone);
        tzset();
    }
    ~TimeZoneScope() {
        qputenv("TZ", m_old);
        tzset();
    }

private:
    QByteArray m_old;
};

constexpr qint64 kMarch5th2024 = 1709629620000;  // 2024-03-05 09:07:00 UTC
const QString nbsp = QString(QChar(0x00A0));

}  // namespace

class TestFormatting : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void timestamps_data();
    void timestamps();
    void timestampOutOfRange();
    void dateTimeToText_data();
    void dateTimeToText();
    void textToDate_data();
    void textToDate();
    void appFormatterDate_data();
    void appFormatterDate();
    void formatToSum_data();
    void formatToSum();
    void formatToDollar_data();
    void formatToDollar();
    void colourFromText_data();
    void colourFromText();
    void colourToHex_data();
    void colourToHex();
    void colourRoundTrip();
    void appColors();
    void toDoubleToInt_data();
    void toDoubleToInt();
    void parseNumber_data();
    void parseNumber();
};

void TestFormatting::timestamps_data() {
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<qint64>("milliseconds");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("dateWithTime");
    QTest::addColumn<QString>("backend");
    QTest::addColumn<QString>("iso");

    QTest::newRow("epoch in UTC") << QByteArray("UTC") << qint64(0) << "01.01.1970"
                                  << "01.01.1970 0:00"
                                  << "1970-01-01"
                                  << "1970-01-01T00:00:00.000";
    QTest::newRow("epoch at UTC+5") << QByteArray("XYZ-5") << qint64(0) << "01.01.1970"
                                    << "01.01.1970 5:00"
                                    << "1970-01-01"
                                    << "1970-01-01T05:00:00.000";
    QTest::newRow("epoch at UTC-3 is the day before") << QByteArray("XYZ+3") << qint64(0) << "31.12.1969"
                                                      << "31.12.1969 21:00"
                                                      << "1969-12-31"
                                                      << "1969-12-31T21:00:00.000";
    QTest::newRow("morning keeps no leading zero on the hour") << QByteArray("UTC") << kMarch5th2024 << "05.03.2024"
                                                               << "05.03.2024 9:07"
                                                               << "2024-03-05"
                                                               << "2024-03-05T09:07:00.000";
    QTest::newRow("milliseconds") << QByteArray("UTC") << kMarch5th2024 + 45123 << "05.03.2024"
                                  << "05.03.2024 9:07"
                                  << "2024-03-05"
                                  << "2024-03-05T09:07:45.123";
    QTest::newRow("before the epoch") << QByteArray("UTC") << qint64(-86400000) << "31.12.1969"
                                      << "31.12.1969 0:00"
                                      << "1969-12-31"
                                      << "1969-12-31T00:00:00.000";
    QTest::newRow("year below 1000 has four digits") << QByteArray("UTC") << qint64(-30983385600000) << "05.03.0988"
                                                     << "05.03.0988 0:00"
                                                     << "0988-03-05"
                                                     << "0988-03-05T00:00:00.000";
}

void TestFormatting::timestamps() {
    QFETCH(QByteArray, zone);
    QFETCH(qint64, milliseconds);
    const TimeZoneScope scope(zone);
    QTEST(TimestampToFormattedDate::toFormattedDate(milliseconds), "date");
    QTEST(TimestampToFormattedDate::toFormatDateWithTime(milliseconds), "dateWithTime");
    QTEST(TimestampToFormattedDate::toFormattedDateToBackend(milliseconds), "backend");
    QTEST(TimestampToFormattedDate::fromIntToString(milliseconds), "iso");
}

void TestFormatting::timestampOutOfRange() {
    constexpr qint64 limit = 8'640'000'000'000'000;
    QCOMPARE(TimestampToFormattedDate::toFormattedDateToBackend(limit), QStringLiteral("275760-09-13"));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, TimestampToFormattedDate::toFormattedDate(limit + 1));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, TimestampToFormattedDate::fromIntToString(-limit - 1));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range,
                             TimestampToFormattedDate::toFormatDateWithTime(std::numeric_limits<qint64>::max()));
}

void TestFormatting::dateTimeToText_data() {
    QTest::addColumn<QDateTime>("dateTime");
    QTest::addColumn<QString>("upload");
    QTest::addColumn<QString>("withSlashes");

    QTest::newRow("local") << QDateTime(QDate(2024, 3, 5), QTime(23, 59), Qt::LocalTime) << "2024-03-05"
                           << "2024/03/05";
    QTest::newRow("utc keeps its own day") << QDateTime(QDate(2024, 12, 31), QTime(0, 0), Qt::UTC) << "2024-12-31"
                                           << "2024/12/31";
    QTest::newRow("early year") << QDateTime(QDate(987, 3, 5), QTime(0, 0), Qt::UTC) << "0987-03-05"
                                << "0987/03/05";
}

void TestFormatting::dateTimeToText() {
    QFETCH(QDateTime, dateTime);
    QTEST(FormattedDateX::formatDateTimeToUpload(dateTime), "upload");
    QTEST(FormattedDateX::formatDateTimeToUploadWithSemi(dateTime), "withSlashes");
}

void TestFormatting::textToDate_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("slashes");
    QTest::addColumn<QDate>("expected");  // null: a format error

    QTest::newRow("dashes") << "2024-03-05" << false << QDate(2024, 3, 5);
    QTest::newRow("slashes") << "2024/03/05" << true << QDate(2024, 3, 5);
    QTest::newRow("one-digit month and day") << "2024-3-5" << false << QDate(2024, 3, 5);
    QTest::newRow("dashes where slashes are expected") << "2024-03-05" << true << QDate();
    QTest::newRow("slashes where dashes are expected") << "2024/03/05" << false << QDate();
    QTest::newRow("a day that does not exist") << "2024-02-30" << false << QDate();
    QTest::newRow("month 13") << "2024/13/01" << true << QDate();
    QTest::newRow("leap day") << "2024-02-29" << false << QDate(2024, 2, 29);
    QTest::newRow("not a leap year") << "2023-02-29" << false << QDate();
    QTest::newRow("empty") << "" << false << QDate();
    QTest::newRow("trailing text") << "2024-03-05x" << false << QDate();
    QTest::newRow("time attached") << "2024-03-05T10:00" << false << QDate();
    QTest::newRow("other digits") << QString::fromUtf8("٢٠٢٤-٠٣-٠٥") << false << QDate();
}

void TestFormatting::textToDate() {
    QFETCH(QString, text);
    QFETCH(bool, slashes);
    QFETCH(QDate, expected);
    const auto convert = [&] {
        return slashes ? ConvertStringToDateTimeX::convertToDateTime(text)
                       : ConvertStringToDateTimeX::convertToDate(text);
    };
    if (expected.isNull()) {
        QVERIFY_THROWS_EXCEPTION(FormatException, convert());
        return;
    }
    const QDateTime result = convert();
    QCOMPARE(result, QDateTime(expected, QTime(0, 0), Qt::LocalTime));
    QCOMPARE(result.timeSpec(), Qt::LocalTime);
}

void TestFormatting::appFormatterDate_data() {
    QTest::addColumn<QDateTime>("dateTime");
    QTest::addColumn<QString>("expected");

    QTest::newRow("5 March 2024") << QDateTime(QDate(2024, 3, 5), QTime(12, 0), Qt::LocalTime) << "05.03.2024";
    QTest::newRow("year without leading zeros") << QDateTime(QDate(987, 3, 5), QTime(0, 0), Qt::UTC) << "05.03.987";
    QTest::newRow("utc fields as they are") << QDateTime(QDate(2024, 12, 31), QTime(23, 30), Qt::UTC) << "31.12.2024";
}

void TestFormatting::appFormatterDate() {
    QFETCH(QDateTime, dateTime);
    QTEST(AppFormatter::date(dateTime), "expected");
}

void TestFormatting::formatToSum_data() {
    QTest::addColumn<double>("amount");
    QTest::addColumn<bool>("withCurrency");
    QTest::addColumn<QString>("expected");

    QTest::newRow("one decimal, comma, no-break group") << 1234.56 << false << "1" + nbsp + "234,6";
    QTest::newRow("with the currency word") << 1234.56 << true << "1" + nbsp + "234,6" + nbsp + "So'm";
    QTest::newRow("zero") << 0.0 << false << "0,0";
    QTest::newRow("negative") << -1234.5 << false << "-1" + nbsp + "234,5";
    QTest::newRow("negative with currency") << -1234.5 << true << "-1" + nbsp + "234,5" + nbsp + "So'm";
    QTest::newRow("half rounds away from zero") << 1234.55 << false << "1" + nbsp + "234,6";
    QTest::newRow("a small negative is no negative zero") << -0.01 << false << "0,0";
    QTest::newRow("millions") << 12500000.0 << false << "12" + nbsp + "500" + nbsp + "000,0";
    QTest::newRow("huge") << 1e20 << false
                          << "100" + nbsp + "000" + nbsp + "000" + nbsp + "000" + nbsp + "000" + nbsp + "000" + nbsp +
                                 "000,0";
}

void TestFormatting::formatToSum() {
    QFETCH(double, amount);
    QFETCH(bool, withCurrency);
    QTEST(MoneyFormatterX::formatToSum(amount, withCurrency), "expected");
}

void TestFormatting::formatToDollar_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("expected");

    QTest::newRow("en_US") << "en_US" << 1234.5 << "$1,234.50";
    QTest::newRow("en_US rounds to cents") << "en_US" << 0.125 << "$0.13";
    QTest::newRow("en_US zero") << "en_US" << 0.0 << "$0.00";
    QTest::newRow("en_US negative with a minus") << "en_US" << -1234.5 << "-$1,234.50";
    // A dollar amount names dollars in every locale's own form, never so'm or roubles.
    QTest::newRow("ru_RU form, dollar sign") << "ru_RU" << 1234.5 << "1" + nbsp + "234,50" + nbsp + "$";
    QTest::newRow("uz_UZ form, dollar sign") << "uz_Latn_UZ" << 114.78 << "114,78" + nbsp + "$";
}

void TestFormatting::formatToDollar() {
    QFETCH(QString, locale);
    QFETCH(double, amount);
    const QLocale before;
    QLocale::setDefault(QLocale(locale));
    const QString text = MoneyFormatterX::formatToDollar(amount);
    QLocale::setDefault(before);
    QTEST(text, "expected");
}

void TestFormatting::colourFromText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<quint32>("argb");

    QTest::newRow("with hash") << "#337aff" << true << 0xFF337AFFu;
    QTest::newRow("without hash") << "337aff" << true << 0xFF337AFFu;
    QTest::newRow("upper case") << "#337AFF" << true << 0xFF337AFFu;
    QTest::newRow("eight digits carry alpha") << "80ff0000" << true << 0x80FF0000u;
    QTest::newRow("eight digits with hash") << "#80ff0000" << true << 0x80FF0000u;
    QTest::newRow("four characters get no alpha") << "#fff" << true << 0x00000FFFu;
    QTest::newRow("black") << "#000000" << true << 0xFF000000u;
    QTest::newRow("empty") << "" << false << 0u;
    QTest::newRow("only a hash") << "#" << false << 0u;
    QTest::newRow("not hex") << "#33zzff" << false << 0u;
    QTest::newRow("a colour name") << "red" << false << 0u;
    QTest::newRow("blank inside") << "#33 aff" << false << 0u;
    QTest::newRow("sign") << "-337aff" << false << 0u;
    QTest::newRow("too many digits") << "ff337aff00" << false << 0u;
}

void TestFormatting::colourFromText() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    if (!valid) {
        QVERIFY_THROWS_EXCEPTION(FormatException, StringColorExtention::fromStringToColor(text));
        return;
    }
    QFETCH(quint32, argb);
    QCOMPARE(StringColorExtention::fromStringToColor(text).rgba(), argb);
}

void TestFormatting::colourToHex_data() {
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QString>("expected");

    QTest::newRow("primary blue") << AppColors::blue << "#337aff";
    QTest::newRow("black keeps six digits") << QColor::fromRgba(0xFF000000) << "#000000";
    QTest::newRow("alpha dropped") << QColor::fromRgba(0x80FF0000) << "#ff0000";
    QTest::newRow("white") << AppColors::white << "#ffffff";
}

void TestFormatting::colourToHex() {
    QFETCH(QColor, color);
    QTEST(ColorExtension::hex(color), "expected");
}

void TestFormatting::colourRoundTrip() {
    // The car form stores a colour through hex and shows it back through fromStringToColor.
    for (const QRgb value : {0xFF443A49u, 0xFF9C27B0u, 0xFF000000u, 0xFFFFFFFFu})
        QCOMPARE(StringColorExtention::fromStringToColor(ColorExtension::hex(QColor::fromRgba(value))).rgba(), value);
}

void TestFormatting::appColors() {
    QCOMPARE(AppColors::red.rgba(), 0xFFFF0000u);
    QCOMPARE(AppColors::blue.rgba(), 0xFF337AFFu);
    QCOMPARE(AppColors::orange.rgba(), 0xFFFF7000u);
    QCOMPARE(AppColors::CL_9473EB.rgba(), 0xFF345CD0u);
    QCOMPARE(AppColors::CL_FF3A44.rgba(), 0xFFFF3A44u);
}

void TestFormatting::toDoubleToInt_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");  // empty: an error

    QTest::newRow("positive") << 12.9 << "12";
    QTest::newRow("negative toward zero") << -3.7 << "-3";
    QTest::newRow("small negative is zero") << -0.5 << "0";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("whole") << 100.0 << "100";
    QTest::newRow("huge written in full") << 1e20 << "100000000000000000000";
    QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << "";
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << "";
    QTest::newRow("minus infinity") << -std::numeric_limits<double>::infinity() << "";
}

void TestFormatting::toDoubleToInt() {
    QFETCH(double, value);
    QFETCH(QString, expected);
    if (expected.isEmpty()) {
        QVERIFY_THROWS_EXCEPTION(std::domain_error, CalculatePrecentX::toDoubleToInt(value));
        return;
    }
    QCOMPARE(CalculatePrecentX::toDoubleToInt(value), expected);
}

void TestFormatting::parseNumber_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QChar>("decimal");
    QTest::addColumn<QChar>("group");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("expected");

    const QChar dot = u'.', comma = u',', space = u' ';
    QTest::newRow("integer") << "12" << dot << space << true << 12.0;
    QTest::newRow("decimal point") << "12.5" << dot << space << true << 12.5;
    QTest::newRow("negative") << "-3.25" << dot << space << true << -3.25;
    QTest::newRow("plus sign") << "+7" << dot << space << true << 7.0;
    QTest::newRow("minus zero is zero") << "-0" << dot << space << true << 0.0;
    QTest::newRow("leading separator") << ".5" << dot << space << true << 0.5;
    QTest::newRow("trailing separator") << "5." << dot << space << true << 5.0;
    QTest::newRow("blanks around") << "  42 " << dot << space << true << 42.0;
    QTest::newRow("zero") << "0" << dot << space << true << 0.0;
    QTest::newRow("decimal comma when chosen") << "12,5" << comma << dot << true << 12.5;
    QTest::newRow("comma refused when the point is chosen") << "12,5" << dot << space << false << 0.0;
    QTest::newRow("point refused when the comma is chosen") << "12.5" << comma << space << false << 0.0;
    QTest::newRow("space groups") << "1 234 567.5" << dot << space << true << 1234567.5;
    QTest::newRow("no-break space groups") << QString("1" + nbsp + "234,5") << comma << space << true << 1234.5;
    QTest::newRow("dot groups with decimal comma") << "1.234,5" << comma << dot << true << 1234.5;
    QTest::newRow("comma groups with decimal point") << "1,234.5" << dot << comma << true << 1234.5;
    QTest::newRow("short group is not a decimal") << "1.5" << comma << dot << false << 0.0;
    QTest::newRow("long first group") << "1234 567" << dot << space << false << 0.0;
    QTest::newRow("short later group") << "1 23" << dot << space << false << 0.0;
    QTest::newRow("group after the decimal") << "1.234 5" << dot << space << false << 0.0;
    QTest::newRow("two decimal separators") << "1.2.3" << dot << space << false << 0.0;
    QTest::newRow("empty") << "" << dot << space << false << 0.0;
    QTest::newRow("only a sign") << "-" << dot << space << false << 0.0;
    QTest::newRow("only a separator") << "." << dot << space << false << 0.0;
    QTest::newRow("nan") << "nan" << dot << space << false << 0.0;
    QTest::newRow("NaN") << "NaN" << dot << space << false << 0.0;
    QTest::newRow("inf") << "inf" << dot << space << false << 0.0;
    QTest::newRow("infinity") << "-Infinity" << dot << space << false << 0.0;
    QTest::newRow("exponent") << "1e5" << dot << space << false << 0.0;
    QTest::newRow("hex") << "0x10" << dot << space << false << 0.0;
    QTest::newRow("letters after") << "12abc" << dot << space << false << 0.0;
    QTest::newRow("overflow") << QString(400, u'9') << dot << space << false << 0.0;
    QTest::newRow("largest finite is kept") << "1" + QString(308, u'0') << dot << space << true << 1e308;
    QTest::newRow("other scripts' digits") << QString::fromUtf8("١٢") << dot << space << false << 0.0;
}

void TestFormatting::parseNumber() {
    QFETCH(QString, text);
    QFETCH(QChar, decimal);
    QFETCH(QChar, group);
    QFETCH(bool, valid);
    const std::optional<double> value = kavsar::parseNumber(text, decimal, group);
    QCOMPARE(value.has_value(), valid);
    if (valid) {
        QTEST(*value, "expected");
        QVERIFY(!std::signbit(*value) || *value < 0);
    }
}

KAVSAR_TEST_GUILESS_MAIN(TestFormatting)
#include "test_formatting.moc"
