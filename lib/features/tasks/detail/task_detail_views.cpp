#include "features/tasks/detail/task_detail_views.h"

#include "core/repositories/failure_words.h"
#include "core/translation/tr.h"
#include "kit/style/app_style.h"
#include "kit/style/bold_font.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/translated_text.h"
#include "toolkit/json/json.h"

#include <boost/json.hpp>

#include <QDateTime>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPainter>
#include <QPainterPath>
#include <QSignalBlocker>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>

namespace kavsar::tasks {

Q_LOGGING_CATEGORY(lcTaskAudio, "kavsar.tasks.audio")

namespace {

constexpr QRgb kGoalGreen = 0xFF4CAF50;

// The white rounded card of the timing and goal figures.
QFrame* taskInfoCard(const QString& name, QWidget* parent) {
    auto* card = new QFrame(parent);
    card->setObjectName(name);
    card->setProperty("taskInfoCard", true);
    return card;
}

QLabel* addTimingRow(QFrame* card, const Tr& tr, const char* labelKey, const QString& value, bool centred) {
    auto* layout = new QVBoxLayout(card);
    auto* label = new QLabel(card);
    label->setProperty("taskInfoLabel", true);
    bindText(*label, tr, QString::fromLatin1(labelKey));
    QLabel* shown = plainLabel(value, card, card->objectName() + QStringLiteral("Value"));
    makeBold(*shown);
    if (centred) {
        label->setAlignment(Qt::AlignCenter);
        shown->setAlignment(Qt::AlignCenter);
    }
    layout->addWidget(label);
    layout->addWidget(shown);
    return shown;
}

QString dateText(qint64 milliseconds) {
    return QDateTime::fromMSecsSinceEpoch(milliseconds).toLocalTime().toString(QStringLiteral("yyyy-MM-dd"));
}

double numberOf(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = object.if_contains(key);
    if (!value || !value->is_number())
        return 0;
    const double number = value->to_number<double>();
    return std::isfinite(number) ? number : 0;
}

}  // namespace

QString plainNumberText(const boost::json::value* number) {
    if (!number)
        return QStringLiteral("0");
    if (number->is_int64())
        return QString::number(number->as_int64());
    if (number->is_uint64())
        return QString::number(number->as_uint64());
    if (number->is_double() && std::isfinite(number->as_double()))
        return QString::fromStdString(toolkit::json::formatDecimal(number->as_double()));
    return QStringLiteral("0");
}

QString formatRemaining(qint64 milliseconds, const Tr& tr) {
    const qint64 seconds = std::max<qint64>(0, milliseconds) / 1000;
    return tr.text(QStringLiteral("task_timing.duration"))
        .arg(seconds / 86400)
        .arg(seconds / 3600 % 24)
        .arg(seconds / 60 % 60)
        .arg(seconds % 60);
}

GoalKind goalKind(const QString& type) {
    static const QList<std::tuple<const char*, const char*, QRgb>> kinds{
        {"salesCount", "task_result.sales_count", 0xFF2196F3},
        {"salesAmount", "task_result.sales_amount", 0xFF9C27B0},
        {"customerCount", "task_result.customer_count", 0xFFFF9800},
        {"deliveryCount", "task_result.delivery_count", 0xFF009688},
        {"visitCount", "task_result.visit_count", 0xFF795548},
        {"productPlan", "task_result.product_plan", 0xFF3F51B5},
    };
    for (const auto& [name, key, color] : kinds) {
        if (type == QLatin1String(name))
            return {QString::fromLatin1(key), true, QColor::fromRgba(color)};
    }
    return {type, false, QColor::fromRgba(0xFF9E9E9E)};
}

QString importanceLevel(const QString& importance) {
    if (importance == u"HIGH" || importance == u"MEDIUM" || importance == u"LOW")
        return importance;
    return QStringLiteral("NONE");
}

std::pair<QString, bool> shortDescription(const QString& description) {
    if (description.size() <= 50)
        return {description, false};
    return {description.left(50) + QStringLiteral("..."), true};
}

QList<Dash> dashesOf(double width, double value) {
    QList<Dash> dashes;
    if (width <= 0)
        return dashes;
    for (double x = 0; x < width; x += 6)
        dashes.append({x, std::min(x + 4, width), x / width <= value});
    return dashes;
}

bool isAudioName(const QString& fileName) {
    const QString lower = fileName.toLower();
    for (const char* suffix : {".m4a", ".mp3", ".wav", ".ogg", ".aac"}) {
        if (lower.endsWith(QLatin1String(suffix)))
            return true;
    }
    return false;
}

QString formatPlayTime(qint64 milliseconds) {
    const qint64 seconds = std::max<qint64>(0, milliseconds) / 1000;
    return QStringLiteral("%1:%2")
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

DashedLinearProgressIndicator::DashedLinearProgressIndicator(double value, QColor color, QWidget* parent)
    : QWidget(parent), m_value(value), m_color(color) {
    setFixedHeight(8);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void DashedLinearProgressIndicator::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QColor faint = m_color;
    faint.setAlpha(51);
    const double middle = height() / 2.0;
    for (const Dash& dash : dashesOf(width(), m_value)) {
        QPen pen(dash.full ? m_color : faint, height(), Qt::SolidLine, Qt::FlatCap);
        painter.setPen(pen);
        painter.drawLine(QPointF(dash.start, middle), QPointF(dash.end, middle));
    }
}

CompletionRing::CompletionRing(double percent, QWidget* parent) : QWidget(parent), m_percent(percent) {
    setFixedSize(100, 100);
    setObjectName(QStringLiteral("taskCompletionRing"));
    setToolTip(QString::number(percent, 'f', 0) + QLatin1Char('%'));
}

void CompletionRing::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF ring = QRectF(rect()).adjusted(4, 4, -4, -4);
    painter.setPen(QPen(QColor::fromRgba(0xFFEEEEEE), 8));
    painter.drawEllipse(ring);
    const double fraction = std::clamp(m_percent / 100.0, 0.0, 1.0);
    painter.setPen(QPen(QColor::fromRgba(m_percent >= 100 ? 0xFF4CAF50 : 0xFF8BC34A), 8, Qt::SolidLine, Qt::RoundCap));
    painter.drawArc(ring, 90 * 16, -static_cast<int>(fraction * 360 * 16));
    painter.setPen(Qt::black);
    painter.drawText(rect(), Qt::AlignCenter, QString::number(m_percent, 'f', 0) + QLatin1Char('%'));
}

TaskDateCountdownWidget::TaskDateCountdownWidget(qint64 startDate, std::optional<qint64> endDate, const Tr& tr,
                                                 std::function<qint64()> now, QWidget* parent)
    : QWidget(parent),
      m_tr(tr),
      m_endDate(endDate),
      m_now(now ? std::move(now) : std::function<qint64()>([] { return QDateTime::currentMSecsSinceEpoch(); })),
      m_timer(new QTimer(this)) {
    setObjectName(QStringLiteral("taskDateCountdown"));
    auto* layout = flushColumn(this);
    auto* dates = new QHBoxLayout;
    QFrame* start = taskInfoCard(QStringLiteral("taskTimingStart"), this);
    addTimingRow(start, tr, "task_timing.start", dateText(startDate), false);
    QFrame* end = taskInfoCard(QStringLiteral("taskTimingEnd"), this);
    addTimingRow(end, tr, "task_timing.end", endDate ? dateText(*endDate) : QStringLiteral("-"), false);
    dates->addWidget(start);
    dates->addWidget(end);
    layout->addLayout(dates);
    QFrame* remaining = taskInfoCard(QStringLiteral("taskTimingRemaining"), this);
    m_remaining = addTimingRow(remaining, tr, "task_timing.remaining", QStringLiteral("-"), true);
    layout->addWidget(remaining);
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &TaskDateCountdownWidget::tick);
    m_timer->start();
    tick();
}

