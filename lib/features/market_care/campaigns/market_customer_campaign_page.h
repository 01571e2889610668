#pragma once

// A push notification to every shopper of the shop's market: its title and text, an optional
// picture, what opens when it is tapped (the shop, a product or a category), sent at once or
// kept as a weekly plan; and the history of the notifications sent and planned.

#include "core/api_client/load_guards.h"
#include "core/page_fwd.h"
#include "features/market_care/campaigns/market_customer_campaign_service.h"
#include "features/online_market/categories/web_category_service.h"
#include "features/online_market/settings/web_settings_service.h"
#include "kit/widgets/widget_fwd.h"

#include <QFileInfo>
#include <QTime>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace kavsar::market_care {

class LimitedTextBox;

using CampaignFilePicker = std::function<QCoro::Task<std::optional<QFileInfo>>(QWidget* context)>;
using CampaignTimePicker = std::function<QCoro::Task<std::optional<QTime>>(QWidget* context, QTime start)>;

class MarketCustomerCampaignPage : public QWidget {
    Q_OBJECT

public:
    MarketCustomerCampaignPage(ApiClient& client, const Tr& tr, QString businessId, CampaignFilePicker pickFile = {},
                               CampaignTimePicker pickTime = {}, QWidget* parent = nullptr);
    ~MarketCustomerCampaignPage() override;

    // The weekdays as the server names them, Monday first.
    static const QStringList& weekdays();

    const QList<MarketCustomerCampaignItem>& history() const { return m_history; }
    const QList<online_market::ManagedWebCategory>& categories() const { return m_categories; }
    const QList<boost::json::object>& products() const { return m_products; }
    bool loading() const { return m_loading; }
    bool sending() const { return m_sending; }
    bool uploading() const { return m_uploading; }
    const std::optional<QString>& errorText() const { return m_error; }
    const QString& target() const { return m_target; }
    const std::optional<QString>& productId() const { return m_productId; }
    const std::optional<QString>& categoryId() const { return m_categoryId; }
    const QString& schedule() const { return m_schedule; }
    const QString& dayOfWeek() const { return m_day; }
    QTime timeOfDay() const { return m_time; }
    const std::optional<QString>& imageId() const { return m_imageId; }

    void setTarget(const QString& target);
    void setSchedule(const QString& schedule);

    QCoro::Task<void> _load();
    QCoro::Task<void> _send();
    QCoro::Task<void> _pickImage();
    QCoro::Task<void> _pickTime();

private:
    QWidget* _introCard(QWidget* parent);
    QWidget* _composerCard(QWidget* parent);
    QWidget* _sectionHeader(int number, const QString& title, const QString& hint, QWidget* parent);
    QWidget* _historyCard(const MarketCustomerCampaignItem& item, QWidget* parent);
    void showMessage(const QString& text, bool error = false);
    void render();
    void renderChoices();
    void renderHistory();
    void fillProducts();
    void fillCategories();

    MarketCustomerCampaignService m_campaignService;
    online_market::WebCategoryService m_categoryService;
    // Shared with an upload under way, which reads the client after its answer.
    std::shared_ptr<online_market::WebSettingsService> m_settingsService;
    const Tr& m_tr;
    QString m_businessId;
    CampaignFilePicker m_pickFile;
    CampaignTimePicker m_pickTimeDialog;
    QList<MarketCustomerCampaignItem> m_history;
    QList<online_market::ManagedWebCategory> m_categories;
    QList<boost::json::object> m_products;
    QString m_target = QStringLiteral("NONE");
    std::optional<QString> m_productId;
    std::optional<QString> m_categoryId;
    QString m_schedule = QStringLiteral("IMMEDIATE");
    QString m_day = QStringLiteral("FRIDAY");
    QTime m_time = QTime(10, 0);
    std::optional<QString> m_imageId;
    QString m_imageName;
    bool m_loading = true;
    bool m_sending = false;
    bool m_uploading = false;
    std::optional<QString> m_error;
    LatestLoad m_loads;

    QToolButton* m_refresh;
    QStackedWidget* m_stack;
    QWidget* m_spinner;
    QScrollArea* m_scroll;
    QLineEdit* m_title;
    QLabel* m_titleCounter;
    LimitedTextBox* m_text;
    QWidget* m_attachment;
    QLabel* m_attachmentIcon;
    QLabel* m_attachmentTitle;
    QLabel* m_attachmentLine;
    QToolButton* m_removeImage;
    QList<QPushButton*> m_targetChips;
    QWidget* m_productBox;
    QComboBox* m_product;
    QWidget* m_categoryBox;
    QComboBox* m_category;
    QList<QPushButton*> m_scheduleChips;
    QWidget* m_weekly;
    QComboBox* m_dayChoice;
    QPushButton* m_timeTile;
    QLabel* m_timeText;
    QPushButton* m_send;
    QLabel* m_historyCount;
    QWidget* m_errorCard;
    QLabel* m_errorCardText;
    QLabel* m_emptyHistory;
    QVBoxLayout* m_historyList;
};

}  // namespace kavsar::market_care
