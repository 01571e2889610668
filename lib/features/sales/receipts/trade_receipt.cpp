#include "features/sales/receipts/trade_receipt.h"

#include "core/api_client/api_client.h"
#include "core/api_client/server_call.h"
#include "core/api_client/server_request.h"
#include "core/printer/code_pages.h"
#include "core/printer/escpos.h"
#include "core/printer/printer_transport.h"
#include "core/records/trade/trade_upload_model.h"
#include "core/repositories/failure_text.h"
#include "core/storage/persistent_storage.h"
#include "core/translation/tr.h"
#include "features/sales/receipts/receipt_documents.h"
#include "features/sales/receipts/receipt_layout.h"
#include "features/settings/receipt/receipt_logo.h"
#include "kit/style/number_reader.h"
#include "toolkit/numbers/money.h"

#include <QDateTime>
#include <QLoggingCategory>

#include <cmath>

Q_LOGGING_CATEGORY(lcTradeReceipt, "kavsar.trade.receipt")

namespace kavsar::sales {

namespace json = boost::json;
using toolkit::numbers::roundMoney;

ReceiptError::ReceiptError(const QString& phrase, const QString& detail)
    : std::runtime_error((phrase + detail).toStdString()), m_phrase(phrase), m_detail(detail) {}

QString ReceiptError::text(const Tr& tr) const {
    return tr.text(m_phrase) + m_detail;
}

namespace {

const QString kNoToken = QStringLiteral("Token mavjud emas!");

// The value under `key` of an object, none when absent or null.
const json::value* presentValue(const json::object* object, std::string_view key) {
    if (!object)
        return nullptr;
    const json::value* value = object->if_contains(key);
    return value && !value->is_null() ? value : nullptr;
}

// A map is used only when the value is one.
const json::object* receiptMap(const json::value* value) {
    return value ? value->if_object() : nullptr;
}
const json::object* receiptMapAt(const json::object* object, std::string_view key) {
    return receiptMap(presentValue(object, key));
}

// Numbers of lines and returns: a number, a numeric text, or 0 for anything else.
double receiptDouble(const json::value* value) {
    if (!value)
        return 0;
    if (value->is_int64())
        return static_cast<double>(value->get_int64());
    if (value->is_uint64())
        return static_cast<double>(value->get_uint64());
    if (value->is_double())
        return std::isfinite(value->get_double()) ? value->get_double() : 0;
    if (const json::string* text = value->if_string()) {
        const std::optional<double> number = parseNumber(toolkit::json::toQString(*text));
        return number.value_or(0);
    }
    return 0;
}
double receiptDoubleAt(const json::object* object, std::string_view key) {
    return receiptDouble(presentValue(object, key));
}

// Any value printed as text (the invoice may be a number), control characters dropped.
std::optional<QString> receiptTextAt(const json::object* object, std::string_view key) {
    const json::value* value = presentValue(object, key);
    if (!value)
        return std::nullopt;
    return withoutControlCharacters(toolkit::json::anyAsText(*value, key));
}

// A field that must be text when present.
std::optional<QString> strictTextAt(const json::object* object, std::string_view key) {
    const json::value* value = presentValue(object, key);
    if (!value)
        return std::nullopt;
    return withoutControlCharacters(toolkit::json::readText(*value, key));
}

// A trade amount that must be a number when present.
std::optional<double> strictNumberAt(const json::object* object, std::string_view key) {
    const json::value* value = presentValue(object, key);
    if (!value)
        return std::nullopt;
    return toolkit::json::readDecimal(*value, key);
}

// A QVariant item field of the return receipt by the same number rule.
double receiptVariantDouble(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: {
        const double number = value.toDouble();
        return std::isfinite(number) ? number : 0;
    }
    case QMetaType::QString:
        return parseNumber(value.toString()).value_or(0);
    default:
        return 0;
    }
}

QString receiptVariantText(const QVariant& value) {
    return value.isValid() && !value.isNull() ? withoutControlCharacters(value.toString()).trimmed() : QString();
}

QByteArray bytesOf(std::initializer_list<int> values) {
    QByteArray out;
    for (const int value : values)
        out.append(static_cast<char>(value));
    return out;
}

// Bold on and off are ASCII control bytes, which code page 866 passes unchanged.
const QString kBoldOn = QStringLiteral(
                            "\x1b"
                            "E") +
                        QChar(1);
const QString kBoldOff = QStringLiteral(
                             "\x1b"
                             "E") +
                         QChar(0);

// The feed, cut and drawer pulse that end both receipts.
QByteArray receiptTail(const PrinterSettings& settings) {
    QByteArray out;
    const double feeds = std::floor(settings.marginBottomMm / 3);
    if (std::isfinite(feeds) && feeds > 0)
        out.append(static_cast<qsizetype>(std::min(feeds, 100.0)), '\n');
    out.append(bytesOf({29, 86, 66, 0}));
    out.append(bytesOf({27, 112, 0, 25, 250}));
    return out;
}

// The logo's raster begins with ESC @, which puts the printer back in its power-on code
// page: the receipt's own is selected again before the text.
QByteArray logoBlock(const std::optional<QByteArray>& raster) {
    if (!raster)
        return {};
    return bytesOf({27, 97, 1}) + *raster + bytesOf({27, 97, 0}) + receiptCodePagePreamble();
}

QString translatePayType(const std::optional<QString>& type, const ReceiptTexts& texts) {
    // Sales stored before their payments named a method carry an empty type.
    if (!type || type->trimmed().isEmpty())
        return QStringLiteral("Noma'lum");
    if (*type == u"Naqd")
        return texts.payNaqd;
    if (*type == u"PlastikKarta")
        return texts.payPlastik;
    if (*type == u"BankOrqali")
        return texts.payBank;
    if (*type == u"Mijoz_balance")
        return texts.payCustomerBalance;
    if (*type == u"Cashback")
        return texts.payCashback;
    return *type;
}

// The code-page preamble and a receipt's bytes go as one job, so that no other job reaches
// the printer between them; the printer needs a moment after switching its code page.
PrintJob receiptJob(QByteArray body) {
    PrintJob job;
    job.parts.append(receiptCodePagePreamble());
    job.parts.append(std::move(body));
    job.pauseBetweenParts = std::chrono::milliseconds(500);
    return job;
}

QString localMinutes(const QDateTime& time) {
    return time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

QCoro::Task<std::optional<json::value>> fetchReceiptObject(ApiClient& client, QString path, QString refusal) {
    ServerRequest request = ServerRequest::get(std::move(path), {}, Accepts::envelope());
    request.needsToken = true;
    try {
        auto sending = sendRequest(client, std::move(request));
        const ServerAnswer answer = co_await std::move(sending);
        if (!answer.hasObject())
            co_return std::nullopt;
        co_return json::value(answer.object());
    } catch (const NoStoredToken&) {
        throw ReceiptError(kNoToken);
    } catch (const ServerRefusal& failure) {
        throw ReceiptError(refusal, shownReason(failure));
    } catch (const ServerFault& failure) {
        throw ReceiptError(refusal, shownReason(failure));
    }
}

QCoro::Task<std::optional<QByteArray>> receiptLogoRaster(ApiClient& client, const PrinterSettings& settings,
                                                         const std::optional<json::value>& header) {
    if (!settings.printLogo)
        co_return std::nullopt;
    const std::optional<QString> photoId = receiptTextAt(header ? header->if_object() : nullptr, "photoId");
    if (!photoId)
        co_return std::nullopt;
    auto downloading = settings::fetchImageBytes(client.http().baseUrl(), photoId);
    const std::optional<QByteArray> bytes = co_await std::move(downloading);
    if (!bytes)
        co_return std::nullopt;
    const double dots = std::floor(settings.logoMaxWidthMm * 8);
    const int width = std::isfinite(dots) ? static_cast<int>(std::clamp(dots, 1.0, 4096.0)) : 1;
    try {
        co_return settings::convertImageToEscPos(*bytes, width);
    } catch (const PlainException& error) {
        throw ReceiptError(error.message());
    }
}

// One sale line as the receipt reads it.
struct ReceiptLine {
    QString name;
    QString rightSide;
    std::optional<QString> cashbackLabel;
    double cashback = 0;
    double total = 0;         // in the receipt's currency
    double somTotal = 0;      // "totalSalePrice"
    double storedDollar = 0;  // "totalSalePriceDollar"
};

// A dollar sale's line in dollars, as its detail shows it: the stored dollar total, else the
// dollar price times the quantity, else the som total.
double dollarLineTotal(const json::object* line, double quantity, double somTotal) {
    const double stored = receiptDoubleAt(line, "totalSalePriceDollar");
    if (stored > 0)
        return stored;
    double unit = receiptDoubleAt(receiptMapAt(line, "product"), "salePriceDollar");
    if (!(unit > 0))
        unit = receiptDoubleAt(receiptMapAt(line, "productTypePrice"), "salePriceDollar");
    return unit > 0 ? unit * quantity : somTotal;
}

QString receiptProductName(const json::object* line) {
    if (auto name = receiptTextAt(receiptMapAt(line, "product"), "name"))
        return *name;
    if (auto name = receiptTextAt(receiptMapAt(line, "productTypePrice"), "name"))
        return *name;
    return QStringLiteral("No Name");
}

// Where the line's cashback fields are: the product, else the product of its variant, else
// the variant itself.
const json::object* receiptProductDetails(const json::object* line) {
    const json::object* details = receiptMapAt(line, "product");
    const json::object* typePrice = receiptMapAt(line, "productTypePrice");
    if (!details)
        details = receiptMapAt(typePrice, "product");
    return details ? details : typePrice;
}

// A cashback field: an override of the returns wins over the product's own, key by key.
const json::value* cashbackField(const json::object* details, const json::object* override, std::string_view key) {
    if (override && override->contains(key))
        return override->if_contains(key);
    return details ? details->if_contains(key) : nullptr;
}

ReceiptLine receiptLine(const json::object* line, const json::object* overrides,
                        const QHash<QString, double>& returnedQuantities, const PrinterSettings& settings,
                        const QString& currency, bool dollar) {
    ReceiptLine out;
    out.name = receiptProductName(line);
    const double q = receiptDoubleAt(line, "tradedQuantity");
    out.somTotal = receiptDoubleAt(line, "totalSalePrice");
    out.storedDollar = receiptDoubleAt(line, "totalSalePriceDollar");
    const double t = dollar ? dollarLineTotal(line, q, out.somTotal) : out.somTotal;
    out.total = t;
    const double unit = q != 0 ? t / q : 0;
    const bool decimals = settings.formatWithDecimals || dollar;
    const QString quantity = receiptNumber(q);
    const QString unitText = receiptMoney(unit, decimals);
    const QString totalText = receiptMoney(t, decimals);
    out.rightSide.reserve(quantity.size() + unitText.size() + totalText.size() + 6);
    out.rightSide += quantity;
    out.rightSide += u" x ";
    out.rightSide += unitText;
    out.rightSide += u" = ";
    out.rightSide += totalText;

    // The line's id matters only for an override or a return against it.
    const std::optional<QString> id =
        overrides || !returnedQuantities.isEmpty() ? receiptTextAt(line, "id") : std::nullopt;
    const json::object* override = id && overrides ? receiptMapAt(overrides, id->toStdString()) : nullptr;
    const double returnedQuantity = id ? returnedQuantities.value(*id) : 0;
    const json::object* details = receiptProductDetails(line);
    const double value = receiptDouble(cashbackField(details, override, "cashbackValue"));
    const json::value* typeValue = cashbackField(details, override, "cashbackType");
    const QString type =
        typeValue && !typeValue->is_null() ? toolkit::json::anyAsText(*typeValue, "cashbackType").toUpper() : QString();
    if (value > 0 && type == u"PERCENT")
        out.cashbackLabel = QStringLiteral("Cashback: ") + receiptNumber(value) + u'%';
    else if (value > 0 && type == u"AMOUNT")
        out.cashbackLabel = QStringLiteral("Cashback: ") + (receiptMoney(value, decimals) + u' ' + currency).trimmed() +
                            QStringLiteral(" / dona");

    const double remaining = q > 0 ? std::clamp(q - returnedQuantity, 0.0, q) : 0.0;
    const double remainingTotal = q > 0 ? t * remaining / q : 0;
    if (value > 0 && type == u"PERCENT")
        out.cashback = remainingTotal * value / 100;
    else if (value > 0 && type == u"AMOUNT")
        out.cashback = value * remaining;
    return out;
}

// The payment lines of a receipt, each in its own currency, and what was handed over in the
// sale's currency: none when a payment in the other currency cannot be turned into it.
struct ReceiptPayment {
    QString label;
    QString shown;
};
struct ReceiptPayments {
    QList<ReceiptPayment> lines;
    std::optional<double> handed = 0.0;
};

ReceiptPayments receiptPayments(const json::object* document, const PrinterSettings& settings,
                                const ReceiptTexts& texts, bool dollarSale, std::optional<double> somPerDollar) {
    ReceiptPayments out;
    const double rate = somPerDollar.value_or(0.0);
    const json::value* list = presentValue(document, "paymentDtoList");
    if (!list || !list->is_array())
        return out;
    for (const json::value& entry : list->get_array()) {
        const json::object* payment = entry.if_object();
        std::optional<QString> type = strictTextAt(payment, "type");
        if (!type)
            type = strictTextAt(payment, "paymentType");
        const json::value* isDollarValue = presentValue(payment, "isDollar");
        const bool inDollars = isDollarValue && isDollarValue->is_bool() && isDollarValue->get_bool();
        const double value = strictNumberAt(payment, inDollars ? "paidSumDollar" : "paidSum").value_or(0);
        const QString shown = inDollars
                                  ? receiptMoney(value, true) + QStringLiteral(" $")
                                  : receiptMoney(value, settings.formatWithDecimals) + u' ' + settings.currencySuffix;
        out.lines.append({translatePayType(type, texts), shown});
        if (!out.handed || value == 0)
            continue;
        if (inDollars == dollarSale)
            *out.handed += value;
        else if (somPerDollar)
            *out.handed += dollarSale ? value / rate : value * rate;
        else
            out.handed.reset();
    }
    return out;
}

}  // namespace

ReceiptTexts ReceiptTexts::from(const Tr& tr) {
    auto t = [&tr](const char* key) { return tr.text(QString::fromLatin1(key)); };
    return {t("receipt.title"),
            t("receipt.date"),
            t("receipt.branch"),
            t("receipt.invoice"),
            t("receipt.customer"),
            t("receipt.seller"),
            t("receipt.products"),
            t("receipt.name"),
            t("receipt.total"),
            t("receipt.no_products"),
            t("receipt.total2"),
            t("receipt.paid"),
            t("receipt.payment_methods"),
            t("receipt.unknown_seller"),
            t("receipt.unknown_date"),
            t("receipt.unknown_branch"),
            t("paytype.naqd"),
            t("paytype.plastik"),
            t("paytype.bank"),
            t("paytype.customer_balance"),
            t("paytype.cashback")};
}

QByteArray receiptCodePagePreamble() {
    return bytesOf({28, 46, 27, 116, 17});
}

QCoro::Task<PrinterSettings> loadReceiptPrinterSettings(const PersistentStorage& storage) {
    auto reading = storage.read(QString::fromLatin1(kavsar::kPrinterSettingsKey));
    const std::optional<QString> stored = co_await std::move(reading);
    if (!stored)
        co_return PrinterSettings{};
    try {
        co_return PrinterSettings::fromJson(toolkit::json::parse(stored->toUtf8()));
    } catch (const std::exception& error) {
        qCWarning(lcTradeReceipt).noquote()
            << QStringLiteral("stored printer settings: ") + QString::fromUtf8(error.what());
        throw ReceiptError(QStringLiteral("Printer sozlamalarini o'qib bo'lmadi"));
    }
}

QCoro::Task<std::optional<json::value>> fetchInvoiceData(ApiClient& client, QString branchId) {
    auto fetching = fetchReceiptObject(client, QStringLiteral("invoice/") + pathSegment(branchId),
                                       QStringLiteral("Chek ma'lumotlarini olishda xatolik: "));
    co_return co_await std::move(fetching);
}

QCoro::Task<std::optional<json::value>> fetchTradeById(ApiClient& client, QString tradeId) {
    auto fetching = fetchReceiptObject(client, QStringLiteral("trade/") + pathSegment(tradeId),
                                       QStringLiteral("Savdo ma'lumotlarini olishda xatolik: "));
    co_return co_await std::move(fetching);
}

QCoro::Task<json::object> fetchTradeReturnReceiptData(ApiClient& client, QString tradeId) {
    try {
        ServerRequest request = ServerRequest::get(QStringLiteral("product-return/trade/") + pathSegment(tradeId), {},
                                                   Accepts::successTrue());
        request.needsToken = true;
        auto sending = sendForAnswer(client, std::move(request));
        const std::optional<ServerAnswer> answer = co_await std::move(sending);
        if (!answer || !answer->object().is_object())
            co_return json::object();
        co_return json::object(answer->object().get_object());
    } catch (const std::exception& error) {
        qCWarning(lcTradeReceipt).noquote() << QStringLiteral("Qaytarilgan mahsulotlar ma'lumotini olishda xatolik: ") +
                                                   QString::fromUtf8(error.what());
        co_return json::object();
    }
}

QByteArray tradeReceiptBytes(const PrinterSettings& settings, const std::optional<json::value>& header,
                             const json::value& saleDocument, const json::object& returns, const TradeUploadModel& sale,
                             const ReceiptTexts& texts, const std::optional<QByteArray>& logoRaster) {
    const ReceiptLayout layout(settings);
    const json::object* head = header ? header->if_object() : nullptr;
    const json::object* document = saleDocument.if_object();
    const json::object* trade = receiptMapAt(document, "trade");

    const bool dollar = receiptTextAt(trade, "dollar") == QStringLiteral("DOLLAR") ||
                        (presentValue(trade, "dollarTrade") && presentValue(trade, "dollarTrade")->is_bool() &&
                         presentValue(trade, "dollarTrade")->get_bool()) ||
                        sale.dollarTrade;
    const QString currency = dollar ? QStringLiteral("$") : settings.currencySuffix;
    const double d = strictNumberAt(trade, "discountPercent").value_or(sale.discountPercent);
    // The som figures are read (and checked) for every sale; a dollar sale prints its dollars.
    const double somTotal = strictNumberAt(trade, "totalSum").value_or(0);
    const double somPaid = strictNumberAt(trade, "paidSum").value_or(0);
    const double dollarPaid = strictNumberAt(trade, "paidSumDollar").value_or(0);
    // Cents are a dollar sale's money, whatever the som setting says.
    const bool decimals = settings.formatWithDecimals || dollar;
    const auto money = [&](double value) { return receiptMoney(value, decimals); };
    const auto amount = [&](double value) { return money(value) + u' ' + currency; };

    QString date = texts.unknownDate;
    if (const json::value* payDate = presentValue(trade, "payDate"))
        date = localMinutes(QDateTime::fromMSecsSinceEpoch(toolkit::json::readInteger(*payDate, "payDate"), Qt::UTC));

    QString seller = texts.unknownSeller;
    if (const json::object* trader = receiptMapAt(trade, "trader"))
        seller = (receiptTextAt(trader, "firstName").value_or(QString()) + u' ' +
                  receiptTextAt(trader, "lastName").value_or(QString()))
                     .trimmed();
    const json::object* customer = receiptMapAt(trade, "customer");
    const QString customerName = strictTextAt(customer, "name").value_or(QStringLiteral("Noma'lum mijoz"));
    const double customerCashback = receiptDoubleAt(customer, "cashback");

    // Returned quantities by the sale line's id.
    QList<const json::object*> returned;
    if (const json::value* list = presentValue(&returns, "returnedProductList"); list && list->is_array()) {
        for (const json::value& entry : list->get_array()) {
            if (const json::object* object = entry.if_object())
                returned.append(object);
        }
    }
    const json::object* overrides = receiptMapAt(&returns, "cashbackByTradeProductId");
    // Summed once: looking every line up in every return grew with their product.
    QHash<QString, double> returnedQuantities;
    for (const json::object* entry : returned) {
        const std::optional<QString> id = receiptTextAt(entry, "tradeProductId");
        if (id && !id->isEmpty())
            returnedQuantities[*id] += receiptDoubleAt(entry, "quantity");
    }

    const json::object emptyLine;
    QList<ReceiptLine> lines;
    double saleCashback = 0;
    if (const json::value* list = presentValue(document, "tradeProductList"); list && list->is_array()) {
        lines.reserve(static_cast<qsizetype>(list->get_array().size()));
        for (const json::value& entry : list->get_array()) {
            const json::object* line = entry.is_object() ? &entry.get_object() : &emptyLine;
            ReceiptLine row = receiptLine(line, overrides, returnedQuantities, settings, currency, dollar);
            saleCashback += row.cashback;
            lines.append(std::move(row));
        }
    }
    double linesTotal = 0;
    double somOfDollarLines = 0;
    double dollarsOfDollarLines = 0;
    for (const ReceiptLine& row : std::as_const(lines)) {
        linesTotal += row.total;
        if (row.somTotal > 0 && row.storedDollar > 0) {
            somOfDollarLines += row.somTotal;
            dollarsOfDollarLines += row.storedDollar;
        }
    }
    const double total = dollar ? roundMoney(linesTotal) : somTotal;
    const double paid = dollar ? dollarPaid : somPaid;
    const double payable = total - total * d / 100;
    // Som per dollar of this sale, from the lines that carry both figures; none without them.
    const std::optional<double> rate = somOfDollarLines > 0 && dollarsOfDollarLines > 0
                                           ? std::optional<double>(somOfDollarLines / dollarsOfDollarLines)
                                           : std::nullopt;

    const ReceiptPayments payments = receiptPayments(document, settings, texts, dollar, rate);
    // The server keeps what the sale kept; the customer handed over what the payments say.
    const double shownPaid = std::max(paid, payments.handed.value_or(paid));
    // Dollars per som of each sale line, for its returned goods on a dollar sale's receipt.
    QHash<QString, double> dollarsPerSom;
    if (dollar && !returned.isEmpty()) {
        if (const json::value* list = presentValue(document, "tradeProductList"); list && list->is_array()) {
            qsizetype i = 0;
            for (const json::value& entry : list->get_array()) {
                const ReceiptLine& row = lines.at(i++);
                const std::optional<QString> id = receiptTextAt(entry.if_object(), "id");
                if (id && row.somTotal > 0 && row.total > 0)
                    dollarsPerSom.insert(*id, row.total / row.somTotal);
            }
        }
    }

    auto productRow = [&](QString& out, const ReceiptLine& row) {
        if (settings.isProductBold)
            out += kBoldOn;
        layout.wrappedCells(out, row.name);
        layout.wrappedCells(out, row.rightSide);
        if (settings.isProductBold)
            out += kBoldOff;
        if (row.cashbackLabel)
            layout.wrappedCells(out, *row.cashbackLabel);
    };

    // The text is laid out in pieces, each encoded into the bytes at once: one text of the
    // whole receipt beside its bytes took a fresh stretch of memory for every long receipt.
    const qsizetype lineBytes = qMax(layout.width(), 5) + 1;
    QByteArray out = logoBlock(logoRaster);
    out.reserve(out.size() + (lines.size() * 4 + returned.size() * 5 + 40) * lineBytes);
    QString text;
    text.reserve(40 * lineBytes);
    const auto flush = [&out, &text] {
        kavsar::appendReceiptCp866(out, text);
        text.resize(0);
    };
    if (settings.isMetaBold)
        text += kBoldOn;
    const std::optional<QString> shopName = receiptTextAt(head, "name");
    layout.centred(text, QStringLiteral("*** ") + shopName.value_or(texts.title) + QStringLiteral(" ***"));
    if (settings.isMetaBold)
        text += kBoldOff;
    layout.pair(text, texts.date, date);
    if (settings.showBranchName) {
        const json::object* branch = receiptMapAt(trade, "branch");
        layout.pair(text, texts.branch, strictTextAt(branch, "name").value_or(texts.unknownBranch));
    }
    layout.pair(text, texts.invoice, receiptTextAt(trade, "invoice").value_or(QStringLiteral("0")));
    layout.pair(text, texts.customer, customerName);
    layout.pair(text, texts.seller, seller);
    layout.rule(text);
    layout.section(text, texts.products);
    layout.border(text);
    layout.cell(text, texts.name + QStringLiteral(" / ") + texts.total);
    layout.border(text);
    if (lines.isEmpty())
        layout.cell(text, texts.noProducts);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            layout.border(text);
        productRow(text, lines[i]);
        flush();
    }
    if (!returned.isEmpty()) {
        layout.border(text);
        if (settings.isProductBold)
            text += kBoldOn;
        layout.cell(text, QStringLiteral("Qaytarildi"));
        if (settings.isProductBold)
            text += kBoldOff;
        layout.border(text);
        for (qsizetype i = 0; i < returned.size(); ++i) {
            const json::object* entry = returned[i];
            if (i > 0)
                layout.border(text);
            ReceiptLine row;
            row.name = receiptTextAt(entry, "productName").value_or(QStringLiteral("No Name"));
            // Returns are booked in som; a dollar sale's receipt shows them at their line's price.
            const std::optional<QString> lineId = dollar ? receiptTextAt(entry, "tradeProductId") : std::nullopt;
            const double factor = lineId ? dollarsPerSom.value(*lineId, 1.0) : 1.0;
            row.rightSide = receiptNumber(receiptDoubleAt(entry, "quantity")) + QStringLiteral(" x ") +
                            money(receiptDoubleAt(entry, "unitPrice") * factor) + QStringLiteral(" = ") +
                            money(receiptDoubleAt(entry, "totalSum") * factor);
            productRow(text, row);
            const QString reason = receiptTextAt(entry, "reason").value_or(QString()).trimmed();
            if (!reason.isEmpty())
                layout.wrappedCells(text, QStringLiteral("Sabab: ") + reason);
            flush();
        }
    }
    layout.border(text);
    layout.pair(text, texts.total2, amount(total));
    if (d > 0) {
        layout.pair(text, QStringLiteral("Chegirma (") + QString::number(d, 'f', 1) + QStringLiteral("%)"),
                    u'-' + amount(total * d / 100));
        layout.pair(text, QStringLiteral("To'lanadigan:"), amount(payable));
    }
    layout.pair(text, texts.paid, amount(shownPaid));
    const double debt = roundMoney(payable - paid);
    const double change = roundMoney(shownPaid - payable);
    if (debt > 0)
        layout.pair(text, QStringLiteral("Qarz:"), amount(debt));
    else if (change > 0)
        layout.pair(text, QStringLiteral("Qaytim:"), amount(change));
    layout.rule(text);
    layout.section(text, texts.paymentMethods);
    for (const ReceiptPayment& payment : payments.lines)
        layout.pair(text, payment.label, payment.shown);
    if (customer || saleCashback > 0) {
        layout.pair(text, QStringLiteral("Savdo cashback:"), amount(saleCashback));
        layout.pair(text, QStringLiteral("Mijoz cashback:"), amount(customerCashback));
    }
    layout.rule(text);
    if (const json::value* footer = presentValue(head, "footer")) {
        const QString footerText = toolkit::json::anyAsText(*footer, "footer");
        if (!footerText.isEmpty()) {
            for (const QString& line : footerText.split(u'\n'))
                layout.centred(text, withoutControlCharacters(line).trimmed());
        }
    }

