#include "features/leads/detail/lid_detail_sheet.h"

#include "core/api_client/api_client.h"
#include "core/translation/tr.h"
#include "features/leads/calls/recording_download.h"
#include "features/leads/detail/lead_detail_texts.h"
#include "features/leads/page/lids_page_state.h"
#include "kit/style/app_style.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/role_button.h"
#include "kit/widgets/translated_text.h"
#include "shell/frame/menu_action_runner.h"
#include "toolkit/router/router.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <qcorosignal.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace kavsar::leads {

namespace {

constexpr QRgb kCountdownRed = 0xFFEF4444;

QLabel* sheetLabel(const QString& text, QWidget* parent, const QString& objectName = {}) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    if (!objectName.isEmpty())
        label->setObjectName(objectName);
    return label;
}

QLabel* selectable(const QString& text, QWidget* parent) {
    QLabel* label = sheetLabel(text, parent);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QString orDash(const std::optional<QString>& value) {
    const QString text = value.value_or(QString()).trimmed();
    return text.isEmpty() ? QStringLiteral("-") : text;
}

bool blank(const std::optional<QString>& value) {
    return value.value_or(QString()).trimmed().isEmpty();
}

QWidget* pill(const QString& icon, const QString& text, const QColor& colour, QWidget* parent,
              const QString& objectName) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(objectName);
    auto* row = insetRow(frame, 8, 2);
    QLabel* glyph = iconGlyph(frame, icon, colour, 14);
    row->addWidget(glyph);
    QLabel* label = sheetLabel(text, frame, objectName + QStringLiteral("Text"));
    label->setWordWrap(false);
    row->addWidget(label);
    return frame;
}

// The status's colour is the server's, any colour: the initials and the status pill are drawn in it.
QString detailStatusSheet(const QColor& colour) {
    return QStringLiteral(
               "QLabel#lidDetailInitials { background: %1; } QFrame#lidDetailStatusPill { border: 1px solid %1; "
               "border-radius: 10px; } QLabel#lidDetailStatusPillText { color: %1; }")
        .arg(colour.name());
}

QFrame* section(const QString& title, QWidget* parent, const QString& objectName) {
    auto* box = new QFrame(parent);
    box->setObjectName(objectName);
    box->setProperty("lidDetailSection", true);
    auto* column = new QVBoxLayout(box);
    QLabel* heading = sheetLabel(title, box, objectName + QStringLiteral("Title"));
    heading->setProperty("lidText", "heading");
    column->addWidget(heading);
    return box;
}

void infoLine(QFrame* box, const QString& label, const std::optional<QString>& value) {
    auto* row = new QHBoxLayout;
    QLabel* name = sheetLabel(label, box);
    name->setFixedWidth(140);
    name->setProperty("lidText", "muted");
    row->addWidget(name);
    row->addWidget(selectable(orDash(value), box), 1);
    static_cast<QVBoxLayout*>(box->layout())->addLayout(row);
}

QWidget* panel(const QString& icon, const QString& heading, const QString& text, const QColor& tint, QWidget* parent,
               const QString& objectName) {
    auto* box = new QFrame(parent);
    box->setObjectName(objectName);
    auto* row = new QHBoxLayout(box);
    QLabel* glyph = iconGlyph(box, icon, tint, 18);
    row->addWidget(glyph, 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    QLabel* title = sheetLabel(heading, box, objectName + QStringLiteral("Title"));
    column->addWidget(title);
    column->addWidget(selectable(text.trimmed(), box));
    row->addLayout(column, 1);
    return box;
}

}  // namespace

// --- countdown ---------------------------------------------------------------------------

