// The two ways a day's records become one, side by side on the same days, and what the views
// derive from them: the readers of moments and numbers, the day states and the durations.

#include "support/main/test_main.h"

#include "features/attendance/models/attendance_ranking_model.h"
#include "features/attendance/models/day_merge.h"
#include "toolkit/json/json.h"

#include <boost/json.hpp>

#include <QTest>

using namespace kavsar::attendance;

namespace {

// One check-in to check-out record, written both ways: as the calendar's JSON map and as the
// month card's record.
struct DayRecord {
    QString in;   // "HH:mm", empty for none
    QString out;  // "HH:mm", empty for none
    double hours = 0;
    qint64 minute = 0;
    qint64 late = 0;
    qint64 early = 0;
    qint64 extra = 0;
    bool active = false;
    QString note;
};

// What a merge gives, in the form the day detail shows it.
struct MergedDay {
    QString in;
    QString out;
    qint64 worked = 0;  // minutes
    qint64 late = 0;
    qint64 early = 0;
    qint64 extra = 0;
    QString note;  // "(none)" for no note at all
    bool operator==(const MergedDay&) const = default;
};

const QDate kMergeDay(2025, 3, 7);

std::optional<qint64> momentOf(const QString& time) {
    if (time.isEmpty())
        return std::nullopt;
    return QDateTime(kMergeDay, QTime::fromString(time, QStringLiteral("HH:mm"))).toMSecsSinceEpoch();
}

boost::json::object calendarRecord(const DayRecord& record) {
    boost::json::object json{{"date", QDateTime(kMergeDay, QTime(0, 0)).toMSecsSinceEpoch()},
                             {"totalHours", record.hours},
                             {"lateMinutes", record.late},
                             {"earlyLeaveMinutes", record.early},
                             {"extraMinutes", record.extra}};
    if (const std::optional<qint64> in = momentOf(record.in))
        json["arrivalTime"] = *in;
    if (const std::optional<qint64> out = momentOf(record.out))
        json["leaveTime"] = *out;
    if (!record.note.isEmpty())
        json["description"] = toolkit::json::toJsonString(record.note);
    return json;
}

WorkTimeResponse cardRecord(const DayRecord& record) {
    WorkTimeResponse response;
    response.id = record.in;
    response.arrivalTime = momentOf(record.in);
    response.leaveTime = momentOf(record.out);
    response.minute = record.minute;
    response.active = record.active;
    response.lateMinutes = record.late;
    response.earlyLeaveMinutes = record.early;
    response.extraMinutes = record.extra;
    response.date = QDateTime(kMergeDay, QTime(0, 0)).toMSecsSinceEpoch();
    if (!record.note.isEmpty())
        response.description = record.note;
    return response;
}

MergedDay calendarMerge(const QList<DayRecord>& records) {
    QList<boost::json::object> json;
    for (const DayRecord& record : records)
        json.append(calendarRecord(record));
    const boost::json::object merged = mergeDailyDetails(kMergeDay, json);
    return {formatCalendarTime(merged.if_contains("arrivalTime")),
            formatCalendarTime(merged.if_contains("leaveTime")),
            std::llround(merged.at("totalHours").as_double() * 60),
            toInt(merged.if_contains("lateMinutes")),
            toInt(merged.if_contains("earlyLeaveMinutes")),
            toInt(merged.if_contains("extraMinutes")),
            textOf(merged.if_contains("description")).value_or(QStringLiteral("(none)"))};
}

MergedDay cardMerge(const QList<DayRecord>& records) {
    QList<WorkTimeResponse> responses;
    for (const DayRecord& record : records)
        responses.append(cardRecord(record));
    const WorkTimeResponse merged = mergeDayRecords(kMergeDay, responses);
    return {formatTime(merged.arrivalTime),
            formatTime(merged.leaveTime),
            merged.minute,
            merged.lateMinutes,
            merged.earlyLeaveMinutes,
            merged.extraMinutes,
            merged.description.value_or(QStringLiteral("(none)"))};
}

QString shown(const MergedDay& day) {
    return QStringLiteral("%1-%2 worked %3 late %4 early %5 extra %6 note %7")
        .arg(day.in, day.out)
        .arg(day.worked)
        .arg(day.late)
        .arg(day.early)
        .arg(day.extra)
        .arg(day.note);
}

}  // namespace

Q_DECLARE_METATYPE(QList<DayRecord>)
Q_DECLARE_METATYPE(MergedDay)

