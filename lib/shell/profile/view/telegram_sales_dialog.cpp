#include "shell/profile/view/telegram_sales_dialog.h"

#include "core/translation/tr.h"
#include "kit/style/app_toast.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/frameless_scroll.h"
#include "shell/profile/view/personal_app_dialog.h"
#include "shell/profile/view/profile_links.h"
#include "shell/profile/widgets/action_3d_button.h"
#include "shell/profile/widgets/nearest_router.h"
#include "shell/profile/widgets/sales_boost_widget.h"
#include "toolkit/router/router.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include <any>

namespace kavsar {

namespace {

TelegramSalesDialog::SettingsDialogOpener& settingsDialogOpener() {
    static TelegramSalesDialog::SettingsDialogOpener opener;
    return opener;
}

QLinearGradient twoColours(const QColor& from, const QColor& to) {
    QLinearGradient gradient(0, 0, 1, 0);
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    return gradient;
}

QIcon whiteIcon(const QIcon& icon) {
    QPixmap pixmap = icon.pixmap(18, 18);
    QPainter painter(&pixmap);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(pixmap.rect(), Qt::white);
    return QIcon(pixmap);
}

}  // namespace

void TelegramSalesDialog::setSettingsDialogOpener(SettingsDialogOpener opener) {
    settingsDialogOpener() = std::move(opener);
}

TelegramSalesDialog::TelegramSalesDialog(const QString& businessId, const Tr& tr, QWidget* context, QWidget* parent)
    : AppDialog(QString(), parent), m_businessId(businessId), m_tr(tr), m_context(context) {
    setObjectName(QStringLiteral("telegramSalesDialog"));
    setTitle(tr.text(QStringLiteral("sell_on_telegram")));
    QWidget* window = parent ? parent->window() : nullptr;
    if (window)
        setMaximumSize(window->width() * 9 / 10, window->height());
    QVBoxLayout* layout = content();

    QScrollArea* scroll = framelessScroll(this);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    if (window)
        scroll->setMaximumHeight(window->height() * 3 / 4);
    auto* content = new QWidget(scroll);
    auto* column = new QVBoxLayout(content);
    column->setSpacing(12);
    auto* assistant = new BouncingImage(content);
    assistant->setFixedSize(120, 120);
    column->addWidget(assistant, 0, Qt::AlignHCenter);
    QLabel* message = plainLabel(tr.text(QStringLiteral("telegram_sales_message")), content,
                                 QStringLiteral("telegramSalesMessage"), LabelWrap::Words);
    message->setAlignment(Qt::AlignHCenter);
    column->addWidget(message);

    auto addButton = [&](const QString& name, QStyle::StandardPixmap icon, const QString& key,
                         const QLinearGradient& gradient, std::function<void()> action) {
        auto* button = new Action3DButton(whiteIcon(style()->standardIcon(icon)), tr.text(key), gradient,
                                          std::move(action), content);
        button->setObjectName(name);
        column->addWidget(button);
    };
    addButton(QStringLiteral("copyUrlButton"), QStyle::SP_FileLinkIcon, QStringLiteral("copy_url"),
              twoColours(QColor(0x42, 0xA5, 0xF5), QColor(0x1E, 0x88, 0xE5)), [this] { copyShopLink(); });
    addButton(QStringLiteral("onlineTutorialButton"), QStyle::SP_MediaPlay, QStringLiteral("online_tutorial"),
              twoColours(QColor(0xEF, 0x53, 0x50), QColor(0xC6, 0x28, 0x28)),
              [this] { PersonalAppDialog::showYouTubeDialog(this, ProfileLinks::telegramTutorialVideo()); });
    addButton(QStringLiteral("telegramSettingsButton"), QStyle::SP_FileDialogDetailedView,
              QStringLiteral("telegram_settings"), twoColours(QColor(0x66, 0xBB, 0x6A), QColor(0x2E, 0x7D, 0x32)),
              [this] { openBotSettings(); });
    // The key is the phrase itself: it shows as written where the translation files lack it.
    addButton(QStringLiteral("telegramMessagesButton"), QStyle::SP_MessageBoxInformation,
              QStringLiteral("Telegram xabarlari"), twoColours(QColor(0xAB, 0x47, 0xBC), QColor(0x6A, 0x1B, 0x9A)),
              [this] { openCustomers(); });
    scroll->setWidget(content);
    layout->addWidget(scroll, 1);

    auto* close = new QPushButton(tr.text(QStringLiteral("close")), this);
    close->setObjectName(QStringLiteral("closeButton"));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(close, 0, Qt::AlignRight);
}

void TelegramSalesDialog::copyShopLink() {
    QGuiApplication::clipboard()->setText(ProfileLinks::shopLink(m_businessId));
    AppToast::successToast(this, m_tr.text(QStringLiteral("link_copied_success")));
}

QCoro::Task<void> TelegramSalesDialog::openBotSettings() {
    const QPointer<TelegramSalesDialog> self(this);
    const SettingsDialogOpener opener = settingsDialogOpener();
    if (!opener)
        co_return;
    QCoro::Task<bool> settings = opener(this, m_businessId);
    const bool saved = co_await std::move(settings);
    if (self && saved)
        AppToast::successToast(this, m_tr.text(QStringLiteral("saved_successfully")));
}

void TelegramSalesDialog::openCustomers() {
    const QPointer<QWidget> context = m_context;
    reject();
    if (toolkit::router::Router* router = nearestRouter(context))
        router->push(QString::fromLatin1(kCustomersLocation));
}

}  // namespace kavsar
