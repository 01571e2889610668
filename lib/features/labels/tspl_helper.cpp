#include "features/labels/tspl_helper.h"

#include "core/printer/code_pages.h"
#include "core/printer/escpos.h"
#include "core/printer/printer_transport.h"
#include "features/labels/barcode_symbols.h"
#include "toolkit/json/json.h"

#include <QLoggingCategory>

#include <algorithm>
#include <cmath>

Q_LOGGING_CATEGORY(lcTspl, "kavsar.products.tspl")

namespace kavsar::labels {

namespace {

using toolkit::json::Reader;

bool isAscii(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar ch) { return ch.unicode() <= 127; });
}

// Canvas pixels (6 a millimetre) to printer dots (8 a millimetre).
int tsplDots(double pixels) { return static_cast<int>(std::lround(pixels * 1.3333)); }

struct TsplFont {
    const char* name;
    int charWidth;
    int lineHeight;
};

TsplFont tsplFontFor(int dots) {
    if (dots <= 16)
        return {"1", 8, 12};
    if (dots <= 22)
        return {"2", 12, 20};
    if (dots <= 28)
        return {"3", 16, 24};
    return {"4", 24, 32};
}

// Printed text inside a quoted field: a quote would end the field and a control character
// (CR, LF, ...) the command.
QString tsplCleanText(QString text) {
    text.replace(QLatin1Char('"'), QLatin1Char('\''));
    text.remove(QLatin1Char('\r'));
    for (QChar& ch : text) {
        if (ch.unicode() < 0x20 || ch.unicode() == 0x7F)
            ch = QLatin1Char(' ');
    }
    return text;
}

QStringList tsplWrap(const QString& text, int capacity) {
    QStringList lines;
    QString current;
    const QStringList words = text.split(QLatin1Char(' '));
    for (const QString& word : words) {
        if (current.size() + word.size() <= capacity) {
            current += word + QLatin1Char(' ');
        } else if (!current.isEmpty()) {
            lines.append(current.trimmed());
            current = word + QLatin1Char(' ');
        } else {
            lines.append(word.left(capacity));
            current = word.mid(capacity) + QLatin1Char(' ');
        }
    }
    if (!current.trimmed().isEmpty())
        lines.append(current.trimmed());
    return lines;
}

// The line in the job's code page, each letter the page lacks in its nearest form (a page
// this job does not know takes ASCII). A quote that a nearest form gives (« in code page 866)
// would end the field, so it prints as an apostrophe like a typed one.
QString tsplEncodeLine(const QString& line, const QString& codepage) {
    QByteArray bytes =
        kavsar::encodeForPrinter(line, kavsar::printerCodePageNamed(codepage).value_or(kavsar::PrinterCodePage::ascii));
    bytes.replace('"', '\'');
    QString out;
    for (const char byte : bytes) {
        const auto value = static_cast<uchar>(byte);
        if (value <= 127)
            out += QLatin1Char(static_cast<char>(value));
        else
            out += QStringLiteral("\\x%1").arg(value, 2, 16, QLatin1Char('0'));
    }
    return out;
}

void logTsplJob(const QByteArray& job) {
    qCInfo(lcTspl).noquote() << QStringLiteral("--- 1 GA 1 TSPL KODI YARATILDI ---\n") + QString::fromLatin1(job);
}

struct TsplBox {
    int x, y, width, height;
};

// Printer dots (8 a millimetre) across the label.
int tsplLabelDots(double labelWidthMm) {
    return static_cast<int>(std::lround(labelWidthMm * 8));
}

// The name the CODEPAGE command knows a page by; a name this job does not know goes as stored.
QString tsplCodePageName(const QString& codepage) {
    const std::optional<kavsar::PrinterCodePage> page = kavsar::printerCodePageNamed(codepage);
    if (!page)
        return codepage;
    switch (*page) {
    case kavsar::PrinterCodePage::windows1251:
        return QStringLiteral("1251");
    case kavsar::PrinterCodePage::cp866:
        return QStringLiteral("866");
    case kavsar::PrinterCodePage::cp437:
        return QStringLiteral("437");
    case kavsar::PrinterCodePage::cp850:
        return QStringLiteral("850");
    case kavsar::PrinterCodePage::utf8:
        return QStringLiteral("UTF-8");
    case kavsar::PrinterCodePage::ascii:
        break;
    }
    return codepage;
}