LidCallbackCountdown::LidCallbackCountdown(QDateTime callbackAt, const Tr& tr, QWidget* parent, LidClock now)
    : QWidget(parent),
      m_callbackAt(std::move(callbackAt)),
      m_tr(tr),
      m_now(std::move(now)),
      m_current(m_now ? m_now() : QDateTime::currentDateTime()),
      m_icon(new QLabel(this)),
      m_text(new QLabel(this)),
      m_timer(new QTimer(this)) {
    setObjectName(QStringLiteral("lidCallbackCountdown"));
    setCursor(Qt::PointingHandCursor);
    auto* row = flushRow(this);
    row->addWidget(m_icon);
    m_text->setObjectName(QStringLiteral("lidCallbackCountdownText"));
    m_text->setTextFormat(Qt::PlainText);
    row->addWidget(m_text, 1);
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &LidCallbackCountdown::tick);
    m_timer->start();
    followLanguage(*this, m_tr, [this] {
        m_current = m_now ? m_now() : QDateTime::currentDateTime();
        tick();
    });
}

bool LidCallbackCountdown::isOverdue() const {
    return m_current.msecsTo(m_callbackAt) < 0;
}

QString LidCallbackCountdown::text() const {
    const qint64 seconds = m_current.msecsTo(m_callbackAt) / 1000;
    CountdownUnits units;
    units.days = leadText(m_tr, "unit_days");
    units.hours = leadText(m_tr, "unit_hours");
    units.minutes = leadText(m_tr, "unit_minutes");
    units.seconds = leadText(m_tr, "unit_seconds");
    return formatCountdownSpan(seconds, units) + leadText(m_tr, isOverdue() ? "overdue" : "left") +
           QStringLiteral(" • ") + m_callbackAt.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
}

void LidCallbackCountdown::tick() {
    m_current = m_now ? m_now() : QDateTime::currentDateTime();
    AppStyle::setIcon(*m_icon, isOverdue() ? QStringLiteral("warning") : QStringLiteral("timer"),
                      QColor::fromRgba(kCountdownRed), 14);
    m_text->setText(text());
}

void LidCallbackCountdown::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        Q_EMIT clicked();
    QWidget::mouseReleaseEvent(event);
}

// --- recording player --------------------------------------------------------------------

CallRecordingPlayer::CallRecordingPlayer(LidCallRecording recording, RecordingLoader loader, QString title,
                                         QString subtitle, const AudioPlayerFactory& makePlayer, const Tr& tr,
                                         QWidget* parent)
    : QWidget(parent),
      m_recording(std::move(recording)),
      m_loader(std::move(loader)),
      m_tr(tr),
      m_player(makePlayer ? makePlayer() : makeDefaultAudioPlayer()),
      m_error(new QLabel(this)),
      m_positionText(new QLabel(this)),
      m_durationText(new QLabel(this)),
      m_slider(new QSlider(Qt::Horizontal, this)),
      m_play(new QToolButton(this)),
      m_spinner(new QLabel(this)) {
    setObjectName(QStringLiteral("lidRecordingPlayer"));
    auto* column = insetColumn(this, 0, 4);
    auto* head = new QHBoxLayout;
    QLabel* wave = iconGlyph(this, QStringLiteral("graphic_eq"), QColor(0x25, 0x63, 0xEB), 18);
    head->addWidget(wave);
    auto* texts = new QVBoxLayout;
    QLabel* titleLabel = sheetLabel(title, this, QStringLiteral("lidRecordingTitle"));
    titleLabel->setWordWrap(false);
    texts->addWidget(titleLabel);
    if (!subtitle.isEmpty()) {
        QLabel* sub = sheetLabel(subtitle, this, QStringLiteral("lidRecordingSubtitle"));
        sub->setProperty("lidText", "muted");
        texts->addWidget(sub);
    }
    head->addLayout(texts, 1);
    m_spinner->setObjectName(QStringLiteral("lidRecordingLoading"));
    m_spinner->setText(QStringLiteral("…"));
    head->addWidget(m_spinner);
    m_play->setObjectName(QStringLiteral("lidRecordingPlay"));
    head->addWidget(m_play);
    column->addLayout(head);
    auto* bar = new QHBoxLayout;
    bar->addWidget(m_positionText);
    m_slider->setObjectName(QStringLiteral("lidRecordingSlider"));
    bar->addWidget(m_slider, 1);
    bar->addWidget(m_durationText);
    column->addLayout(bar);
    m_error->setObjectName(QStringLiteral("lidRecordingError"));
    m_error->setTextFormat(Qt::PlainText);
    m_error->setWordWrap(true);
    m_error->setProperty("lidText", "error");
    column->addWidget(m_error);

    AudioPlayer* player = m_player.get();
    connect(player, &AudioPlayer::started, this, [this] {
        m_playing = true;
        refresh();
    });
    connect(player, &AudioPlayer::paused, this, [this] {
        m_playing = false;
        refresh();
    });
    connect(player, &AudioPlayer::finished, this, [this] {
        m_playing = false;
        m_loaded = false;
        m_position = 0;
        refresh();
    });
    connect(player, &AudioPlayer::failed, this, [this](const QString& reason) {
        m_playing = false;
        m_loaded = false;
        m_error->setText(leadText(m_tr, "audio_failed") + reason);
        refresh();
    });
    connect(player, &AudioPlayer::durationChanged, this, [this](qint64 milliseconds) {
        m_duration = milliseconds;
        refresh();
    });
    connect(player, &AudioPlayer::positionChanged, this, [this](qint64 milliseconds) {
        m_position = milliseconds;
        refresh();
    });
    connect(m_play, &QToolButton::clicked, this, [this] { togglePlayback(); });
    connect(m_slider, &QSlider::sliderMoved, this, [this](int value) { seek(value); });
    followLanguage(*this, tr, [this] { refresh(); });
}

