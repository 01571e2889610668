#include "features/self_assessment/mission/hr_mission_values_page.h"

#include "core/translation/tr.h"
#include "features/self_assessment/common/assessment_http.h"
#include "features/self_assessment/common/assessment_outcome.h"
#include "features/self_assessment/common/assessment_ui.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/line_field.h"
#include "kit/widgets/load_failure_slot.h"
#include "kit/widgets/translated_button.h"
#include "kit/widgets/translated_text.h"
#include "kit/widgets/youtube_dialog_button.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace kavsar::self_assessment {

namespace {

Q_LOGGING_CATEGORY(lcMission, "kavsar.self_assessment.mission")

const QString kMissionBadLink = QStringLiteral("URL noto‘g‘ri formatda. Iltimos, to‘g‘ri YouTube link kiriting.");

// A text box of about five lines.
QTextEdit* missionTextBox(QWidget* parent, const QString& objectName) {
    auto* box = new QTextEdit(parent);
    box->setObjectName(objectName);
    box->setAcceptRichText(false);
    box->setFixedHeight(box->fontMetrics().lineSpacing() * 5 + 16);
    return box;
}

// A card with a bold title above its content.
QFrame* inputCard(const Tr& tr, const QString& titleKey, QWidget* parent, const QString& objectName,
                  QVBoxLayout*& content) {
    QFrame* card = cardFrame(parent, objectName);
    content = paddedColumn(card, 16);
    QLabel* title = keyLabel(tr, titleKey, card, objectName + QStringLiteral("Title"));
    title->setProperty("missionCardTitle", true);
    content->addWidget(title);
    return card;
}

// The mission's or the values' card: its text and its video link, keys and names after `stem`.
QTextEdit* statementCard(const Tr& tr, const QString& stem, QWidget* inner, QVBoxLayout* column, QLineEdit*& video) {
    QVBoxLayout* card = nullptr;
    column->addWidget(inputCard(tr, QStringLiteral("hr_manager.") + stem + QStringLiteral("_title"), inner,
                                stem + QStringLiteral("InputCard"), card));
    card->addWidget(keyLabel(tr, QStringLiteral("hr_manager.") + stem + QStringLiteral("_text"), inner,
                             stem + QStringLiteral("TextLabel")));
    QTextEdit* text = missionTextBox(inner, stem + QStringLiteral("TextField"));
    const QString hintKey = QStringLiteral("hr_manager.") + stem + QStringLiteral("_text_hint");
    followLanguage(*text, tr, [text, &tr, hintKey] { text->setPlaceholderText(tr.text(hintKey)); });
    card->addWidget(text);
    card->addWidget(keyLabel(tr, QStringLiteral("hr_manager.") + stem + QStringLiteral("_video_url"), inner,
                             stem + QStringLiteral("VideoLabel")));
    video = lineField(inner, stem + QStringLiteral("VideoField"), QStringLiteral("https://youtu.be/xxxxxxxxxxx"));
    card->addWidget(video);
    return text;
}

// The 16:9 frame of a card's video. It waits with a play button and makes the player only
// when the owner presses it, so the web engine starts for a video someone watches; it owns
// the player and releases it with itself.
class MissionVideoFrame : public QStackedWidget {
public:
    MissionVideoFrame(const Tr& tr, VideoPlayerMaker makePlayer, QString videoId, QWidget* parent)
        : QStackedWidget(parent), m_makePlayer(std::move(makePlayer)), m_videoId(std::move(videoId)) {
        setObjectName(QStringLiteral("missionVideo"));
        setProperty("videoId", m_videoId);
        setMinimumHeight(180);
        auto* still = new QWidget(this);
        still->setObjectName(QStringLiteral("missionVideoStill"));

        auto* column = new QVBoxLayout(still);
        column->setAlignment(Qt::AlignCenter);
        QPushButton* playButton =
            translatedButton(tr, QStringLiteral("assessment.watch_video"), still, QStringLiteral("missionVideoPlay"),
                             QStringLiteral("primary"), QStringLiteral("play_arrow"));
        connect(playButton, &QPushButton::clicked, this, [this] { play(); });
        column->addWidget(playButton);
        addWidget(still);
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return width * 9 / 16; }

private:
    void play() {
        if (m_player)
            return;
        VideoPlayerOptions options;
        options.autoplay = true;
        m_player = m_makePlayer(m_videoId, options, this);
        if (!m_player)
            return;
        addWidget(m_player->view());
        setCurrentWidget(m_player->view());
    }

