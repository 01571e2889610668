#include "shell/profile/view/personal_app_dialog.h"

#include "core/translation/tr.h"
#include "kit/style/app_toast.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/youtube_dialog_button.h"
#include "shell/profile/view/profile_links.h"
#include "shell/root/platform_channels.h"
#include "toolkit/channels/channel_registry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace kavsar {

PersonalAppDialog::PersonalAppDialog(const Tr& tr, toolkit::channels::ChannelRegistry& channels, QWidget* parent)
    : AppDialog(QString(), parent), m_tr(tr), m_channels(channels) {
    setObjectName(QStringLiteral("personalAppDialog"));
    setTitle(tr.text(QStringLiteral("sell_on_personal_app")));
    if (parent)
        setMaximumWidth(parent->window()->width() * 9 / 10);
    QVBoxLayout* layout = content();

    auto* message = new QHBoxLayout;
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(32, 32));
    message->addWidget(icon, 0, Qt::AlignTop);
    QLabel* text = plainLabel(tr.text(QStringLiteral("personal_app_message")), this,
                              QStringLiteral("personalAppMessage"), LabelWrap::Words);
    message->addWidget(text, 1);
    layout->addLayout(message);
    layout->addSpacing(20);

    auto* buttons = new QHBoxLayout;
    auto* contact = new QPushButton(style()->standardIcon(QStyle::SP_MessageBoxInformation),
                                    tr.text(QStringLiteral("contact_us")), this);
    contact->setObjectName(QStringLiteral("contactUsButton"));
    connect(contact, &QPushButton::clicked, this, [this] { contactUs(); });
    auto* howItWorks =
        new QPushButton(style()->standardIcon(QStyle::SP_MediaPlay), tr.text(QStringLiteral("how_it_works")), this);
    howItWorks->setObjectName(QStringLiteral("howItWorksButton"));
    connect(howItWorks, &QPushButton::clicked, this,
            [this] { showYouTubeDialog(this, ProfileLinks::personalAppVideo()); });
    buttons->addWidget(contact);
    buttons->addWidget(howItWorks);
    layout->addLayout(buttons);

    auto* close = new QPushButton(tr.text(QStringLiteral("close")), this);
    close->setObjectName(QStringLiteral("closeButton"));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(close, 0, Qt::AlignRight);
}

QCoro::Task<void> PersonalAppDialog::showYouTubeDialog(QWidget* context, QString url) {
    QCoro::Task<void> showing = YouTubeDialogButton::showYouTubeDialog(context, std::move(url));
    co_await std::move(showing);
}

QCoro::Task<void> PersonalAppDialog::contactUs() {
    namespace launcher = platform_channels::url_launcher;
    const QPointer<PersonalAppDialog> self(this);
    const QVariantMap arguments{{QStringLiteral("url"), ProfileLinks::contactTelegram()}};
    bool opened = false;
    try {
        QCoro::Task<QVariant> asking =
            m_channels.invokeMethod(platform_channels::kUrlLauncher, launcher::kCanLaunch, arguments);
        const QVariant canOpen = co_await std::move(asking);
        if (!self)
            co_return;
        if (canOpen.toBool()) {
            QCoro::Task<QVariant> launching =
                m_channels.invokeMethod(platform_channels::kUrlLauncher, launcher::kLaunch, arguments);
            const QVariant launched = co_await std::move(launching);
            opened = launched.toBool();
        }
    } catch (const std::exception&) {
        opened = false;
    }
    if (self && !opened)
        AppToast::errorToast(this, m_tr.text(QStringLiteral("telegram_error")));
}

}  // namespace kavsar