CallRecordingPlayer::~CallRecordingPlayer() {
    // The sheet closing ends what it played.
    if (m_player) {
        m_player->disconnect(this);
        m_player->stop();
    }
}

QString CallRecordingPlayer::errorText() const {
    return m_error->text();
}

void CallRecordingPlayer::refresh() {
    m_spinner->setVisible(m_loading);
    m_play->setVisible(!m_loading);
    AppStyle::setIcon(*m_play, m_playing ? QStringLiteral("pause") : QStringLiteral("play_arrow"),
                      QColor(0x25, 0x63, 0xEB), 22);
    m_play->setToolTip(leadText(m_tr, m_playing ? "pause" : "listen"));
    const bool known = m_duration >= 1;
    const int maximum = known ? int(std::min<qint64>(m_duration, INT_MAX)) : 1;
    const QSignalBlocker quiet(m_slider);
    m_slider->setRange(0, maximum);
    m_slider->setValue(known ? int(std::clamp<qint64>(m_position, 0, maximum)) : 0);
    m_slider->setEnabled(known);
    m_positionText->setText(formatPlaybackTime(m_position));
    m_durationText->setText(formatPlaybackTime(m_duration));
    m_error->setVisible(!m_error->text().isEmpty());
}

void CallRecordingPlayer::seek(double milliseconds) {
    m_player->setPosition(qint64(std::llround(milliseconds)));
}

QCoro::Task<void> CallRecordingPlayer::togglePlayback() {
    if (m_loading)
        co_return;
    QPointer<CallRecordingPlayer> self(this);
    m_error->clear();
    std::optional<QString> failure;
    try {
        if (m_playing) {
            m_player->pause();
        } else if (m_loaded) {
            m_player->resume();
        } else {
            m_loading = true;
            refresh();
            QCoro::Task<QByteArray> loading = m_loader(m_recording);
            const QByteArray bytes = co_await loading;
            if (!self)
                co_return;
            const QString hint = m_recording.contentType.value_or(m_recording.name.value_or(QString()));
            m_loaded = true;
            m_player->playBuffer(bytes, hint);
        }
    } catch (const std::exception& error) {
        failure = LidsPageState::failureText(error);
    }
    if (!self)
        co_return;
    if (failure) {
        m_loaded = false;
        m_playing = false;
        m_error->setText(leadText(m_tr, "audio_failed") + *failure);
    }
    m_loading = false;
    refresh();
}

