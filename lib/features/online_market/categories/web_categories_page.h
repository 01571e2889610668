#pragma once

// The shop's market categories as a grid of cards: created and edited in their dialogs,
// deleted after a question, every outcome told in a notice bar.

#include "core/api_client/load_guards.h"
#include "core/page_fwd.h"
#include "features/online_market/categories/web_category_dialogs.h"
#include "features/online_market/categories/web_category_service.h"
#include "kit/widgets/widget_fwd.h"

#include <QWidget>

#include <QCoroTask>

namespace kavsar::online_market {

class WebCategoriesPage : public QWidget {
    Q_OBJECT

public:
    WebCategoriesPage(ApiClient& client, const Tr& tr, QString businessId, CategoryFilePicker picker = {},
                      QWidget* parent = nullptr);

    // 3 columns from 1180 units of grid width, 2 from 760, else 1.
    static int columnsFor(int gridWidth);

    const QList<ManagedWebCategory>& categories() const { return m_categories; }
    bool loading() const { return m_loading; }
    bool refreshing() const { return m_refreshing; }

    QCoro::Task<void> _load();
    QCoro::Task<void> _refreshCategories();
    QCoro::Task<void> _openCategoryDialog(std::optional<ManagedWebCategory> category = std::nullopt);
    QCoro::Task<void> _openSubCategoryDialog(ManagedWebCategory category,
                                             std::optional<ManagedWebSubCategory> subCategory = std::nullopt);
    QCoro::Task<void> _deleteCategory(ManagedWebCategory category);
    QCoro::Task<void> _deleteSubCategory(ManagedWebSubCategory subCategory);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // A delete call of the service: the business, then the id of what goes.
    using RemoveCall = QCoro::Task<void> (WebCategoryService::*)(QString, QString);
    // Deletes `id` through `remove` once the user confirms `message`, then tells `doneKey` and reloads.
    QCoro::Task<void> _removeAfterAsking(QString message, QString title, RemoveCall remove, QString id,
                                         QString doneKey);
    void _show(const QString& message, bool error = false);
    QCoro::Task<void> read(bool first);
    void redraw();
    void arrange();
    QCoro::Task<void> openDialog(WebCategoryEditDialog* dialog, QString added, QString updated, bool edit);

    WebCategoryService m_service;
    const Tr& m_tr;
    QString m_businessId;
    CategoryFilePicker m_picker;
    bool m_loading = true;
    bool m_refreshing = false;
    LatestLoad m_loads;
    QList<ManagedWebCategory> m_categories;
    QToolButton* m_refresh;
    QWidget* m_spinner;
    QScrollArea* m_scroll;
    QWidget* m_empty;
    QWidget* m_gridHost;
    QGridLayout* m_grid;
    QList<QWidget*> m_cards;
    int m_columns = 0;
    QPushButton* m_add;
};

}  // namespace kavsar::online_market
