#pragma once

#include <QString>
#include <QUrl>
#include "kit/widgets/app_dialog.h"

#include <QCoroTask>

namespace toolkit::channels {
class ChannelRegistry;
}

namespace kavsar {
class ApiClient;
}

namespace kavsar {

// Starts the connection of the business's Meta pages: the server runs the Meta sign-in in
// the system browser and sends the browser back to the application's link
// "velqora://meta-connected", which the profile listens for.
class MetaSalesDialog : public AppDialog {
    Q_OBJECT

public:
    static constexpr char kReturnLink[] = "velqora://meta-connected";

    MetaSalesDialog(ApiClient& client, const QString& businessId, toolkit::channels::ChannelRegistry& channels,
                    QWidget* parent = nullptr);

    // The server's start address of the Meta sign-in for the business.
    static QUrl connectAddress(const ApiClient& client, const QString& businessId);

private:
    QCoro::Task<void> connectPages();

    ApiClient& m_client;
    QString m_businessId;
    toolkit::channels::ChannelRegistry& m_channels;
};

}  // namespace kavsar
