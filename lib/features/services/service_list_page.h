#pragma once

// The business's services for sale: listed with their price and unit, added and edited in a
// form that chooses a category and a unit of measure, deleted after a question.

#include "core/page_fwd.h"
#include "features/services/service_post_service.h"
#include "features/services/services_widgets.h"
#include "kit/widgets/widget_fwd.h"

#include <QPointer>
#include <QWidget>

#include <optional>

namespace kavsar {
class AppDialog;
class NumberFormatStore;
struct NumFormatConfig;
}  // namespace kavsar

namespace kavsar::services {

class ServiceListPage : public QWidget {
    Q_OBJECT

public:
    ServiceListPage(ApiClient& client, const Tr& tr, const NumberFormatStore& formats, QWidget* parent = nullptr);
    ~ServiceListPage() override;

    // A price typed in the form, in the chosen number format (a decimal comma counts), rounded
    // to the tiyin: nothing typed is 0; text that is no amount, or a negative one, is none.
    static std::optional<double> typedPrice(const NumFormatConfig& format, const QString& text);
    // The line under a service's name: the sale price in the chosen number format (as the server
    // sent it when it is no number), the som unit in the interface language, " / " and the unit's
    // name.
    static QString priceLine(const boost::json::object& service, const Tr& tr);

    bool loading() const { return m_loading; }
    const boost::json::array& servicesList() const { return m_services; }
    const boost::json::array& categoryChoices() const { return m_categories; }
    const boost::json::array& unitChoices() const { return m_units; }

    QCoro::Task<void> _loadAllData();
    AppDialog* _showServiceForm(std::optional<boost::json::object> item = std::nullopt);
    AppDialog* _confirmDelete(QString id);
    void _showSnack(const QString& message, const QColor& colour, const QString& icon);

private:
    QCoro::Task<void> save(QPointer<AppDialog> dialog, std::optional<QString> id);
    QCoro::Task<void> remove(QPointer<AppDialog> dialog, QString id);
    void redraw();

    ApiClient& m_client;
    const Tr& m_tr;
    const NumberFormatStore& m_formats;
    std::optional<ServicePostService> m_service;
    bool m_loading = true;
    int m_generation = 0;
    boost::json::array m_services;
    boost::json::array m_categories;
    boost::json::array m_units;
    CardPage m_cards;
};

}  // namespace kavsar::services
