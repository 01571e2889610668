#pragma once

// The one page on which the owner sets up the business's shop on the online market: colours
// and theme, prices, delivery, radius, hours per branch with delivery areas, payments,
// instalment rules and modules, saved in one request; the logo and slides save on their own.

#include "core/page_fwd.h"
#include "features/online_market/settings/web_settings_form.h"
#include "features/online_market/settings/web_settings_service.h"
#include "kit/widgets/widget_fwd.h"

#include <QHash>
#include <QUrl>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <optional>

class QButtonGroup;

namespace kavsar::online_market {

class ColorPickerField;
class MarketField;
class MarketLogoSettingsSection;
class ThreeDSwitchListTile;
class WebSliderSettingsSection;

struct WebSettingsPageHooks {
    // Open the categories and the push-campaign pages as new pages.
    std::function<void()> openCategories;
    std::function<void()> openCampaigns;
    // The tutorial video's link (none: no video button).
    QString tutorialVideoLink;
    // The map tiles of the delivery area editor.
    QUrl tilesBase;
    // Picks the pictures of the logo and the slides; the system's chooser when empty.
    std::function<QCoro::Task<std::optional<QFileInfo>>(QWidget*)> pickFile;
};

class WebSettingsPage : public QWidget {
    Q_OBJECT

public:
    WebSettingsPage(ApiClient& client, const Tr& tr, QString businessId, WebSettingsPageHooks hooks,
                    QWidget* parent = nullptr);

    const WebSettingsForm& form() const { return m_form; }
    bool loading() const { return m_loading; }
    // Whether the record was read (or found absent): only then may it be saved.
    bool loaded() const { return m_loaded; }
    bool saving() const { return m_saving; }
    QCoro::Task<void> _save();

private:
    QCoro::Task<void> load();
    void build();
    // Makes the form's next parts for a few milliseconds, then leaves the rest to a later turn.
    void buildSome();
    void fill();
    void rebuildBranchHours();
    void rebuildRules();
    void refreshVisibility();
    void showErrors(const FieldErrors& errors);
    void _show(const QString& message, bool error = false);
    void later(std::function<void()> action);
    QCoro::Task<void> pickTime(MarketField* field, std::function<void(const QString&)> store);
    void editDeliveryArea(const QString& branchId);
    void setSaving(bool saving);

    QWidget* colorsSection();
    QWidget* themeSection();
    QWidget* priceSection();
    QWidget* deliverySection();
    QWidget* deliveryTimeSection();
    QWidget* radiusSection();
    QWidget* campaignSection();
    QWidget* generalHoursSection();
    QWidget* paymentSection();
    QWidget* modulesSection();
    QWidget* catalogSection();
    QWidget* branchSection(QWidget* body);
    QWidget* rulesSection(QWidget* body);
    void footer(QVBoxLayout* column, QWidget* body);
    ThreeDSwitchListTile* tile(const QString& title, bool WebSettingsForm::*value, QWidget* parent);
    MarketField* textField(const QString& key, const QString& label, const QString& hint, const QString& suffix,
                           QString WebSettingsForm::*value, QWidget* parent);

    WebSettingsService m_service;
    ApiClient& m_client;
    const Tr& m_tr;
    QString m_businessId;
    WebSettingsPageHooks m_hooks;
    WebSettingsForm m_form;
    QList<BranchEntry> m_branches;
    std::optional<QString> m_logoId;
    bool m_loading = true;
    bool m_loaded = false;
    bool m_saving = false;
    bool m_filling = false;
    QList<std::function<void()>> m_parts;
    qsizetype m_built = 0;

    QStackedWidget* m_stack;
    QWidget* m_formPage = nullptr;
    QWidget* m_formBody = nullptr;
    QWidget* m_editorPage = nullptr;
    QPushButton* m_topSave = nullptr;
    QPushButton* m_bottomSave = nullptr;
    QHash<QString, MarketField*> m_fields;
    QHash<QString, MarketField*> m_branchFields;
    QList<std::pair<ThreeDSwitchListTile*, bool WebSettingsForm::*>> m_tiles;
    QList<std::pair<MarketField*, QString WebSettingsForm::*>> m_texts;
    ColorPickerField* m_colors[3] = {};
    QComboBox* m_theme = nullptr;
    QButtonGroup* m_deliveryType = nullptr;
    QButtonGroup* m_timeType = nullptr;
    QWidget* m_priceRow = nullptr;
    QWidget* m_termRow = nullptr;
    QComboBox* m_termUnit = nullptr;
    QLabel* m_productNote = nullptr;
    QLabel* m_alwaysOpen = nullptr;
    QWidget* m_generalTimes = nullptr;
    QWidget* m_clickFields = nullptr;
    QVBoxLayout* m_branchBox = nullptr;
    QWidget* m_branchContent = nullptr;
    QVBoxLayout* m_rulesBox = nullptr;
    QWidget* m_rulesContent = nullptr;
    MarketLogoSettingsSection* m_logo = nullptr;
    WebSliderSettingsSection* m_sliders = nullptr;
};

}  // namespace kavsar::online_market
