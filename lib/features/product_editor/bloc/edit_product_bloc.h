#pragma once

// The product form's state container: one upload record built event by event, the
// reference lists the form offers, and the dollar rate. Every product form and dialog owns
// one.

#include "core/records/branch/branch_model.h"
#include "core/records/brand/brand_model.h"
#include "core/records/category/category_model.h"
#include "core/records/measurement/measurement_model.h"
#include "core/records/products/product_type_model.h"
#include "core/records/products/product_upload_model.h"
#include "toolkit/bloc/bloc.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <variant>

namespace kavsar {
class ImageRepository;
class ProductRepository;
class UserRepository;
struct ProductEdit;
}  // namespace kavsar

namespace kavsar::product_editor {

enum class EditProductStatus {
    initial,
    loading,
    searchLoading,
    submitLoading,
    success,
    editing,
    failure,
    searchFailure
};

// The kind of product the form builds (not the value record of a variant type).
enum class ProductType { unique, many, combo };

// The three prices of a product without variants, in the order of the form.
enum class PriceField { buy, sale, wholesale };

// Why a typed amount holds a save back; `missing` is a variant's sale price of 0.
enum class PriceRefusal { notANumber, belowZero, missing };

struct RefusedPrice {
    PriceField field = PriceField::buy;
    PriceRefusal reason = PriceRefusal::notANumber;
    // The variant row's position; none for the product's own prices.
    std::optional<int> variant = std::nullopt;
    bool operator==(const RefusedPrice&) const = default;
};

// A variant row's price box holding text that is no number: the row by its key, the price,
// and the text, which a card built anew shows again.
struct UnreadableVariantPrice {
    QString variant;
    PriceField field = PriceField::buy;
    QString text;
    bool operator==(const UnreadableVariantPrice&) const = default;
};

// An opening stock a save is refused for, with the text as typed, which the box shows again
// when it is built anew.
struct RefusedStock {
    QString branchId;
    PriceRefusal reason = PriceRefusal::notANumber;
    QString text;
    bool operator==(const RefusedStock&) const = default;
};

// "SINGLE", "MANY" or "COMBO".
QString serverText(ProductType kind);

struct EditProductState {
    QList<BranchModel> branches;
    std::optional<QString> productId;
    QList<CategoryModel> categories;
    std::optional<CategoryModel> category;
    // Som for one US dollar.
    double currency = 0.0;
    QList<CategoryModel> childCategories;
    std::optional<CategoryModel> childCategory;
    std::optional<MeasurementModel> measurement;
    QList<MeasurementModel> measurements;
    QList<BranchModel> selectedBranches;
    ProductUploadModel uploadProductModel;
    std::optional<BrandModel> brand;
    QList<BrandModel> brands;
    std::optional<ProductTypeModel> productType;
    std::optional<ProductTypeModel> secondaryProductType;
    QList<ProductTypeModel> productTypes;
    ProductType productTypeStatus = ProductType::unique;
    QString errorText;
    EditProductStatus status = EditProductStatus::initial;
    // The prices whose field holds text that is no number; the record keeps 0 for them, which
    // is not what the user typed, so they hold the save back until typed again.
    QList<PriceField> unreadablePrices;
    // The same for the variant rows' prices; the rows keep 0 for them.
    QList<UnreadableVariantPrice> unreadableVariantPrices;
    // Opening stocks typed as no number or below 0, by branch; no amount is kept for them.
    QList<RefusedStock> refusedStocks;

