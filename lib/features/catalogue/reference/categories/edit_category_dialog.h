#pragma once

#include "core/records/category/category_model.h"
#include "features/catalogue/reference/categories/edit_categories_bloc.h"

#include <QCoroTask>
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/widget_fwd.h"

#include <optional>

namespace kavsar::catalogue {

struct CatalogueContext;
class LabelledField;

// The category editor; accepted only after a successful save.
class EditCategoryDialog : public AppDialog {
    Q_OBJECT

public:
    EditCategoryDialog(const CatalogueContext& context, CategoryOption option,
                       std::optional<CategoryModel> initialCategory, QWidget* parent = nullptr);

    EditCategoriesBloc& bloc() { return m_bloc; }
    QPushButton* saveButton() const { return m_save; }

private:
    void render();

    EditCategoriesBloc m_bloc;
    EditCategoriesStatus m_shownStatus;
    QComboBox* m_parent = nullptr;
    QPushButton* m_save;
};

// Shows the editor; true once a category was saved, false when it was closed otherwise.
QCoro::Task<bool> showEditCategory(QWidget* context, const CatalogueContext& catalogue, CategoryOption option,
                                   std::optional<CategoryModel> initialCategory = std::nullopt);

}  // namespace kavsar::catalogue
