#pragma once

// The business's service categories: listed, added and edited in a form, deleted after a
// question; every change reloads the whole list from the server.

#include "core/api_client/load_guards.h"
#include "core/page_fwd.h"
#include "features/services/service_category_service.h"
#include "features/services/services_widgets.h"
#include "kit/widgets/widget_fwd.h"

#include <QPointer>
#include <QWidget>

#include <optional>

namespace kavsar {
class AppDialog;
}  // namespace kavsar

namespace kavsar::services {

class ServiceCategoryPage : public QWidget {
    Q_OBJECT

public:
    ServiceCategoryPage(ApiClient& client, const Tr& tr, QWidget* parent = nullptr);
    ~ServiceCategoryPage() override;

    bool loading() const { return m_loading; }
    const boost::json::array& categories() const { return m_categories; }

    QCoro::Task<void> _loadData();
    // The form of `category`, or of a new category when none is given.
    AppDialog* _showForm(std::optional<boost::json::object> category = std::nullopt);
    AppDialog* _confirmDelete(QString id);
    void _showNotification(const QString& message, const QColor& colour, const QString& icon);

private:
    QCoro::Task<void> save(QPointer<AppDialog> dialog, std::optional<QString> id);
    QCoro::Task<void> remove(QString id);
    void redraw();

    ApiClient& m_client;
    const Tr& m_tr;
    std::optional<ServiceCategoryService> m_service;
    bool m_loading = true;
    LatestLoad m_loads;
    boost::json::array m_categories;
    CardPage m_cards;
};

}  // namespace kavsar::services
