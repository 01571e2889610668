#pragma once

#include "features/catalogue/reference/catalogue_context.h"
#include "features/catalogue/reference/categories/fetch_categories_bloc.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QWidget>

#include <memory>
#include <optional>

namespace kavsar::catalogue {

// The categories list: main categories as cards, child categories as a table, switched by
// two toggle buttons.
class FetchCategoriesView : public QWidget {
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
    CatalogueContext m_context;
    QPushButton* m_add;
    QPushButton* m_mainToggle;
    QPushButton* m_childToggle;
    QWidget* m_body = nullptr;
    QVBoxLayout* m_layout;
};

// FetchCategoriesPage: the list on its own, with its own state container.
class FetchCategoriesPage : public QWidget {
    Q_OBJECT

public:
    explicit FetchCategoriesPage(CatalogueContext context, QWidget* parent = nullptr);
    FetchCategoriesBloc& bloc() { return *m_bloc; }

private:
    std::unique_ptr<FetchCategoriesBloc> m_bloc;
};

}  // namespace kavsar::catalogue