void tsplText(QStringList& out, const QString& type, const Reader& props, const TsplBox& box, const LabelItem& item,
              const QString& codepage) {
    QString text = props.text("content");
    if (type == QLatin1String("text_product_name"))
        text = item.productName;
    else if (type == QLatin1String("text_price"))
        text = QStringLiteral("Narxi: ") + item.salePriceText;
    else if (type == QLatin1String("text_wholesale_price"))
        text = QStringLiteral("Ulgurji: ") + item.wholesalePriceText;
    if (text.isEmpty())
        return;
    text = tsplCleanText(text);
    const TsplFont font = tsplFontFor(tsplDots(props.decimal("fontSize", 16)));
    const int capacity = std::max(1, box.width / font.charWidth);
    const QStringList lines = tsplWrap(text, capacity);
    const int top = std::max(box.y, (box.height - font.lineHeight * static_cast<int>(lines.size())) / 2 + box.y);
    for (qsizetype k = 0; k < lines.size(); ++k) {
        const int y = top + font.lineHeight * static_cast<int>(k);
        const int x = std::max(box.x, (box.width - font.charWidth * static_cast<int>(lines[k].size())) / 2 + box.x);
        out.append(QStringLiteral("TEXT %1,%2,\"%3\",0,1,1,\"%4\"")
                       .arg(x)
                       .arg(y)
                       .arg(QLatin1String(font.name), tsplEncodeLine(lines[k], codepage)));
    }
}

void tsplBarcode(QStringList& out, const Reader& props, const TsplBox& box, const LabelItem& item, int labelDots) {
    const QString data = item.barcode ? *item.barcode : props.text("data");
    if (data.isEmpty())
        return;
    // TSPL has no length field; the data only has to stay inside its quotes and be ASCII. The
    // ASCII check comes first: a letter such as "Я" takes two bytes and would otherwise be told
    // as data too long for a bound that only stands for the length.
    if (!isAscii(data))
        refuseNonAsciiBarcode();
    const QByteArray bytes = kavsar::checkedCodeData(data, data.size(), QStringLiteral("Shtrix-kod"));
    const QString quoted = QString::fromLatin1(bytes);
    if (props.text("barcodeType") == QLatin1String("qr")) {
        out.append(QStringLiteral("QRCODE %1,%2,H,4,A,0,\"%3\"").arg(box.x).arg(box.y).arg(quoted));
        return;
    }
    // Sized from the symbol's real modules (start, check and stop with the data) and its light
    // margins: the narrow bar is the widest that keeps them in the element's box, and never
    // so wide that they leave the label; the bars then stay on the label.
    const std::optional<int> bars = symbolModules(data, LabelSymbology::code128);
    if (!bars)
        refuseNonAsciiBarcode();
    const int quiet = quietModulesOf(LabelSymbology::code128);
    const int span = *bars + 2 * quiet;
    if (span > labelDots)
        refuseBarcodeTooWide(span, labelDots);
    const int narrow = std::clamp(std::min(box.width, labelDots) / span, 1, 4);
    const int width = *bars * narrow;
    const int margin = quiet * narrow;
    const int centred = std::max(box.x, (box.width - width) / 2 + box.x);
    const int x = std::clamp(centred, margin, labelDots - margin - width);
    const int height = std::max(10, box.height - 24);
    out.append(QStringLiteral("BARCODE %1,%2,\"128\",%3,1,0,%4,%5,\"%6\"")
                   .arg(x)
                   .arg(box.y)
                   .arg(height)
                   .arg(narrow)
                   .arg(narrow * 2)
                   .arg(quoted));
}

