#include "features/customers/detail/view/customer_sale_cards.h"

#include "core/formats/number_format.h"
#include "core/records/json/json_converters.h"
#include "core/translation/tr.h"
#include "features/customers/service/customer_services.h"
#include "kit/images/cached_image.h"
#include "kit/style/app_style.h"
#include "kit/style/material_colors.h"
#include "kit/style/number_or_zero.h"
#include "kit/style/plain_label.h"
#include "kit/style/shown_units.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frame_kinds.h"
#include "kit/widgets/inset_layouts.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <boost/json.hpp>

#include <cmath>

namespace kavsar::customers {

namespace {

// Cut toward zero; what is not a finite number counts as 0, so no sum shows "nan".
double wholeSum(double value) {
    return std::isfinite(value) ? std::trunc(value) : 0;
}

QString cardSum(const NumberFormatStore& formats, double value) {
    return formats.formatter().format(value, 0);
}

QString paidDescriptionOf(const CustomerTradeInfoModel& entry) {
    return entry.paidDescription.value_or(QString());
}

QLabel* cardIcon(const QString& name, const QColor& color, int size, QWidget* parent) {
    auto* icon = new QLabel(parent);
    icon->setPixmap(AppStyle::icon(name, color, size).pixmap(size, size));
    return icon;
}

// `tone` names the tag's tint in the area's sheet.
QLabel* cardTag(const QString& text, const char* tone, QWidget* parent, const QString& objectName) {
    QLabel* tag = plainLabel(text, parent, objectName);
    tag->setProperty("saleTag", QString::fromLatin1(tone));
    return tag;
}

// The sheet tints a row's box and bar by the name of the row's ink.
QString rowTone(const QColor& ink) {
    const std::pair<const QColor&, const char*> tones[] = {
        {MaterialColors::red, "red"},       {MaterialColors::green, "green"},   {MaterialColors::amber, "amber"},
        {MaterialColors::orange, "orange"}, {MaterialColors::purple, "purple"}, {MaterialColors::blue, "blue"}};
    for (const auto& [colour, name] : tones) {
        if (colour == ink)
            return QString::fromLatin1(name);
    }
    return {};
}

// An icon beside a rounded box holding a thin bar and the text.
QWidget* customTextWithIcon(const SaleCardRow& row, QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("saleCardRow"));
    auto* layout = flushRow(box);
    layout->addWidget(cardIcon(row.icon, row.color, 20, box), 0, Qt::AlignTop);
    const QString tone = rowTone(row.color);
    auto* inner = new QFrame(box);
    inner->setObjectName(QStringLiteral("saleCardRowBox"));
    inner->setProperty("tone", tone);
    auto* innerLayout = insetRow(inner, 6, 4);
    auto* bar = new QFrame(inner);
    bar->setObjectName(QStringLiteral("saleCardRowBar"));
    bar->setProperty("tone", tone);
    bar->setFixedSize(2, 20);
    innerLayout->addWidget(bar);
    QLabel* text = plainLabel(row.text, inner, QStringLiteral("saleCardRowText"), LabelWrap::Words);
    innerLayout->addWidget(text, 1);
    layout->addWidget(inner, 1);
    return box;
}

QString debtText(const boost::json::value* value) {
    if (!value || value->is_null())
        return {};
    if (value->is_string())
        return QString::fromUtf8(value->get_string().data(), int(value->get_string().size()));
    return QString::fromStdString(boost::json::serialize(*value));
}

QString uzDecimal(double value) {
    QLocale locale(QStringLiteral("uz_UZ"));
    QString text = locale.toString(value, 'f', 3);
    const QChar point = locale.decimalPoint().front();
    if (text.contains(point)) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(point))
            text.chop(1);
    }
    return text;
}

// A short form for prices: thousands as "K", millions as "M", one decimal at most.
QString uzCompact(double value) {
    const double size = std::abs(value);
    if (size < 1000)
        return uzDecimal(std::round(value * 10) / 10);
    const bool millions = size >= 1'000'000;
    const double scaled = std::round(value / (millions ? 1'000'000 : 1000) * 10) / 10;
    return uzDecimal(scaled) + QChar(millions ? u'M' : u'K');
}

QString uzSom(const Tr& tr, double value) {
    return QLocale(QStringLiteral("uz_UZ")).toString(qint64(std::llround(std::isfinite(value) ? value : 0))) +
           QChar(0x00A0) + ShownUnits::som(tr);
}

}  // namespace