    // What the pages ask before a save: name and barcode given, the three prices not 0 and
    // none of them refused, at least one branch, no opening stock of a chosen branch refused.
    bool isValid() const;
    // The dollar rate a dollar price is shown with: the rate, or 1 when it is not positive.
    double displayRate() const { return currency > 0 ? currency : 1.0; }
    bool operator==(const EditProductState&) const = default;
};

// The missing required values, in the order of the form ("Nomi", "Shtrix kodi", ...);
// `noBranch` is the line for no branch chosen, which the forms word differently.
QStringList missingRequiredFields(const EditProductState& state, const QString& noBranch);

// The prices a save is refused for, in the order of the form: typed text that is no number
// (or an amount beyond a double) and amounts below 0.
QList<RefusedPrice> refusedPrices(const EditProductState& state);
// The prices of the variant rows a save is refused for, row by row in the order buy, sale,
// wholesale: text that is no number, amounts below 0 or beyond a double, and a sale price of 0.
QList<RefusedPrice> refusedVariantPrices(const EditProductState& state);
// The opening stocks of the chosen branches a save is refused for, in the order of the branches.
QList<RefusedStock> refusedStockAmounts(const EditProductState& state);
// The translation keys of a price's caption (on the product, on a variant row) and of why it
// is refused.
QString captionKey(PriceField field);
QString variantCaptionKey(PriceField field);
QString refusalKey(PriceRefusal reason);

// The form's record of a stored product.
ProductUploadModel getInitialProduct(const ProductEdit& stored);

// The preference key of a new product's work kept when the server ends the session.
inline constexpr const char* kProductDraftKey = "product_draft";
// A new single product's typed work as draft text: its name, codes, prices, quantities, dates,
// texts, unit, category, brand, branches and opening stocks (variants and photos are not
// kept); none while nothing was typed.
std::optional<QString> productDraftText(const EditProductState& state);
// Fills a loaded new product's form from draft text: the unit, category, brand and branches
// only when the lists still hold them. An unreadable draft changes nothing.
void applyProductDraft(EditProductState& state, const QString& text);

// The upload record after the AI's answer to a photo request ("imageIds" and the
// suggestions under "description"): the new photos follow the current ones up to three, a
// suggested description goes below the current one, and only sizes still 0 and an empty
// keyword take the suggestion. An answer of the wrong shape throws JsonTypeError.
ProductUploadModel withOnlinePhotoAnswer(ProductUploadModel record, const boost::json::object& answer);

// A variant row's key before it is saved: value id, ":" and the second value's id.
QString variantKeyFromIds(const QString& valueId, const std::optional<QString>& subValueId);
QString variantKey(const ProductTypePricePostDtoList& row);

// Loads the form. For a new product, `kept` is a draft given back after the server ended the
// last session (productDraftText's form): what it holds is filled in once the lists are read.
struct DataLoaded {
    std::optional<QString> kept{};
};
struct CategoriesLaoded {};
struct BrandsLaoded {};
struct ChildCategoriesLaoded {};
struct ProductNameChanged {
    QString value;
};
struct ProductBarcodeChanged {
    QString value;
};
struct GenerateBarcodeRequested {};
struct BranchesChanged {
    QList<BranchModel> value;
};
// An opening stock as typed; none when the text holds no number, `text` being what was typed.
struct BranchStockAmountChanged {
    QString branchId;
    std::optional<double> amount = 0.0;
    QString text{};
};
struct MeasurementChanged {
    MeasurementModel value;
};
struct BrandChanged {
    BrandModel value;
};
struct CategoryChanged {
    CategoryModel value;
};
struct ChildCategoryChanged {
    CategoryModel value;
};
struct MinQuantityChanged {
    double value = 0.0;
};
struct EmployeeShareChanged {
    double value = 0.0;
};
struct EmployeeSharePrecentChanged {
    bool value = false;
};
struct WholeSaleQuantityChanged {
    double value = 0.0;
};
struct ExpireDateChanged {
    QString value;
};
struct ProductImageChanged {
    QString filePath;
};
// A price as typed; none when the text holds no number.
struct BuyPriceChanged {
    std::optional<double> value = 0.0;
};
struct BuyPriceToggleChanged {
    bool value = false;
};
struct SalePriceChanged {
    std::optional<double> value = 0.0;
};
struct SalePriceToggleChanged {
    bool value = false;
};
struct WholeSalePriceChanged {
    std::optional<double> value = 0.0;
};
struct WholeSalePriceToggleChanged {
    bool value = false;
};
struct CashbackTypeChanged {
    QString value;
};
struct CashbackValueChanged {
    double value = 0.0;
};
struct SubscriptionToggled {
    bool value = false;
};
struct RawMaterialToggled {
    bool value = false;
};
struct FinishedProductToggled {
    bool value = false;
};
struct LengthChanged {
    double value = 0.0;
};
struct WidthChanged {
    double value = 0.0;
};
struct HeightChanged {
    double value = 0.0;
};
struct WeightChanged {
    double value = 0.0;
};
struct HsCode12Changed {
    QString value;
};
struct HsCode22Changed {
    QString value;
};
struct KeyWordChanged {
    QString value;
};
struct LongDescriptionChanged {
    QString value;
};
struct WebCategoryChanged {
    QString webCategoryId;
    std::optional<QString> subWebCategoryId;
};
struct IsGlobalChanged {
    bool value = false;
};
struct OnlineDiscountChanged {
    double value = 0.0;
};
struct OnlineDeliveryTimeChanged {
    qint64 minutes = 0;
};
struct UpdateProductTypePriceAtIndex {
    int index = 0;
    ProductTypePricePostDtoList variant;
};
struct ProductTypeStatusChanged {
    ProductType kind = ProductType::unique;
};
struct ProductTypeChanged {
    ProductTypeModel productType;
    bool isSecondary = false;
};
struct ProductTypeSelectionCleared {
    bool isSecondary = true;
};
struct ProductTypeCombinationsAdded {
    QStringList primaryValueIds;
    QStringList secondaryValueIds;
};
struct ProductTypeDeleted {
    ProductTypePricePostDtoList variant;
};
struct ProductTypeBarcodeChanged {
    QString barcode;
    int index = 0;
};
struct ProductTypePhotoChanded {
    QString filePath;
    int index = 0;
};
// A variant row's price as typed; none when the text holds no number, `text` being what was
// typed.
struct ProductTypeBuyPriceChanged {
    std::optional<double> value = 0.0;
    int index = 0;
    QString text{};
};
struct ProductTypeBuyPriceToggled {
    bool isDollar = false;
    int index = 0;
};
struct ProductTypeSalePriceChanged {
    std::optional<double> value = 0.0;
    int index = 0;
    QString text{};
};
struct ProductTypeSalePriceToggled {
    bool isDollar = false;
    int index = 0;
};
struct ProductTypeWholeSaleChanged {
    std::optional<double> value = 0.0;
    int index = 0;
    QString text{};
};
struct ProductTypeWholeSaleToggled {
    bool isDollar = false;
    int index = 0;
};
struct AddProduct {
    std::optional<QString> photoId;
};
struct OnlineProductPhotoAdded {
    QString filePath;
};
struct OnlineProductPhotoRemoved {
    QString id;
};
struct ReferenceProductImageChanged {
    QString filePath;
};
struct AiPromptChanged {
    QString value;
};
struct GenerateOnlineProductPhotos {};
// The business's rate was changed while the form is open.
struct ExchangeRateChanged {
    double rate = 0.0;
};

using EditProductEvent = std::variant<
    DataLoaded, CategoriesLaoded, BrandsLaoded, ChildCategoriesLaoded, ProductNameChanged, ProductBarcodeChanged,
    GenerateBarcodeRequested, BranchesChanged, BranchStockAmountChanged, MeasurementChanged, BrandChanged,
    CategoryChanged, ChildCategoryChanged, MinQuantityChanged, EmployeeShareChanged, EmployeeSharePrecentChanged,
    WholeSaleQuantityChanged, ExpireDateChanged, ProductImageChanged, BuyPriceChanged, BuyPriceToggleChanged,
    SalePriceChanged, SalePriceToggleChanged, WholeSalePriceChanged, WholeSalePriceToggleChanged, CashbackTypeChanged,
    CashbackValueChanged, SubscriptionToggled, RawMaterialToggled, FinishedProductToggled, LengthChanged, WidthChanged,
    HeightChanged, WeightChanged, HsCode12Changed, HsCode22Changed, KeyWordChanged, LongDescriptionChanged,
    WebCategoryChanged, IsGlobalChanged, OnlineDiscountChanged, OnlineDeliveryTimeChanged,
    UpdateProductTypePriceAtIndex, ProductTypeStatusChanged, ProductTypeChanged, ProductTypeSelectionCleared,
    ProductTypeCombinationsAdded, ProductTypeDeleted, ProductTypeBarcodeChanged, ProductTypePhotoChanded,
    ProductTypeBuyPriceChanged, ProductTypeBuyPriceToggled, ProductTypeSalePriceChanged, ProductTypeSalePriceToggled,
    ProductTypeWholeSaleChanged, ProductTypeWholeSaleToggled, AddProduct, OnlineProductPhotoAdded,
    OnlineProductPhotoRemoved, ReferenceProductImageChanged, AiPromptChanged, GenerateOnlineProductPhotos,
    ExchangeRateChanged>;

class EditProductBloc : public toolkit::bloc::Bloc<EditProductEvent, EditProductState> {
public:
    EditProductBloc(ImageRepository& images, ProductRepository& products, UserRepository& users,
                    std::optional<QString> productId = std::nullopt, QObject* parent = nullptr);