    VideoPlayerMaker m_makePlayer;
    QString m_videoId;
    std::unique_ptr<VideoPlayer> m_player;
};

// A saved text with its video: a player for a video link, the red message for any other.
QFrame* sectionCard(const Tr& tr, const QString& titleKey, const QString& text, const std::optional<QString>& link,
                    const VideoPlayerMaker& makePlayer, QWidget* parent, const QString& objectName) {
    QFrame* card = cardFrame(parent, objectName);
    auto* column = paddedColumn(card, 16);
    auto* header = new QHBoxLayout;
    QLabel* flag = iconGlyph(card, QStringLiteral("flag"), QColor(0x1565C0), 22);
    header->addWidget(flag);
    QLabel* title = keyLabel(tr, titleKey, card, objectName + QStringLiteral("Title"));
    title->setProperty("missionCardTitle", true);
    header->addWidget(title, 1);
    column->addLayout(header);
    QLabel* body = plainLabel(text, card, objectName + QStringLiteral("Text"), LabelWrap::Words);
    body->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(body);
    const QString trimmed = link.value_or(QString()).trimmed();
    if (link && !link->isEmpty()) {
        const std::optional<QString> videoId = YouTubeDialogButton::videoIdFromLink(trimmed);
        if (!videoId) {
            QLabel* bad = keyLabel(tr, kMissionBadLink, card, objectName + QStringLiteral("BadLink"));
            bad->setProperty("missionBadLink", true);
            column->addWidget(bad);
        } else if (makePlayer) {
            column->addWidget(new MissionVideoFrame(tr, makePlayer, *videoId, card));
        } else {
            auto* play =
                new YouTubeDialogButton(trimmed, tr.text(QStringLiteral("assessment.watch_video")), {}, {}, card);
            play->setObjectName(objectName + QStringLiteral("Play"));
            column->addWidget(play, 0, Qt::AlignLeft);
        }
    }
    return card;
}

std::optional<QString> missionLinkOrNone(const QLineEdit* field) {
    const QString text = field->text().trimmed();
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

}  // namespace

HrMissionValuesPage::HrMissionValuesPage(const Tr& tr, ApiClient& client, QString businessId,
                                         VideoPlayerMaker makePlayer, QWidget* parent)
    : QWidget(parent),
      m_tr(tr),
      m_client(client),
      m_businessId(std::move(businessId)),
      m_makePlayer(std::move(makePlayer)),
      m_service(client) {
    setObjectName(QStringLiteral("hrMissionValuesPage"));
    auto* column = flushColumn(this);
    auto* header = insetRow(nullptr, QMargins(16, 8, 16, 0));
    m_title = keyLabel(tr, QStringLiteral("hr_manager.mission_values"), this, QStringLiteral("missionValuesTitle"));

    header->addWidget(m_title);
    header->addStretch(1);
    m_toggle = new QToolButton(this);
    m_toggle->setObjectName(QStringLiteral("missionValuesToggle"));
    connect(m_toggle, &QToolButton::clicked, this, &HrMissionValuesPage::toggleEditing);
    header->addWidget(m_toggle);
    column->addLayout(header);

    m_body = new QStackedWidget(this);
    m_body->addWidget(progressRing(m_body, QStringLiteral("missionValuesProgress")));
    m_body->addWidget(editMode());
    column->addWidget(m_body, 1);
    followLanguage(*this, tr, [this] {
        m_toggle->setToolTip(m_tr.text(m_editing ? QStringLiteral("common.cancel") : QStringLiteral("common.edit")));
    });
    render();
    load();
}

void HrMissionValuesPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    showOwnTitleUnlessStacked(*this, *m_title);
}

QWidget* HrMissionValuesPage::editMode() {
    const auto [scroll, inner, column] = scrolledColumn(m_body, QStringLiteral("missionValuesEdit"));

    m_missionText = statementCard(m_tr, QStringLiteral("mission"), inner, column, m_missionVideo);
    m_valuesText = statementCard(m_tr, QStringLiteral("values"), inner, column, m_valuesVideo);

    QPushButton* saveButton =
        translatedButton(m_tr, QStringLiteral("common.save"), inner, QStringLiteral("missionValuesSave"),
                         QStringLiteral("primary"), QStringLiteral("save"));
    connect(saveButton, &QPushButton::clicked, this, [this] { save(); });
    column->addWidget(saveButton);
    column->addStretch(1);
    scroll->setWidget(inner);
    return scroll;
}