    flush();
    const QString qr = receiptTextAt(head, "instagramUrl").value_or(QString());
    if (!qr.isEmpty()) {
        out += '\n';
        out += bytesOf({27, 97, 1});
        out += kavsar::qrBytes(qr);
        out += bytesOf({27, 97, 0});
        out += '\n';
    }
    out += receiptTail(settings);
    return out;
}

QByteArray returnedProductsReceiptBytes(const PrinterSettings& settings, const QString& branchName,
                                        const QString& timeText, const QList<QVariantMap>& items,
                                        const QString& employeeName, double total,
                                        const std::optional<QByteArray>& logoRaster) {
    const ReceiptLayout layout(settings);
    const auto money = [&](double value) { return receiptMoney(value, settings.formatWithDecimals); };
    const int cut = layout.cellWidth();

    QString text;
    layout.centred(text, QStringLiteral("*** QAYTARILGAN MAHSULOTLAR ***"));
    layout.pair(text, QStringLiteral("Sana:"), withoutControlCharacters(timeText));
    const QString branch = withoutControlCharacters(branchName).trimmed();
    if (!branch.isEmpty())
        layout.pair(text, QStringLiteral("Filial:"), branch);
    const QString employee = withoutControlCharacters(employeeName).trimmed();
    if (!employee.isEmpty())
        layout.pair(text, QStringLiteral("Xodim:"), employee);
    layout.rule(text);
    layout.centred(text, QStringLiteral("Ommaviy qaytarish"));
    layout.border(text);
    layout.cell(text, QStringLiteral("Mahsulot / jami"));
    layout.border(text);
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QVariantMap& item = items[i];
        if (i > 0)
            layout.border(text);
        QString name = receiptVariantText(item.value(QStringLiteral("productName")));
        if (name.isEmpty())
            name = QStringLiteral("Noma'lum");
        if (settings.isProductBold)
            text += kBoldOn;
        layout.wrappedCells(text, name);
        if (settings.isProductBold)
            text += kBoldOff;
        const QString amounts =
            receiptNumber(receiptVariantDouble(item.value(QStringLiteral("quantity")))) + QStringLiteral(" x ") +
            money(receiptVariantDouble(item.value(QStringLiteral("unitPrice")))) + QStringLiteral(" = ") +
            money(receiptVariantDouble(item.value(QStringLiteral("totalSum"))));
        layout.cell(text, amounts.trimmed().left(cut));
        const QString invoice = receiptVariantText(item.value(QStringLiteral("invoice")));
        if (!invoice.isEmpty())
            layout.cell(text, (QStringLiteral("Chek raqami: ") + invoice).trimmed().left(cut));
        const QString reason = receiptVariantText(item.value(QStringLiteral("reason")));
        if (!reason.isEmpty())
            layout.wrappedCells(text, QStringLiteral("Sabab: ") + reason);
    }
    layout.border(text);
    layout.pair(text, QStringLiteral("Umumiy summa:"), (money(total) + u' ' + settings.currencySuffix).trimmed());
    layout.rule(text);

    QByteArray out = logoBlock(logoRaster);
    kavsar::appendReceiptCp866(out, text);
    out += receiptTail(settings);
    return out;
}

