#pragma once

// The product card's state: one product and the server's figures for it, for one choice of
// branch, variant and stock-taking period.

#include "core/records/products/product_about.h"
#include "core/records/products/product_info.h"
#include "toolkit/bloc/bloc.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <variant>

namespace kavsar {
class ProductRepository;
}

namespace kavsar::catalogue {

enum class ProductInfoStatus { initial, loading, success, failure };

struct ProductInfoState {
    ProductInfo productInfo;
    ProductAbout productAbout;
    ProductInfoStatus status = ProductInfoStatus::initial;
    std::optional<QString> selectedBranchId;
    std::optional<QString> selectedProductTypePriceId;
    std::optional<QDateTime> selectedRevisionDate;
    bool operator==(const ProductInfoState&) const = default;
};

struct ProductInfoDataLaoded {
    QString productId;
    std::optional<QString> branchId;
    std::optional<QDateTime> revisionDate;
    std::optional<QDateTime> endDate;
    std::optional<QString> typeId;
    ProductInfo productInfo;
};
struct TypeChanged {
    std::optional<QString> typeId;
};
struct RevisionChanged {
    QDateTime revisionDate;
    QDateTime endDate;
};

using ProductInfoEvent = std::variant<ProductInfoDataLaoded, TypeChanged, RevisionChanged>;

class ProductInfoBloc : public toolkit::bloc::Bloc<ProductInfoEvent, ProductInfoState> {
public:
    explicit ProductInfoBloc(ProductRepository& products, QObject* parent = nullptr);

private:
    QCoro::Task<void> onDataLoaded(const ProductInfoDataLaoded& event, Emitter& emit);
    void onTypeChanged(const TypeChanged& event, Emitter& emit);
    void onRevisionChanged(const RevisionChanged& event, Emitter& emit);

    ProductRepository& m_products;
};

}  // namespace kavsar::catalogue
