#pragma once

// The AI catalogue: every item of the business as a grid of cards, an item form for adding
// and editing with up to three pictures, and deletion after a question.

#include "core/api_client/load_guards.h"
#include "core/formats/number_format.h"
#include "core/page_fwd.h"
#include "features/ai_sales/ai_catalog/service/ai_catalog_service.h"
#include "features/ai_sales/common/ai_sales_widgets.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>
#include <optional>

namespace kavsar::ai_sales {

class PictureLoader;

class AiCatalogPage : public QWidget {
    Q_OBJECT

public:
    AiCatalogPage(ApiClient& client, const Tr& tr, QString businessId, NumFormatConfig format,
                  PickPictures pickPictures = desktopPicturePicker(), QWidget* parent = nullptr);
    ~AiCatalogPage() override;

    const QList<AiCatalogItem>& items() const { return m_items; }
    bool isLoading() const { return m_loading; }
    // A save or a deletion is under way: the page takes no other until it ends.
    bool isBusy() const { return m_busy; }
    const std::optional<QString>& errorText() const { return m_error; }
    int columns() const { return m_columns; }
    static int columnsFor(int width);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QCoro::Task<void> load();
    QCoro::Task<void> openForm(std::optional<AiCatalogItem> item);
    QCoro::Task<void> saveForm(struct AiCatalogFormResult result);
    void confirmDelete(const AiCatalogItem& item);
    QCoro::Task<void> deleteItem(QString id);
    // Runs a save or delete with the page busy, its failure told in red.
    QCoro::Task<void> write(std::function<QCoro::Task<void>()> action);
    // Ends a save or delete: the next action may start, and a finished one reloads the list.
    QCoro::Task<void> settle(bool done);
    void notify(const QString& text, bool error = false);
    void render();
    void renderGrid();

    ApiClient& m_client;
    const Tr& m_tr;
    QString m_businessId;
    NumFormatConfig m_format;
    PickPictures m_pickPictures;
    AiCatalogService m_service;
    PictureLoader* m_pictures;
    QList<AiCatalogItem> m_items;
    bool m_loading = true;
    bool m_busy = false;
    std::optional<QString> m_error;
    LatestLoad m_loads;
    int m_columns = 0;

    QPushButton* m_add;
    QStackedLayout* m_body;
    QWidget* m_progress;
    QWidget* m_errorView;
    QLabel* m_errorLabel;
    QWidget* m_empty;
    QWidget* m_gridHost;
    QGridLayout* m_grid;
};

}  // namespace kavsar::ai_sales
