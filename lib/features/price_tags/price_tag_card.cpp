#include "features/price_tags/price_tag_card.h"

#include "features/labels/widgets/barcode_drawing.h"
#include "features/labels/widgets/label_preview_card.h"
#include "features/labels/widgets/typed_numbers.h"
#include "kit/widgets/text_lines.h"
#include "toolkit/numbers/money.h"
#include "toolkit/numbers/number_reader.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace kavsar::price_tags {

namespace {

constexpr double kTagBorder = 2;
constexpr double kTagPaddingX = 8;
constexpr double kTagPaddingY = 6;
constexpr double kTagFrame = 2;  // white around the printed tag
constexpr int kTagButtonGap = 12;
// Beyond this a tag fits no paper, and its bitmap would be larger than any printer takes.
constexpr double kTagMaxBitmapPixels = 16000;

QFont tagFont(double pixels, int weight) {
    QFont font;
    font.setPixelSize(qBound(1, qRound(pixels), 500));
    font.setWeight(QFont::Weight(weight));
    return font;
}

}  // namespace

PriceTagContent PriceTagContent::fromProduct(const boost::json::object& product) {
    PriceTagContent content;
    const QString unnamed = labels::labelRecordText(product, "productName", QStringLiteral("Nomsiz mahsulot"));
    content.name = labels::labelRecordText(product, "name", unnamed);
    content.price = toolkit::numbers::read(labels::labelRecordText(product, "salePrice", QString())).value_or(0);
    content.code =
        labels::labelRecordText(product, "barcode", labels::labelRecordText(product, "productId", QString()));
    return content;
}

QString priceTagPriceText(double price, const AppNumberFormatter& amounts) {
    return amounts.format(toolkit::numbers::roundMoney(price)) + QStringLiteral(" so'm");
}

double priceTagNamePixels(double level) {
    return 2 * level + 6;
}

double priceTagCodePixels(double level) {
    return 2 * level + 6;
}

void paintPriceTag(QPainter& painter, const PriceTagContent& content, const PriceTagSettings& settings,
                   const AppNumberFormatter& amounts) {
    const double width = settings.widthMm * kPriceTagPixelsPerMm;
    const double height = settings.heightMm * kPriceTagPixelsPerMm;
    const QRectF box(0, 0, width, height);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(box, Qt::white);
    painter.setClipRect(box);
    const QRectF inner = box.adjusted(kTagPaddingX, kTagPaddingY, -kTagPaddingX, -kTagPaddingY);

    const QFont storeFont = tagFont(12, QFont::Bold);
    const QFont nameFont = tagFont(priceTagNamePixels(settings.nameFontSize), QFont::Black);
    const QFont priceFont = tagFont(settings.priceFontSize + 12, QFont::Black);
    const QFont pluFont = tagFont(priceTagCodePixels(settings.pluFontSize), QFont::Bold);
    const QFontMetricsF storeMetrics(storeFont);
    const QFontMetricsF nameMetrics(nameFont);
    const QFontMetricsF priceMetrics(priceFont);
    const QFontMetricsF pluMetrics(pluFont);

    // The product name: at most two lines, the second cut with an ellipsis when more follows.
    const QStringList nameLines = elidedLines(content.name, nameFont, qMax(1.0, inner.width()), 2);
    const double nameLine = nameFont.pixelSize();  // line height 1.0
    const double storeHeight = storeMetrics.height() + 6;
    const double nameHeight = nameLine * nameLines.size();
    const double priceHeight = priceMetrics.height();
    const bool hasCode = !content.code.isEmpty();
    const double barsHeight = 0.22 * height;
    const double codeHeight = hasCode ? barsHeight + 2 + pluMetrics.height() : 0;
    const int parts = hasCode ? 4 : 3;
    const double gap = qMax(0.0, (inner.height() - storeHeight - nameHeight - priceHeight - codeHeight) / (parts - 1));

    painter.setPen(Qt::black);
    double y = inner.top();
    painter.setFont(storeFont);
    const QString store = storeMetrics.elidedText(settings.storeName.toUpper(), Qt::ElideRight, qMax(1.0, inner.width()));
    painter.drawText(QRectF(inner.left(), y, inner.width(), storeMetrics.height()), Qt::AlignCenter, store);
    y += storeMetrics.height();
    painter.fillRect(QRectF(inner.left(), y + 2.5, inner.width(), 1), Qt::black);
    y += 6 + gap;

    painter.setFont(nameFont);
    for (const QString& line : nameLines) {
        painter.drawText(QRectF(inner.left(), y, inner.width(), nameLine), Qt::AlignCenter, line);
        y += nameLine;
    }
    y += gap;

    painter.setFont(priceFont);
    painter.drawText(QRectF(inner.left(), y, inner.width(), priceHeight), Qt::AlignCenter,
                     priceTagPriceText(content.price, amounts));
    y += priceHeight + gap;

    if (hasCode) {
        const double barsWidth = 0.75 * width;
        painter.setBrush(Qt::black);
        labels::paintBarcode(painter, QRectF(box.center().x() - barsWidth / 2, y, barsWidth, barsHeight), content.code,
                             labels::BarcodeSymbology::code128);
        y += barsHeight + 2;
        painter.setFont(pluFont);
        painter.drawText(QRectF(inner.left(), y, inner.width(), pluMetrics.height()), Qt::AlignCenter,
                         QStringLiteral("PLU: ") + content.code);
    }
    painter.setClipping(false);
    QPen border(Qt::black, kTagBorder);
    border.setJoinStyle(Qt::MiterJoin);
    painter.setPen(border);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box.adjusted(kTagBorder / 2, kTagBorder / 2, -kTagBorder / 2, -kTagBorder / 2));
    painter.restore();
}