QCoro::Task<void> generateTradeReceiptById(QString tradeId, ReceiptServices services, TradeUploadModel sale) {
    auto loading = loadReceiptPrinterSettings(services.storage);
    const PrinterSettings settings = co_await std::move(loading);
    const ReceiptTexts texts = ReceiptTexts::from(services.tr);

    auto headerReading = fetchInvoiceData(services.client, sale.branchId);
    const std::optional<json::value> header = co_await std::move(headerReading);
    auto logoReading = receiptLogoRaster(services.client, settings, header);
    const std::optional<QByteArray> logo = co_await std::move(logoReading);
    auto saleReading = fetchTradeById(services.client, tradeId);
    const std::optional<json::value> document = co_await std::move(saleReading);
    if (!document)
        throw ReceiptError(QStringLiteral("Savdo ma'lumotlari topilmadi!"));
    auto returnsReading = fetchTradeReturnReceiptData(services.client, tradeId);
    const json::object returns = co_await std::move(returnsReading);

    PrintJob job = receiptJob(tradeReceiptBytes(settings, header, *document, returns, sale, texts, logo));
    qCInfo(lcTradeReceipt).noquote() << QStringLiteral("🖨️ UnifiedPrinter ga barcha ma'lumotlar yuborilmoqda...");
    auto printing = kavsar::printJob(std::move(job), settings);
    co_await std::move(printing);
}

