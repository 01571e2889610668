#include "support/main/test_main.h"

#include "features/leads/create/lead_field_types.h"
#include "features/leads/detail/lead_detail_texts.h"
#include "features/leads/managers/status_palette.h"

#include <QTest>

using namespace kavsar::leads;

class TestLeadTexts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fileSizes_data() {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << qint64(0) << "0 B";
        QTest::newRow("1023") << qint64(1023) << "1023 B";
        QTest::newRow("1024") << qint64(1024) << "1.0 KB";
        QTest::newRow("1536") << qint64(1536) << "1.5 KB";
        QTest::newRow("just under a megabyte") << qint64(1048575) << "1024.0 KB";
        QTest::newRow("a megabyte") << qint64(1048576) << "1.0 MB";
        QTest::newRow("2.5 MB") << qint64(2621440) << "2.5 MB";
    }
    void fileSizes() {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        QCOMPARE(formatFileSize(bytes), text);
    }

    void initials_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("initials");
        QTest::newRow("two words") << "ali valiyev" << "AV";
        QTest::newRow("three words, runs of blanks") << "  ali   vali \t soli " << "AV";
        QTest::newRow("one word") << "Nodira" << "N";
        QTest::newRow("blank") << "   " << "L";
        QTest::newRow("the unnamed lead") << "Nomsiz lid" << "NL";
        QTest::newRow("combining mark stays whole") << QString::fromUtf8("e\xCC\x81mile Zola") << QString::fromUtf8("E\xCC\x81Z");
        QTest::newRow("emoji stays whole") << QString::fromUtf8("\xF0\x9F\x98\x80 smile") << QString::fromUtf8("\xF0\x9F\x98\x80S");
    }
    void initials() {
        QFETCH(QString, title);
        QFETCH(QString, initials);
        QCOMPARE(leadInitials(title), initials);
    }

    void playbackTimes_data() {
        QTest::addColumn<qint64>("milliseconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << qint64(0) << "00:00";
        QTest::newRow("75 s") << qint64(75'000) << "01:15";
        QTest::newRow("past an hour") << qint64(3'725'000) << "62:05";
        QTest::newRow("part of a second") << qint64(1'999) << "00:01";
    }
    void playbackTimes() {
        QFETCH(qint64, milliseconds);
        QFETCH(QString, text);
        QCOMPARE(formatPlaybackTime(milliseconds), text);
    }

    void countdowns_data() {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("2 days 5 hours 10 minutes") << qint64(2 * 86400 + 5 * 3600 + 600) << "2k 5s";
        QTest::newRow("25 hours") << qint64(25 * 3600) << "1k 1s";
        QTest::newRow("3 hours 20 minutes") << qint64(3 * 3600 + 20 * 60) << "3s 20d";
        QTest::newRow("59 min 59 s") << qint64(59 * 60 + 59) << "59d 59s";
        QTest::newRow("4 min 9 s") << qint64(4 * 60 + 9) << "4d 9s";
        QTest::newRow("42 s") << qint64(42) << "42s";
        QTest::newRow("now") << qint64(0) << "0s";
        QTest::newRow("overdue by a second") << qint64(-1) << "1s";
    }
    void countdowns() {
        QFETCH(qint64, seconds);
        QFETCH(QString, text);
        QCOMPARE(formatCountdownSpan(seconds), text);
    }

    void chatKeys_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("form");
        QTest::newRow("capital first letter") << "Telefon" << "telefon";
        QTest::newRow("blanks, hyphens, underscores") << "Full-Name _x" << "fullnamex";
        QTest::newRow("cyrillic and uzbek letters") << QString::fromUtf8("Ғалла Ёқ ҲЎ!") << QString::fromUtf8("ғаллаёқҳў");
    }
    void chatKeys() {
        QFETCH(QString, key);
        QFETCH(QString, form);
        QCOMPARE(chatKeyForm(key), form);
    }

    void hexColours_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("normal");
        QTest::newRow("lower case with #") << "#0a84ff" << "#0A84FF";
        QTest::newRow("no #") << "12b76a" << "#12B76A";
        QTest::newRow("blanks around") << "  #F79009 " << "#F79009";
        QTest::newRow("rang") << "RANG" << "";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("three digits") << "#FFF" << "";
        QTest::newRow("eight digits") << "#12B76A00" << "";
        QTest::newRow("a name") << "blue" << "";
        QTest::newRow("two #") << "##12B76A" << "";
    }
    void hexColours() {
        QFETCH(QString, text);
        QFETCH(QString, normal);
        QCOMPARE(normalizeHex(text).value_or(QString()), normal);
        const QColor colour = managerStatusColor(text);
        QCOMPARE(colour.rgba(), normal.isEmpty() ? 0xFF0A84FFu : (0xFF000000u | normal.mid(1).toUInt(nullptr, 16)));
    }

    void optionsTexts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("options");
        QTest::newRow("lines, repeats and semicolons")
            << "Toshkent\nSamarqand\nToshkent\n\nBuxoro;Samarqand" << QStringList{"Toshkent", "Samarqand", "Buxoro"};
        QTest::newRow("commas and blanks") << " a , ,b,  a  " << QStringList{"a", "b"};
        QTest::newRow("case differs, both kept") << "Ha, ha" << QStringList{"Ha", "ha"};
        QTest::newRow("windows line breaks") << "x\r\ny" << QStringList{"x", "y"};
        QTest::newRow("nothing") << "  " << QStringList{};
    }
    void optionsTexts() {
        QFETCH(QString, text);
        QFETCH(QStringList, options);
        QCOMPARE(parseOptionsText(text), options);
    }

    void fieldTypes_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("labelKey");
        QTest::newRow("integer, lower case, blanks") << "  integer " << "NUMBER" << "lead_dialogs.field_type_number";
        QTest::newRow("double") << "DOUBLE" << "NUMBER" << "lead_dialogs.field_type_number";
        QTest::newRow("numeric") << "Numeric" << "NUMBER" << "lead_dialogs.field_type_number";
        QTest::newRow("tel") << "tel" << "PHONE" << "lead_dialogs.field_type_phone";
        QTest::newRow("phone_number") << "PHONE_NUMBER" << "PHONE" << "lead_dialogs.field_type_phone";
        QTest::newRow("datetime") << "datetime" << "DATE" << "lead_dialogs.field_type_date";
        QTest::newRow("date_time") << "DATE_TIME" << "DATE" << "lead_dialogs.field_type_date";
        QTest::newRow("select") << "select" << "SELECT" << "lead_dialogs.field_type_select";
        QTest::newRow("checkbox") << "checkbox" << "TEXT" << "lead_dialogs.field_type_text";
        QTest::newRow("empty") << "" << "TEXT" << "lead_dialogs.field_type_text";
    }
    void fieldTypes() {
        QFETCH(QString, stored);
        QFETCH(QString, type);
        QFETCH(QString, labelKey);
        QCOMPARE(normalizeFieldType(stored), type);
        QCOMPARE(fieldTypeLabelKey(stored), labelKey);
    }
};

KAVSAR_TEST_MAIN(TestLeadTexts)
#include "test_lead_texts.moc"
