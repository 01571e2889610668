#pragma once

#include <QPointer>
#include <QString>
#include "kit/widgets/app_dialog.h"

#include <QCoroTask>

#include <functional>

namespace kavsar {
class Tr;
}

namespace kavsar {

// Selling through the business's Telegram shop: copy the shop link, watch the tutorial,
// open the bot settings, or open the customers who wrote to the bot. Pages open on the
// router of `context`, the page that opened the dialog.
class TelegramSalesDialog : public AppDialog {
    Q_OBJECT

public:
    static constexpr char kCustomersLocation[] = "/tgchat";

    // Opens the bot's settings dialog over `parent` for a business and completes with true
    // after a save. The messenger bot's feature registers it as it loads; without one the
    // settings button does nothing.
    using SettingsDialogOpener = std::function<QCoro::Task<bool>(QWidget* parent, QString businessId)>;
    static void setSettingsDialogOpener(SettingsDialogOpener opener);

    TelegramSalesDialog(const QString& businessId, const Tr& tr, QWidget* context, QWidget* parent = nullptr);

private:
    void copyShopLink();
    QCoro::Task<void> openBotSettings();
    void openCustomers();

    QString m_businessId;
    const Tr& m_tr;
    QPointer<QWidget> m_context;
};

}  // namespace kavsar