SaleEntryKind saleEntryKind(const CustomerTradeInfoModel& entry) {
    if (entry.trade)
        return SaleEntryKind::sale;
    return entry.productCutomerDtoList.isEmpty() ? SaleEntryKind::payment : SaleEntryKind::returned;
}

SaleCardFigures saleCardFigures(const CustomerTradeInfoModel& entry) {
    const SaleEntryKind kind = saleEntryKind(entry);
    SaleCardFigures figures;
    figures.total = wholeSum(entry.totalSumma);
    figures.paid = wholeSum(entry.poidSum);
    figures.discount = std::isfinite(entry.discountSum) ? entry.discountSum : 0;
    const double current = wholeSum(entry.currentDebt);
    const double current2 = wholeSum(entry.currentDebt2);
    if (kind == SaleEntryKind::returned) {
        for (const ProductCutomerDtoList& product : entry.productCutomerDtoList)
            figures.returnedSum += wholeSum(toDouble(product.totalSalePrice));
    }
    if (kind == SaleEntryKind::sale)
        figures.saleDebt = figures.total - figures.paid - figures.discount;
    const bool payment = kind == SaleEntryKind::payment;
    if (entry.oldDebt) {
        figures.before = *entry.oldDebt;
        figures.after = payment ? *entry.oldDebt - figures.paid : *entry.oldDebt + figures.saleDebt;
    } else if (current2 != 0) {
        figures.after = current2;
        figures.before = payment ? current2 + figures.paid : current2 - figures.saleDebt;
    } else {
        figures.before = current;
        figures.after = payment ? current - figures.paid : current + figures.saleDebt;
    }
    figures.showAfter = !(std::abs(figures.before) < 100);
    return figures;
}

QColor saleCardBackground(const CustomerTradeInfoModel& entry) {
    switch (saleEntryKind(entry)) {
    case SaleEntryKind::returned:
        return QColor::fromRgba(0xFFFFF3E0);
    case SaleEntryKind::payment:
        return QColor::fromRgba(0xFFE3FFE1);
    case SaleEntryKind::sale:
        break;
    }
    const QString status = entry.paymentStatus.value_or(QString());
    if (status == u"TOLANGAN")
        return QColor::fromRgba(0xFFE8F5E9);
    if (status == u"QISMAN_TOLANGAN")
        return QColor::fromRgba(0xFFFFFDE7);
    if (status == u"TOLANMAGAN")
        return QColor::fromRgba(0xFFFFEBEE);
    return QColor::fromRgba(0xFFE3FFE1);
}

QPainterPath zigZagClip(const QSizeF& size) {
    const qreal width = size.width();
    const qreal height = size.height();
    QPainterPath path;
    path.moveTo(0, 0);
    for (qreal x = 0; x < width; x += 10) {
        path.lineTo(x + 5, 10);
        path.lineTo(x + 10, 0);
    }
    path.lineTo(width, height);
    for (qreal x = width; x > 0; x -= 10) {
        path.lineTo(x - 5, height - 10);
        path.lineTo(x - 10, height);
    }
    path.lineTo(0, 0);
    path.closeSubpath();
    return path;
}

QString saleCardTitle(const CustomerTradeInfoModel& entry, const NumberFormatStore& formats, Tr& tr) {
    const SaleEntryKind kind = saleEntryKind(entry);
    const QString invoice = entry.invoice.value_or(QStringLiteral("-"));
    if (kind == SaleEntryKind::returned)
        return QStringLiteral("Mahsulot qaytarildi (Inv: ") + invoice + u')';
    const QString paidNote = paidDescriptionOf(entry);
    if (paidNote.startsWith(QStringLiteral("ID:")))
        return tr.text(QStringLiteral("refund_given"));
    if (paidNote.contains(QStringLiteral("grandTotal")))
        return tr.text(QStringLiteral("product_given"));
    if (kind == SaleEntryKind::payment)
        return trWith(tr, QStringLiteral("debt_cleared"), cardSum(formats, saleCardFigures(entry).paid));
    return trWith(tr, QStringLiteral("trade_id"), invoice);
}

