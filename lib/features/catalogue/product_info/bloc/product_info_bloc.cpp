#include "features/catalogue/product_info/bloc/product_info_bloc.h"

#include "core/repositories/product_repository.h"
#include "toolkit/bloc/status_steps.h"

#include <QLoggingCategory>

namespace kavsar::catalogue {

namespace {

Q_LOGGING_CATEGORY(lcProductInfo, "kavsar.products.info")

}  // namespace

ProductInfoBloc::ProductInfoBloc(ProductRepository& products, QObject* parent)
    : Bloc(ProductInfoState{}, parent), m_products(products) {
    // A newer choice supersedes a load still on its way, so an older answer never
    // overwrites the figures of the choice shown.
    on(&ProductInfoBloc::onDataLoaded, toolkit::bloc::restartable());
    on(&ProductInfoBloc::onTypeChanged);
    on(&ProductInfoBloc::onRevisionChanged);
}

QCoro::Task<void> ProductInfoBloc::onDataLoaded(const ProductInfoDataLaoded& event, Emitter& emit) {
    qCInfo(lcProductInfo).noquote() << "📦 product card load:" << event.productId << "branch"
                                    << event.branchId.value_or(QStringLiteral("all")) << "variant"
                                    << event.typeId.value_or(QStringLiteral("all")) << "stock-taking"
                                    << (event.revisionDate ? event.revisionDate->toString(Qt::ISODate)
                                                           : QStringLiteral("none"));
    ProductInfoState loading = emit.state();
    loading.status = ProductInfoStatus::loading;
    loading.productInfo = event.productInfo;
    loading.selectedBranchId = event.branchId;
    emit(std::move(loading));
    try {
        QCoro::Task<ProductInfo> readingProduct = m_products.getProductById(event.productId);
        ProductInfo product = co_await readingProduct;
        if (!emit.isActive())
            co_return;
        ProductAboutQuery query;
        query.branchId = event.branchId;
        query.endDate = event.endDate;
        query.productId = event.productId;
        query.revisionDate = event.revisionDate;
        query.productTypePriceId = event.typeId;
        QCoro::Task<ProductAbout> readingAbout = m_products.getProductAbout(query);
        ProductAbout about = co_await readingAbout;
        ProductInfoState next = emit.state();
        next.productAbout = std::move(about);
        next.productInfo = std::move(product);
        next.status = ProductInfoStatus::success;
        next.selectedRevisionDate = event.revisionDate;
        emit(std::move(next));
        co_return;
    } catch (...) {
    }
    toolkit::bloc::emitStatus(emit, ProductInfoStatus::failure);
}

void ProductInfoBloc::onTypeChanged(const TypeChanged& event, Emitter& emit) {
    ProductInfoState next = emit.state();
    next.selectedProductTypePriceId = event.typeId;
    emit(next);
    add(ProductInfoDataLaoded{next.productInfo.id, next.selectedBranchId, next.selectedRevisionDate, std::nullopt,
                              event.typeId, next.productInfo});
}

void ProductInfoBloc::onRevisionChanged(const RevisionChanged& event, Emitter& emit) {
    const ProductInfoState& state = emit.state();
    add(ProductInfoDataLaoded{state.productInfo.id, state.selectedBranchId, event.revisionDate, event.endDate,
                              state.selectedProductTypePriceId, state.productInfo});
}

}  // namespace kavsar::catalogue
