#pragma once

// The price tag: store line, product name, price in som and the product's barcode with its
// code line. Drawn on screen as a preview with a print button, and into a bitmap for the
// printer.

#include "core/formats/number_format.h"
#include "core/translation/tr.h"
#include "features/price_tags/price_tag_settings.h"

#include <QImage>
#include <QWidget>

#include <boost/json/object.hpp>

#include <functional>

class QPainter;

namespace kavsar::price_tags {

// 3.78 logical pixels a millimetre.
inline constexpr double kPriceTagPixelsPerMm = 3.78;
// The bitmap of a printed tag holds 4 device pixels a logical pixel.
inline constexpr double kPriceTagPrintRatio = 4;

// What the tag shows of a product record.
struct PriceTagContent {
    QString name;  // "name", else "productName", else "Nomsiz mahsulot"
    double price = 0;  // "salePrice" read as a decimal number; 0 when missing or unreadable
    QString code;  // "barcode", else "productId", else empty

    static PriceTagContent fromProduct(const boost::json::object& product);
};

// "12 500.50 so'm": the price in the chosen number format, as every other amount.
QString priceTagPriceText(double price, const AppNumberFormatter& amounts);

// The pixel sizes of the name and the code line for the dialog's font levels (1 to 4; other
// values as typed): 8, 10, 12 and 14, so that the default level 3 of the name prints as high
// as the store line.
double priceTagNamePixels(double level);
double priceTagCodePixels(double level);

// Draws the tag's box (W x H logical pixels from the settings) with its top-left corner at
// the painter's origin.
void paintPriceTag(QPainter& painter, const PriceTagContent& content, const PriceTagSettings& settings,
                   const AppNumberFormatter& amounts);

// The print form: the tag framed by 2 white pixels on every side, at 4 device pixels a
// logical pixel. Throws std::runtime_error for a size that cannot be drawn (zero or
// negative, or beyond any paper).
QImage renderPriceTag(const PriceTagContent& content, const PriceTagSettings& settings,
                      const AppNumberFormatter& amounts);

// The preview form: the tag with the "Chop etish" button 12 below it.
class PriceTagCard : public QWidget {
    Q_OBJECT
public:
    PriceTagCard(boost::json::object product, const PriceTagSettings& settings, AppNumberFormatter amounts,
                 const Tr& tr, std::function<void()> onPrint, QWidget* parent = nullptr);

    const boost::json::object& product() const { return m_product; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    boost::json::object m_product;
    PriceTagContent m_content;
    PriceTagSettings m_settings;
    AppNumberFormatter m_amounts;
};

}  // namespace kavsar::price_tags
