#include "core/records/car/car_model.h"

#include "core/records/json/copy_with.h"

namespace kavsar {

using toolkit::json::put;
using toolkit::json::Reader;

CarModel CarModel::fromJson(const boost::json::value& value) {
    const Reader r(value, "car");
    CarModel c;
    c.id = r.text("id");
    c.driver = r.text("driver");
    c.model = r.text("model");
    c.color = r.text("color");
    c.number = r.text("number");
    c.price = r.decimal("price");
    c.file = r.text("file");
    c.amount = r.decimal("amount");
    return c;
}

boost::json::object CarModel::toJson() const {
    boost::json::object o;
    put(o, "id", id);
    put(o, "driver", driver);
    put(o, "model", model);
    put(o, "color", color);
    put(o, "number", number);
    put(o, "price", price);
    put(o, "file", file);
    put(o, "amount", amount);
    return o;
}

boost::json::object CarUploadModel::toJson() const {
    boost::json::object o;
    put(o, "driver", driver);
    put(o, "model", model);
    put(o, "color", color);
    put(o, "carNumber", carNumber);
    put(o, "price", price);
    put(o, "file", file);
    put(o, "businessId", businessId);
    return o;
}

CarUploadModel CarUploadModel::copyWith(const Changes& changes) const {
    CarUploadModel c = *this;
    takeChange(c.driver, changes.driver);
    takeChange(c.model, changes.model);
    takeChange(c.color, changes.color);
    takeChange(c.carNumber, changes.carNumber);
    takeChange(c.price, changes.price);
    takeChange(c.file, changes.file);
    takeChange(c.businessId, changes.businessId);
    return c;
}

boost::json::object CarInvoiceModel::toJson() const {
    boost::json::object o;
    put(o, "id", id);
    put(o, "amount", amount);
    put(o, "type", type);
    put(o, "description", description);
    put(o, "branch", branch);
    put(o, "pay", pay);
    put(o, "mileage", mileage);
    return o;
}

CarInvoiceModel CarInvoiceModel::copyWith(const Changes& changes) const {
    CarInvoiceModel c = *this;
    takeChange(c.amount, changes.amount);
    takeChange(c.description, changes.description);
    takeChange(c.branch, changes.branch);
    takeChange(c.pay, changes.pay);
    takeChange(c.mileage, changes.mileage);
    return c;
}

}  // namespace kavsar