// --- the sheet ---------------------------------------------------------------------------

LidDetailSheet::LidDetailSheet(LidItem lid, LidsPageState& state, RecordingLoader loader, AudioPlayerFactory makePlayer,
                               QWidget* parent)
    : AppDialog(QString(), parent), m_lid(std::move(lid)) {
    setObjectName(QStringLiteral("lidDetailSheet"));
    setModal(true);
    const Tr& tr = state.tr();
    const QString format = state.dateFormat;
    const auto text = [&tr](const char* key) { return leadText(tr, key); };
    const QString title = state.itemTitle(m_lid);
    setTitle(title);
    const QColor statusColour = state.statusColor(m_lid.lidStatusId.value_or(QString()));

    QScrollArea* scroll = framelessScroll(this);
    auto* body = new QWidget(scroll);
    auto* column = new QVBoxLayout(body);
    scroll->setWidget(body);
    content()->addWidget(scroll, 1);

    auto* header = new QHBoxLayout;
    QLabel* avatar = sheetLabel(leadInitials(title), body, QStringLiteral("lidDetailInitials"));
    avatar->setAlignment(Qt::AlignCenter);
    avatar->setFixedSize(48, 48);
    header->addWidget(avatar);
    auto* pills = new QHBoxLayout;
    const QString statusText = m_lid.lidStatusName ? *m_lid.lidStatusName
                               : m_lid.lidStatusId ? *m_lid.lidStatusId
                                                   : text("no_status");
    pills->addWidget(
        pill(QStringLiteral("flag"), statusText, statusColour, body, QStringLiteral("lidDetailStatusPill")));
    body->setStyleSheet(detailStatusSheet(statusColour));
    if (m_lid.timestamp)
        pills->addWidget(pill(QStringLiteral("schedule"), m_lid.timestamp->toString(format), QColor(0x47, 0x54, 0x67),
                              body, QStringLiteral("lidDetailTimePill")));
    if (m_lid.callbackAt)
        pills->addWidget(pill(QStringLiteral("timer"), text("callback_pill") + m_lid.callbackAt->toString(format),
                              QColor(0x7C, 0x3A, 0xED), body, QStringLiteral("lidDetailCallbackPill")));
    if (!blank(m_lid.responsibleUserName))
        pills->addWidget(pill(QStringLiteral("person"), *m_lid.responsibleUserName, QColor(0x25, 0x63, 0xEB), body,
                              QStringLiteral("lidDetailResponsiblePill")));
    pills->addStretch(1);
    header->addLayout(pills, 1);
    column->addLayout(header);

    QFrame* main = section(text("main_section"), body, QStringLiteral("lidDetailMain"));
    infoLine(main, text("lead_name"), m_lid.userName);
    infoLine(main, text("responsible"), m_lid.responsibleUserName);
    infoLine(main, text("callback"),
             m_lid.callbackAt ? std::optional<QString>(m_lid.callbackAt->toString(format)) : std::nullopt);
    column->addWidget(main);

    if (!blank(m_lid.rejectionReasonName))
        column->addWidget(panel(QStringLiteral("block"), text("reason_label"), *m_lid.rejectionReasonName,
                                QColor(0xDC, 0x26, 0x26), body, QStringLiteral("lidDetailReason")));

    if (m_lid.externalFormId || m_lid.externalFormName || m_lid.externalAdId || m_lid.externalAdName ||
        m_lid.externalAdCaption) {
        QFrame* meta = section(text("meta_section"), body, QStringLiteral("lidDetailMeta"));
        const std::pair<const char*, std::optional<QString>> lines[] = {{"meta_form", m_lid.externalFormName},
                                                                        {"meta_form_id", m_lid.externalFormId},
                                                                        {"meta_ad", m_lid.externalAdName},
                                                                        {"meta_ad_id", m_lid.externalAdId},
                                                                        {"meta_caption", m_lid.externalAdCaption}};
        for (const auto& [key, value] : lines)
            if (!blank(value))
                infoLine(meta, text(key), value);
        column->addWidget(meta);
    }

    if (!blank(m_lid.description))
        column->addWidget(panel(QStringLiteral("notes"), text("note_label"), *m_lid.description,
                                QColor(0x25, 0x63, 0xEB), body, QStringLiteral("lidDetailNote")));

    if (!m_lid.callRecordings.isEmpty()) {
        QFrame* calls = section(text("recordings_prefix") + QString::number(m_lid.callRecordings.size()) + QChar(')'),
                                body, QStringLiteral("lidDetailRecordings"));
        for (const LidCallRecording& recording : m_lid.callRecordings) {
            const QString name = recording.name.value_or(QString()).trimmed();
            QStringList subtitle;
            if (recording.createdAt)
                subtitle << recording.createdAt->toString(format);
            if (recording.size > 0)
                subtitle << formatFileSize(recording.size);
            calls->layout()->addWidget(
                new CallRecordingPlayer(recording, loader, name.isEmpty() ? text("recording") : *recording.name,
                                        subtitle.join(QStringLiteral(" • ")), makePlayer, tr, calls));
        }
        column->addWidget(calls);
    }

    QFrame* values = section(text("values_section"), body, QStringLiteral("lidDetailValues"));
    std::map<QString, QString> shown;
    for (const auto& [key, value] : m_lid.values)
        if (!key.trimmed().isEmpty() && !value.trimmed().isEmpty() && !shown.count(key))
            shown.emplace(key, value);
    if (shown.empty()) {
        QLabel* none = sheetLabel(text("no_values"), values, QStringLiteral("lidDetailNoValues"));
        none->setProperty("lidText", "muted");
        values->layout()->addWidget(none);
    } else {
        auto* grid = new QGridLayout;
        grid->setSpacing(10);
        int index = 0;
        for (const auto& [key, value] : shown) {
            auto* card = new QFrame(values);
            card->setObjectName(QStringLiteral("lidValueCard"));
            auto* cardColumn = new QVBoxLayout(card);
            QLabel* keyLabel = sheetLabel(key, card);
            keyLabel->setProperty("lidText", "caption");
            cardColumn->addWidget(keyLabel);
            cardColumn->addWidget(selectable(value.trimmed(), card));
            grid->addWidget(card, index / 2, index % 2);
            ++index;
        }
        static_cast<QVBoxLayout*>(values->layout())->addLayout(grid);
    }
    column->addWidget(values);
    column->addStretch(1);

    QPushButton* done = roleButton(QString(), this, QStringLiteral("lidDetailDone"), ButtonRole::primary);
    done->setAutoDefault(false);
    bindText(*done, tr, QStringLiteral("lead_dialogs.understood"));
    content()->addWidget(done, 0, Qt::AlignRight);
    connect(done, &QPushButton::clicked, this, &QDialog::accept);
    resize(640, 720);
}

