#include "shell/update/app_update_service.h"

#include "kit/style/plain_label.h"

#include "core/api_client/api_client.h"
#include "core/api_client/server_request.h"
#include "kit/widgets/app_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>
#include <QVBoxLayout>

#include <QCoroSignal>

namespace kavsar {

namespace {

Q_LOGGING_CATEGORY(lcUpdate, "kavsar.update")

// A compulsory update cannot be put off: Escape and the window's close button do nothing.
class UpdateDialog : public AppDialog {
public:
    UpdateDialog(const AppRelease& release, const QString& installed, bool forced, std::shared_ptr<UrlOpener> opener,
                 const Tr* tr)
        : AppDialog(QString()), m_forced(forced) {
        setObjectName(QStringLiteral("appUpdateDialog"));
        const auto said = [tr](const QString& key) { return tr ? tr->text(key) : key; };
        setTitle(said(forced ? QStringLiteral("Yangilash talab qilinadi") : QStringLiteral("Yangi versiya mavjud")));
        setWindowModality(Qt::ApplicationModal);
        if (forced) {
            // The title row's close button would only be a button that does nothing.
            findChild<QToolButton*>(QStringLiteral("appDialogClose"))->hide();
            setWindowFlag(Qt::WindowCloseButtonHint, false);
        }

        QVBoxLayout* layout = content();
        layout->setSpacing(0);
        layout->addWidget(plainLabel(said(QStringLiteral("VELQORA %1 mavjud.")).arg(release.latestVersion), this,
                                     QStringLiteral("updateLatest"), LabelWrap::Words));
        layout->addSpacing(8);
        layout->addWidget(plainLabel(said(QStringLiteral("Sizning versiyangiz: ")) + installed, this,
                                     QStringLiteral("updateInstalled"), LabelWrap::Words));
        if (!release.releaseNotes.isEmpty()) {
            layout->addSpacing(14);
            layout->addWidget(plainLabel(said(QStringLiteral("Yangiliklar:")), this, QStringLiteral("updateNotesTitle"),
                                         LabelWrap::Words));
            layout->addSpacing(6);
            for (qsizetype i = 0; i < release.releaseNotes.size(); ++i) {
                if (i > 0) {
                    layout->addSpacing(4);
                }
                layout->addWidget(plainLabel(QStringLiteral("• ") + release.releaseNotes[i], this,
                                             QStringLiteral("updateNote"), LabelWrap::Words));
            }
        }

        auto* buttons = new QHBoxLayout;
        buttons->addStretch();
        if (!forced) {
            auto* later = new QPushButton(said(QStringLiteral("Keyinroq")), this);
            later->setObjectName(QStringLiteral("laterButton"));
            connect(later, &QPushButton::clicked, this, &QDialog::reject);
            buttons->addWidget(later);
        }
        auto* update = new QPushButton(said(QStringLiteral("Yangilash")), this);
        update->setObjectName(QStringLiteral("updateButton"));
        update->setDefault(true);
        const std::optional<QString> link = release.downloadUrl ? release.downloadUrl : release.storeUrl;
        connect(update, &QPushButton::clicked, this, [this, link, opener] {
            // An address that did not open leaves the dialog up, so the user can try again.
            if (link && openWebLink(*opener, *link)) {
                accept();
            }
        });
        buttons->addWidget(update);
        layout->addSpacing(16);
        layout->addLayout(buttons);
    }

    void reject() override {
        if (!m_forced) {
            QDialog::reject();
        }
    }

private:
    bool m_forced;
};

ServerRequest updateRequest() {
    return ServerRequest::get(QStringLiteral("app/update"), {{QStringLiteral("platform"), QStringLiteral("windows")}},
                              Accepts::json());
}

qint64 versionPart(const QString& text) {
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? value : 0;
}

}  // namespace

AppUpdateService::AppUpdateService(ApiClient& client, PersistentStorage preferences, AppUpdateOptions options)
    : m_client(client), m_preferences(std::move(preferences)), m_options(std::move(options)) {}

int AppUpdateService::compareVersions(const QString& a, const QString& b) {
    static const QRegularExpression separators(QStringLiteral("[.+-]"));
    const auto parts = [](QString text) {
        if (text.startsWith(QLatin1Char('v'), Qt::CaseInsensitive)) {
            text.remove(0, 1);
        }
        QList<qint64> numbers;
        for (const QString& part : text.split(separators)) {
            numbers.append(versionPart(part));
        }
        return numbers;
    };
    const QList<qint64> first = parts(a);
    const QList<qint64> second = parts(b);
    for (qsizetype i = 0; i < std::max(first.size(), second.size()); ++i) {
        const qint64 x = i < first.size() ? first[i] : 0;
        const qint64 y = i < second.size() ? second[i] : 0;
        if (x != y) {
            return x < y ? -1 : 1;
        }
    }
    return 0;
}

QCoro::Task<void> AppUpdateService::checkAndShow(QWidget* context) {
    try {
        const QPointer<QWidget> guarded(context);
        co_await check(guarded);
    } catch (const std::exception& e) {
        qCDebug(lcUpdate) << "update check failed:" << e.what();
    }
}

QCoro::Task<bool> AppUpdateService::isDue() const {
    const QString storeKey = QString::fromLatin1(kLastUpdateCheckKey);
    const std::optional<QString> stored = co_await m_preferences.read(storeKey);
    bool ok = false;
    const qint64 last = stored ? stored->toLongLong(&ok) : 0;
    if (!ok) {
        co_return true;
    }
    // A saved time ahead of the clock (the clock was set back) counts as recent.
    co_return m_options.now().toMSecsSinceEpoch() - last >= kCheckIntervalMs;
}

QCoro::Task<void> AppUpdateService::check(QPointer<QWidget> context) {
    const bool due = co_await isDue();
    if (!due) {
        co_return;
    }
    // Another status, no body or a proxy's page: not checked, so the next start asks again.
    QCoro::Task<std::optional<ServerAnswer>> asking = sendForAnswer(m_client, updateRequest());
    const std::optional<ServerAnswer> answer = co_await asking;
    if (!answer || answer->body().is_null()) {
        co_return;
    }
    const QString storeKey = QString::fromLatin1(kLastUpdateCheckKey);
    const QString checkedAt = QString::number(m_options.now().toMSecsSinceEpoch());
    co_await m_preferences.write(storeKey, checkedAt);
    const AppRelease release = AppRelease::fromJson(answer->body());
    const QString installed = m_options.installedVersion();
    const bool belowMinimum = compareVersions(installed, release.minimumVersion) < 0;
    if (compareVersions(installed, release.latestVersion) >= 0 && !belowMinimum) {
        co_return;
    }
    if (!context) {
        co_return;
    }
    // Owned here rather than by the window: it must live until it reports how it closed.
    auto dialog = std::make_unique<UpdateDialog>(release, installed, belowMinimum || release.forceUpdate,
                                                 m_options.opener, m_options.tr);
    dialog->open();
    co_await qCoro(dialog.get(), &QDialog::finished);
}

}  // namespace kavsar