void TaskDateCountdownWidget::tick() {
    if (!m_endDate)
        return;
    m_remaining->setText(formatRemaining(*m_endDate - m_now(), m_tr));
}

TaskCompletionChartGrid::TaskCompletionChartGrid(const boost::json::array& goals, const Tr& tr, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("taskCompletionGrid"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(5, 16, 5, 0);
    grid->setSpacing(8);
    const int count = static_cast<int>(goals.size());
    for (int i = 0; i < count; ++i) {
        const boost::json::object* goal = goals[static_cast<std::size_t>(i)].if_object();
        const boost::json::object empty;
        const boost::json::object& shown = goal ? *goal : empty;
        const boost::json::value* type = shown.if_contains("type");
        const GoalKind kind =
            goalKind(type && type->is_string() ? toolkit::json::toQString(type->get_string()) : QString());
        const double percent = numberOf(shown, "percent");
        const bool reached = percent >= 100;
        QFrame* card = taskInfoCard(QStringLiteral("taskGoalCard"), this);
        auto* layout = new QVBoxLayout(card);
        QLabel* title = plainLabel(QString(), card, QStringLiteral("taskGoalTitle"));
        title->setAlignment(Qt::AlignCenter);
        makeBold(*title);
        if (kind.isKey)
            bindText(*title, tr, kind.text);
        else
            title->setText(kind.text);
        layout->addWidget(title);
        auto* bar = new DashedLinearProgressIndicator(percent / 100.0,
                                                      reached ? QColor::fromRgba(kGoalGreen) : kind.color, card);
        bar->setObjectName(QStringLiteral("taskGoalBar"));
        layout->addWidget(bar);
        layout->addWidget(plainLabel(plainNumberText(shown.if_contains("actual")) + QStringLiteral(" / ") +
                                         plainNumberText(shown.if_contains("target")),
                                     card, QStringLiteral("taskGoalFigures")));
        QLabel* shownPercent =
            plainLabel(QString::number(percent, 'f', 1) + QLatin1Char('%'), card, QStringLiteral("taskGoalPercent"));
        shownPercent->setProperty("reached", reached);
        layout->addWidget(shownPercent);
        const bool lastOfOdd = count % 2 == 1 && i == count - 1;
        grid->addWidget(card, i / 2, i % 2, 1, lastOfOdd ? 2 : 1);
    }
}

AudioFilePlayerWidget::AudioFilePlayerWidget(boost::json::object entry, AttachmentStore store, const Tr& tr,
                                             QWidget* parent)
    : QFrame(parent),
      m_entry(std::move(entry)),
      m_store(std::move(store)),
      m_tr(tr),
      m_button(new QToolButton(this)),
      m_position(nullptr),
      m_slider(new QSlider(Qt::Horizontal, this)),
      m_length(nullptr),
      m_error(nullptr) {
    setObjectName(QStringLiteral("taskAudioPlayer"));
    auto* row = new QHBoxLayout(this);
    m_button->setObjectName(QStringLiteral("taskAudioButton"));
    m_button->setFixedSize(40, 40);
    row->addWidget(m_button);
    auto* texts = new QVBoxLayout;
    const boost::json::value* named = m_entry.if_contains("fileName");
    const bool hasName = named && named->is_string();
    QLabel* name =
        plainLabel(hasName ? toolkit::json::toQString(named->get_string()) : tr.text(QStringLiteral("Audio xabar")),
                   this, QStringLiteral("taskAudioName"));
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    texts->addWidget(name);
    auto* times = new QHBoxLayout;
    m_position = plainLabel(formatPlayTime(0), this, QStringLiteral("taskAudioPosition"));
    times->addWidget(m_position);
    m_slider->setObjectName(QStringLiteral("taskAudioSlider"));
    m_slider->setRange(0, 1);
    times->addWidget(m_slider, 1);
    m_length = plainLabel(formatPlayTime(0), this, QStringLiteral("taskAudioDuration"));
    times->addWidget(m_length);
    texts->addLayout(times);
    m_error = plainLabel(QString(), this, QStringLiteral("taskAudioError"), LabelWrap::Words);
    m_error->hide();
    followLanguage(*m_error, m_tr, [this] {
        m_error->setText(m_tr.text(QStringLiteral("task_details.audio_failed")) + m_errorReason);
    });
    texts->addWidget(m_error);
    row->addLayout(texts, 1);
    connect(m_slider, &QSlider::valueChanged, this, &AudioFilePlayerWidget::seek);
    connect(m_button, &QToolButton::clicked, this, &AudioFilePlayerWidget::press);
    showState();
}

AudioFilePlayerWidget::~AudioFilePlayerWidget() {
    // The player's last report must not reach a card that is going away.
    if (m_player) {
        m_player->disconnect(this);
        m_player->stop();
    }
}

// The player is made at the first press, so a dialog with notes nobody plays holds no device.
bool AudioFilePlayerWidget::ensurePlayer() {
    if (m_player)
        return true;
    if (!m_store.player || !(m_player = m_store.player()))
        return false;
    connect(m_player.get(), &AudioPlayer::started, this, [this] {
        m_playing = true;
        showState();
    });
    const auto halted = [this] {
        m_playing = false;
        showState();
    };
    connect(m_player.get(), &AudioPlayer::paused, this, halted);
    connect(m_player.get(), &AudioPlayer::finished, this, halted);
    connect(m_player.get(), &AudioPlayer::failed, this, [this](const QString& reason) {
        qCWarning(lcTaskAudio).noquote() << "Audioni yuklashda xatolik:" << reason;
        m_playing = false;
        showError(reason);
        showState();
    });
    connect(m_player.get(), &AudioPlayer::positionChanged, this, [this](qint64 milliseconds) {
        m_at = milliseconds;
        showPosition();
    });
    connect(m_player.get(), &AudioPlayer::durationChanged, this, [this](qint64 milliseconds) {
        m_duration = milliseconds;
        showPosition();
    });
    return true;
}

void AudioFilePlayerWidget::press() {
    if (!ensurePlayer())
        return;
    if (m_path.isEmpty())
        prepare();
    if (m_path.isEmpty())
        return;
    if (m_player->isPlaying()) {
        m_player->pause();
        return;
    }
    m_error->hide();
    if (m_player->isPaused())
        m_player->resume();
    else
        m_player->playFile(m_path);
}

void AudioFilePlayerWidget::prepare() {
    try {
        const QByteArray decoded = attachmentBytes(m_entry);
        const boost::json::value* named = m_entry.if_contains("fileName");
        const QString fileName = named && named->is_string()
                                     ? toolkit::json::toQString(named->get_string())
                                     : QStringLiteral("audio_%1.m4a").arg(QDateTime::currentMSecsSinceEpoch());
        m_path = saveAttachment(m_store, fileName, decoded);
    } catch (const std::exception&) {
        // The failure in full goes to the log as it is worded.
        showError(shownReason(std::current_exception(), m_tr));
    }
}

void AudioFilePlayerWidget::showError(const QString& reason) {
    m_errorReason = reason;
    m_error->setText(m_tr.text(QStringLiteral("task_details.audio_failed")) + reason);
    m_error->show();
}

void AudioFilePlayerWidget::showState() {
    AppStyle::setIcon(*m_button, m_playing ? QStringLiteral("pause") : QStringLiteral("play_arrow"), Qt::white, 24);
    m_button->setEnabled(static_cast<bool>(m_store.player));
    // Until a note is saved and loaded there is nothing to move within.
    m_slider->setEnabled(m_player && !m_path.isEmpty());
}

void AudioFilePlayerWidget::showPosition() {
    m_position->setText(formatPlayTime(m_at));
    m_length->setText(formatPlayTime(m_duration));
    const auto seconds = static_cast<int>(std::min<qint64>(m_duration / 1000, std::numeric_limits<int>::max()));
    const int maximum = seconds > 0 ? seconds : 1;
    // A report must not seek back to where the player already is, nor pull the handle from
    // under the user's hand.
    const QSignalBlocker quiet(m_slider);
    m_slider->setMaximum(maximum);
    if (!m_slider->isSliderDown())
        m_slider->setValue(static_cast<int>(std::clamp<qint64>(m_at / 1000, 0, maximum)));
}

void AudioFilePlayerWidget::seek(int seconds) {
    if (m_player && !m_path.isEmpty())
        m_player->setPosition(qint64(seconds) * 1000);
}

}  // namespace kavsar::tasks
