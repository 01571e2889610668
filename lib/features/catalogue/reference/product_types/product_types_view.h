#pragma once

#include "core/records/products/product_type_model.h"
#include "features/catalogue/reference/catalogue_context.h"
#include "features/catalogue/reference/product_types/product_types_bloc.h"
#include "features/catalogue/reference/reference_list.h"

#include <QCoroTask>
#include <QWidget>
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/widget_fwd.h"

#include <optional>

namespace kavsar::catalogue {

// The variant types list: one card per type with its values, edit and delete.
class FetchProductTypesView : public ReferenceListView {
    Q_OBJECT

public:
    FetchProductTypesView(FetchProductTypesBloc& bloc, CatalogueContext context, QWidget* parent = nullptr);

private:
    void render();
    QCoro::Task<void> edit(std::optional<ProductTypeModel> type);
    QCoro::Task<void> askDelete(QString id);

    FetchProductTypesBloc& m_bloc;
};

class FetchProductTypesPage : public ReferenceListHost<FetchProductTypesBloc, FetchProductTypesView> {
    Q_OBJECT

public:
    explicit FetchProductTypesPage(CatalogueContext context, QWidget* parent = nullptr);
};

// The variant-type editor: the name and a growing list of value rows.
class EditProductTypeDialog : public AppDialog {
    Q_OBJECT

public:
    EditProductTypeDialog(const CatalogueContext& context, std::optional<ProductTypeModel> initialType,
                          QWidget* parent = nullptr);

    EditProductTypeBloc& bloc() { return m_bloc; }
    QPushButton* saveButton() const { return m_save; }

private:
    void render();
    void rebuildRows();

    EditProductTypeBloc m_bloc;
    Tr& m_tr;
    EditProductTypeStatus m_shownStatus;
    QWidget* m_rows = nullptr;
    QVBoxLayout* m_rowsLayout;
    QPushButton* m_save;
};

QCoro::Task<bool> showEditProductType(QWidget* context, const CatalogueContext& catalogue,
                                      std::optional<ProductTypeModel> initialType = std::nullopt);

}  // namespace kavsar::catalogue