class TestDayMerges : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void bothMergesSideBySide_data() {
        QTest::addColumn<QList<DayRecord>>("records");
        QTest::addColumn<MergedDay>("calendar");
        QTest::addColumn<MergedDay>("card");
        const DayRecord morning{"08:10", "12:00", 3.83, 230, 10, 0, 0, false, {}};
        const DayRecord afternoon{"13:00", "18:30", 5.5, 330, 0, 0, 30, false, {}};
        QTest::newRow("the later record closes the day")
            << QList{afternoon, morning} << MergedDay{"08:10", "18:30", 560, 10, 0, 30, ""}
            << MergedDay{"08:10", "18:30", 560, 10, 0, 30, "(none)"};
        DayRecord leftEarlyFirst = morning;
        leftEarlyFirst.early = 20;
        QTest::newRow("early leave only on the earlier record counts in neither")
            << QList{leftEarlyFirst, afternoon} << MergedDay{"08:10", "18:30", 560, 10, 0, 30, ""}
            << MergedDay{"08:10", "18:30", 560, 10, 0, 30, "(none)"};
        // The calendar takes early leave from the latest arrival, the card from the record
        // that left last.
        QTest::newRow("the latest arrival is not the last to leave")
            << QList{DayRecord{"08:00", "18:00", 10, 600, 0, 0, 0, false, {}},
                     DayRecord{"12:00", "13:00", 1, 60, 0, 300, 0, false, {}}}
            << MergedDay{"08:00", "18:00", 660, 0, 300, 0, ""} << MergedDay{"08:00", "18:00", 660, 0, 0, 0, "(none)"};
        QTest::newRow("an open record after a closed one")
            << QList{DayRecord{"08:00", "12:00", 4, 240, 0, 15, 0, false, {}},
                     DayRecord{"13:00", "", 0, 0, 0, 0, 0, true, {}}}
            << MergedDay{"08:00", "12:00", 240, 0, 0, 0, ""} << MergedDay{"08:00", "--:--", 240, 0, 0, 0, "(none)"};
        QTest::newRow("a leave before its arrival never closes the card's day")
            << QList{DayRecord{"10:00", "09:00", 0, 0, 0, 5, 0, false, {}}}
            << MergedDay{"10:00", "09:00", 0, 0, 5, 0, ""} << MergedDay{"10:00", "--:--", 0, 0, 0, 0, "(none)"};
        QTest::newRow("lateness only on the second record counts nothing")
            << QList{DayRecord{"08:55", "12:00", 3, 180, 0, 0, 0, false, {}},
                     DayRecord{"13:20", "18:00", 4.5, 270, 15, 0, 0, false, {}}}
            << MergedDay{"08:55", "18:00", 450, 0, 0, 0, ""} << MergedDay{"08:55", "18:00", 450, 0, 0, 0, "(none)"};
        QTest::newRow("the same note twice is kept once, in its first place")
            << QList{DayRecord{"09:30", "12:00", 2.5, 150, 30, 0, 0, false, QStringLiteral(" Tirbandlik ")},
                     DayRecord{"13:00", "18:00", 5, 300, 0, 0, 0, false, QStringLiteral("Tirbandlik")},
                     DayRecord{"18:10", "18:40", 0.5, 30, 0, 0, 30, false, QStringLiteral("Inventarizatsiya")}}
            << MergedDay{"09:30", "18:40", 480, 30, 0, 30, "Tirbandlik\nInventarizatsiya"}
            << MergedDay{"09:30", "18:40", 480, 30, 0, 30, "Tirbandlik\nInventarizatsiya"};
        // 0.6 minutes each: rounded record by record, not once over the day (that gives 1).
        QTest::newRow("each record's hours to the nearest whole minute")
            << QList{DayRecord{"08:00", "08:01", 0.01, 1, 0, 0, 0, false, {}},
                     DayRecord{"09:00", "09:01", 0.01, 1, 0, 0, 0, false, {}}}
            << MergedDay{"08:00", "09:01", 2, 0, 0, 0, ""} << MergedDay{"08:00", "09:01", 2, 0, 0, 0, "(none)"};
    }

    void bothMergesSideBySide() {
        QFETCH(QList<DayRecord>, records);
        QFETCH(MergedDay, calendar);
        QFETCH(MergedDay, card);
        QCOMPARE(shown(calendarMerge(records)), shown(calendar));
        QCOMPARE(shown(cardMerge(records)), shown(card));
    }

    void mergedCalendarDayCarriesItsIsoDate() {
        const boost::json::object merged =
            mergeDailyDetails(kMergeDay, {calendarRecord({"08:10", "12:00", 3.83, 0, 0, 0, 0, false, {}})});
        QCOMPARE(textOf(merged.if_contains("date")).value_or(QString()), QStringLiteral("2025-03-07T00:00:00.000"));
        QCOMPARE(textOf(merged.if_contains("arrivalTime")).value_or(QString()),
                 QStringLiteral("2025-03-07T08:10:00.000"));
        const boost::json::value utc = boost::json::string("2025-03-07T08:10:00Z");
        QCOMPARE(isoText(*parseDate(&utc)), QStringLiteral("2025-03-07T08:10:00.000Z"));
    }

    void moments_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("moment");  // ISO, empty for none
        const QString eight = isoText(QDateTime(kMergeDay, QTime(8, 0)));
        const QByteArray ms = QByteArray::number(QDateTime(kMergeDay, QTime(8, 0)).toMSecsSinceEpoch());
        QTest::newRow("milliseconds") << ms << eight;
        QTest::newRow("milliseconds as a decimal") << ms + ".7" << eight;
        QTest::newRow("milliseconds as text") << "\" " + ms + " \"" << eight;
        QTest::newRow("zero is none") << QByteArray("0") << QString();
        QTest::newRow("zero as a decimal is none") << QByteArray("0.0") << QString();
        QTest::newRow("blank text is none") << QByteArray("\"  \"") << QString();
        QTest::newRow("null is none") << QByteArray("null") << QString();
        QTest::newRow("local ISO") << QByteArray("\"2025-03-07T08:00:00\"") << eight;
        QTest::newRow("ISO with a space") << QByteArray("\"2025-03-07 08:00:00\"") << eight;
        QTest::newRow("not a moment") << QByteArray("\"kecha\"") << QString();
        QTest::newRow("a boolean") << QByteArray("true") << QString();
    }

    void moments() {
        QFETCH(QByteArray, json);
        QFETCH(QString, moment);
        const boost::json::value value = toolkit::json::parse(json);
        const std::optional<QDateTime> read = parseDate(&value);
        QCOMPARE(read ? isoText(*read) : QString(), moment);
    }

    void wholeNumbers_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<qint64>("number");
        QTest::newRow("integer") << QByteArray("12") << qint64(12);
        QTest::newRow("decimal truncated") << QByteArray("12.9") << qint64(12);
        QTest::newRow("negative decimal truncated") << QByteArray("-3.5") << qint64(-3);
        QTest::newRow("text") << QByteArray("\"7\"") << qint64(7);
        QTest::newRow("text of a decimal") << QByteArray("\"7.5\"") << qint64(0);
        QTest::newRow("a word") << QByteArray("\"yetti\"") << qint64(0);
        QTest::newRow("null") << QByteArray("null") << qint64(0);
        QTest::newRow("too large") << QByteArray("1e30") << qint64(0);
    }

    void wholeNumbers() {
        QFETCH(QByteArray, json);
        QFETCH(qint64, number);
        const boost::json::value value = toolkit::json::parse(json);
        QCOMPARE(toInt(&value), number);
    }

    void hoursOfARecord_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<qint64>("minutes");
        QTest::newRow("number") << QByteArray("7.5") << qint64(450);
        QTest::newRow("text holding a number") << QByteArray("\"7.5\"") << qint64(450);
        QTest::newRow("text that is no number") << QByteArray("\"yetti\"") << qint64(0);
        QTest::newRow("not a number") << QByteArray("\"nan\"") << qint64(0);
        QTest::newRow("a list") << QByteArray("[7]") << qint64(0);
    }

    void hoursOfARecord() {
        QFETCH(QByteArray, json);
        QFETCH(qint64, minutes);
        const boost::json::value value = toolkit::json::parse(json);
        QCOMPARE(std::llround(totalHoursOf(&value) * 60), minutes);
    }

    void monthOfTheCalendar() {
        // February of a leap year: 29 days, one day with two records, one record without a
        // date going by its arrival, one with neither left out.
        const qint64 arrival = QDateTime(QDate(2024, 2, 10), QTime(9, 5)).toMSecsSinceEpoch();
        boost::json::array records{
            {{"date", QDateTime(QDate(2024, 2, 5), QTime(0, 0)).toMSecsSinceEpoch()}, {"totalHours", 8}},
            {{"date", QDateTime(QDate(2024, 2, 5), QTime(0, 0)).toMSecsSinceEpoch()}, {"description", "Kasal"}},
            {{"arrivalTime", arrival}, {"totalHours", 8}},
            {{"totalHours", 3}},
            "not a record",
        };
        const CalendarMonth month = buildCalendarMonth(2024, 2, records);
        QCOMPARE(month.states.size(), qsizetype(29));
        QCOMPARE(month.states.value(QDate(2024, 2, 5)), DayState::warning);
        QCOMPARE(month.states.value(QDate(2024, 2, 10)), DayState::present);
        QCOMPARE(month.states.value(QDate(2024, 2, 29)), DayState::absent);
        QCOMPARE(month.states.value(QDate(2024, 2, 9)), DayState::absent);
        QCOMPARE(month.details.size(), qsizetype(2));
        QCOMPARE(month.details.value(QDate(2024, 2, 5)).at("totalHours").as_double(), 8.0);
    }

    void monthOfTheCard() {
        const qint64 midnight = QDateTime(QDate(2025, 3, 2), QTime(0, 0)).toMSecsSinceEpoch();
        WorkTimeResponse dated;
        dated.date = midnight;
        dated.minute = 60;
        WorkTimeResponse byArrival;
        byArrival.arrivalTime = QDateTime(QDate(2025, 3, 3), QTime(9, 0)).toMSecsSinceEpoch();
        byArrival.minute = 30;
        byArrival.lateMinutes = 5;
        WorkTimeResponse nowhere;
        nowhere.minute = 500;
        const MonthSummary summary = summarizeMonth({dated, byArrival, nowhere});
        QCOMPARE(summary.days, (QList<QDate>{QDate(2025, 3, 2), QDate(2025, 3, 3)}));
        QCOMPARE(summary.totalMinutes, qint64(90));
        QCOMPARE(summary.totalLate, qint64(5));
        QVERIFY(summary.hasAnyWarning);
        QVERIFY(summary.hasAnyWork());
        // Records without minutes: no work this month, however the days are coloured.
        WorkTimeResponse idle = dated;
        idle.minute = 0;
        QVERIFY(!summarizeMonth({idle}).hasAnyWork());
    }

    void durations_data() {
        QTest::addColumn<qint64>("minutes");
        QTest::addColumn<QString>("calendar");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QString>("ranking");
        QTest::newRow("0") << qint64(0) << "0 d."
                           << "0 d."
                           << "0 daqiqa";
        QTest::newRow("45") << qint64(45) << "45d"
                            << "45 daqiqa"
                            << "45 daqiqa";
        QTest::newRow("60") << qint64(60) << "1s"
                            << "1 soat"
                            << "1 soat";
        QTest::newRow("61") << qint64(61) << "1s 1d"
                            << "1 soat 1 daqiqa"
                            << "1 soat 1 daqiqa";
        QTest::newRow("75") << qint64(75) << "1s 15d"
                            << "1 soat 15 daqiqa"
                            << "1 soat 15 daqiqa";
        QTest::newRow("90") << qint64(90) << "1s 30d"
                            << "1 soat 30 daqiqa"
                            << "1 soat 30 daqiqa";
        QTest::newRow("1440") << qint64(1440) << "1kun"
                              << "1 kun"
                              << "24 soat";
        QTest::newRow("1500") << qint64(1500) << "1kun 1s"
                              << "1 kun 1 soat"
                              << "25 soat";
        QTest::newRow("below zero") << qint64(-5) << "-5d"
                                    << "-5 daqiqa"
                                    << "0 daqiqa";
    }

    void durations() {
        QFETCH(qint64, minutes);
        QFETCH(QString, calendar);
        QFETCH(QString, detail);
        QFETCH(QString, ranking);
        QCOMPARE(formatLongDuration(minutes, DurationWords::calendar()), calendar);
        QCOMPARE(formatLongDuration(minutes, DurationWords::detail()), detail);
        QCOMPARE(formatRankingMinutes(minutes), ranking);
    }

    void dayColours_data() {
        QTest::addColumn<int>("state");  // -1 for none
        QTest::addColumn<QRgb>("fill");
        QTest::addColumn<QRgb>("text");
        QTest::newRow("present") << int(DayState::present) << QRgb(0xCC4CAF50) << QRgb(0xFFFFFFFF);
        QTest::newRow("warning") << int(DayState::warning) << QRgb(0xE6FBC02D) << QRgb(0xFF000000);
        QTest::newRow("absent") << int(DayState::absent) << QRgb(0xCCF44336) << QRgb(0xFFFFFFFF);
        QTest::newRow("no state") << -1 << QRgb(0x00000000) << QRgb(0xFF424242);
    }

    void dayColours() {
        QFETCH(int, state);
        QFETCH(QRgb, fill);
        QFETCH(QRgb, text);
        const DayColours colours =
            calendarColours(state < 0 ? std::nullopt : std::optional<DayState>(static_cast<DayState>(state)));
        QCOMPARE(colours.fill.rgba(), fill);
        QCOMPARE(colours.text.rgba(), text);
    }

    void cardColoursFollowWarnings() {
        WorkTimeResponse plain;
        plain.minute = 480;
        WorkTimeResponse noted = plain;
        noted.description = QStringLiteral(" Kasal ");
        WorkTimeResponse blank = plain;
        blank.description = QStringLiteral("   ");
        QCOMPARE(cardColours(nullptr).fill.rgba(), QRgb(0xD9F44336));
        QCOMPARE(cardColours(&plain).fill.rgba(), QRgb(0xCC4CAF50));
        QCOMPARE(cardColours(&noted).fill.rgba(), QRgb(0xFFFBC02D));
        QCOMPARE(cardColours(&blank).fill.rgba(), QRgb(0xCC4CAF50));
    }
};

KAVSAR_TEST_MAIN(TestDayMerges)
#include "test_day_merges.moc"