QList<CallRecordingPlayer*> LidDetailSheet::players() const {
    return findChildren<CallRecordingPlayer*>();
}

QCoro::Task<void> showLidDetails(LidsPageState& state, LidItem lid, AudioPlayerFactory makePlayer) {
    QPointer<LidsPageState> page(&state);
    LidItem shown = lid;
    try {
        LidService service(state.client());
        QCoro::Task<std::optional<LidItem>> fetching = service.fetchById(lid.id);
        const std::optional<LidItem> details = co_await fetching;
        if (details && page) {
            shown = lid.mergeDetails(*details);
            page->replaceLidLocal(shown);
        }
    } catch (const std::exception&) {
        // The sheet then shows what the card knew.
    }
    if (!page || !page->isShown())
        co_return;
    ApiClient* client = &page->client();
    RecordingLoader loader = [client](LidCallRecording recording) {
        return downloadRecording(client->http(), recording.downloadUrl.value_or(QString()), recording.id);
    };
    QPointer<LidDetailSheet> sheet = new LidDetailSheet(shown, *page, loader, std::move(makePlayer), page->host());
    sheet->show();
    co_await qCoro(sheet.data(), &QDialog::finished);
    if (sheet)
        sheet->deleteLater();
}

QString lidChatQuery(const LidItem& lid) {
    const QString own = lid.userName.value_or(QString()).trimmed();
    if (!own.isEmpty())
        return own;
    static const QStringList keys{
        QStringLiteral("full_name"),    QStringLiteral("full name"),    QStringLiteral("fio"),
        QStringLiteral("name"),         QStringLiteral("ism"),          QStringLiteral("mijoz"),
        QStringLiteral("username"),     QStringLiteral("instagram"),    QStringLiteral("facebook"),
        QStringLiteral("phone_number"), QStringLiteral("phone number"), QStringLiteral("phone"),
        QStringLiteral("telefon")};
    for (const QString& wanted : keys) {
        const QString wantedForm = chatKeyForm(wanted);
        for (const auto& [key, value] : lid.values)
            if (chatKeyForm(key) == wantedForm && !value.trimmed().isEmpty())
                return value.trimmed();
    }
    return QString();
}