QWidget* HrMissionValuesPage::viewMode() {
    const auto [scroll, inner, column] = scrolledColumn(m_body, QStringLiteral("missionValuesView"));
    if (!m_record) {
        QLabel* none = keyLabel(m_tr, QStringLiteral("hr_manager.mission_values_not_set_yet"), inner,
                                QStringLiteral("missionValuesNotSet"));
        none->setAlignment(Qt::AlignCenter);
        column->addWidget(none, 1);
    } else {
        column->addWidget(sectionCard(m_tr, QStringLiteral("hr_manager.mission_title"), m_record->missionText,
                                      m_record->missionVideoUrl, m_makePlayer, inner, QStringLiteral("missionCard")));
        column->addWidget(sectionCard(m_tr, QStringLiteral("hr_manager.values_title"), m_record->valuesText,
                                      m_record->valuesVideoUrl, m_makePlayer, inner, QStringLiteral("valuesCard")));
        column->addStretch(1);
    }
    scroll->setWidget(inner);
    return scroll;
}

void HrMissionValuesPage::render() {
    m_toggle->setVisible(!m_loading && m_record.has_value());
    AppStyle::setIcon(*m_toggle, m_editing ? QStringLiteral("close") : QStringLiteral("edit"), QColor(0x1565C0), 22);
    m_toggle->setToolTip(m_tr.text(m_editing ? QStringLiteral("common.cancel") : QStringLiteral("common.edit")));
    if (m_loading) {
        m_body->setCurrentIndex(0);
        return;
    }
    m_failureView = replaceLoadFailure(m_failureView, *m_body, m_tr, m_failure, [this] { load(); });
    if (m_failureView) {
        m_toggle->setVisible(false);
        m_body->setCurrentWidget(m_failureView);
        return;
    }
    if (m_editing) {
        m_body->setCurrentIndex(1);
        return;
    }
    // The view is drawn anew from the loaded record; the old one goes with its players.
    if (m_view) {
        m_body->removeWidget(m_view);
        m_view->deleteLater();
    }
    m_view = viewMode();
    m_body->addWidget(m_view);
    m_body->setCurrentWidget(m_view);
}

void HrMissionValuesPage::fillInputs() {
    if (!m_record)
        return;
    m_missionText->setPlainText(m_record->missionText);
    m_missionVideo->setText(m_record->missionVideoUrl.value_or(QString()));
    m_valuesText->setPlainText(m_record->valuesText);
    m_valuesVideo->setText(m_record->valuesVideoUrl.value_or(QString()));
}

void HrMissionValuesPage::toggleEditing() {
    if (m_loading || !m_record)
        return;
    m_editing = !m_editing;
    render();
}

QCoro::Task<void> HrMissionValuesPage::load() {
    QPointer<HrMissionValuesPage> self(this);
    m_loading = true;
    render();
    try {
        auto fetching = m_service.fetchForCurrentBusiness();
        std::optional<MissionValuesModel> record = co_await fetching;
        if (!self)
            co_return;
        m_record = std::move(record);
        m_editing = !m_record.has_value();
        m_failure = nullptr;
        fillInputs();
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        qCWarning(lcMission).noquote() << "mission and values not read:" << failureText(error);
        // Nothing read is not "none yet": no editor that would save over what is stored.
        m_failure = std::current_exception();
    }
    m_loading = false;
    render();
}

QCoro::Task<void> HrMissionValuesPage::save() {
    if (m_loading)
        co_return;
    QPointer<HrMissionValuesPage> self(this);
    const QString mission = m_missionText->toPlainText().trimmed();
    const QString values = m_valuesText->toPlainText().trimmed();
    if (mission.isEmpty() || values.isEmpty()) {
        showFailure(this, m_tr.text(QStringLiteral("hr_manager.mission_values_fill_all")));
        co_return;
    }
    MissionValuesModel model;
    model.id = m_record ? m_record->id : std::nullopt;
    model.missionText = mission;
    model.missionVideoUrl = missionLinkOrNone(m_missionVideo);
    model.valuesText = values;
    model.valuesVideoUrl = missionLinkOrNone(m_valuesVideo);
    model.businessId = m_businessId;
    m_loading = true;
    render();
    auto saving = announceOutcome(
        this, m_tr, m_service.save(std::move(model)),
        [this](MissionValuesModel saved) {
            m_record = std::move(saved);
            m_editing = false;
        },
        QStringLiteral("hr_manager.mission_values_saved"), &lcMission, "mission and values not saved:");
    co_await saving;
    if (!self)
        co_return;
    m_loading = false;
    render();
}

}  // namespace kavsar::self_assessment
