#pragma once

// The dialogs around a chosen product: what can be done with it, and the editor of its
// variants.

#include "features/product_editor/view/product_pages.h"
#include "kit/widgets/widget_fwd.h"

#include <QPointer>
#include "kit/widgets/app_dialog.h"

#include <memory>

namespace kavsar::expenses {
class CurrencyToggleSwitch;
}  // namespace kavsar::expenses

namespace kavsar::product_editor {

// What the product action dialog leads to; each entry is optional.
struct ProductActions {
    std::function<void(QString productId)> openCard;
    // Answers true once the product was saved.
    std::function<QCoro::Task<bool>(QString productId)> editProduct;
};

// View, stock per branch, edit, delete and variants of one product, by the user's rights.
// Finishes with Accepted when something was changed (deleted, saved), so the list reloads.
class ProductActionDialog : public AppDialog {
    Q_OBJECT

public:
    ProductActionDialog(QString productId, ProductEditorContext context, ProductActions actions,
                        QWidget* parent = nullptr);

    // The native yes/no question before a delete.
    static QCoro::Task<bool> showDeleteConfirmationDialog(QWidget* context, Tr& tr);
    // A snack-bar line on the context's window: green unless given.
    static void showSnackNotice(QWidget* context, const QString& message, bool success = true);

private:
    QCoro::Task<void> readPermissions();
    QPushButton* addRow(const QString& title, const QString& name, const QString& icon, const QColor& colour,
                        std::function<void()> action);
    // A row named by translation key `key`, renamed when the language changes.
    void addKeyedRow(const QString& key, const QString& name, const QString& icon, const QColor& colour,
                     std::function<void()> action);
    QCoro::Task<void> openCard();
    QCoro::Task<void> remove();
    QCoro::Task<void> edit();
    // Hidden, this dialog gives way to `dialog` and closes with its result.
    QCoro::Task<void> handOver(QDialog* dialog);

    QString m_productId;
    ProductEditorContext m_context;
    ProductActions m_actions;
    QVBoxLayout* m_rows;
};

// The variants of an existing product: the variant editor over a container of its own that
// loads the whole product, and the save of the product with its variants.
class ProductTypeDialog : public AppDialog {
    Q_OBJECT

public:
    ProductTypeDialog(QString productId, ProductEditorContext context, QWidget* parent = nullptr);
    ~ProductTypeDialog() override;

    EditProductBloc& bloc() { return *m_bloc; }

private:
    void react();
    void save();

    ProductEditorContext m_context;
    std::unique_ptr<EditProductBloc> m_bloc;
    EditProductStatus m_shownStatus = EditProductStatus::initial;
};

// A variant row's price box: typed in som or, with its switch on, in dollars, in the chosen
// number format.
class ProductTypePriceField : public QWidget {
    Q_OBJECT

public:
    enum class Price { buy, sale, wholesale };
    ProductTypePriceField(Price price, int index, ProductFormContext context, QWidget* parent = nullptr);

    // The amount a row's price is shown as: whole without decimals, otherwise at most four
    // decimals with the format's decimal separator, so a dollar amount typed at a fractional
    // rate reads back as typed.
    static QString amountText(double som, bool dollar, double rate, const NumFormatConfig& format);

private:
    void render(const EditProductState& state, const EditProductState& previous);
    void toggle(bool on);

    Price m_price;
    int m_index;
    EditProductBloc& m_bloc;
    NumFormatConfig m_format;
    QLineEdit* m_edit;
    expenses::CurrencyToggleSwitch* m_dollar;
    QLabel* m_suffix;
    EditProductState m_previous;
};

}  // namespace kavsar::product_editor
