#pragma once

// The A4 invoice of a loaded sale: one page laid out in points, written as PDF, and handed
// to the system print dialog. Every text is fitted to its box in points when the page is laid
// out, so any printer resolution prints the same page.

#include "core/page_fwd.h"

#include <QColor>
#include <QList>
#include <QRectF>
#include <QString>

#include <functional>

class QPainter;
class QPrinter;
class QWidget;

namespace kavsar {
struct TradeInfoModel;
}  // namespace kavsar

namespace kavsar::sales {

// One line of text in its box (points from the page's top left corner), fitted to its width.
struct InvoiceText {
    QRectF box;
    QString text;
    qreal size = 8;  // points
    bool bold = false;
    QColor colour = Qt::black;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
};

struct InvoiceBox {
    QRectF box;
    QColor fill;          // invalid: no fill
    bool framed = false;  // a black 1-point line around it
};

struct SaleInvoiceLayout {
    QSizeF page{595.28, 841.89};
    QList<InvoiceBox> boxes;
    QList<InvoiceText> texts;
    QRectF qrBox;  // empty: no QR code
    QString qrText;
};

inline const QColor kInvoiceNavy = QColor::fromRgbF(0, 0.2, 0.4);
inline const QColor kInvoiceGrey = QColor::fromRgbF(0.941, 0.941, 0.941);
inline const QColor kInvoiceRed = QColor::fromRgbF(0.957, 0.263, 0.212);

// The family of the invoice font from the resources, loaded once; empty when it is missing.
QString invoiceFontFamily();

// The title of the unit price column: "unit_price" up to its first ":", then "($)" or "(So'm)".
QString unitPriceTitle(const Tr& tr, bool dollar);

// The page, its texts measured in `fontFamily`. The table's lines add up to the total: what
// the stored lines do not account for (a discount, goods returned since) is a line of its own.
SaleInvoiceLayout layoutSaleInvoice(const TradeInfoModel& sale, const Tr& tr,
                                    const QString& fontFamily = invoiceFontFamily());

// Draws the page onto a painter whose units are points (a PDF writer at 72 dpi, or a
// printer scaled to its paper), the text in `fontFamily`.
void paintSaleInvoice(QPainter& painter, const SaleInvoiceLayout& layout, const QString& fontFamily);

// Prints the page on the printer, the A4 page in points scaled to its paper at whatever
// resolution it has; false when the printer did not start.
bool printSaleInvoiceOn(QPrinter& printer, const SaleInvoiceLayout& layout, const QString& fontFamily);

// Builds the invoice and, after the next frame, offers it to the print dialog over
// `parent`; a missing font or a failed hand-over ends without a message.
void printSaleInvoice(QWidget* parent, const TradeInfoModel& sale, const Tr& tr);

}  // namespace kavsar::sales