QCoro::Task<void> openSocialChat(LidsPageState& state, LidItem lid, std::function<void(QString)> go) {
    const QString query = lidChatQuery(lid);
    if (query.isEmpty()) {
        state.showSnack(leadText(state.tr(), "chat_nothing"), true);
        co_return;
    }
    QPointer<LidsPageState> page(&state);
    const Tr& tr = state.tr();
    QPointer<AppDialog> dialog =
        leadChoiceDialog(tr, "chat_which", QStringLiteral("lidChatPlatformDialog"), state.host());
    dialog->content()->addWidget(sheetLabel(leadText(tr, "chat_search") + query, dialog));
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    QString platform;
    const std::pair<const char*, const char*> choices[] = {
        {"INSTAGRAM", "lidChatInstagram"}, {"FACEBOOK", "lidChatFacebook"}, {"", "lidChatCancel"}};
    for (const auto& [value, name] : choices) {
        auto* button = new QPushButton(dialog);
        button->setObjectName(QLatin1String(name));
        button->setAutoDefault(false);
        const QString chosen = QLatin1String(value);
        if (chosen.isEmpty())
            bindText(*button, tr, QStringLiteral("lead_dialogs.cancel"));
        else
            button->setText(chosen == QLatin1String("INSTAGRAM") ? QStringLiteral("Instagram")
                                                                 : QStringLiteral("Facebook"));
        row->addWidget(button);
        QObject::connect(button, &QPushButton::clicked, dialog, [dialog, chosen, &platform] {
            platform = chosen;
            dialog->done(chosen.isEmpty() ? QDialog::Rejected : QDialog::Accepted);
        });
    }
    dialog->content()->addLayout(row);
    QCoro::Task<int> choosing = shownUntilFinished(dialog);
    const int result = co_await choosing;
    if (result != QDialog::Accepted || platform.isEmpty() || !page || !page->isShown())
        co_return;
    QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(query));
    encoded.replace(QStringLiteral("%20"), QStringLiteral("+"));
    const QString location = QStringLiteral("/socialchat?platform=") + platform + QStringLiteral("&q=") + encoded;
    if (go) {
        go(location);
        co_return;
    }
    if (toolkit::router::Router* router = routerOf(page->host()))
        router->go(location);
}

}  // namespace kavsar::leads