QImage renderPriceTag(const PriceTagContent& content, const PriceTagSettings& settings,
                      const AppNumberFormatter& amounts) {
    const double width = (settings.widthMm * kPriceTagPixelsPerMm + 2 * kTagFrame) * kPriceTagPrintRatio;
    const double height = (settings.heightMm * kPriceTagPixelsPerMm + 2 * kTagFrame) * kPriceTagPrintRatio;
    if (!(settings.widthMm > 0 && settings.heightMm > 0 && width <= kTagMaxBitmapPixels && height <= kTagMaxBitmapPixels))
        throw std::runtime_error(
            "narxnoma o'lchami chizib bo'lmaydigan: " + labels::decimalFieldText(settings.widthMm).toStdString() +
            " x " + labels::decimalFieldText(settings.heightMm).toStdString() + " mm");
    QImage image(qRound(width), qRound(height), QImage::Format_RGB32);
    image.setDevicePixelRatio(kPriceTagPrintRatio);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(kTagFrame, kTagFrame);
    paintPriceTag(painter, content, settings, amounts);
    return image;
}

PriceTagCard::PriceTagCard(boost::json::object product, const PriceTagSettings& settings, AppNumberFormatter amounts,
                           const Tr& tr, std::function<void()> onPrint, QWidget* parent)
    : QWidget(parent),
      m_product(std::move(product)),
      m_content(PriceTagContent::fromProduct(m_product)),
      m_settings(settings),
      m_amounts(std::move(amounts)) {
    setObjectName(QStringLiteral("priceTagCard"));
    const int width = qBound(0, qCeil(settings.widthMm * kPriceTagPixelsPerMm), 4000);
    const int height = qBound(0, qCeil(settings.heightMm * kPriceTagPixelsPerMm), 4000);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, height + kTagButtonGap, 0, 0);
    auto* print = new QPushButton(tr.text(QStringLiteral("🖨 Chop etish")), this);
    print->setObjectName(QStringLiteral("printTagButton"));
    connect(print, &QPushButton::clicked, this, [onPrint = std::move(onPrint)] {
        if (onPrint)
            onPrint();
    });
    column->addWidget(print, 0, Qt::AlignHCenter);
    setMinimumWidth(qMax(width, print->sizeHint().width()));
}

void PriceTagCard::paintEvent(QPaintEvent*) {
    if (!(m_settings.widthMm > 0 && m_settings.heightMm > 0))
        return;
    QPainter painter(this);
    const double width = m_settings.widthMm * kPriceTagPixelsPerMm;
    painter.translate((this->width() - width) / 2, 0);
    paintPriceTag(painter, m_content, m_settings, m_amounts);
}

}  // namespace kavsar::price_tags
