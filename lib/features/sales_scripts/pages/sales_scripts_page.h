#pragma once

// The business's sales scripts as a grid of cards, with a search, a reload, creation by hand
// or by the server's AI, editing of a script's header data and deletion.

#include "core/page_fwd.h"
#include "features/sales_scripts/models/sales_script_models.h"
#include "features/sales_scripts/pages/busy_script_page.h"
#include "features/sales_scripts/service/sales_script_api_service.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QWidget>

#include <exception>
#include <functional>
#include <optional>

namespace kavsar::sales_scripts {

using GoTo = std::function<void(const QString& location)>;

class SalesScriptsPage : public BusyScriptPage {
    Q_OBJECT

public:
    SalesScriptsPage(ApiClient& client, const Tr& tr, GoTo go, QWidget* parent = nullptr);
    ~SalesScriptsPage() override;

    // The scripts the search shows, in the server's order.
    QList<SalesScriptDto> shownScripts() const;
    bool isLoading() const { return m_loading; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QCoro::Task<void> load();
    void showLoadFailure(std::exception_ptr failure);
    QCoro::Task<void> openCreate(bool useAi);
    QCoro::Task<void> openEdit(SalesScriptDto script);
    void confirmDelete(SalesScriptDto script);
    QCoro::Task<QString> businessIdForCreate();
    void render() override;
    void renderGrid();
    int columnsFor(int width) const;

    ApiClient& m_client;
    const Tr& m_tr;
    GoTo m_go;
    SalesScriptApiService m_service;
    QList<SalesScriptDto> m_scripts;
    std::optional<QString> m_businessId;
    bool m_loading = true;
    quint64 m_loadGeneration = 0;
    int m_columns = 0;

    QLineEdit* m_search;
    QPushButton* m_reload;
    QPushButton* m_aiCreate;
    QPushButton* m_create;
    QProgressBar* m_busyBar;
    QStackedLayout* m_body;
    QWidget* m_progress;
    QWidget* m_empty;
    QWidget* m_gridHost;
    // The failure view of the last load, while it is shown.
    QWidget* m_failure = nullptr;
    QGridLayout* m_grid;
};

}  // namespace kavsar::sales_scripts
