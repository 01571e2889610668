#include "features/labels/widgets/label_preview_card.h"

#include "core/formats/number_format.h"
#include "core/translation/tr.h"
#include "features/labels/widgets/barcode_drawing.h"
#include "kit/style/plain_label.h"
#include "toolkit/json/json.h"
#include "toolkit/numbers/money.h"
#include "toolkit/numbers/number_reader.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

namespace kavsar::labels {

namespace {

// A Code 128 barcode of a fixed size with, optionally, its digits under the bars.
class LabelBarcodeView : public QWidget {
public:
    LabelBarcodeView(QString data, QSize bars, bool showDigits, double digitsPx, QWidget* parent)
        : QWidget(parent), m_data(std::move(data)), m_bars(bars), m_showDigits(showDigits), m_digitsPx(digitsPx) {
        setObjectName(QStringLiteral("labelBarcode"));
        setFixedSize(m_bars.width(), m_bars.height() + (m_showDigits ? digitsHeight() : 0));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setBrush(Qt::black);
        const QRectF bars(0, 0, m_bars.width(), m_bars.height());
        if (!paintBarcode(painter, bars, m_data, BarcodeSymbology::code128))
            painter.fillRect(bars, QColor(0xEE, 0xEE, 0xEE));
        if (!m_showDigits)
            return;
        QFont font = painter.font();
        font.setPixelSize(qMax(1, qRound(m_digitsPx)));
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(0, m_bars.height(), width(), digitsHeight()), Qt::AlignCenter, m_data);
    }

private:
    int digitsHeight() const { return qMax(1, qRound(m_digitsPx)) + 6; }

    QString m_data;
    QSize m_bars;
    bool m_showDigits;
    double m_digitsPx;
};

QLabel* cardLine(const QString& text, double pixels, bool bold, QWidget* parent) {
    QLabel* label = plainLabel(text, parent, LabelWrap::Words);
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setPixelSize(qBound(1, qRound(pixels), 400));
    font.setBold(bold);
    label->setFont(font);
    return label;
}

int cardPixels(double value, int limit) {
    return qBound(1, qRound(value), limit);
}

// A price as the label prints it: in the chosen number format; a value that is no number
// as it came.
QString previewPrice(const boost::json::object& record, const char* key, const AppNumberFormatter& amounts) {
    const QString text = labelRecordText(record, key, QStringLiteral("0"));
    const std::optional<double> price = toolkit::numbers::read(text);
    return price ? amounts.format(toolkit::numbers::roundMoney(*price)) : text;
}

}  // namespace

QString labelRecordText(const boost::json::object& record, const char* key, const QString& fallback) {
    const boost::json::value* value = record.if_contains(key);
    if (!value || value->is_null())
        return fallback;
    try {
        return toolkit::json::anyAsText(*value, key);
    } catch (const std::exception&) {
        return fallback;
    }
}

qint64 labelRecordQuantity(const boost::json::object& record) {
    const boost::json::value* value = record.if_contains("printQuantity");
    if (!value)
        return 1;
    if (value->is_int64())
        return value->get_int64();
    if (value->is_double())
        return static_cast<qint64>(value->get_double());
    return 1;
}

LabelPreviewCard::LabelPreviewCard(const boost::json::object& record, const BarcodeSettings& settings, const Tr& tr,
                                   const AppNumberFormatter& amounts, QWidget* button, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("labelPreviewCard"));
    setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(this);
    column->setAlignment(Qt::AlignHCenter);

    QLabel* name = cardLine(labelRecordText(record, "name", QStringLiteral("Nomsiz")), settings.nameFontSizePx, true, this);
    name->setObjectName(QStringLiteral("labelName"));
    column->addWidget(name);

    const QString barcode = labelRecordText(record, "barcode", QString()).trimmed();
    if (!barcode.isEmpty()) {
        const double medium = settings.printerKind == PrinterKind::labelTspl ? settings.labelWidthMm : settings.paperWidthMm;
        const QSize bars(cardPixels(qMin(settings.barcodeWidthMm, medium) * 8, 2000),
                         cardPixels(settings.barcodeHeightMm * 8, 2000));
        column->addWidget(new LabelBarcodeView(barcode, bars, settings.showHumanReadable, settings.barcodeFontSizePx, this), 0,
                          Qt::AlignHCenter);
    }

    QString price = tr.text(QStringLiteral("print.price"));
    QLabel* priceLine = cardLine(price.replace(QStringLiteral("{price}"), previewPrice(record, "salePrice", amounts)),
                                 settings.priceFontSizePx, false, this);
    priceLine->setObjectName(QStringLiteral("labelPrice"));
    column->addWidget(priceLine);
    if (settings.showWholesalePrice) {
        QString wholesale = tr.text(QStringLiteral("print.wholesale_price"));
        QLabel* line =
            cardLine(wholesale.replace(QStringLiteral("{price}"), previewPrice(record, "grossPrice", amounts)),
                     settings.priceFontSizePx, false, this);
        line->setObjectName(QStringLiteral("labelWholesalePrice"));
        column->addWidget(line);
    }

    auto* row = new QHBoxLayout();
    m_quantity = new QLineEdit(QString::number(labelRecordQuantity(record)), this);
    m_quantity->setObjectName(QStringLiteral("quantityField"));
    m_quantity->setFixedWidth(100);
    m_quantity->setPlaceholderText(tr.text(QStringLiteral("print.print_quantity")));
    m_quantity->setToolTip(tr.text(QStringLiteral("print.print_quantity")));
    row->addStretch();
    row->addWidget(plainLabel(tr.text(QStringLiteral("print.print_quantity")), this));
    row->addWidget(m_quantity);
    button->setParent(this);
    row->addWidget(button);
    row->addStretch();
    column->addLayout(row);
    connect(m_quantity, &QLineEdit::textEdited, this, &LabelPreviewCard::quantityEdited);
}

}  // namespace kavsar::labels
