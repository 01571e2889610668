#include "features/stock_counts/stock_count.h"

#include "toolkit/json/json.h"

#include <QtConcurrent/QtConcurrentRun>

namespace kavsar::stock_counts {

namespace {

boost::json::value idValue(const std::optional<QString>& id) {
    return id ? boost::json::value(toolkit::json::toJsonString(*id)) : boost::json::value(nullptr);
}

}  // namespace

QString StockCount::bothKey(const CountLine& line) {
    return line.productId.value_or(QString()) + QChar(0x1f) + line.productTypePriceId.value_or(QString());
}

void StockCount::count(const CountLine& line, int sign) {
    m_totals.lines += sign;
    const std::optional<double> counted = line.quantity();
    if (!counted || *counted < 0) {
        m_totals.unreadable += sign;
        return;
    }
    const double difference = *counted - line.amount;
    if (difference < 0)
        m_totals.shortage += sign * difference;
    else
        m_totals.surplus += sign * difference;
}

bool StockCount::add(CountLine line, Sameness sameness) {
    if (sameness == Sameness::BothIds) {
        if (m_byBothIds.contains(bothKey(line)))
            return false;
    } else if ((line.productId && m_byProductId.contains(*line.productId)) ||
               (line.productTypePriceId && m_byVariantId.contains(*line.productTypePriceId))) {
        return false;
    }
    indexLine(line, int(m_lines.size()));
    count(line, 1);
    m_lines.append(std::move(line));
    return true;
}

int StockCount::indexOfBarcode(const QString& code) const {
    return m_byBarcode.value(code, -1);
}

void StockCount::setQuantityText(int index, const QString& text) {
    if (index < 0 || index >= m_lines.size())
        return;
    count(m_lines[index], -1);
    m_lines[index].quantityText = text;
    count(m_lines[index], 1);
}

void StockCount::remove(int index) {
    if (index < 0 || index >= m_lines.size())
        return;
    count(m_lines[index], -1);
    m_lines.removeAt(index);
    reindex();
}

void StockCount::restart(QString branchId) {
    m_branchId = std::move(branchId);
    m_lines.clear();
    reindex();
    m_totals = Totals{};
}

void StockCount::reindex() {
    m_byBothIds.clear();
    m_byProductId.clear();
    m_byVariantId.clear();
    m_byBarcode.clear();
    for (int index = 0; index < m_lines.size(); ++index)
        indexLine(m_lines[index], index);
}

void StockCount::indexLine(const CountLine& line, int index) {
    m_byBothIds.insert(bothKey(line), index);
    if (line.productId)
        m_byProductId.insert(*line.productId, index);
    if (line.productTypePriceId)
        m_byVariantId.insert(*line.productTypePriceId, index);
    // The first line of a barcode keeps it.
    if (!line.barcode.isEmpty() && !m_byBarcode.contains(line.barcode))
        m_byBarcode.insert(line.barcode, index);
}

std::optional<QString> StockCount::problem() const {
    if (m_totals.unreadable == 0)
        return std::nullopt;
    for (const CountLine& line : m_lines) {
        const std::optional<double> counted = line.quantity();
        if (counted && *counted >= 0)
            continue;
        const QString name = line.name.isEmpty() ? QStringLiteral("Noma’lum") : line.name;
        const QString wrong = QStringLiteral("❌ \"%1\" uchun sanalgan miqdor noto‘g‘ri").arg(name);
        // An emptied field has nothing to quote.
        if (line.quantityText.trimmed().isEmpty())
            return wrong;
        return wrong + QStringLiteral(": ") + line.quantityText;
    }
    return std::nullopt;
}

boost::json::object StockCount::lossProductDto(const CountLine& line) {
    const double difference = line.quantity().value_or(0) - line.amount;
    boost::json::object element;
    element["productId"] = line.productTypePriceId ? boost::json::value(nullptr) : idValue(line.productId);
    element["productTypePriceId"] = idValue(line.productTypePriceId);
    element["name"] = toolkit::json::toJsonString(line.name);
    element["measurementName"] = toolkit::json::toJsonString(line.measurementName);
    element["amount"] = difference;
    element["quantity"] = difference;
    element["salePrice"] = 0.0;
    element["totalSalePrice"] = nullptr;
    element["type"] = idValue(line.type);
    element["active"] = false;
    element["delete"] = false;
    element["disabled"] = false;
    return element;
}

boost::json::object StockCount::saveBody(const QString& userId, const QDate& date, const QString& comment) const {
    boost::json::array lines;
    lines.reserve(std::size_t(m_lines.size()));
    for (const CountLine& line : m_lines)
        lines.push_back(lossProductDto(line));
    boost::json::object body;
    body["branchId"] = toolkit::json::toJsonString(m_branchId);
    body["userId"] = toolkit::json::toJsonString(userId);
    body["date"] = toolkit::json::toJsonString(date.toString(QStringLiteral("yyyy-MM-dd")));
    body["comment"] = toolkit::json::toJsonString(sentComment(comment));
    body["lossProductDtoList"] = std::move(lines);
    return body;
}

QString StockCount::sentComment(const QString& comment) {
    return comment.isEmpty() ? QStringLiteral("Reviziya qo'shildi") : comment;
}

QFuture<QByteArray> StockCount::writeSaveBody(const QString& userId, const QDate& date, const QString& comment) const {
    // The copy shares the lines until the event thread changes them; the worker only reads.
    return QtConcurrent::run([count = *this, userId, date, comment] {
        return toolkit::json::toBytes(count.saveBody(userId, date, comment));
    });
}

}  // namespace kavsar::stock_counts
