#include "features/product_editor/bloc/edit_product_bloc.h"

#include "core/api_client/api_client.h"
#include "core/api_client/exceptions/backend_failure.h"
#include "core/records/products/product_edit.h"
#include "core/repositories/empty_on_failure.h"
#include "core/repositories/failure_text.h"
#include "core/repositories/image_repository.h"
#include "core/repositories/product_repository.h"
#include "core/repositories/user_repository.h"
#include "features/catalogue/reference/catalogue_errors.h"
#include "toolkit/bloc/status_steps.h"
#include "toolkit/json/json.h"
#include "toolkit/numbers/money.h"

#include <QLoggingCategory>

#include <algorithm>
#include <cmath>

namespace kavsar::product_editor {

namespace {

Q_LOGGING_CATEGORY(lcEditProduct, "kavsar.products.edit")

using toolkit::numbers::roundMoney;

// The web catalogue shows at most three photos of a product.
constexpr qsizetype kMaxOnlinePhotos = 3;

// A dollar amount typed by the user, in som: sent in whole cents.
double typedPriceInSom(double typed, bool dollar, double rate) {
    return dollar ? roundMoney(typed * rate) : typed;
}

// The price of `field` as typed, in som; text that holds no number keeps 0 and marks the field.
double storeTypedPrice(EditProductState& state, PriceField field, const std::optional<double>& typed, bool dollar) {
    state.unreadablePrices.removeAll(field);
    if (typed)
        return typedPriceInSom(*typed, dollar, state.currency);
    state.unreadablePrices.append(field);
    std::sort(state.unreadablePrices.begin(), state.unreadablePrices.end());
    return 0.0;
}

std::optional<ProductTypeModel> findVariantType(const QList<ProductTypeModel>& types, const QString& id,
                                                const QString& name) {
    for (const ProductTypeModel& type : types) {
        if ((!id.isEmpty() && type.productTypeId == id) || (!name.isEmpty() && type.name == name))
            return type;
    }
    return std::nullopt;
}

std::optional<QString> presentText(const QString& text) {
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

QStringList branchIdsOf(const QList<BranchModel>& branches) {
    QStringList ids;
    for (const BranchModel& branch : branches)
        ids.append(branch.id);
    return ids;
}

// The form's error step; a refused save carries the server's own message.
QString productFormErrorText(std::exception_ptr error, const QString& previous) {
    try {
        std::rethrow_exception(error);
    } catch (const BackendFailure& refused) {
        return refused.message();
    } catch (...) {
        return catalogue::catalogueErrorText(std::current_exception(), previous);
    }
}

// The form's failure state: the failure status and its error step's text.
void emitFormFailure(const toolkit::bloc::Emitter<EditProductState>& emit, std::exception_ptr failure) {
    toolkit::bloc::emitFailure(emit, EditProductStatus::failure,
                               [&failure](const QString& previous) { return productFormErrorText(failure, previous); });
}

}  // namespace

QString serverText(ProductType kind) {
    switch (kind) {
    case ProductType::unique:
        return QStringLiteral("SINGLE");
    case ProductType::many:
        return QStringLiteral("MANY");
    case ProductType::combo:
        return QStringLiteral("COMBO");
    }
    return {};
}

bool EditProductState::isValid() const {
    const ProductUploadModel& record = uploadProductModel;
    return !record.name.isEmpty() && !record.barcode.isEmpty() && record.buyPrice != 0 && record.salePrice != 0 &&
           record.grossPrice != 0 && !selectedBranches.isEmpty() && refusedPrices(*this).isEmpty() &&
           refusedStockAmounts(*this).isEmpty();
}

QStringList missingRequiredFields(const EditProductState& state, const QString& noBranch) {
    const ProductUploadModel& record = state.uploadProductModel;
    // A price typed as no number is not missing but refused.
    const auto missingPrice = [&state](double price, PriceField field) {
        return price == 0 && !state.unreadablePrices.contains(field);
    };
    QStringList missing;
    if (record.name.isEmpty())
        missing << QStringLiteral("Nomi");
    if (record.barcode.isEmpty())
        missing << QStringLiteral("Shtrix kodi");
    if (missingPrice(record.buyPrice, PriceField::buy))
        missing << QStringLiteral("Sotib olish narxi");
    if (missingPrice(record.salePrice, PriceField::sale))
        missing << QStringLiteral("Sotish narxi");
    if (missingPrice(record.grossPrice, PriceField::wholesale))
        missing << QStringLiteral("Ulgurji narx");
    if (state.selectedBranches.isEmpty())
        missing << noBranch;
    return missing;
}

QList<RefusedPrice> refusedPrices(const EditProductState& state) {
    const ProductUploadModel& record = state.uploadProductModel;
    const std::pair<PriceField, double> prices[] = {{PriceField::buy, record.buyPrice},
                                                    {PriceField::sale, record.salePrice},
                                                    {PriceField::wholesale, record.grossPrice}};
    QList<RefusedPrice> refused;
    for (const auto& [field, price] : prices) {
        if (state.unreadablePrices.contains(field) || !std::isfinite(price))
            refused.append({field, PriceRefusal::notANumber});
        else if (price < 0)
            refused.append({field, PriceRefusal::belowZero});
    }
    return refused;
}

QList<RefusedPrice> refusedVariantPrices(const EditProductState& state) {
    const QList<ProductTypePricePostDtoList>& rows = state.uploadProductModel.productTypePricePostDtoList;
    QList<RefusedPrice> refused;
    for (int index = 0; index < rows.size(); ++index) {
        const ProductTypePricePostDtoList& row = rows[index];
        const QString key = variantKey(row);
        const std::pair<PriceField, double> prices[] = {{PriceField::buy, row.buyPrice},
                                                        {PriceField::sale, row.salePrice},
                                                        {PriceField::wholesale, row.grossPrice}};
        for (const auto& [field, price] : prices) {
            const bool unreadable = std::any_of(
                state.unreadableVariantPrices.begin(), state.unreadableVariantPrices.end(),
                [&](const UnreadableVariantPrice& mark) { return mark.variant == key && mark.field == field; });
            if (unreadable || !std::isfinite(price))
                refused.append({field, PriceRefusal::notANumber, index});
            else if (price < 0)
                refused.append({field, PriceRefusal::belowZero, index});
            // A variant sold for nothing, as an emptied sale price of the product is missing.
            else if (field == PriceField::sale && price == 0)
                refused.append({field, PriceRefusal::missing, index});
        }
    }
    return refused;
}

QList<RefusedStock> refusedStockAmounts(const EditProductState& state) {
    QList<RefusedStock> refused;
    for (const BranchModel& branch : state.selectedBranches) {
        for (const RefusedStock& stock : state.refusedStocks) {
            if (stock.branchId == branch.id)
                refused.append(stock);
        }
    }
    return refused;
}

QString captionKey(PriceField field) {
    switch (field) {
    case PriceField::buy:
        return QStringLiteral("purchase_price_label");
    case PriceField::sale:
        return QStringLiteral("sale_price_label");
    case PriceField::wholesale:
        return QStringLiteral("wholesale_price_label");
    }
    return {};
}

QString variantCaptionKey(PriceField field) {
    switch (field) {
    case PriceField::buy:
        return QStringLiteral("buy_label");
    case PriceField::sale:
        return QStringLiteral("sell_label");
    case PriceField::wholesale:
        return QStringLiteral("wholesale_label");
    }
    return {};
}

QString refusalKey(PriceRefusal reason) {
    switch (reason) {
    case PriceRefusal::notANumber:
        return QStringLiteral("productForm.price_not_a_number");
    case PriceRefusal::belowZero:
        return QStringLiteral("productForm.price_below_zero");
    case PriceRefusal::missing:
        return QStringLiteral("productForm.price_missing");
    }
    return {};
}

QString variantKeyFromIds(const QString& valueId, const std::optional<QString>& subValueId) {
    return valueId + u':' + subValueId.value_or(QString());
}

QString variantKey(const ProductTypePricePostDtoList& row) {
    return variantKeyFromIds(row.productTypeValueId, row.subProductTypeValueId);
}

ProductUploadModel getInitialProduct(const ProductEdit& stored) {
    const EditedProduct& p = stored.product;
    ProductUploadModel r;
    r.name = p.name;
    r.barcode = p.barcode;
    r.uniqueSku = p.uniqueSku;
    r.language = p.language;
    r.type = p.type;
    r.keyWord = p.keyWord;
    r.briefDescription = p.briefDescription;
    r.longDescription = p.longDescription;
    r.langGroup = p.langGroup;
    r.shippingClass = p.shippingClass;
    r.attributes = p.attributes;
    r.aiPrompt = p.aiPrompt;
    r.cashbackType = p.cashbackType;
    r.agreementExportsId = p.agreementExportsId;
    r.agreementExportsPid = p.agreementExportsPid;
    r.agreementLocalId = p.agreementLocalId;
    r.agreementLocalPid = p.agreementLocalPid;
    r.hsCode12 = p.hsCode12;
    r.hsCode22 = p.hsCode22;
    r.hsCode32 = p.hsCode32;
    r.hsCode44 = p.hsCode44;
    r.buyPrice = p.buyPrice;
    r.salePrice = p.salePrice;
    r.grossPrice = p.grossPrice;
    r.minQuantity = p.minQuantity;
    r.kpi = p.kpi;
    r.profitPercent = p.profitPercent;
    r.tax = p.tax;
    r.stockAmount = p.stockAmount;
    r.warehouseCount = p.warehouseCount;
    r.length = p.length;
    r.width = p.width;
    r.height = p.height;
    r.weight = p.weight;
    r.onlineDiscountPercent = p.onlineDiscountPercent;
    r.halolNasiyaPrice = p.halolNasiyaPrice;
    r.cashbackValue = p.cashbackValue;
    r.grossPriceControl = p.grossPriceMyControl;
    r.buyDollar = p.buyDollar;
    r.saleDollar = p.saleDollar;
    r.kpiPercent = p.kpiPercent;
    r.inStock = p.inStock;
    r.preorder = p.preorder;
    r.soldIndividualy = p.soldIndividualy;
    r.global = p.isGlobal;
    // A wholesale price saved in dollars opens in dollars, as the other two do.
    r.grossDollar = p.grossDollar;
    r.subscription = p.subscription;
    r.rawMaterial = p.rawMaterial;
    r.finishedProduct = p.finishedProduct;
    r.halolNasiyaOptions = p.halolNasiyaOptions;
    r.onlineDeliveryTimeMinutes = p.onlineDeliveryTimeMinutes;
    r.businessId = p.business.id;
    r.branchId = branchIdsOf(p.branch);
    r.brandId = p.brand ? p.brand->id : QString();
    r.categoryId = p.category ? p.category->id : QString();
    r.childCategoryId = p.childCategory ? p.childCategory->id : QString();
    r.measurementId = p.measurement.id;
    r.photoId = p.photo ? p.photo->id : QString();
    for (const ImageModel& photo : p.onlinePhotos.mid(0, 3))
        r.onlinePhotoIds.append(photo.id);
    r.webCategoryId = p.webCategoryId.value_or(QString());
    r.subWebCategoryId = p.subWebCategoryId.value_or(QString());
    r.expireDate =
        p.expireDate == 0 ? QString() : QDateTime::fromMSecsSinceEpoch(p.expireDate).toString(Qt::ISODateWithMs);
    for (const EditProductTypePriceGetDtoList& s : stored.productTypePriceGetDtoList) {
        ProductTypePricePostDtoList row;
        row.barcode = s.barcode;
        row.photoId = s.photoId;
        row.productTypePriceId = s.productTypePriceId;
        row.productTypeId = s.productTypeId;
        row.productTypeName = s.productTypeName;
        row.productTypeValueName = s.productTypeValueName;
        row.subProductTypeName = s.subProductTypeName;
        row.subProductTypeValueName = s.subProductTypeValueName;
        row.buyPrice = s.buyPrice;
        row.salePrice = s.salePrice;
        row.grossPrice = s.grossPrice;
        row.profitPercent = s.profitPercent;
        row.warehouseCount = s.warehouseCount;
        row.productTypeValueId = s.productTypeValueNameId;
        row.subProductTypeId = presentText(s.subProductTypeId);
        row.subProductTypeValueId = presentText(s.subProductTypeValueId);
        r.productTypePricePostDtoList.append(row);
    }
    for (const ComboGetDtoList& s : stored.comboGetDtoList) {
        ProductTypeComboDtoList line;
        line.amount = s.amount;
        line.buyPrice = s.buyPrice;
        line.salePrice = s.salePrice;
        line.comboId = s.comboId;
        if (s.contentProduct) {
            line.contentProductId = s.contentProduct->id;
            line.productName = s.contentProduct->name;
        } else if (s.contentProductTypePrice) {
            line.contentProductId = s.contentProductTypePrice->id;
            line.productName = s.contentProductTypePrice->name;
        }
        r.productTypeComboDtoList.append(line);
    }
    return r;
}

EditProductBloc::EditProductBloc(ImageRepository& images, ProductRepository& products, UserRepository& users,
                                 std::optional<QString> productId, QObject* parent)
    : Bloc(
          [&productId] {
              EditProductState state;
              state.productId = std::move(productId);
              return state;
          }(),
          parent),
      m_images(images),
      m_products(products),
      m_users(users),
      m_clock([] { return QDateTime::currentDateTime(); }) {
    on(&EditProductBloc::onDataLoaded);
    on(&EditProductBloc::onCategoriesLoaded);
    on(&EditProductBloc::onBrandsLoaded);
    on(&EditProductBloc::onChildCategoriesLoaded);
    on(&EditProductBloc::onCategoryChanged);
    on(&EditProductBloc::onImageChanged);
    on(&EditProductBloc::onGenerateBarcode);
    // One save at a time: a second save while the first waits would create the product twice.
    on(&EditProductBloc::onAddProduct, toolkit::bloc::droppable());
    registerFieldHandlers();
    registerVariantHandlers();
    on(&EditProductBloc::onExchangeRateChanged);
    connect(&m_products.client(), &ApiClient::dollarRateChanged, this,
            [this](double rate) { add(ExchangeRateChanged{rate}); });
}

void EditProductBloc::registerFieldHandlers() {
    using S = EditProductState;
    onChange<ProductNameChanged>([](S& s, const auto& e) { s.uploadProductModel.name = e.value; });
    onChange<ProductBarcodeChanged>([](S& s, const auto& e) { s.uploadProductModel.barcode = e.value; });
    onChange<ExpireDateChanged>([](S& s, const auto& e) { s.uploadProductModel.expireDate = e.value; });
    onChange<HsCode12Changed>([](S& s, const auto& e) { s.uploadProductModel.hsCode12 = e.value; });
    onChange<HsCode22Changed>([](S& s, const auto& e) { s.uploadProductModel.hsCode22 = e.value; });
    onChange<KeyWordChanged>([](S& s, const auto& e) { s.uploadProductModel.keyWord = e.value; });
    onChange<LongDescriptionChanged>([](S& s, const auto& e) { s.uploadProductModel.longDescription = e.value; });
    onChange<CashbackTypeChanged>([](S& s, const auto& e) { s.uploadProductModel.cashbackType = e.value; });
    onChange<CashbackValueChanged>([](S& s, const auto& e) { s.uploadProductModel.cashbackValue = e.value; });
    onChange<MinQuantityChanged>([](S& s, const auto& e) { s.uploadProductModel.minQuantity = e.value; });
    onChange<EmployeeShareChanged>([](S& s, const auto& e) { s.uploadProductModel.kpi = e.value; });
    onChange<EmployeeSharePrecentChanged>([](S& s, const auto& e) { s.uploadProductModel.kpiPercent = e.value; });
    onChange<WholeSaleQuantityChanged>([](S& s, const auto& e) { s.uploadProductModel.grossPriceControl = e.value; });
    onChange<LengthChanged>([](S& s, const auto& e) { s.uploadProductModel.length = e.value; });
    onChange<WidthChanged>([](S& s, const auto& e) { s.uploadProductModel.width = e.value; });
    onChange<HeightChanged>([](S& s, const auto& e) { s.uploadProductModel.height = e.value; });
    onChange<WeightChanged>([](S& s, const auto& e) { s.uploadProductModel.weight = e.value; });
    onChange<OnlineDiscountChanged>([](S& s, const auto& e) { s.uploadProductModel.onlineDiscountPercent = e.value; });
    onChange<OnlineDeliveryTimeChanged>([](S& s, const auto& e) {
        s.uploadProductModel.onlineDeliveryTimeMinutes = std::clamp<qint64>(e.minutes, 1, 525600);
    });
    onChange<WebCategoryChanged>([](S& s, const auto& e) {
        qCInfo(lcEditProduct).noquote() << QStringLiteral("🟢 Web Kategoriya O‘zgardi: ") + e.webCategoryId;
        qCInfo(lcEditProduct).noquote() << QStringLiteral("🟢 Sub Kategoriya O‘zgardi: ") +
                                               e.subWebCategoryId.value_or(QString());
        s.uploadProductModel.webCategoryId = e.webCategoryId;
        s.uploadProductModel.subWebCategoryId = e.subWebCategoryId.value_or(QString());
        qCInfo(lcEditProduct).noquote() << QStringLiteral("✅ Saqlangan Web Category ID: ") +
                                               s.uploadProductModel.webCategoryId;
        qCInfo(lcEditProduct).noquote() << QStringLiteral("✅ Saqlangan Sub Category ID: ") +
                                               s.uploadProductModel.subWebCategoryId;
    });
    onChange<BuyPriceToggleChanged>([](S& s, const auto& e) { s.uploadProductModel.buyDollar = e.value; });
    onChange<SalePriceToggleChanged>([](S& s, const auto& e) { s.uploadProductModel.saleDollar = e.value; });
    onChange<WholeSalePriceToggleChanged>([](S& s, const auto& e) { s.uploadProductModel.grossDollar = e.value; });
    onChange<BuyPriceChanged>([](S& s, const auto& e) {
        s.uploadProductModel.buyPrice = storeTypedPrice(s, PriceField::buy, e.value, s.uploadProductModel.buyDollar);
    });
    onChange<SalePriceChanged>([](S& s, const auto& e) {
        s.uploadProductModel.salePrice = storeTypedPrice(s, PriceField::sale, e.value, s.uploadProductModel.saleDollar);
    });
    onChange<WholeSalePriceChanged>([](S& s, const auto& e) {
        s.uploadProductModel.grossPrice =
            storeTypedPrice(s, PriceField::wholesale, e.value, s.uploadProductModel.grossDollar);
    });
    onChange<IsGlobalChanged>([](S& s, const auto& e) {
        s.uploadProductModel.global = e.value;
        if (!e.value) {
            s.uploadProductModel.halolNasiyaPrice = 0;
            s.uploadProductModel.halolNasiyaOptions.clear();
        }
    });
    onChange<SubscriptionToggled>([](S& s, const auto& e) {
        s.uploadProductModel.subscription = e.value;
        if (e.value) {
            s.uploadProductModel.rawMaterial = false;
            s.uploadProductModel.finishedProduct = false;
        }
    });
    onChange<RawMaterialToggled>([](S& s, const auto& e) {
        s.uploadProductModel.rawMaterial = e.value;
        if (e.value)
            s.uploadProductModel.subscription = false;
    });
    onChange<FinishedProductToggled>([](S& s, const auto& e) {
        s.uploadProductModel.finishedProduct = e.value;
        if (e.value)
            s.uploadProductModel.subscription = false;
    });
    onChange<BranchesChanged>([](S& s, const auto& e) {
        s.selectedBranches = e.value;
        s.uploadProductModel.branchId = branchIdsOf(e.value);
    });
    onChange<BranchStockAmountChanged>([](S& s, const auto& e) {
        s.refusedStocks.removeIf([&e](const RefusedStock& stock) { return stock.branchId == e.branchId; });
        // Stock that is no number, or below 0, is no stock to save: the save is held back for it.
        if (!e.amount || *e.amount < 0)
            s.refusedStocks.append({e.branchId, e.amount ? PriceRefusal::belowZero : PriceRefusal::notANumber, e.text});
        if (e.amount && *e.amount > 0)
            s.uploadProductModel.branchStockAmounts.insert(e.branchId, *e.amount);
        else
            s.uploadProductModel.branchStockAmounts.remove(e.branchId);
    });
    onChange<MeasurementChanged>([](S& s, const auto& e) {
        s.measurement = e.value;
        s.uploadProductModel.measurementId = e.value.id;
    });
    onChange<BrandChanged>([](S& s, const auto& e) {
        s.brand = e.value;
        s.uploadProductModel.brandId = e.value.id;
    });
    onChange<ChildCategoryChanged>([](S& s, const auto& e) {
        s.childCategory = e.value;
        s.uploadProductModel.childCategoryId = e.value.id;
    });
    onChange<OnlineProductPhotoRemoved>(
        [](S& s, const auto& e) { s.uploadProductModel.onlinePhotoIds.removeAll(e.id); });
    onChange<AiPromptChanged>([](S& s, const auto& e) { s.uploadProductModel.aiPrompt = e.value; });
    on(&EditProductBloc::onOnlinePhotoAdded);
    on(&EditProductBloc::onReferenceImage);
    // The AI works for minutes and is paid by the call: a second press while one runs is
    // dropped rather than asking for the same photos again.
    on(&EditProductBloc::onGenerateOnlinePhotos, toolkit::bloc::droppable());
    onChange<ProductTypeStatusChanged>([](S& s, const auto& e) {
        s.productTypeStatus = e.kind;
        s.uploadProductModel.type = serverText(e.kind);
    });
}

QCoro::Task<void> EditProductBloc::onDataLoaded(const DataLoaded& event, Emitter& emit) {
    // The event is not kept across the loads.
    const std::optional<QString> kept = event.kept;
    const quint64 generation = ++m_loadGeneration;
    const quint64 rateChangesBefore = m_rateChanges;
    {
        EditProductState loading = emit.state();
        loading.status = EditProductStatus::loading;
        // The form is built anew once loading ends, its price fields showing the stored amounts.
        loading.unreadablePrices.clear();
        loading.unreadableVariantPrices.clear();
        loading.refusedStocks.clear();
        emit(std::move(loading));
    }
    std::exception_ptr failure;
    try {
        // Six loads side by side; only the branches and the rate can fail the form.
        QCoro::Task<QList<BranchModel>> branchesTask = m_users.getUserBranches();
        QCoro::Task<double> currencyTask = m_products.getCurrency();
        QCoro::Task<QList<BrandModel>> brandsTask = emptyOnFailure(m_products.getBrands());
        QCoro::Task<QList<MeasurementModel>> unitsTask = emptyOnFailure(m_products.fetchMeasurements());
        QCoro::Task<QList<CategoryModel>> categoriesTask = emptyOnFailure(m_products.getCategories());
        QCoro::Task<QList<ProductTypeModel>> typesTask = emptyOnFailure(m_products.fetchProductTypes());
        std::exception_ptr early;
        QList<BranchModel> branches;
        double currency = 0;
        try {
            branches = co_await branchesTask;
        } catch (...) {
            early = std::current_exception();
        }
        try {
            currency = co_await currencyTask;
        } catch (...) {
            if (!early)
                early = std::current_exception();
        }
        QList<BrandModel> brands = co_await brandsTask;
        QList<MeasurementModel> units = co_await unitsTask;
        QList<CategoryModel> categories = co_await categoriesTask;
        QList<ProductTypeModel> types = co_await typesTask;
        if (!emit.isActive() || generation != m_loadGeneration)
            co_return;
        if (early)
            std::rethrow_exception(early);
        if (!std::isfinite(currency))
            currency = 0;

        const std::optional<QString> productId = emit.state().productId;
        if (productId) {
            QCoro::Task<ProductEdit> reading = m_products.fetchProductById(*productId);
            const ProductEdit stored = co_await reading;
            if (!emit.isActive() || generation != m_loadGeneration)
                co_return;
            QList<CategoryModel> children;
            if (stored.product.category && !stored.product.category->id.isEmpty()) {
                QCoro::Task<QList<CategoryModel>> childTask =
                    emptyOnFailure(m_products.getChildCategories(stored.product.category->id));
                children = co_await childTask;
                if (!emit.isActive() || generation != m_loadGeneration)
                    co_return;
            }
            std::optional<ProductTypeModel> mainType;
            std::optional<ProductTypeModel> secondType;
            if (!stored.productTypePriceGetDtoList.isEmpty()) {
                const EditProductTypePriceGetDtoList& first = stored.productTypePriceGetDtoList.first();
                mainType = findVariantType(types, first.productTypeId, first.productTypeName);
                if (!first.subProductTypeId.isEmpty())
                    secondType = findVariantType(types, first.subProductTypeId, first.subProductTypeName);
            }
            std::optional<ProductType> kind;
            for (ProductType candidate : {ProductType::unique, ProductType::many, ProductType::combo}) {
                if (!kind && serverText(candidate) == stored.product.type)
                    kind = candidate;
            }
            if (!kind)
                throw std::runtime_error("unknown product kind");
            EditProductState next = emit.state();
            next.uploadProductModel = getInitialProduct(stored);
            next.selectedBranches = stored.product.branch;
            next.category = stored.product.category;
            next.childCategory = stored.product.childCategory;
            next.measurement = stored.product.measurement;
            next.brand = stored.product.brand;
            next.productType = mainType;
            next.secondaryProductType = secondType;
            next.childCategories = children;
            next.productTypeStatus = *kind;
            next.branches = branches;
            next.categories = categories;
            next.measurements = units;
            next.brands = brands;
            next.productTypes = types;
            next.currency = rateChangesBefore == m_rateChanges ? currency : next.currency;
            next.status = EditProductStatus::success;
            m_productLoaded = true;
            emit(std::move(next));
            co_return;
        }

        EditProductState next = emit.state();
        next.category = categories.isEmpty() ? std::nullopt : std::optional(categories.first());
        next.brand = brands.isEmpty() ? std::nullopt : std::optional(brands.first());
        next.selectedBranches = branches.isEmpty() ? QList<BranchModel>{} : QList<BranchModel>{branches.first()};
        ProductUploadModel& record = next.uploadProductModel;
        record.branchId = branchIdsOf(next.selectedBranches);
        if (next.category)
            record.categoryId = next.category->id;
        if (next.brand)
            record.brandId = next.brand->id;
        record.minQuantity = 10;
        record.expireDate = m_clock().addDays(730).toString(Qt::ISODateWithMs);
        next.measurements = units;
        next.brands = brands;
        next.currency = rateChangesBefore == m_rateChanges ? currency : next.currency;
        next.branches = branches;
        next.productTypes = types;
        next.categories = categories;
        if (kept)
            applyProductDraft(next, *kept);
        next.status = EditProductStatus::success;
        emit(std::move(next));
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!emit.isActive() || generation != m_loadGeneration)
        co_return;
    emitFormFailure(emit, failure);
}

QCoro::Task<void> EditProductBloc::onCategoriesLoaded(const CategoriesLaoded&, Emitter& emit) {
    QCoro::Task<QList<CategoryModel>> reading = emptyOnFailure(m_products.getCategories());
    QList<CategoryModel> categories = co_await reading;
    EditProductState next = emit.state();
    next.categories = std::move(categories);
    emit(std::move(next));
}

QCoro::Task<void> EditProductBloc::onBrandsLoaded(const BrandsLaoded&, Emitter& emit) {
    QCoro::Task<QList<BrandModel>> reading = emptyOnFailure(m_products.getBrands());
    QList<BrandModel> brands = co_await reading;
    EditProductState next = emit.state();
    next.brands = std::move(brands);
    emit(std::move(next));
}

QCoro::Task<void> EditProductBloc::loadChildren(QString parentId, Emitter& emit) {
    const quint64 generation = ++m_childGeneration;
    QCoro::Task<QList<CategoryModel>> reading = emptyOnFailure(m_products.getChildCategories(parentId));
    QList<CategoryModel> children = co_await reading;
    // The list shown belongs to the category chosen last.
    if (!emit.isActive() || generation != m_childGeneration)
        co_return;
    EditProductState next = emit.state();
    next.childCategories = std::move(children);
    emit(std::move(next));
}

QCoro::Task<void> EditProductBloc::onChildCategoriesLoaded(const ChildCategoriesLaoded&, Emitter& emit) {
    const QString parentId = emit.state().category ? emit.state().category->id : QString();
    QCoro::Task<void> loading = loadChildren(parentId, emit);
    co_await loading;
}

QCoro::Task<void> EditProductBloc::onCategoryChanged(const CategoryChanged& event, Emitter& emit) {
    EditProductState next = emit.state();
    next.category = event.value;
    next.childCategory = std::nullopt;
    next.childCategories.clear();
    next.uploadProductModel.categoryId = event.value.id;
    next.uploadProductModel.childCategoryId.clear();
    emit(std::move(next));
    QCoro::Task<void> loading = loadChildren(event.value.id, emit);
    co_await loading;
}

QCoro::Task<void> EditProductBloc::onImageChanged(const ProductImageChanged& event, Emitter& emit) {
    std::exception_ptr failure;
    try {
        QCoro::Task<ImageModel> uploading = m_images.addPhoto(event.filePath);
        const ImageModel photo = co_await uploading;
        EditProductState next = emit.state();
        next.uploadProductModel.photoId = photo.id;
        emit(std::move(next));
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    emitFormFailure(emit, failure);
}

QCoro::Task<void> EditProductBloc::onOnlinePhotoAdded(const OnlineProductPhotoAdded& event, Emitter& emit) {
    if (emit.state().uploadProductModel.onlinePhotoIds.size() >= kMaxOnlinePhotos)
        co_return;
    std::exception_ptr failure;
    try {
        QCoro::Task<ImageModel> uploading = m_images.addPhoto(event.filePath);
        const ImageModel photo = co_await uploading;
        EditProductState next = emit.state();
        // Uploads started side by side may have filled the three places meanwhile.
        if (next.uploadProductModel.onlinePhotoIds.size() >= kMaxOnlinePhotos)
            co_return;
        next.uploadProductModel.onlinePhotoIds.append(photo.id);
        emit(std::move(next));
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    emitFormFailure(emit, failure);
}

QCoro::Task<void> EditProductBloc::onReferenceImage(const ReferenceProductImageChanged& event, Emitter& emit) {
    std::exception_ptr failure;
    try {
        QCoro::Task<ImageModel> uploading = m_images.addPhoto(event.filePath);
        const ImageModel photo = co_await uploading;
        EditProductState next = emit.state();
        next.uploadProductModel.referenceImageId = photo.id;
        emit(std::move(next));
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    emitFormFailure(emit, failure);
}

ProductUploadModel withOnlinePhotoAnswer(ProductUploadModel record, const boost::json::object& answer) {
    const toolkit::json::Reader reading(answer);
    QStringList added;
    if (const boost::json::value* ids = reading.find("imageIds")) {
        const boost::json::array* list = ids->if_array();
        if (!list)
            throw toolkit::json::JsonTypeError("imageIds", "array", toolkit::json::kindName(*ids));
        for (const boost::json::value& id : *list)
            added.append(toolkit::json::anyAsText(id, "imageIds"));
    }
    // Uploads that ended during the generation may have taken places meanwhile.
    for (const QString& id : added) {
        if (record.onlinePhotoIds.size() >= kMaxOnlinePhotos)
            break;
        record.onlinePhotoIds.append(id);
    }
    const auto* suggested = reading.find("description");
    if (!suggested)
        return record;
    const toolkit::json::Reader suggestion(*suggested, "description");
    QStringList description;
    for (const QString& part : {record.longDescription, suggestion.anyAsText("description")}) {
        if (!part.trimmed().isEmpty())
            description.append(part);
    }
    record.longDescription = description.join(QStringLiteral("\n\n"));
    for (auto [size, key] : {std::pair(&record.length, "length"), std::pair(&record.width, "width"),
                             std::pair(&record.height, "height"), std::pair(&record.weight, "weight")}) {
        if (*size == 0 && suggestion.has(key))
            *size = suggestion.decimal(key);
    }
    if (record.keyWord.isEmpty() && suggestion.has("keyWord"))
        record.keyWord = suggestion.anyAsText("keyWord");
    return record;
}

QCoro::Task<void> EditProductBloc::onGenerateOnlinePhotos(const GenerateOnlineProductPhotos&, Emitter& emit) {
    const EditProductState asked = emit.state();
    const ProductUploadModel& record = asked.uploadProductModel;
    const int count = static_cast<int>(std::clamp<qsizetype>(kMaxOnlinePhotos - record.onlinePhotoIds.size(), 0, 3));
    if (count == 0)
        co_return;
    EditProductState waiting = asked;
    waiting.status = EditProductStatus::submitLoading;
    emit(std::move(waiting));
    OnlineImagesRequest request;
    request.count = count;
    request.description = record.longDescription;
    request.existingPhotoCount = static_cast<int>(record.onlinePhotoIds.size());
    request.name = record.name;
    request.prompt = record.aiPrompt;
    request.referenceImageId = record.referenceImageId;
    try {
        boost::json::object answer;
        if (asked.productId) {
            QCoro::Task<boost::json::object> generating =
                m_products.generateProductOnlineImages(*asked.productId, std::move(request));
            answer = co_await generating;
        } else {
            QCoro::Task<boost::json::object> previewing =
                m_products.generateProductOnlineImagesPreview(std::move(request));
            answer = co_await previewing;
        }
        EditProductState next = emit.state();
        next.uploadProductModel = withOnlinePhotoAnswer(next.uploadProductModel, answer);
        next.status = EditProductStatus::success;
        emit(std::move(next));
        co_return;
    } catch (const std::exception& error) {
        qCWarning(lcEditProduct).noquote()
            << QStringLiteral("AI rasm yaratishda xatolik: ") + QString::fromUtf8(error.what());
    } catch (...) {
        qCWarning(lcEditProduct).noquote() << QStringLiteral("AI rasm yaratishda xatolik");
    }
    // The form's own failure text stands for every failure of a generation.
    toolkit::bloc::emitStatus(emit, EditProductStatus::failure);
}

QCoro::Task<void> EditProductBloc::onGenerateBarcode(const GenerateBarcodeRequested&, Emitter& emit) {
    QString errorText;
    try {
        QCoro::Task<QString> readingId = m_users.getUserBusinessId();
        const QString businessId = co_await readingId;
        if (businessId.isEmpty() || businessId == u"null") {
            qCWarning(lcEditProduct).noquote() << QStringLiteral("❌ XATOLIK: Business ID topilmadi!");
            co_return;
        }
        qCInfo(lcEditProduct).noquote() << QStringLiteral("🚀 So'rov yuborilmoqda. BusinessId: ") + businessId;
        QCoro::Task<QString> generating = m_products.generateUniqueBarcode(businessId);
        const QString barcode = co_await generating;
        EditProductState next = emit.state();
        next.uploadProductModel.barcode = barcode;
        emit(std::move(next));
        co_return;
    } catch (const std::exception&) {
        errorText = shownReason(std::current_exception());
    } catch (...) {
        errorText = QStringLiteral("Shtrix-kod yaratishda xatolik");
    }
    qCWarning(lcEditProduct).noquote() << QStringLiteral("❌ Generatsiya xatosi: ") + errorText;
    EditProductState next = emit.state();
    next.errorText = errorText;
    emit(std::move(next));
}

QCoro::Task<void> EditProductBloc::onAddProduct(const AddProduct& event, Emitter& emit) {
    qCInfo(lcEditProduct).noquote() << QStringLiteral("📦 Mahsulotni saqlash jarayoni boshlandi!");
    const EditProductState current = emit.state();
    // An edit form whose product never arrived would overwrite it with an empty one.
    if (current.productId && !m_productLoaded) {
        EditProductState next = current;
        next.status = EditProductStatus::failure;
        next.errorText = QStringLiteral("Mahsulot yuklanmadi, saqlab bo‘lmaydi");
        emit(std::move(next));
        co_return;
    }
    ProductUploadModel record = current.uploadProductModel;
    if (!record.branchStockAmounts.isEmpty()) {
        QMap<QString, double> perBranch;
        double total = 0;
        for (const BranchModel& branch : current.selectedBranches) {
            const double amount = record.branchStockAmounts.value(branch.id, 0.0);
            perBranch.insert(branch.id, amount);
            total += amount;
        }
        record.branchStockAmounts = perBranch;
        record.stockAmount = total;
    }
    if (record.cashbackType.isEmpty())
        record.cashbackType = QStringLiteral("PERCENT");
    if (event.photoId)
        record.photoId = *event.photoId;
    record.branchId = branchIdsOf(current.selectedBranches);
    record.buyPrice = roundMoney(record.buyPrice);
    record.salePrice = roundMoney(record.salePrice);
    record.grossPrice = roundMoney(record.grossPrice);
    qCInfo(lcEditProduct).noquote() << QStringLiteral("📤 Backendga ketayotgan JSON: ") +
                                           QString::fromUtf8(toolkit::json::toBytes(record.toJson()));
    { toolkit::bloc::emitStatus(emit, EditProductStatus::submitLoading); }
    std::exception_ptr failure;
    try {
        QCoro::Task<QString> readingId = m_users.getUserBusinessId();
        const QString businessId = co_await readingId;
        if (!emit.isActive())
            co_return;
        record.businessId = businessId;
        if (current.productId) {
            QCoro::Task<void> saving = m_products.editProduct(*current.productId, record);
            co_await saving;
        } else {
            record.language = QStringLiteral("uz");
            record.type = serverText(current.productTypeStatus);
            QCoro::Task<void> saving = m_products.addProduct(record);
            co_await saving;
        }
        if (!emit.isActive())
            co_return;
        toolkit::bloc::emitStatus(emit, EditProductStatus::editing);
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    emitFormFailure(emit, failure);
}

// A price typed in dollars keeps its dollars; its so'm, what a save sends, is taken at the new
// rate. The dollars are those the form shows, the so'm at the rate it had.
void EditProductBloc::onExchangeRateChanged(const ExchangeRateChanged& event, Emitter& emit) {
    const double rate = event.rate;
    const EditProductState& current = emit.state();
    if (!std::isfinite(rate) || rate <= 0 || rate == current.currency)
        return;
    ++m_rateChanges;
    const double shownRate = current.displayRate();
    const auto atRate = [shownRate, rate](double& som, bool dollar) {
        if (dollar)
            som = roundMoney(som / shownRate * rate);
    };
    EditProductState next = current;
    ProductUploadModel& record = next.uploadProductModel;
    atRate(record.buyPrice, record.buyDollar);
    atRate(record.salePrice, record.saleDollar);
    atRate(record.grossPrice, record.grossDollar);
    for (ProductTypePricePostDtoList& row : record.productTypePricePostDtoList) {
        atRate(row.buyPrice, row.buyDollar);
        atRate(row.salePrice, row.saleDollar);
        atRate(row.grossPrice, row.grossDollar);
    }
    next.currency = rate;
    emit(std::move(next));
}

namespace {

template <typename T>
std::optional<T> listedWithId(const QList<T>& list, const QString& id) {
    for (const T& entry : list) {
        if (!id.isEmpty() && entry.id == id)
            return entry;
    }
    return std::nullopt;
}

}  // namespace

std::optional<QString> productDraftText(const EditProductState& state) {
    const ProductUploadModel& record = state.uploadProductModel;
    if (state.productId || state.status == EditProductStatus::loading || state.status == EditProductStatus::initial)
        return std::nullopt;
    if (record.name.trimmed().isEmpty() && record.barcode.trimmed().isEmpty() && record.buyPrice == 0 &&
        record.salePrice == 0 && record.grossPrice == 0)
        return std::nullopt;
    boost::json::array branches;
    for (const QString& id : record.branchId)
        branches.push_back(toolkit::json::toJsonString(id));
    boost::json::object stocks;
    for (auto it = record.branchStockAmounts.cbegin(); it != record.branchStockAmounts.cend(); ++it)
        stocks[it.key().toStdString()] = it.value();
    const boost::json::object draft{{"name", toolkit::json::toJsonString(record.name)},
                                    {"barcode", toolkit::json::toJsonString(record.barcode)},
                                    {"buyPrice", record.buyPrice},
                                    {"buyDollar", record.buyDollar},
                                    {"salePrice", record.salePrice},
                                    {"saleDollar", record.saleDollar},
                                    {"grossPrice", record.grossPrice},
                                    {"grossDollar", record.grossDollar},
                                    {"grossPriceControl", record.grossPriceControl},
                                    {"minQuantity", record.minQuantity},
                                    {"expireDate", toolkit::json::toJsonString(record.expireDate)},
                                    {"hsCode12", toolkit::json::toJsonString(record.hsCode12)},
                                    {"hsCode22", toolkit::json::toJsonString(record.hsCode22)},
                                    {"keyWord", toolkit::json::toJsonString(record.keyWord)},
                                    {"longDescription", toolkit::json::toJsonString(record.longDescription)},
                                    {"kpi", record.kpi},
                                    {"kpiPercent", record.kpiPercent},
                                    {"measurementId", toolkit::json::toJsonString(record.measurementId)},
                                    {"categoryId", toolkit::json::toJsonString(record.categoryId)},
                                    {"brandId", toolkit::json::toJsonString(record.brandId)},
                                    {"branchId", std::move(branches)},
                                    {"branchStockAmounts", std::move(stocks)}};
    return QString::fromUtf8(toolkit::json::toBytes(boost::json::value(draft)));
}

void applyProductDraft(EditProductState& state, const QString& text) {
    try {
        const boost::json::value kept = toolkit::json::parse(text.toUtf8());
        const toolkit::json::Reader draft(kept, "product draft");
        ProductUploadModel& record = state.uploadProductModel;
        record.name = draft.text("name");
        record.barcode = draft.text("barcode");
        record.buyPrice = draft.decimal("buyPrice");
        record.buyDollar = draft.boolean("buyDollar");
        record.salePrice = draft.decimal("salePrice");
        record.saleDollar = draft.boolean("saleDollar");
        record.grossPrice = draft.decimal("grossPrice");
        record.grossDollar = draft.boolean("grossDollar");
        record.grossPriceControl = draft.decimal("grossPriceControl");
        record.minQuantity = draft.decimal("minQuantity", record.minQuantity);
        if (const QString expires = draft.text("expireDate"); !expires.isEmpty())
            record.expireDate = expires;
        record.hsCode12 = draft.text("hsCode12");
        record.hsCode22 = draft.text("hsCode22");
        record.keyWord = draft.text("keyWord");
        record.longDescription = draft.text("longDescription");
        record.kpi = draft.decimal("kpi");
        record.kpiPercent = draft.boolean("kpiPercent");
        if (const std::optional<MeasurementModel> unit =
                listedWithId(state.measurements, draft.text("measurementId"))) {
            state.measurement = unit;
            record.measurementId = unit->id;
        }
        if (const std::optional<CategoryModel> category = listedWithId(state.categories, draft.text("categoryId"))) {
            state.category = category;
            record.categoryId = category->id;
        }
        if (const std::optional<BrandModel> brand = listedWithId(state.brands, draft.text("brandId"))) {
            state.brand = brand;
            record.brandId = brand->id;
        }
        const QStringList keptBranches = QStringList(draft.list<QString>("branchId"));
        QList<BranchModel> chosen;
        for (const BranchModel& branch : state.branches) {
            if (keptBranches.contains(branch.id))
                chosen.append(branch);
        }
        if (!chosen.isEmpty()) {
            state.selectedBranches = chosen;
            record.branchId = branchIdsOf(chosen);
        }
        record.branchStockAmounts.clear();
        if (const boost::json::value* stocks = draft.find("branchStockAmounts"); stocks && stocks->is_object()) {
            for (const auto& [branchId, amount] : stocks->get_object()) {
                const QString id = toolkit::json::toQString(branchId);
                if (record.branchId.contains(id) && amount.is_number())
                    record.branchStockAmounts.insert(id, amount.to_number<double>());
            }
        }
    } catch (const std::exception& error) {
        qCWarning(lcEditProduct).noquote() << "an unreadable kept product is dropped:" << error.what();
    }
}

}  // namespace kavsar::product_editor
