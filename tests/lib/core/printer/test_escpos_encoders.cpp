#include "core/printer/code_pages.h"
#include "core/printer/escpos.h"
#include "core/printer/printer_transport.h"
#include "core/translation/tr.h"
#include "support/main/test_main.h"
#include "support/printer/print_readers.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace kavsar;

namespace {

QByteArray bytesOf(std::initializer_list<int> values) {
    QByteArray bytes;
    for (int value : values)
        bytes.append(static_cast<char>(value));
    return bytes;
}

QByteArray qrHead() { return bytesOf({29, 40, 107, 4, 0, 49, 65, 50, 0, 29, 40, 107, 3, 0, 49, 67, 8, 29, 40, 107, 3, 0, 49, 69, 48}); }
QByteArray qrTail() { return bytesOf({29, 40, 107, 3, 0, 49, 81, 48}); }

}  // namespace

class TestEscPosEncoders : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void receiptCp866_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QString() << QByteArray();
        QTest::newRow("Салом") << QStringLiteral("Салом") << bytesOf({0x91, 0xA0, 0xAB, 0xAE, 0xAC});
        QTest::newRow("Қўқон") << QStringLiteral("Қўқон") << bytesOf({0x8A, 0xF7, 0xAA, 0xAE, 0xAD});
        QTest::newRow("Ўў") << QStringLiteral("Ўў") << bytesOf({0xF6, 0xF7});
        QTest::newRow("Ёё") << QStringLiteral("Ёё") << bytesOf({0xF0, 0xF1});
        QTest::newRow("Ғғ Ҳҳ") << QStringLiteral("Ғғ Ҳҳ") << bytesOf({0x83, 0xA3, 0x20, 0x95, 0xE5});
        QTest::newRow("Я я р") << QStringLiteral("Яяр") << bytesOf({0x9F, 0xEF, 0xE0});
        QTest::newRow("ascii") << QStringLiteral("15,000 So'm") << QByteArray("15,000 So'm");
        QTest::newRow("typographic mark") << QStringLiteral("so\u2018m") << QByteArray("so'm");
        QTest::newRow("modifier letter") << QStringLiteral("O\u02BBzbek") << QByteArray("O'zbek");
        QTest::newRow("euro sign, not in the page") << QStringLiteral("5\u20AC") << QByteArray("5?");
        QTest::newRow("emoji") << QStringLiteral("\U0001F600") << QByteArray("??");
        QTest::newRow("bold sequences") << QStringLiteral("\x1b" "E\x01" "A\x1b" "E") + QChar(0)
                                         << bytesOf({27, 69, 1, 65, 27, 69, 0});
    }

    void receiptCp866() {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(encodeReceiptCp866(text), bytes);
    }

    void charsets_data() {
        QTest::addColumn<QString>("charset");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("1251 А") << QStringLiteral("windows-1251") << QStringLiteral("Аа Яя")
                                << bytesOf({0xC0, 0xE0, 0x20, 0xDF, 0xFF});
        QTest::newRow("1251 Ўў Ёё №") << QStringLiteral("windows-1251") << QStringLiteral("Ўў Ёё№")
                                      << bytesOf({0xA1, 0xA2, 0x20, 0xA8, 0xB8, 0xB9});
        QTest::newRow("1251 lacks Қ: К") << QStringLiteral("windows-1251") << QStringLiteral("Қ") << bytesOf({0xCA});
        QTest::newRow("1251 has ‘") << QStringLiteral("windows-1251") << QStringLiteral("o‘") << bytesOf({'o', 0x91});
        QTest::newRow("866 box and Ў") << QStringLiteral("cp866") << QStringLiteral("Ўў░")
                                       << bytesOf({0xF6, 0xF7, 0xB0});
        QTest::newRow("866 lacks €") << QStringLiteral("cp866") << QStringLiteral("€") << QByteArray("?");
        QTest::newRow("437 é") << QStringLiteral("cp437") << QStringLiteral("é") << bytesOf({0x82});
        QTest::newRow("utf-8") << QStringLiteral("utf-8") << QStringLiteral("Ая") << QStringLiteral("Ая").toUtf8();
        QTest::newRow("utf-8 lone surrogate") << QStringLiteral("utf-8") << QString(QChar(0xD800)) << QByteArray("?");
        QTest::newRow("one ? for an emoji")
            << QStringLiteral("cp866") << QStringLiteral("a\U0001F600b") << QByteArray("a?b");
    }

    void charsets() {
        QFETCH(QString, charset);
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        const std::optional<PrinterCodePage> page = printerCodePageNamed(charset);
        QVERIFY(page);
        QCOMPARE(encodeForPrinter(text, *page), bytes);
    }

    void unknownPageNames() {
        QVERIFY(!printerCodePageNamed(QStringLiteral("cp1252")));
        QVERIFY(!printerCodePageNamed(QStringLiteral("CP866")));
    }

    // What a printer gets, decoded by iconv from the page the job selected: every letter the
    // page holds comes back as itself, the others in their nearest form, "?" only for what
    // has none.
    void textReadsBackThroughIconv_data() {
        QTest::addColumn<QString>("charset");
        QTest::addColumn<QString>("iconvName");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("printed");
        const QString uzbekCyrillic = QString::fromUtf8("Ўзбек ўрик, қовун, ғишт, ҳалол");
        const QString uzbekLatin = QString::fromUtf8("O‘zbek g‘alla, oʻrik, taʼm");
        const QString russian = QString::fromUtf8("Молоко «Свежее» — 1 л, Ёж");
        QTest::newRow("866 Uzbek Cyrillic")
            << "cp866"
            << "CP866" << uzbekCyrillic << QString::fromUtf8("Ўзбек ўрик, ковун, гишт, халол");
        QTest::newRow("866 Uzbek Latin") << "cp866"
                                         << "CP866" << uzbekLatin << QStringLiteral("O'zbek g'alla, o'rik, ta'm");
        QTest::newRow("866 Russian") << "cp866"
                                     << "CP866" << russian << QString::fromUtf8("Молоко \"Свежее\" - 1 л, Ёж");
        QTest::newRow("1251 Uzbek Cyrillic")
            << "windows-1251"
            << "WINDOWS-1251" << uzbekCyrillic << QString::fromUtf8("Ўзбек ўрик, ковун, гишт, халол");
        QTest::newRow("1251 Uzbek Latin")
            << "windows-1251"
            << "WINDOWS-1251" << uzbekLatin << QString::fromUtf8("O‘zbek g‘alla, o'rik, ta'm");
        QTest::newRow("1251 Russian") << "windows-1251"
                                      << "WINDOWS-1251" << russian << russian;
        QTest::newRow("437 accents") << "cp437"
                                     << "CP437" << QString::fromUtf8("Café Ñoño — Şeker")
                                     << QString::fromUtf8("Café Ñoño - Seker");
        QTest::newRow("437 has no Cyrillic") << "cp437"
                                             << "CP437" << QString::fromUtf8("Non Нон") << QStringLiteral("Non ???");
        QTest::newRow("850 Uzbek Latin") << "cp850"
                                         << "CP850" << uzbekLatin << QStringLiteral("O'zbek g'alla, o'rik, ta'm");
        QTest::newRow("utf-8 everything") << "utf-8"
                                          << "UTF-8" << uzbekCyrillic + uzbekLatin << uzbekCyrillic + uzbekLatin;
    }

    void textReadsBackThroughIconv() {
        QFETCH(QString, charset);
        QFETCH(QString, iconvName);
        QFETCH(QString, text);
        QFETCH(QString, printed);
        const QByteArray bytes = encodeForPrinter(text, *printerCodePageNamed(charset));
        QCOMPARE(kavsar::testing::iconvDecode(bytes, iconvName), std::optional<QString>(printed));
    }

    // The receipt's text: ў and Ў are letters code page 866 holds.
    void receiptTextReadsBackThroughIconv() {
        const QByteArray bytes = encodeReceiptCp866(QString::fromUtf8("Ўзбек ўрик 12 500 so‘m"));
        QCOMPARE(kavsar::testing::iconvDecode(bytes, QStringLiteral("CP866")),
                 std::optional<QString>(QString::fromUtf8("Ўзбек ўрик 12 500 so'm")));
    }

    // Every byte 0x80..0xFF of each page, as iconv reads it: the character it names is sent as
    // that byte again, so no letter of a page's table stands at the wrong place.
    void everyUpperByteIsTheOneIconvReads_data() {
        QTest::addColumn<QString>("charset");
        QTest::addColumn<QString>("iconvName");
        QTest::newRow("cp437") << "cp437" << "CP437";
        QTest::newRow("cp850") << "cp850" << "CP850";
        QTest::newRow("cp866") << "cp866" << "CP866";
        QTest::newRow("windows-1251") << "windows-1251" << "WINDOWS-1251";
    }

    void everyUpperByteIsTheOneIconvReads() {
        QFETCH(QString, charset);
        QFETCH(QString, iconvName);
        QByteArray bytes;
        for (int byte = 0x80; byte <= 0xFF; ++byte) {
            // The one byte Windows-1251 leaves unassigned, which iconv refuses.
            if (!(charset == QLatin1String("windows-1251") && byte == 0x98))
                bytes.append(static_cast<char>(byte));
        }
        const std::optional<QString> read = kavsar::testing::iconvDecode(bytes, iconvName);
        QVERIFY(read);
        QCOMPARE(read->size(), bytes.size());
        const PrinterCodePage page = *printerCodePageNamed(charset);
        for (qsizetype i = 0; i < bytes.size(); ++i)
            QCOMPARE(encodeForPrinter(read->mid(i, 1), page), bytes.mid(i, 1));
        if (page == PrinterCodePage::windows1251)
            QCOMPARE(decodeWindows1251(bytes), *read);
    }

    void qrBlocks_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("lengthBytes");
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("empty") << QString() << bytesOf({3, 0}) << QByteArray();
        QTest::newRow("address") << QStringLiteral("https://shop.example") << bytesOf({23, 0}) << QByteArray("https://shop.example");
        QTest::newRow("252 units") << QString(252, QLatin1Char('a')) << bytesOf({255, 0}) << QByteArray(252, 'a');
        QTest::newRow("253 units") << QString(253, QLatin1Char('a')) << bytesOf({0, 1}) << QByteArray(253, 'a');
        QTest::newRow("utf-8 data") << QStringLiteral("Қ") << bytesOf({5, 0}) << QStringLiteral("Қ").toUtf8();
    }

    void qrBlocks() {
        QFETCH(QString, text);
        QFETCH(QByteArray, lengthBytes);
        QFETCH(QByteArray, data);
        const QByteArray expected = qrHead() + bytesOf({29, 40, 107}) + lengthBytes + bytesOf({49, 80, 48}) + data + qrTail();
        QCOMPARE(qrBytes(text), expected);
    }

    void qrRefusesCommandBreakingData_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("quote") << QStringLiteral("a\"b");
        QTest::newRow("CR") << QStringLiteral("a\rb");
        QTest::newRow("LF") << QStringLiteral("a\nb");
        QTest::newRow("ESC") << QStringLiteral("a\x1b@");
        QTest::newRow("longer than the length field") << QString(kMaxQrDataBytes + 1, QLatin1Char('a'));
    }

    void qrRefusesCommandBreakingData() {
        QFETCH(QString, text);
        QVERIFY_THROWS_EXCEPTION(PrinterError, qrBytes(text));
    }

    // The refusal reaches the user: the Uzbek text stays as it was, the other languages read
    // their own words with the sizes in place.
    void refusedCodeDataIsWordedInEachLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("told");
        const QString quote = QStringLiteral("a\"b");
        const QString tooLong(6, QLatin1Char('7'));
        QTest::newRow("uz barcode quote")
            << "uz" << "Shtrix-kod" << quote
            << "Shtrix-kod ma'lumotida ruxsat etilmagan belgi bor (qo'shtirnoq yoki boshqaruv belgisi)";
        QTest::newRow("uz QR too long") << "uz" << "QR" << tooLong << "QR ma'lumoti juda uzun: 6 bayt, ko'pi bilan 5";
        QTest::newRow("ru barcode quote") << "ru" << "Shtrix-kod" << quote
                                          << QString::fromUtf8("В данных штрихкода есть недопустимый символ "
                                                               "(кавычка или управляющий символ)");
        QTest::newRow("ru barcode too long")
            << "ru" << "Shtrix-kod" << tooLong
            << QString::fromUtf8("Данные штрихкода слишком длинные: 6 байт, не больше 5");
        QTest::newRow("en QR control character")
            << "en" << "QR" << QStringLiteral("a\x1b@")
            << "The QR data holds a character that is not allowed (a quote or a control character)";
        QTest::newRow("en QR too long") << "en" << "QR" << tooLong << "The QR data is too long: 6 bytes, at most 5";
    }

    void refusedCodeDataIsWordedInEachLanguage() {
        QFETCH(QString, language);
        QFETCH(QString, what);
        QFETCH(QString, data);
        QFETCH(QString, told);
        QTemporaryDir dir;
        QSettings preferences(dir.filePath(QStringLiteral("prefs.ini")), QSettings::IniFormat);
        Tr tr(preferences, language);
        QCOMPARE(tr.language(), language);
        try {
            checkedCodeData(data, 5, what);
            QFAIL("the data was taken");
        } catch (const PrinterError& error) {
            QCOMPARE(error.text(tr), told);
            // The log keeps the Uzbek line whatever the interface speaks.
            QVERIFY2(error.text().contains(QStringLiteral("ma'lumot")), qPrintable(error.text()));
        }
    }

    void qrTakesTheLongestData() {
        const QByteArray block = qrBytes(QString(kMaxQrDataBytes, QLatin1Char('a')));
        QCOMPARE(block.size(), qrHead().size() + 8 + kMaxQrDataBytes + qrTail().size());
        QCOMPARE(block.mid(qrHead().size() + 3, 2), bytesOf({255, 255}));
    }
};

KAVSAR_TEST_GUILESS_MAIN(TestEscPosEncoders)
#include "test_escpos_encoders.moc"
