#pragma once

#include "features/catalogue/reference/catalogue_context.h"
#include "features/catalogue/reference/categories/fetch_categories_bloc.h"
#include "features/catalogue/reference/reference_list.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QWidget>

#include <optional>

namespace kavsar::catalogue {

// The categories list: main categories as cards, child categories as a table, switched by
// two toggle buttons.
class FetchCategoriesView : public ReferenceListView {
    Q_OBJECT

public:
    FetchCategoriesView(FetchCategoriesBloc& bloc, CatalogueContext context, QWidget* parent = nullptr);

private:
    void render();
    QWidget* mainCategories();
    QWidget* childCategories();
    QCoro::Task<void> edit(CategoryOption option, std::optional<CategoryModel> initial);
    QCoro::Task<void> askDelete(QString id, CategoryOption option);

    FetchCategoriesBloc& m_bloc;
    QPushButton* m_add;
    QPushButton* m_mainToggle;
    QPushButton* m_childToggle;
};

// FetchCategoriesPage: the list on its own, with its own state container.
class FetchCategoriesPage : public ReferenceListHost<FetchCategoriesBloc, FetchCategoriesView> {
    Q_OBJECT

public:
    explicit FetchCategoriesPage(CatalogueContext context, QWidget* parent = nullptr);
};

}  // namespace kavsar::catalogue
