#include "features/catalogue/reference/brands/brands_bloc.h"

#include "core/repositories/product_repository.h"
#include "core/repositories/user_repository.h"
#include "features/catalogue/reference/reference_steps.h"
#include "toolkit/bloc/status_steps.h"

namespace kavsar::catalogue {

namespace {

constexpr ReferenceStatuses<FetchBrandsStatus> kBrandListSteps{FetchBrandsStatus::loading, FetchBrandsStatus::success,
                                                               FetchBrandsStatus::failure};
constexpr ReferenceStatuses<EditBrandStatus> kBrandEditSteps{EditBrandStatus::loading, EditBrandStatus::editing,
                                                             EditBrandStatus::failure};

EditBrandState startingBrandState(const std::optional<BrandModel>& initial) {
    EditBrandState state;
    state.initialBrand = initial;
    if (initial)
        state.brandUploadModel.name = initial->name;
    return state;
}

}  // namespace

FetchBrandsBloc::FetchBrandsBloc(ProductRepository& products, QObject* parent)
    : Bloc(FetchBrandsState{}, parent), m_products(products) {
    on(&FetchBrandsBloc::onLoaded);
    on(&FetchBrandsBloc::onDelete);
}

QCoro::Task<void> FetchBrandsBloc::onLoaded(const BrandLoaded&, Emitter& emit) {
    return readReferenceList(emit, m_products.getBrands(), &FetchBrandsState::brands, kBrandListSteps);
}

QCoro::Task<void> FetchBrandsBloc::onDelete(const DeleteBrand& event, Emitter& emit) {
    toolkit::bloc::emitStatus(emit, FetchBrandsStatus::loading);
    return deleteReferenceItem<FetchBrandsState>(emit, m_products.deleteBrand(event.id), FetchBrandsStatus::failure,
                                                 [this] { add(BrandLoaded{}); });
}

EditBrandBloc::EditBrandBloc(std::optional<BrandModel> initialBrand, ProductRepository& products, UserRepository& users,
                             QObject* parent)
    : Bloc(startingBrandState(initialBrand), parent), m_products(products), m_users(users) {
    onChange<BrandNameChanged>([](auto& next, const auto& event) { next.brandUploadModel.name = event.name; });
    on(&EditBrandBloc::onSubmit);
}

QCoro::Task<void> EditBrandBloc::onSubmit(const EditBrandSubmit&, Emitter& emit) {
    if (emit.state().isLoadingOrSuccess())
        co_return;
    QCoro::Task<void> saving = saveReferenceRecord(
        emit, m_users, &EditBrandState::brandUploadModel, kBrandEditSteps,
        [&products = m_products, initial = emit.state().initialBrand](BrandUploadModel record) {
            return initial ? products.editBrand(initial->id, std::move(record)) : products.addBrand(std::move(record));
        });
    co_await saving;
}

}  // namespace kavsar::catalogue
