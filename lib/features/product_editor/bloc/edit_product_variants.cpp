// The variant rows of the product form: choosing the variant types, generating one row per
// value (or pair of values), each row's prices and barcode, its picture and its removal.

#include "features/product_editor/bloc/edit_product_bloc.h"

#include "core/repositories/image_repository.h"
#include "core/repositories/product_repository.h"
#include "features/catalogue/reference/catalogue_errors.h"
#include "toolkit/bloc/status_steps.h"
#include "toolkit/numbers/money.h"

#include <QSet>

namespace kavsar::product_editor {

namespace {

using Rows = QList<ProductTypePricePostDtoList>;

// Values of `type` whose id is among `ids`, in the type's own order.
QList<kavsar::ProductType> chosenValues(const ProductTypeModel& type, const QStringList& ids) {
    QList<kavsar::ProductType> chosen;
    for (const kavsar::ProductType& value : type.values) {
        if (ids.contains(value.id))
            chosen.append(value);
    }
    return chosen;
}

double variantPriceInSom(double typed, bool dollar, double rate) {
    return dollar ? toolkit::numbers::roundMoney(typed * rate) : typed;
}

void forgetUnreadable(EditProductState& state, const QString& key, std::optional<PriceField> field = std::nullopt) {
    state.unreadableVariantPrices.removeIf(
        [&](const UnreadableVariantPrice& mark) { return mark.variant == key && (!field || mark.field == *field); });
}

// A row's price as typed, in som; text that holds no number keeps 0 and marks the price.
template <typename Event>
double storeVariantPrice(EditProductState& state, const ProductTypePricePostDtoList& row, PriceField field,
                         const Event& typed, bool dollar) {
    const QString key = variantKey(row);
    forgetUnreadable(state, key, field);
    if (typed.value)
        return variantPriceInSom(*typed.value, dollar, state.currency);
    state.unreadableVariantPrices.append({key, field, typed.text});
    return 0.0;
}

// Marks of rows that are gone would come back with a new row of the same values.
void forgetGoneRows(EditProductState& state) {
    QSet<QString> keys;
    for (const ProductTypePricePostDtoList& row : state.uploadProductModel.productTypePricePostDtoList)
        keys.insert(variantKey(row));
    state.unreadableVariantPrices.removeIf(
        [&keys](const UnreadableVariantPrice& mark) { return !keys.contains(mark.variant); });
}

// The form's failure state: the failure status and the catalogue's error text.
void emitVariantFailure(const toolkit::bloc::Emitter<EditProductState>& emit, std::exception_ptr failure) {
    toolkit::bloc::emitFailure(emit, EditProductStatus::failure, [&failure](const QString& previous) {
        return catalogue::catalogueErrorText(failure, previous);
    });
}

}  // namespace

void EditProductBloc::registerVariantHandlers() {
    using S = EditProductState;
    on<ProductTypeChanged>([](const ProductTypeChanged& event, Emitter& emit) {
        const S& current = emit.state();
        if (event.isSecondary &&
            (!current.productType || current.productType->productTypeId == event.productType.productTypeId))
            return;
        S next = current;
        next.uploadProductModel.productTypePricePostDtoList.clear();
        next.unreadableVariantPrices.clear();
        if (event.isSecondary) {
            next.secondaryProductType = event.productType;
        } else {
            next.productType = event.productType;
            next.secondaryProductType = std::nullopt;
        }
        emit(std::move(next));
    });
    onChange<ProductTypeSelectionCleared>([](S& s, const auto&) {
        s.secondaryProductType = std::nullopt;
        s.uploadProductModel.productTypePricePostDtoList.clear();
        s.unreadableVariantPrices.clear();
    });
    on<ProductTypeCombinationsAdded>([](const ProductTypeCombinationsAdded& event, Emitter& emit) {
        const S& current = emit.state();
        if (!current.productType)
            return;
        const ProductTypeModel& main = *current.productType;
        const QList<kavsar::ProductType> primary = chosenValues(main, event.primaryValueIds);
        const std::optional<ProductTypeModel>& second = current.secondaryProductType;
        const QList<kavsar::ProductType> secondary =
            second ? chosenValues(*second, event.secondaryValueIds) : QList<kavsar::ProductType>{};
        if (primary.isEmpty() || (second && secondary.isEmpty()))
            return;
        QSet<QString> keys;
        for (const ProductTypePricePostDtoList& row : current.uploadProductModel.productTypePricePostDtoList)
            keys.insert(variantKey(row));
        Rows made;
        const auto addRow = [&](const kavsar::ProductType& p, const kavsar::ProductType* s) {
            const std::optional<QString> subValueId = s ? std::optional(s->id) : std::nullopt;
            const QString key = variantKeyFromIds(p.id, subValueId);
            if (keys.contains(key))
                return;
            keys.insert(key);
            ProductTypePricePostDtoList row;
            row.productTypeId = main.productTypeId;
            row.productTypeName = main.name;
            row.productTypeValueId = p.id;
            row.productTypeValueName = p.name;
            if (s) {
                row.subProductTypeId = second->productTypeId;
                row.subProductTypeName = second->name;
                row.subProductTypeValueId = s->id;
                row.subProductTypeValueName = s->name;
            }
            made.append(row);
        };
        for (const kavsar::ProductType& p : primary) {
            if (!second) {
                addRow(p, nullptr);
                continue;
            }
            for (const kavsar::ProductType& s : secondary)
                addRow(p, &s);
        }
        if (made.isEmpty())
            return;
        S next = current;
        next.uploadProductModel.productTypePricePostDtoList.append(made);
        emit(std::move(next));
    });

    // One field of the row at `index`; an index outside the rows changes nothing.
    const auto rowField = [](auto change) {
        return [change](const auto& event, Emitter& emit) {
            const Rows& rows = emit.state().uploadProductModel.productTypePricePostDtoList;
            if (event.index < 0 || event.index >= rows.size())
                return;
            S next = emit.state();
            change(next, next.uploadProductModel.productTypePricePostDtoList[event.index], event);
            emit(std::move(next));
        };
    };
    using Row = ProductTypePricePostDtoList;
    on<ProductTypeBuyPriceChanged>(rowField([](S& s, Row& row, const auto& e) {
        row.buyPrice = storeVariantPrice(s, row, PriceField::buy, e, row.buyDollar);
    }));
    on<ProductTypeSalePriceChanged>(rowField([](S& s, Row& row, const auto& e) {
        row.salePrice = storeVariantPrice(s, row, PriceField::sale, e, row.saleDollar);
    }));
    on<ProductTypeWholeSaleChanged>(rowField([](S& s, Row& row, const auto& e) {
        row.grossPrice = storeVariantPrice(s, row, PriceField::wholesale, e, row.grossDollar);
    }));
    on<ProductTypeBuyPriceToggled>(rowField([](S&, Row& row, const auto& e) { row.buyDollar = e.isDollar; }));
    on<ProductTypeSalePriceToggled>(rowField([](S&, Row& row, const auto& e) { row.saleDollar = e.isDollar; }));
    on<ProductTypeWholeSaleToggled>(rowField([](S&, Row& row, const auto& e) { row.grossDollar = e.isDollar; }));
    on<ProductTypeBarcodeChanged>(rowField([](S&, Row& row, const auto& e) { row.barcode = e.barcode; }));
    on<UpdateProductTypePriceAtIndex>(rowField([](S& s, Row& row, const UpdateProductTypePriceAtIndex& e) {
        // The row keeps who it is; only prices, flags and barcode come from the copy.
        ProductTypePricePostDtoList updated = e.variant;
        updated.productTypeId = row.productTypeId;
        updated.productTypeValueId = row.productTypeValueId;
        updated.subProductTypeId = row.subProductTypeId;
        updated.subProductTypeValueId = row.subProductTypeValueId;
        updated.productTypeName = row.productTypeName;
        updated.productTypeValueName = row.productTypeValueName;
        updated.subProductTypeName = row.subProductTypeName;
        updated.subProductTypeValueName = row.subProductTypeValueName;
        updated.productTypePriceId = row.productTypePriceId;
        row = updated;
        // The row now holds the first row's amounts, which its boxes show.
        forgetUnreadable(s, variantKey(row));
    }));
    on(&EditProductBloc::onVariantPhoto);
    on(&EditProductBloc::onVariantDeleted);
}

QCoro::Task<void> EditProductBloc::onVariantPhoto(const ProductTypePhotoChanded& event, Emitter& emit) {
    std::exception_ptr failure;
    try {
        QCoro::Task<ImageModel> uploading = m_images.addPhoto(event.filePath);
        const ImageModel photo = co_await uploading;
        const Rows& rows = emit.state().uploadProductModel.productTypePricePostDtoList;
        if (event.index < 0 || event.index >= rows.size())
            co_return;
        EditProductState next = emit.state();
        next.uploadProductModel.productTypePricePostDtoList[event.index].photoId = photo.id;
        emit(std::move(next));
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    emitVariantFailure(emit, failure);
}

QCoro::Task<void> EditProductBloc::onVariantDeleted(const ProductTypeDeleted& event, Emitter& emit) {
    const QString storedId = event.variant.productTypePriceId;
    if (!emit.state().productId || storedId.isEmpty()) {
        const QString key = variantKey(event.variant);
        EditProductState next = emit.state();
        next.uploadProductModel.productTypePricePostDtoList.removeIf(
            [&key](const ProductTypePricePostDtoList& row) { return variantKey(row) == key; });
        forgetGoneRows(next);
        emit(std::move(next));
        co_return;
    }
    std::exception_ptr failure;
    try {
        QCoro::Task<void> deactivating = m_products.deactiveProduct(storedId);
        co_await deactivating;
        EditProductState next = emit.state();
        next.uploadProductModel.productTypePricePostDtoList.removeIf(
            [&storedId](const ProductTypePricePostDtoList& row) { return row.productTypePriceId == storedId; });
        forgetGoneRows(next);
        emit(std::move(next));
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    // The variant stays on the form; the user is told why it could not be removed.
    emitVariantFailure(emit, failure);
}

}  // namespace kavsar::product_editor
