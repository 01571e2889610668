#include "shell/profile/view/meta_sales_dialog.h"

#include "core/api_client/api_client.h"
#include "shell/profile/widgets/flush_notice.h"
#include "shell/root/platform_channels.h"
#include "toolkit/channels/channel_registry.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavsar {

MetaSalesDialog::MetaSalesDialog(ApiClient& client, const QString& businessId,
                                 toolkit::channels::ChannelRegistry& channels, QWidget* parent)
    : AppDialog(QString(), parent), m_client(client), m_businessId(businessId), m_channels(channels) {
    setObjectName(QStringLiteral("metaSalesDialog"));
    setTitle(QStringLiteral("Facebook va Instagram"));
    QVBoxLayout* layout = content();
    QLabel* title = titleLabel();
    title->setStyleSheet(QStringLiteral("font-size: 20pt; font-weight: bold;"));
    auto* text = new QLabel(QStringLiteral("Meta sahifalarini ulang va savdo javoblarini boshqaring"), this);
    text->setWordWrap(true);
    layout->addWidget(text);
    auto* connectButton = new QPushButton(QStringLiteral("Ulash"), this);
    connectButton->setObjectName(QStringLiteral("metaConnectButton"));
    connect(connectButton, &QPushButton::clicked, this, [this] { connectPages(); });
    layout->addWidget(connectButton);
    auto* close = new QPushButton(QStringLiteral("Yopish"), this);
    close->setObjectName(QStringLiteral("closeButton"));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(close, 0, Qt::AlignRight);
}

QUrl MetaSalesDialog::connectAddress(const ApiClient& client, const QString& businessId) {
    const QString address = client.http().baseUrl().toString(QUrl::FullyEncoded) +
                            QStringLiteral("meta/oauth/start?businessId=") +
                            QString::fromLatin1(QUrl::toPercentEncoding(businessId)) + QStringLiteral("&returnTo=") +
                            QString::fromLatin1(QUrl::toPercentEncoding(QString::fromLatin1(kReturnLink)));
    return QUrl(address, QUrl::StrictMode);
}

QCoro::Task<void> MetaSalesDialog::connectPages() {
    const QPointer<MetaSalesDialog> self(this);
    const QVariantMap arguments{
        {QStringLiteral("url"), connectAddress(m_client, m_businessId).toString(QUrl::FullyEncoded)}};
    bool opened = false;
    try {
        QCoro::Task<QVariant> launching = m_channels.invokeMethod(platform_channels::kUrlLauncher,
                                                                  platform_channels::url_launcher::kLaunch, arguments);
        const QVariant launched = co_await std::move(launching);
        opened = launched.toBool();
    } catch (const std::exception&) {
        opened = false;
    }
    if (self && !opened)
        FlushNotice::show(this, QStringLiteral("Brauzerni ochib bo‘lmadi"), true);
}

}  // namespace kavsar