QCoro::Task<void> generateReturnedProductsBatchReceipt(ReceiptServices services, QString branchId, QString branchName,
                                                       QString returnedAt, QList<QVariantMap> items,
                                                       QString employeeName, double total) {
    auto loading = loadReceiptPrinterSettings(services.storage);
    const PrinterSettings settings = co_await std::move(loading);
    auto headerReading = fetchInvoiceData(services.client, branchId);
    const std::optional<json::value> header = co_await std::move(headerReading);
    auto logoReading = receiptLogoRaster(services.client, settings, header);
    const std::optional<QByteArray> logo = co_await std::move(logoReading);

    const QDateTime time = QDateTime::fromString(returnedAt, Qt::ISODateWithMs);
    const QString timeText = time.isValid() ? localMinutes(time) : returnedAt;
    // Its text is in code page 866 too: a printer left in another table (its power-on one, or
    // a label job's) would print the Cyrillic letters as other signs.
    auto printing = kavsar::printJob(
        receiptJob(returnedProductsReceiptBytes(settings, branchName, timeText, items, employeeName, total, logo)),
        settings);
    co_await std::move(printing);
}

std::function<QCoro::Task<void>(QString, ApiClient&, TradeUploadModel)> saleReceiptPrinter(
    const PersistentStorage& storage, const Tr& tr) {
    return [&storage, &tr](QString tradeId, ApiClient& client, TradeUploadModel sale) {
        return generateTradeReceiptById(std::move(tradeId), ReceiptServices{client, storage, tr}, std::move(sale));
    };
}

}  // namespace kavsar::sales
