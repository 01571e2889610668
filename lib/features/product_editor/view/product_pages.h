#pragma once

// The pages that create and change a product: the add page, the edit page and the
// one-scroll page, each over a product-form container of its own.

#include "core/formats/number_format.h"
#include "features/catalogue/reference/catalogue_context.h"
#include "features/product_editor/bloc/edit_product_bloc.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>
#include <memory>

namespace kavsar {
class ImageRepository;
class SessionDrafts;
class Tr;
class WebCategoryRepository;
}  // namespace kavsar

namespace kavsar::product_editor {

class HybridSaveButton;
struct ProductFormContext;

// What the product pages and dialogs are built with.
struct ProductEditorContext {
    catalogue::CatalogueContext catalogue;
    ImageRepository& images;
    // The business's online-market categories, for a product's web-catalogue category.
    WebCategoryRepository& webCategories;
    NumFormatConfig numberFormat;
    // Leaves the page; `saved` is what its opener receives.
    std::function<void(bool saved)> leave;
    // After an existing product was saved: rewrites its records on the label scales and
    // answers {found, sent, put off}. Empty: there is nothing to rewrite.
    std::function<QCoro::Task<std::tuple<int, int, bool>>(QWidget* context, QString productId)> syncScales;
    // Keeps a new product being entered when the server ends the session, for the same user's
    // next form; none: it is not kept.
    SessionDrafts* sessionDrafts = nullptr;
};

// The error dialog of the product pages: "Xatolik", the text and "Yopish".
void showGenericErrorDialog(QWidget* context, const Tr& tr, const QString& message);

// The red bar of the required values missing at a save, one "• " line each, for 4 s.
void showMissingRequiredFields(QWidget* context, const Tr& tr, const QStringList& missing);

// The same bar for the prices a save is refused for, one "• caption: reason" line each; a
// variant row's line starts with the row's values ("S / red — ").
void showRefusedPrices(QWidget* context, const Tr& tr, const EditProductState& state,
                       const QList<RefusedPrice>& refused);

// Why a form cannot be saved: the missing values, else the refused prices (each price field
// tells its own reason under it all along), else the refused opening stocks.
void showWhyNotSaved(QWidget* context, const Tr& tr, const EditProductState& state, const QString& noBranch);

// Opens the brand (0), category (1) or child-category (2) editor; true once it saved.
QCoro::Task<bool> editProductReference(QWidget* context, const catalogue::CatalogueContext& catalogue, int which);

// The frame the three pages share: a title bar with a back button, a progress ring while
// the container loads, and the page's form, built anew once loading ends so its controls
// seed themselves from what was loaded.
class ProductFormPage : public QWidget {
    Q_OBJECT

public:
    ~ProductFormPage() override;
    EditProductBloc& bloc() { return *m_bloc; }

protected:
    // `titleKey` is the translation key of the title bar's text.
    ProductFormPage(ProductEditorContext context, std::optional<QString> productId, const QString& titleKey,
                    QWidget* parent);
    // Call at the end of the derived constructor.
    void start();
    virtual QWidget* buildForm(const ProductFormContext& form) = 0;
    virtual void react(const EditProductState& state, const EditProductState& previous) = 0;
    const ProductEditorContext& editor() const { return m_context; }
    // Opens the brand (0), category (1) or child-category (2) editor.
    QCoro::Task<bool> editReference(int which);
    // What a page that adds a product shows once its save came back, once per new status: a
    // failure's dialog, or the toast of `doneKey` and the way out.
    void answerAdd(const EditProductState& state, const EditProductState& previous, const QString& doneKey);

private:
    void render();
    // Loads the form, for a new product with what the last session kept of one.
    QCoro::Task<void> load();

    ProductEditorContext m_context;
    std::unique_ptr<EditProductBloc> m_bloc;
    QStackedWidget* m_stack;
    QWidget* m_form = nullptr;
    EditProductState m_previous;
};

class AddProductPage : public ProductFormPage {
    Q_OBJECT

public:
    explicit AddProductPage(ProductEditorContext context, QWidget* parent = nullptr);

private:
    QWidget* buildForm(const ProductFormContext& form) override;
    void react(const EditProductState& state, const EditProductState& previous) override;
    void save();
};

class EditProductPage : public ProductFormPage {
    Q_OBJECT

public:
    EditProductPage(ProductEditorContext context, std::optional<QString> productId, QWidget* parent = nullptr);

private:
    QWidget* buildForm(const ProductFormContext& form) override;
    void react(const EditProductState& state, const EditProductState& previous) override;
    QCoro::Task<void> saved();

    QPushButton* m_save = nullptr;
};

// Creation on one scrolling page, with the opening stock of each branch.
class HybridAddProductPage : public ProductFormPage {
    Q_OBJECT

public:
    explicit HybridAddProductPage(ProductEditorContext context, QWidget* parent = nullptr);

private:
    QWidget* buildForm(const ProductFormContext& form) override;
    void react(const EditProductState& state, const EditProductState& previous) override;
    void save();

    HybridSaveButton* m_save = nullptr;
};

}  // namespace kavsar::product_editor
