#pragma once

// The variant editor: the two variant types of a product, the values to combine, and one
// card per variant with its picture, barcode and prices.

#include "features/product_editor/widgets/product_form_fields.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QFrame>
#include <QIcon>
#include <QPointer>

#include <memory>

class QListWidget;

namespace kavsar {
class ApiClient;
class ImageSource;
}  // namespace kavsar

namespace kavsar::product_editor {

// The values of a type whose name holds `query`, both in lower case, in the type's order.
QList<kavsar::ProductType> filteredTypeValues(const ProductTypeModel& type, const QString& query);

// The picker of the main (or, with `isSecondary`, the additional) variant type: a button that
// opens the list of types. The additional one waits for a main type.
class ProductTypeDropdown : public ProductFormControl {
    Q_OBJECT

public:
    ProductTypeDropdown(bool isSecondary, ProductFormContext context, QWidget* parent = nullptr);

private:
    void render(const EditProductState& state, const EditProductState& previous) override;
    void pick();

    bool m_secondary;
    QPushButton* m_button;
};

// The values of one type to tick: in place with a search and a select-all box, or, in a pane
// narrower than 520, as a button that opens the value dialog. Hands every change up as a new
// list of ids; the pane never keeps a selection of its own beyond what it was last given.
class ValueSelectionPane : public QFrame {
    Q_OBJECT

public:
    // `name` prefixes the object names of the pane's parts ("variantMain", "variantSecond").
    ValueSelectionPane(ProductTypeModel type, QStringList selectedIds, bool forceInline, Tr& tr, const QString& name,
                       QWidget* parent = nullptr);

    void setSelectedIds(const QStringList& ids);
    bool isCompact() const { return m_compactShown; }

Q_SIGNALS:
    void changed(const QStringList& ids);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showForm(bool compact);
    void renderInline();
    void renderCompact();
    QCoro::Task<void> choose();

    ProductTypeModel m_type;
    QStringList m_selected;
    bool m_forceInline;
    Tr& m_tr;
    QString m_query;
    bool m_compactShown = false;
    QWidget* m_inline;
    QCheckBox* m_all;
    QListWidget* m_list;
    QWidget* m_compact;
    QLabel* m_count;
    QPushButton* m_choose;
};

// The values of one type in a dialog: a search, "Barchasini tanlash" and a check row per
// value; "Tayyor" answers the ticked ids, "Bekor qilish" nothing.
class ValueSelectionDialog : public AppDialog {
    Q_OBJECT

public:
    ValueSelectionDialog(ProductTypeModel type, QStringList initialIds, Tr& tr, QWidget* parent = nullptr);

    QStringList selectedIds() const { return m_selected; }

private:
    void render();

    ProductTypeModel m_type;
    QStringList m_selected;
    QString m_query;
    const Tr& m_tr;
    QLabel* m_count;
    QCheckBox* m_all;
    QListWidget* m_list;
};

// The whole editor over the form's container: the pickers, the combination builder and the
// cards of the variant rows, arranged by the width it is given.
class ProductTypeWidgets : public ProductFormControl {
    Q_OBJECT

public:
    ProductTypeWidgets(ProductFormContext context, ApiClient& client, QWidget* parent = nullptr);
    ~ProductTypeWidgets() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    enum class Layout { narrow, column, desktop };
    void render(const EditProductState& state, const EditProductState& previous) override;
    void rebuildBody(const EditProductState& state);
    QWidget* buildBuilder(const EditProductState& state, bool desktop, QWidget* parent);
    QWidget* buildRows(const EditProductState& state, bool desktop, QWidget* parent);
    void rebuildCards(const EditProductState& state);
    QWidget* buildCard(const ProductTypePricePostDtoList& row, int index, const QString& identity);
    QCoro::Task<void> pickPicture(QWidget* card, int index);
    void confirmRemoval(QWidget* card, const ProductTypePricePostDtoList& row);
    bool showsCard(const QPointer<QWidget>& card) const;
    void selectionChanged();
    void addCombinations();
    void applyFirstRow();
    void refreshCounts(const EditProductState& state);
    Layout layoutFor(int width) const;

    std::unique_ptr<ImageSource> m_pictures;
    // Drawn once: each of the cards shows them.
    QIcon m_scanIcon;
    QIcon m_removeIcon;
    QStringList m_primary;
    QStringList m_secondary;
    bool m_showBuilder = true;
    Layout m_layout = Layout::column;
    QBoxLayout* m_pickers;
    QWidget* m_body = nullptr;
    QBoxLayout* m_cards = nullptr;
    ValueSelectionPane* m_primaryPane = nullptr;
    ValueSelectionPane* m_secondaryPane = nullptr;
    QPushButton* m_generate = nullptr;
    QStringList m_bodyKey;
    QStringList m_cardsKey;
};

}  // namespace kavsar::product_editor
