#pragma once

// The catalogue's main page: a tab for the product list and one for each reference list
// the user may see, with the add controls over the product list.

#include "features/catalogue/list/view/fetch_products_view.h"
#include "features/catalogue/reference/catalogue_context.h"
#include "kit/style/share_file.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <memory>

namespace kavsar::catalogue {

// The product list of the first tab with the state container it owns.
class FetchProductsPage : public QWidget {
    Q_OBJECT

public:
    FetchProductsPage(CatalogueContext context, ProductListActions actions, QWidget* parent = nullptr);
    ~FetchProductsPage() override;

    FetchProductsBloc& bloc() { return *m_bloc; }
    FetchProductsView& view() { return *m_view; }

private:
    std::unique_ptr<FetchProductsBloc> m_bloc;
    FetchProductsView* m_view;
};

class ProductScreen : public QWidget {
    Q_OBJECT

public:
    // `tab` is the index, among the tabs shown, of the first tab; 0 when out of range.
    ProductScreen(CatalogueContext context, ProductListActions actions, int tab, QWidget* parent = nullptr);

    // The keys of the tabs shown ("all", "category", "brand", "type", "measurement").
    QStringList tabKeys() const { return m_keys; }
    int currentTab() const;
    void selectTab(int index);
    // The current tab's content.
    QWidget* content() const { return m_content; }
    // How the import template is handed to the user; the desktop's save choice unless set.
    void setFileSharer(FileSharer share) { m_shareFile = std::move(share); }

private:
    QCoro::Task<void> readPermissions(int tab);
    void showTab(int index);
    QCoro::Task<void> addProduct(bool online = false);
    QCoro::Task<void> importProducts();
    // Reloads the product list shown once `changing` reports a change.
    QCoro::Task<void> reloadListAfter(QCoro::Task<bool> changing);
    QCoro::Task<void> downloadTemplate();

    CatalogueContext m_context;
    ProductListActions m_actions;
    QStringList m_codes;
    QStringList m_keys;
    QVBoxLayout* m_layout;
    QWidget* m_progress;
    QTabBar* m_tabs = nullptr;
    QPushButton* m_addMenuButton = nullptr;
    QPointer<QWidget> m_content;
    FileSharer m_shareFile = shareFileFromDesktop;
};

}  // namespace kavsar::catalogue