    // "Now" for the default expiry date; the system clock unless a test sets one.
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

private:
    void registerFieldHandlers();
    void registerVariantHandlers();

    QCoro::Task<void> onDataLoaded(const DataLoaded& event, Emitter& emit);
    QCoro::Task<void> onCategoriesLoaded(const CategoriesLaoded& event, Emitter& emit);
    QCoro::Task<void> onBrandsLoaded(const BrandsLaoded& event, Emitter& emit);
    QCoro::Task<void> onChildCategoriesLoaded(const ChildCategoriesLaoded& event, Emitter& emit);
    QCoro::Task<void> onCategoryChanged(const CategoryChanged& event, Emitter& emit);
    QCoro::Task<void> onImageChanged(const ProductImageChanged& event, Emitter& emit);
    QCoro::Task<void> onGenerateBarcode(const GenerateBarcodeRequested& event, Emitter& emit);
    QCoro::Task<void> onAddProduct(const AddProduct& event, Emitter& emit);
    QCoro::Task<void> onVariantPhoto(const ProductTypePhotoChanded& event, Emitter& emit);
    QCoro::Task<void> onVariantDeleted(const ProductTypeDeleted& event, Emitter& emit);
    QCoro::Task<void> onOnlinePhotoAdded(const OnlineProductPhotoAdded& event, Emitter& emit);
    QCoro::Task<void> onReferenceImage(const ReferenceProductImageChanged& event, Emitter& emit);
    QCoro::Task<void> onGenerateOnlinePhotos(const GenerateOnlineProductPhotos& event, Emitter& emit);
    void onExchangeRateChanged(const ExchangeRateChanged& event, Emitter& emit);
    // Loads the children of `parentId` and shows them when no newer choice came meanwhile.
    QCoro::Task<void> loadChildren(QString parentId, Emitter& emit);

    ImageRepository& m_images;
    ProductRepository& m_products;
    UserRepository& m_users;
    std::function<QDateTime()> m_clock;
    // Newest answer wins: a child list or a full load applies only when no later one began.
    quint64 m_childGeneration = 0;
    quint64 m_loadGeneration = 0;
    // Counts the rate changes announced: a load that began before one read an older rate.
    quint64 m_rateChanges = 0;
    // An edit form saves only a product it read.
    bool m_productLoaded = false;
};

}  // namespace kavsar::product_editor
