#include "features/suppliers/service/purchase_edit_history.h"

#include "features/purchases/list/models/payment_purchase_model.h"
#include "toolkit/json/json.h"
#include "toolkit/json/required_value.h"

namespace kavsar::suppliers {

namespace {

using toolkit::json::JsonTypeError;
using toolkit::json::Reader;
using toolkit::json::requiredEntry;

const boost::json::object& objectAt(const Reader& r, std::string_view key) {
    const boost::json::value* value = r.find(key);
    if (!value || !value->is_object())
        throw JsonTypeError(std::string(key), "object", value ? toolkit::json::kindName(*value) : "nothing");
    return value->as_object();
}

}  // namespace

PurchaseEdit readPurchaseEdit(const QString& record, const purchases::HistoryPurchaseModel& purchase,
                              const QList<purchases::HistoryProductModel>& currentLines) {
    const boost::json::value parsedRecord = toolkit::json::parse(record.toUtf8());
    const Reader r(parsedRecord, "edit record");
    PurchaseEdit edit;
    edit.editor = r.text("editor", QStringLiteral("Noma'lum"));
    edit.editDate = QDateTime::fromMSecsSinceEpoch(r.integer("editDate"));
    const QString oldDataText = r.text("oldData");
    const boost::json::value oldData = toolkit::json::parse(oldDataText.toUtf8());
    const Reader data(oldData, "oldData");
    const bool twoSnapshots = data.has("before") && data.has("after");
    const Reader before = twoSnapshots ? Reader(objectAt(data, "before")) : data;
    edit.oldTotal = requiredEntry<double>(before, "totalSum");
    edit.oldDebt = requiredEntry<double>(before, "debtSum");
    std::optional<Reader> after;
    if (twoSnapshots)
        after.emplace(objectAt(data, "after"));
    edit.newTotal = after ? requiredEntry<double>(*after, "totalSum") : purchase.totalSum;
    edit.newDebt = after ? requiredEntry<double>(*after, "debtSum") : purchase.debtSum;

    const bool afterHasLines = after && after->has("products");
    QList<std::pair<QString, double>> linesAfter;
    if (afterHasLines) {
        for (const boost::json::value& line : after->object().at("products").as_array()) {
            const Reader l(line, "line");
            linesAfter.append({l.text("productName"), requiredEntry<double>(l, "quantity")});
        }
    }
    const boost::json::value* beforeLines = before.find("products");
    if (!beforeLines || !beforeLines->is_array())
        throw JsonTypeError("products", "array", beforeLines ? toolkit::json::kindName(*beforeLines) : "nothing");
    for (const boost::json::value& line : beforeLines->as_array()) {
        const Reader l(line, "line");
        EditedLine edited;
        edited.productName = l.text("productName");
        edited.oldQuantity = requiredEntry<double>(l, "quantity");
        edited.buyPrice = requiredEntry<double>(l, "buyPrice");
        bool found = false;
        if (afterHasLines) {
            for (const auto& [name, quantity] : linesAfter) {
                if (name == edited.productName) {
                    edited.newQuantity = quantity;
                    found = true;
                    break;
                }
            }
        } else {
            for (const purchases::HistoryProductModel& current : currentLines) {
                if (current.name == edited.productName) {
                    edited.newQuantity = current.purchasedQuantity;
                    found = current.name != QStringLiteral("O'CHIRILGAN");
                    break;
                }
            }
        }
        if (!found)
            edited.change = LineChange::deleted;
        else if (edited.newQuantity != edited.oldQuantity)
            edited.change = LineChange::changed;
        edit.lines.append(edited);
    }
    return edit;
}

QString historyQuantity(double value) {
    return QString::fromStdString(toolkit::json::formatDecimal(value));
}

}  // namespace kavsar::suppliers