void tsplElement(QStringList& out, const boost::json::value& element, const LabelItem& item, const QString& codepage,
                 int labelDots) {
    const Reader in(element, "widget");
    const TsplBox box{tsplDots(in.decimal("x", 0)), tsplDots(in.decimal("y", 0)), tsplDots(in.decimal("width", 100)),
                      tsplDots(in.decimal("height", 50))};
    static const boost::json::object kNoProperties;
    const boost::json::value* properties = in.find("properties");
    if (properties && !properties->is_object())
        throw toolkit::json::JsonTypeError("properties", "object", toolkit::json::kindName(*properties));
    const Reader props(properties ? properties->get_object() : kNoProperties);
    const QString type = in.text("type");
    if (type.startsWith(QLatin1String("text"))) {
        tsplText(out, type, props, box, item, codepage);
    } else if (type == QLatin1String("barcode")) {
        tsplBarcode(out, props, box, item, labelDots);
    } else if (type == QLatin1String("line")) {
        const int t = std::clamp(tsplDots(props.decimal("thickness", 2)), 1, 20);
        out.append(QStringLiteral("BAR %1,%2,%3,%4").arg(box.x).arg((box.height - t) / 2 + box.y).arg(box.width).arg(t));
    } else if (type == QLatin1String("vertical_line")) {
        const int t = std::clamp(tsplDots(props.decimal("thickness", 2)), 1, 20);
        out.append(QStringLiteral("BAR %1,%2,%3,%4").arg((box.width - t) / 2 + box.x).arg(box.y).arg(t).arg(box.height));
    } else if (type == QLatin1String("rectangle")) {
        const int b = std::clamp(tsplDots(props.decimal("borderWidth", 2)), 1, 20);
        out.append(QStringLiteral("BOX %1,%2,%3,%4,%5")
                       .arg(box.x)
                       .arg(box.y)
                       .arg(box.x + box.width)
                       .arg(box.y + box.height)
                       .arg(b));
    }
}

}  // namespace

QByteArray tsplJob(const QString& codepage, const QList<LabelItem>& items, const boost::json::value& design) {
    const Reader in(design, "label design");
    const double width = in.decimal("labelWidthMm", 58);
    const double height = in.decimal("labelHeightMm", 40);
    static const boost::json::array kNoWidgets;
    const boost::json::value* widgetsValue = in.find("widgets");
    if (widgetsValue && !widgetsValue->is_array())
        throw toolkit::json::JsonTypeError("widgets", "array", toolkit::json::kindName(*widgetsValue));
    const boost::json::array& widgets = widgetsValue ? widgetsValue->get_array() : kNoWidgets;

    QStringList lines{
        QStringLiteral("SIZE %1 mm,%2 mm").arg(width, 0, 'f', 2).arg(height, 0, 'f', 2),
        QStringLiteral("GAP 3 mm,0 mm"),
        QStringLiteral("DENSITY 12"),
        QStringLiteral("SPEED 4"),
        QStringLiteral("DIRECTION 0"),
        QStringLiteral("REFERENCE 0,0"),
        QStringLiteral("CODEPAGE ") + tsplCodePageName(codepage),
    };
    for (const LabelItem& item : items) {
        for (qint64 copy = 0; copy < item.copies; ++copy) {
            lines.append(QStringLiteral("CLS"));
            for (const boost::json::value& element : widgets)
                tsplElement(lines, element, item, codepage, tsplLabelDots(width));
            lines.append(QStringLiteral("PRINT 1"));
        }
    }
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    if (!isAscii(text))
        refuseNonAsciiBarcode();
    return text.toLatin1();
}

QCoro::Task<void> printTsplLabels(QString codepage, QList<LabelItem> items, PrinterSettings transport,
                                  boost::json::value design) {
    const QByteArray job = tsplJob(codepage, items, design);
    logTsplJob(job);
    QCoro::Task<void> sending = kavsar::printBytes(job, std::move(transport));
    co_await std::move(sending);
}

}  // namespace kavsar::labels
