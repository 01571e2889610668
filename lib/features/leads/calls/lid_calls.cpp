#include "features/leads/calls/lid_calls.h"

#include "core/api_client/api_client.h"
#include "core/storage/persistent_storage.h"
#include "core/translation/tr.h"
#include "features/leads/calls/phone_call.h"
#include "features/leads/edits/lid_saving_dialog.h"
#include "features/leads/page/lids_page_state.h"
#include "kit/style/app_style.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/translated_text.h"
#include "shell/update/url_opener.h"
#include "toolkit/channels/channel_registry.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavsar::leads {

namespace {

Q_LOGGING_CATEGORY(lcLidCalls, "kavsar.leads.calls")

const QString kGetPending = QStringLiteral("getPendingSharedAudio");
const QString kClearPending = QStringLiteral("clearPendingSharedAudio");

PersistentStorage leadPreferences() {
    return PersistentStorage(ApiClient::preferences());
}

QString quotedTitle(const LidsPageState& state, const LidItem& lid) {
    return QChar('"') + state.itemTitle(lid) + QChar('"');
}

}  // namespace

QCoro::Task<void> callPhone(LidsPageState& state, LidItem lid, QString phone, std::shared_ptr<UrlOpener> opener) {
    QPointer<LidsPageState> page(&state);
    PersistentStorage preferences = leadPreferences();
    std::optional<QString> failure;
    PhoneCallOutcome outcome = PhoneCallOutcome::Opened;
    try {
        QCoro::Task<PhoneCallOutcome> calling = startPhoneCall(preferences, *opener, lid.id, phone);
        outcome = co_await calling;
    } catch (const std::exception& error) {
        failure = LidsPageState::failureText(error);
    }
    if (!page)
        co_return;
    if (failure)
        page->showSnack(*failure, true);
    else if (outcome == PhoneCallOutcome::NoNumber)
        page->showSnack(leadText(page->tr(), "no_phone"), true);
    else if (outcome == PhoneCallOutcome::NotOpened)
        page->showSnack(leadText(page->tr(), "call_not_opened"), true);
}

QCoro::Task<void> initializeCallRecordingShare(LidsPageState& state, toolkit::channels::ChannelRegistry& channels) {
    QPointer<LidsPageState> page(&state);
    QPointer<toolkit::channels::ChannelRegistry> registry(&channels);
    QVariant pending;
    try {
        QCoro::Task<QVariant> asking = channels.invokeMethod(QLatin1String(kCallRecordingShareChannel), kGetPending);
        pending = co_await asking;
    } catch (const toolkit::channels::MissingPluginError&) {
        co_return;
    } catch (const toolkit::channels::PlatformError& error) {
        qCWarning(lcLidCalls).noquote() << "Incoming audio share init failed: " + error.message();
        co_return;
    }
    if (!page || !registry || pending.isNull())
        co_return;
    QCoro::Task<void> attaching = handleIncomingSharedAudio(*page, pending, *registry);
    co_await attaching;
}

QCoro::Task<std::optional<LidItem>> chooseSharedAudioLid(LidsPageState& state) {
    const QList<LidItem> loaded = state.lidsByStatus.allLids();
    if (loaded.isEmpty() || !state.isShown()) {
        state.showSnack(leadText(state.tr(), "audio_no_lead"), true);
        co_return std::nullopt;
    }
    QPointer<LidsPageState> page(&state);
    const Tr& tr = state.tr();
    QPointer<AppDialog> dialog =
        leadChoiceDialog(tr, "audio_which_lead", QStringLiteral("lidAudioLeadChooser"), state.host());
    auto* list = new QListWidget(dialog);
    list->setObjectName(QStringLiteral("lidAudioLeadList"));
    list->setMinimumSize(460, 420);
    for (const LidItem& lid : loaded) {
        const QString phone = LidsPageState::phoneOf(lid).value_or(lid.id);
        auto* row = new QListWidgetItem(AppStyle::icon(QStringLiteral("person"), QColor(0x66, 0x70, 0x85), 20),
                                        state.itemTitle(lid) + QChar('\n') + phone, list);
        row->setData(Qt::UserRole, lid.id);
    }
    dialog->content()->addWidget(list);
    auto* cancel = new QPushButton(dialog);
    cancel->setObjectName(QStringLiteral("lidAudioLeadCancel"));
    cancel->setAutoDefault(false);
    bindText(*cancel, tr, QStringLiteral("lead_dialogs.cancel"));
    dialog->content()->addWidget(cancel, 0, Qt::AlignRight);
    QString chosenId;
    QObject::connect(list, &QListWidget::itemClicked, dialog, [dialog, &chosenId](QListWidgetItem* item) {
        chosenId = item->data(Qt::UserRole).toString();
        dialog->accept();
    });
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    QCoro::Task<int> choosing = shownUntilFinished(dialog);
    const int result = co_await choosing;
    if (result != QDialog::Accepted || !page)
        co_return std::nullopt;
    for (const LidItem& lid : loaded)
        if (lid.id == chosenId)
            co_return lid;
    co_return std::nullopt;
}

