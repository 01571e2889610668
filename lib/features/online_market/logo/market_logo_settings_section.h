#pragma once

// The shop's logo on the market: shown, uploaded, made by the server's AI from a description,
// or deleted, each at once on the server. One action at a time.

#include "core/page_fwd.h"
#include "features/online_market/settings/web_settings_service.h"
#include "kit/widgets/widget_fwd.h"

#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <optional>

namespace kavsar::online_market {

class MarketPicture;

class MarketLogoSettingsSection : public QWidget {
    Q_OBJECT

public:
    // Chooses the picture to upload; none when the user cancels.
    using FilePicker = std::function<QCoro::Task<std::optional<QFileInfo>>(QWidget*)>;

    MarketLogoSettingsSection(ApiClient& client, const Tr& tr, QString businessId,
                              std::optional<QString> marketLogoId, FilePicker picker = {}, QWidget* parent = nullptr);

    static std::optional<QString> _normalizeId(const std::optional<QString>& text);

    // The page's record again: a different id than last time replaces the one shown.
    void setMarketLogoId(const std::optional<QString>& marketLogoId);
    const std::optional<QString>& currentLogoId() const { return m_currentLogoId; }
    bool busy() const { return m_busy; }

    QCoro::Task<void> _pickLogo();
    QCoro::Task<void> _generateLogo();
    QCoro::Task<void> _removeLogo();

private:
    void _message(const QString& text, bool error = false);
    // Shows the logo the server stored through `storing` and tells `doneKey`, or tells
    // `failureKey` with the failure; the section is no longer busy after either.
    QCoro::Task<void> _showStoredLogo(QCoro::Task<boost::json::object> storing, QString doneKey, QString failureKey);
    void setBusy(bool busy);
    void showLogo();

    WebSettingsService m_service;
    const Tr& m_tr;
    QString m_businessId;
    std::optional<QString> m_marketLogoId;
    std::optional<QString> m_currentLogoId;
    FilePicker m_picker;
    bool m_busy = false;
    MarketPicture* m_preview;
    QPushButton* m_upload;
    QPushButton* m_remove;
    QPlainTextEdit* m_prompt;
    QLabel* m_counter;
    QPushButton* m_generate;
};

}  // namespace kavsar::online_market