QList<SaleCardRow> saleCardRows(const CustomerTradeInfoModel& entry, const NumberFormatStore& formats, Tr& tr) {
    const SaleEntryKind kind = saleEntryKind(entry);
    const SaleCardFigures f = saleCardFigures(entry);
    const QString paidNote = paidDescriptionOf(entry);
    QList<SaleCardRow> rows;
    if (kind == SaleEntryKind::returned) {
        if (!paidNote.isEmpty())
            rows << SaleCardRow{paidNote, QStringLiteral("info"), MaterialColors::orange};
        return rows;
    }
    const bool sale = kind == SaleEntryKind::sale;
    if (sale && f.discount > 0)
        rows << SaleCardRow{QStringLiteral("Chegirma: ") + cardSum(formats, f.discount), QStringLiteral("local_offer"),
                            MaterialColors::purple};
    if (sale) {
        const QString text = QStringLiteral("To'langan: ") + cardSum(formats, f.paid);
        if (f.paid <= 0)
            rows << SaleCardRow{text, QStringLiteral("cancel"), MaterialColors::red};
        else if (f.paid >= f.total - f.discount)
            rows << SaleCardRow{text, QStringLiteral("check_circle"), MaterialColors::green};
        else
            rows << SaleCardRow{text, QStringLiteral("warning"), MaterialColors::amber};
    }
    const QString beforePrefix = sale ? QStringLiteral("Savdogacha") : QStringLiteral("To'lovgacha");
    rows << SaleCardRow{beforePrefix + (f.before >= 0 ? QStringLiteral(" qarz: ") + cardSum(formats, f.before)
                                                      : QStringLiteral(" xaq: ") + cardSum(formats, -f.before)),
                        f.before > 0 ? QStringLiteral("cancel") : QStringLiteral("check_circle"),
                        f.before > 0 ? MaterialColors::red : MaterialColors::green};
    if (sale) {
        if (f.saleDebt <= 0)
            rows << SaleCardRow{QStringLiteral("Ortiqcha to'lov: ") + cardSum(formats, std::abs(f.saleDebt)),
                                QStringLiteral("check_circle"), MaterialColors::green};
        else
            rows << SaleCardRow{QStringLiteral("Savdo qarzi: ") + cardSum(formats, f.saleDebt),
                                QStringLiteral("remove_circle"), MaterialColors::red};
    }
    if (f.showAfter) {
        const QString afterPrefix = sale ? QStringLiteral("Savdodan so'ng") : QStringLiteral("To'lovdan so'ng");
        rows << SaleCardRow{afterPrefix + (f.after > 0 ? QStringLiteral(" qarz: ") + cardSum(formats, f.after)
                                                       : QStringLiteral(" xaq: ") + cardSum(formats, std::abs(f.after))),
                            f.after > 0 ? QStringLiteral("remove_circle") : QStringLiteral("check_circle"),
                            f.after > 0 ? MaterialColors::red : MaterialColors::green};
    }
    const QString description = sale ? entry.tradeDescription.value_or(QString()) : paidNote;
    if (!sale && description.trimmed().startsWith(u'{'))
        return rows;
    if (description.isEmpty())
        rows << SaleCardRow{tr.text(QStringLiteral("description_empty")), QStringLiteral("info"), MaterialColors::amber};
    else
        rows << SaleCardRow{trWith(tr, QStringLiteral("description_with_value"), description), QStringLiteral("comment"),
                            MaterialColors::blue};
    return rows;
}

