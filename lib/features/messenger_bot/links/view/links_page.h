#pragma once

#include "core/page_fwd.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>

#include <boost/json/object.hpp>

#include <memory>
#include <optional>

namespace kavsar {
class NumberFormatStore;
}  // namespace kavsar

namespace kavsar::bot_posts {
class CampaignApiService;
}

namespace kavsar::messenger_bot {

// How the business's tracking-link campaigns perform: the six-stage funnel and the totals of
// all of them, then one card per campaign; "Yangi link" creates one. A failed load says so
// with a retry in place of the figures; a failed creation is not shown.
class LinksPage : public QWidget {
    Q_OBJECT

public:
    LinksPage(QString businessId, ApiClient& client, const Tr& tr, const NumberFormatStore& formats,
              QWidget* parent = nullptr);
    ~LinksPage() override;

    bool loading() const { return m_loading; }
    const std::optional<boost::json::object>& summary() const { return m_summary; }
    const QList<boost::json::object>& campaigns() const { return m_campaigns; }

    // The totals, then the campaigns; both kept only when both came.
    QCoro::Task<void> reload();
    // The binding and the bot settings, the creation dialog, and the creation with a reload.
    QCoro::Task<void> createCampaign();

Q_SIGNALS:
    void reloaded();

private:
    void render();
    void openDetails(const boost::json::object& campaign);

    QString m_businessId;
    ApiClient& m_client;
    const Tr& m_tr;
    const NumberFormatStore& m_formats;
    std::unique_ptr<bot_posts::CampaignApiService> m_service;
    std::optional<boost::json::object> m_summary;
    QList<boost::json::object> m_campaigns;
    bool m_loading = true;
    bool m_creating = false;

    QStackedWidget* m_body;
    QWidget* m_spinner;
    QScrollArea* m_scroll;
    QVBoxLayout* m_list;
    QPushButton* m_newLink;
    // The kit's failure view while the last load failed, else none.
    QWidget* m_failure = nullptr;
};

}  // namespace kavsar::messenger_bot
