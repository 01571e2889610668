#include "shell/sign_in/identity/telegram_auth_page.h"

#include "core/config/deployment_config.h"
#include "core/identity/loopback_listener.h"

#include <QLabel>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace kavsar {

namespace {

Q_LOGGING_CATEGORY(lcTelegram, "kavsar.login.telegram")

const QString kReturnPath = QStringLiteral("/telegram");
const QString kNavigationPath = QStringLiteral("/navigation");

bool isDecimal(const QString& text) {
    if (text.isEmpty()) {
        return false;
    }
    for (const QChar c : text) {
        if (c < u'0' || c > u'9') {
            return false;
        }
    }
    return true;
}

QCoro::Task<void> openIn(QPointer<QLabel> status, BrowserLauncher openUrl, QUrl url, QString failure) {
    QCoro::Task<bool> opening = openUrl(url);
    const bool opened = co_await opening;
    if (!opened && status) {
        status->setText(failure);
    }
}

}  // namespace

TelegramLoginSettings TelegramLoginSettings::fromDeployment(const DeploymentConfig& config) {
    return {config.telegramLoginBase, config.telegramBotId, config.telegramOrigin};
}

TelegramAuthPage::TelegramAuthPage(TelegramLoginSettings settings, BrowserLauncher openUrl, Confirmed onConfirmed,
                                   QWidget* parent, const Tr* tr)
    : QWidget(parent),
      m_settings(std::move(settings)),
      m_openUrl(std::move(openUrl)),
      m_onConfirmed(std::move(onConfirmed)),
      m_tr(tr),
      m_redirect(nullptr),
      m_status(new QLabel(this)) {
    setWindowTitle(said(QStringLiteral("Telegram orqali tasdiqlash")));
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(said(QStringLiteral("Telegram orqali tasdiqlash")), this);
    title->setObjectName(QStringLiteral("telegramTitle"));
    m_status->setObjectName(QStringLiteral("telegramStatus"));
    m_status->setTextFormat(Qt::PlainText);
    m_status->setWordWrap(true);
    auto* again = new QPushButton(said(QStringLiteral("Telegram sahifasini qayta ochish")), this);
    again->setObjectName(QStringLiteral("telegramOpenAgain"));
    connect(again, &QPushButton::clicked, this, [this] {
        if (!m_loginUrl.isEmpty()) {
            openIn(m_status, m_openUrl, m_loginUrl, said(QStringLiteral("Telegram sahifasini ochib bo'lmadi.")));
        }
    });
    layout->addWidget(title);
    layout->addWidget(m_status);
    layout->addWidget(again);
    layout->addStretch();

    QPointer<TelegramAuthPage> self(this);
    m_redirect = makeLoopbackListener(
        [self](const LoopbackCallback& callback) -> QByteArray {
            if (callback.path == kReturnPath) {
                return telegramRelayPage(kNavigationPath);
            }
            if (callback.path == kNavigationPath && self) {
                self->checkNavigation(callback.value(QStringLiteral("address")));
            }
            return QByteArrayLiteral("<!doctype html><meta charset=\"utf-8\"><p>Dasturga qayting.</p>");
        },
        this);
}

TelegramAuthPage::~TelegramAuthPage() = default;

QString TelegramAuthPage::said(const QString& key) const {
    return m_tr ? m_tr->text(key) : key;
}

void TelegramAuthPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_loginUrl.isEmpty()) {
        openLogin();
    }
}

void TelegramAuthPage::openLogin() {
    if (!isDecimal(m_settings.botId) || m_settings.origin.isEmpty() || !m_redirect || !m_redirect->listen()) {
        m_status->setText(said(QStringLiteral("Telegram orqali kirish sozlanmagan.")));
        return;
    }
    m_loginUrl =
        telegramLoginUrl(m_settings.loginBase, m_settings.botId, m_settings.origin, m_redirect->address(kReturnPath));
    m_status->setText(said(QStringLiteral("Brauzerda Telegram orqali tasdiqlang.")));
    openIn(m_status, m_openUrl, m_loginUrl, said(QStringLiteral("Telegram sahifasini ochib bo'lmadi.")));
}

bool TelegramAuthPage::checkNavigation(const QString& address) {
    const std::optional<QString> encoded = telegramResultText(address);
    if (!encoded) {
        return true;
    }
    TelegramLoginResult result;
    try {
        result = decodeTelegramResult(*encoded);
    } catch (const TelegramDecodeError& error) {
        qCWarning(lcTelegram).noquote() << QStringLiteral("❌ Decode error: ") + QString::fromUtf8(error.what());
        return false;
    }
    // The result carries the login's signature: only its arrival is logged.
    qCInfo(lcTelegram) << "Telegram login result arrived";
    if (m_handedOn) {
        return false;
    }
    m_handedOn = true;
    QPointer<TelegramAuthPage> self(this);
    QTimer::singleShot(0, this, [self, result] {
        if (!self) {
            return;
        }
        const Confirmed confirmed = self->m_onConfirmed;
        self->close();
        self->deleteLater();
        if (confirmed) {
            confirmed(result);
        }
    });
    return false;
}

}  // namespace kavsar