QCoro::Task<void> handleIncomingSharedAudio(LidsPageState& state, QVariant payload,
                                            toolkit::channels::ChannelRegistry& channels) {
    if (state.handlingSharedAudio || payload.typeId() != QMetaType::QVariantMap)
        co_return;
    const QVariantMap shared = payload.toMap();
    const QString path = shared.value(QStringLiteral("path")).toString().trimmed();
    if (path.isEmpty() || state.lastSharedAudioPath == path)
        co_return;
    QPointer<LidsPageState> page(&state);
    QPointer<toolkit::channels::ChannelRegistry> registry(&channels);
    state.lastSharedAudioPath = path;
    state.handlingSharedAudio = true;
    LidService service(state.client());
    PersistentStorage preferences = leadPreferences();
    std::optional<QString> failure;
    bool uploaded = false;
    std::optional<LidItem> lead;
    try {
        QCoro::Task<std::optional<QString>> readingPending = preferences.read(QLatin1String(kPendingCallLidIdKey));
        const std::optional<QString> pendingId = co_await readingPending;
        if (pendingId && !pendingId->trimmed().isEmpty() && page) {
            lead = page->findLoadedLid(*pendingId);
            if (!lead) {
                QCoro::Task<std::optional<LidItem>> fetching = service.fetchById(*pendingId);
                lead = co_await fetching;
            }
        }
        if (!lead && page) {
            QCoro::Task<std::optional<LidItem>> choosing = chooseSharedAudioLid(*page);
            lead = co_await choosing;
        }
        if (!page)
            co_return;
        if (!lead) {
            page->lastSharedAudioPath.reset();
            page->handlingSharedAudio = false;
            co_return;
        }
        if (!page->isShown()) {
            page->handlingSharedAudio = false;
            co_return;
        }
        page->showSnack(leadText(page->tr(), "audio_attaching_prefix") + quotedTitle(*page, *lead) +
                        leadText(page->tr(), "audio_attaching_suffix"));
        std::optional<QString> name;
        if (shared.contains(QStringLiteral("name")) && !shared.value(QStringLiteral("name")).isNull())
            name = shared.value(QStringLiteral("name")).toString();
        QCoro::Task<void> uploading = service.uploadCallRecording(name, path, lead->id);
        co_await uploading;
        uploaded = true;
    } catch (const std::exception& error) {
        failure = LidsPageState::failureText(error);
    }
    // What follows an accepted upload only tidies up: its failures are logged, and the
    // recording is reported as attached, which it is.
    if (uploaded) {
        try {
            QCoro::Task<void> forgetting = forgetPendingCall(preferences);
            co_await forgetting;
            if (registry) {
                QCoro::Task<QVariant> clearing =
                    registry->invokeMethod(QLatin1String(kCallRecordingShareChannel), kClearPending);
                co_await clearing;
            }
        } catch (const toolkit::channels::MissingPluginError&) {
        } catch (const std::exception& error) {
            qCWarning(lcLidCalls) << "the shared recording was stored, but clearing it failed:" << error.what();
        }
        try {
            QCoro::Task<std::optional<LidItem>> refetching = service.fetchById(lead->id);
            const std::optional<LidItem> fresh = co_await refetching;
            if (fresh && page)
                page->replaceLidLocal(page->findLoadedLid(lead->id).value_or(*lead).mergeDetails(*fresh));
        } catch (const std::exception& error) {
            qCWarning(lcLidCalls) << "the lead could not be read again after its recording was stored:" << error.what();
        }
    }
    if (!page)
        co_return;
    if (failure) {
        page->lastSharedAudioPath.reset();
        page->showSnack(leadText(page->tr(), "audio_not_attached") + *failure, true);
    } else if (uploaded) {
        page->showSnack(leadText(page->tr(), "audio_attached_prefix") + quotedTitle(*page, *lead) +
                        leadText(page->tr(), "audio_attached_suffix"));
    }
    page->handlingSharedAudio = false;
}

}  // namespace kavsar::leads