ZigZagCardWidget::ZigZagCardWidget(const CustomerTradeInfoModel& entry, const NumberFormatStore& formats, Tr& tr,
                                   ImageSource& images, QWidget* parent)
    : QFrame(parent), m_formats(formats), m_tr(tr), m_images(images), m_background(saleCardBackground(entry)) {
    setObjectName(QStringLiteral("customerSaleCard"));
    const SaleEntryKind kind = saleEntryKind(entry);
    const SaleCardFigures f = saleCardFigures(entry);
    auto* layout = insetRow(this, 12, 22);

    auto* left = new QVBoxLayout;
    left->addWidget(
        kind == SaleEntryKind::payment
            ? cardTag(tr.text(QStringLiteral("status_paid")), "paid", this, QStringLiteral("saleCardTag"))
            : cardTag(tr.text(QStringLiteral("status_traded")), "traded", this, QStringLiteral("saleCardTag")));
    const QDateTime when = QDateTime::fromMSecsSinceEpoch(entry.createAt).toLocalTime();
    auto* date = new QHBoxLayout;
    date->addWidget(cardIcon(QStringLiteral("calendar_today"), QColor(0x61, 0x61, 0x61), 14, this));
    date->addWidget(plainLabel(when.toString(QStringLiteral("dd.MM.yyyy")), this, QStringLiteral("saleCardDate")));
    left->addLayout(date);
    auto* time = new QHBoxLayout;
    time->addWidget(cardIcon(QStringLiteral("access_time"), QColor(0x61, 0x61, 0x61), 14, this));
    time->addWidget(plainLabel(when.toString(QStringLiteral("HH:mm")), this, QStringLiteral("saleCardTime")));
    left->addLayout(time);
    left->addStretch(1);
    layout->addLayout(left);

    auto* right = new QVBoxLayout;
    auto* heading = new QHBoxLayout;
    switch (kind) {
    case SaleEntryKind::returned:
        heading->addWidget(cardIcon(QStringLiteral("assignment_return"), MaterialColors::orange, 20, this));
        break;
    case SaleEntryKind::payment:
        heading->addWidget(cardIcon(QStringLiteral("check_circle"), MaterialColors::blue, 20, this));
        break;
    case SaleEntryKind::sale:
        heading->addWidget(cardIcon(QStringLiteral("shopping_cart"), MaterialColors::green, 20, this));
        break;
    }
    QLabel* title =
        plainLabel(saleCardTitle(entry, formats, tr), this, QStringLiteral("saleCardTitle"), LabelWrap::Words);
    heading->addWidget(title, 1);
    right->addLayout(heading);
    if (kind == SaleEntryKind::returned) {
        right->addWidget(cardTag(QStringLiteral("Qaytarilgan: ") + cardSum(formats, f.returnedSum), "returned", this,
                                 QStringLiteral("saleCardAmount")),
                         0, Qt::AlignLeft);
    } else if (kind == SaleEntryKind::payment) {
        QLabel* amount = plainLabel(cardSum(formats, f.paid), this, QStringLiteral("saleCardAmount"));
        amount->setProperty("paid", true);
        right->addWidget(amount);
    } else {
        right->addWidget(cardTag(QStringLiteral("Jami: ") + cardSum(formats, f.total), "total", this,
                                 QStringLiteral("saleCardAmount")),
                         0, Qt::AlignLeft);
    }
    if (entry.tradeBacking && kind != SaleEntryKind::returned) {
        auto* edited = new QHBoxLayout;
        edited->addWidget(cardIcon(QStringLiteral("error"), MaterialColors::red, 14, this));
        edited->addWidget(
            cardTag(tr.text(QStringLiteral("status_edited")), "edited", this, QStringLiteral("saleCardEdited")));
        edited->addStretch(1);
        right->addLayout(edited);
    }
    if (kind == SaleEntryKind::sale && entry.paymentStatus) {
        QString key = QStringLiteral("payment_status_unknown");
        QString tone;
        if (*entry.paymentStatus == u"TOLANGAN") {
            key = QStringLiteral("payment_status_paid");
            tone = QStringLiteral("paid");
        } else if (*entry.paymentStatus == u"QISMAN_TOLANGAN") {
            key = QStringLiteral("payment_status_partial");
            tone = QStringLiteral("partial");
        } else if (*entry.paymentStatus == u"TOLANMAGAN") {
            key = QStringLiteral("payment_status_unpaid");
            tone = QStringLiteral("unpaid");
        }
        QLabel* status = plainLabel(tr.text(key), this, QStringLiteral("saleCardStatus"));
        status->setProperty("tone", tone);
        right->addWidget(status);
    }

    auto* more = new QToolButton(this);
    more->setObjectName(QStringLiteral("saleCardMore"));
    more->setText(tr.text(QStringLiteral("additional_info")));
    more->setCheckable(true);
    more->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    more->setArrowType(Qt::RightArrow);
    more->setProperty("returned", kind == SaleEntryKind::returned);
    right->addWidget(more, 0, Qt::AlignLeft);
    auto* section = new QWidget(this);
    section->setObjectName(QStringLiteral("saleCardSection"));
    auto* sectionLayout = flushColumn(section, 4);
    for (const SaleCardRow& row : saleCardRows(entry, formats, tr))
        sectionLayout->addWidget(customTextWithIcon(row, section));
    const QString paidNote = paidDescriptionOf(entry);
    if (kind == SaleEntryKind::payment && paidNote.trimmed().startsWith(u'{'))
        sectionLayout->addWidget(new DebtProductInfoWidget(paidNote, tr, section));
    if (!entry.productCutomerDtoList.isEmpty()) {
        auto* strip = new QScrollArea(section);
        strip->setObjectName(QStringLiteral("saleCardProducts"));
        strip->setFixedHeight(90);
        strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* tiles = new QWidget(strip);
        auto* tilesLayout = paddedRow(tiles, 4);
        for (const ProductCutomerDtoList& product : entry.productCutomerDtoList) {
            auto* tile = new QToolButton(tiles);
            tile->setObjectName(QStringLiteral("saleCardProduct"));
            tile->setFixedSize(80, 80);
            tile->setToolTip(product.productName);
            auto* tileLayout = flushColumn(tile, 0);
            auto* picture = new CachedImage(images, product.attachmentId, 8, 80, 80, tile);
            picture->setAttribute(Qt::WA_TransparentForMouseEvents);
            tileLayout->addWidget(picture);
            QLabel* band = plainLabel(product.productName + tr.text(QStringLiteral("\nSoni: ")) +
                                          QString::number(qint64(wholeSum(toDouble(product.productCount)))),
                                      picture, QStringLiteral("saleCardProductBand"));
            band->setGeometry(0, 48, 80, 32);
            connect(tile, &QToolButton::clicked, this, [this, product] { openProduct(product); });
            tilesLayout->addWidget(tile);
        }
        tilesLayout->addStretch(1);
        strip->setWidget(tiles);
        sectionLayout->addWidget(strip);
    }
    section->hide();
    right->addWidget(section);
    connect(more, &QToolButton::toggled, section, [more, section](bool open) {
        section->setVisible(open);
        more->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
    });
    layout->addLayout(right, 1);
}

void ZigZagCardWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(zigZagClip(size()), m_background);
    QFrame::paintEvent(event);
}

void ZigZagCardWidget::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    // The children are cut to the receipt too; the shape is made once per size.
    setMask(QRegion(zigZagClip(size()).toFillPolygon().toPolygon()));
}

void ZigZagCardWidget::openProduct(const ProductCutomerDtoList& product) {
    auto* dialog = new AppDialog(product.productName, this);
    dialog->setObjectName(QStringLiteral("saleProductDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFixedWidth(300);
    QVBoxLayout* column = dialog->content();
    column->addWidget(new CachedImage(m_images, product.attachmentId, 12, 150, 150, dialog), 0, Qt::AlignHCenter);
    QLabel* name = plainLabel(product.productName, dialog, QStringLiteral("saleProductName"), LabelWrap::Words);
    column->addWidget(name);
    const double count = wholeSum(toDouble(product.productCount));
    const double total = wholeSum(toDouble(product.totalSalePrice));
    QString sold = m_tr.text(QStringLiteral("sold_quantity2"));
    sold.replace(QStringLiteral("{count}"), QString::number(qint64(count)));
    sold.replace(QStringLiteral("{unit}"), product.measurementName);
    column->addWidget(plainLabel(sold, dialog, QStringLiteral("saleProductSold")));
    // A line of 0 pieces has no price of one piece.
    const QString unit = count == 0 ? QStringLiteral("-") : m_formats.formatter().format(total / count, 2);
    column->addWidget(plainLabel(m_tr.text(QStringLiteral("unit_price")) + unit, dialog, QStringLiteral("saleProductUnit")));
    column->addWidget(plainLabel(trWith(m_tr, QStringLiteral("total_price2"), cardSum(m_formats, total)), dialog,
                                 QStringLiteral("saleProductTotal")));
    auto* close = new QPushButton(m_tr.text(QStringLiteral("close")), dialog);
    close->setObjectName(QStringLiteral("saleProductClose"));
    connect(close, &QPushButton::clicked, dialog, &QDialog::accept);
    column->addWidget(close);
    dialog->open();
}

DebtProductNote readDebtProductNote(const QString& text) {
    DebtProductNote note;
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return note;
    boost::system::error_code error;
    const QByteArray bytes = trimmed.toUtf8();
    const boost::json::value value = boost::json::parse(std::string_view(bytes.constData(), bytes.size()), error);
    if (!error && value.is_null())
        return note;
    if (error || !value.is_object()) {
        note.shape = DebtProductNote::Shape::raw;
        note.text = text;
        return note;
    }
    const boost::json::object& object = value.get_object();
    if (object.contains("grandTotal") || object.contains("products")) {
        note.shape = DebtProductNote::Shape::block;
        note.total = numberOrZero(object.if_contains("grandTotal"));
        note.note = debtText(object.if_contains("description"));
        const boost::json::value* products = object.if_contains("products");
        if (products && products->is_array()) {
            for (const boost::json::value& item : products->get_array()) {
                const boost::json::object* line = item.if_object();
                if (!line)
                    continue;
                note.items << DebtProductLine{
                    debtText(line->if_contains("name")), numberOrZero(line->if_contains("quantity")),
                    numberOrZero(line->if_contains("price")), numberOrZero(line->if_contains("total"))};
            }
        }
        return note;
    }
    if (object.contains("items") && object.contains("sum")) {
        note.shape = DebtProductNote::Shape::block;
        note.total = numberOrZero(object.if_contains("sum"));
        note.note = debtText(object.if_contains("desc"));
        const boost::json::value* items = object.if_contains("items");
        if (items->is_array()) {
            for (const boost::json::value& item : items->get_array()) {
                const boost::json::object* line = item.if_object();
                if (!line)
                    continue;
                const double quantity = numberOrZero(line->if_contains("q"));
                const double price = numberOrZero(line->if_contains("p"));
                note.items << DebtProductLine{debtText(line->if_contains("n")), quantity, price, quantity * price};
            }
        }
        return note;
    }
    note.shape = DebtProductNote::Shape::info;
    note.text = QStringLiteral("Info: ") + text;
    return note;
}

DebtProductInfoWidget::DebtProductInfoWidget(const QString& text, const Tr& tr, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("debtProductInfo"));
    auto* outer = flushColumn(this);
    const DebtProductNote note = readDebtProductNote(text);
    switch (note.shape) {
    case DebtProductNote::Shape::nothing:
        hide();
        return;
    case DebtProductNote::Shape::raw:
    case DebtProductNote::Shape::info: {
        outer->addSpacing(4);
        QLabel* raw = plainLabel(note.text, this, QStringLiteral("debtProductRaw"), LabelWrap::Words);
        outer->addWidget(raw);
        return;
    }
    case DebtProductNote::Shape::block:
        break;
    }
    outer->addSpacing(8);
    auto* box = new QFrame(this);
    box->setObjectName(QStringLiteral("debtProductBox"));
    auto* column = new QVBoxLayout(box);
    auto* header = new QHBoxLayout;
    header->addWidget(cardIcon(QStringLiteral("assignment_return"), QColor(0xE6, 0x51, 0x00), 18, box));
    header->addWidget(
        plainLabel(tr.text(QStringLiteral("Mahsulot uchun qarz")), box, QStringLiteral("debtProductTitle")), 1);
    header->addWidget(plainLabel(uzSom(tr, note.total), box, QStringLiteral("debtProductTotal")));
    column->addLayout(header);
    if (!note.note.isEmpty()) {
        QLabel* remark = plainLabel(tr.text(QStringLiteral("Izoh: ")) + note.note, box,
                                    QStringLiteral("debtProductNote"), LabelWrap::Words);
        column->addWidget(remark);
    }
    if (note.items.isEmpty())
        return;
    auto* divider = horizontalRule(box);
    column->addWidget(divider);
    for (const DebtProductLine& item : note.items) {
        auto* row = new QHBoxLayout;
        QLabel* name = plainLabel(item.name.isEmpty() ? tr.text(QStringLiteral("Noma'lum")) : item.name, box,
                                  QStringLiteral("debtProductName"), LabelWrap::Words);
        name->setMaximumHeight(name->fontMetrics().lineSpacing() * 2 + 2);
        row->addWidget(name, 4);
        QLabel* amount = plainLabel(uzDecimal(item.quantity) + QStringLiteral(" x ") + uzCompact(item.price), box,
                                    QStringLiteral("debtProductAmount"));
        row->addWidget(amount, 3);
        QLabel* total = plainLabel(uzDecimal(item.total), box, QStringLiteral("debtProductLineTotal"));
        total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row->addWidget(total, 3);
        column->addLayout(row);
    }
    outer->addWidget(box);
}

}  // namespace kavsar::customers
