#pragma once

#include "core/records/json/record_fields.h"
#include "toolkit/json/json.h"

#include <QList>
#include <QString>

#include <optional>

namespace kavsar {

#define KAVSAR_OUTLAY_UPLOAD_MODEL_FIELDS(FIELD)                                                                       \
    FIELD(QString, outlayCategoryId, {}, Given) /* empty when no category is chosen */                                 \
    FIELD(double, totalSum, 0.0, Given)                                                                                \
    FIELD(QString, branchId, {}, Given)                                                                                \
    FIELD(QString, spenderId, {}, Given)                                                                               \
    FIELD(QString, paymentMethodId, {}, Given)                                                                         \
    FIELD(QString, description, {}, Given)                                                                             \
    FIELD(QString, date, {}, Given) /* ISO-8601 local midnight of a picked day, or "yyyy-MM-dd" of an unchanged one */ \
    FIELD(bool, dollarOutlay, false, Given)                                                                            \
    FIELD(double, repaymentDollar, 0.0, Given)

// The expense the client sends.
struct OutlayUploadModel {
    KAVSAR_OUTLAY_UPLOAD_MODEL_FIELDS(KAVSAR_RECORD_MEMBER)

    struct Changes {
        KAVSAR_OUTLAY_UPLOAD_MODEL_FIELDS(KAVSAR_RECORD_CHANGE)
    };

    boost::json::object toJson() const;
    OutlayUploadModel copyWith(const Changes& changes) const;
    bool operator==(const OutlayUploadModel&) const = default;
};
KAVSAR_DESCRIBE_RECORD(OutlayUploadModel, (), KAVSAR_OUTLAY_UPLOAD_MODEL_FIELDS)

#define KAVSAR_OUTLAY_CATEGORY_UPLOAD_MODEL_FIELDS(FIELD) \
    FIELD(QString, branchId, {}, Given)                   \
    FIELD(QString, title, {}, Given)

// An expense category to create or rename.
struct OutlayCategoryUploadModel {
    KAVSAR_OUTLAY_CATEGORY_UPLOAD_MODEL_FIELDS(KAVSAR_RECORD_MEMBER)

    struct Changes {
        KAVSAR_OUTLAY_CATEGORY_UPLOAD_MODEL_FIELDS(KAVSAR_RECORD_CHANGE)
    };

    boost::json::object toJson() const;
    OutlayCategoryUploadModel copyWith(const Changes& changes) const;
    bool operator==(const OutlayCategoryUploadModel&) const = default;
};
KAVSAR_DESCRIBE_RECORD(OutlayCategoryUploadModel, (), KAVSAR_OUTLAY_CATEGORY_UPLOAD_MODEL_FIELDS)

#define KAVSAR_PRODUCT_FIELDS(FIELD) \
    FIELD(QString, name, {}, Given)  \
    FIELD(double, price, 0.0, Given)

// One item line of a kitchen or construction expense.
struct Product {
    KAVSAR_PRODUCT_FIELDS(KAVSAR_RECORD_MEMBER)

    struct Changes {
        KAVSAR_PRODUCT_FIELDS(KAVSAR_RECORD_CHANGE)
    };

    static Product fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    Product copyWith(const Changes& changes) const;
    bool operator==(const Product&) const = default;
};
KAVSAR_DESCRIBE_RECORD(Product, (), KAVSAR_PRODUCT_FIELDS)

#define KAVSAR_KITCHEN_UPLOAD_MODEL_FIELDS(FIELD) \
    FIELD(QString, name, {}, Given)               \
    FIELD(QString, paymentId, {}, Given)          \
    FIELD(QString, branchId, {}, Given)           \
    FIELD(bool, dollar, false, Given)             \
    FIELD(QString, status, {}, Kept)              \
    FIELD(QList<Product>, products, {}, Given)

// A kitchen ("KITCHEN") or construction ("CONSTRUCTION") expense with its item lines. The
// expense type is set by the page that opens the editor; copies keep it.
struct KitchenUploadModel {
    KAVSAR_KITCHEN_UPLOAD_MODEL_FIELDS(KAVSAR_RECORD_MEMBER)

    struct Changes {
        KAVSAR_KITCHEN_UPLOAD_MODEL_FIELDS(KAVSAR_RECORD_CHANGE)
    };

    boost::json::object toJson() const;
    KitchenUploadModel copyWith(const Changes& changes) const;
    bool operator==(const KitchenUploadModel&) const = default;
};
KAVSAR_DESCRIBE_RECORD(KitchenUploadModel, (), KAVSAR_KITCHEN_UPLOAD_MODEL_FIELDS)

}  // namespace kavsar
