#include "kit/animation/vector_animation.h"

#include <QFile>
#include <QPainter>

#include <rlottie.h>

#include <algorithm>
#include <cmath>

namespace kavsar {

namespace {

const char kDefaultFallback[] = ":/animation/still.png";
// Files larger than this are not animations of a figure on a page.
constexpr qint64 kLargestAnimationFile = qint64(8) * 1024 * 1024;

}  // namespace

struct VectorAnimation::Data {
    std::unique_ptr<rlottie::Animation> animation;
};

VectorAnimation::VectorAnimation(std::unique_ptr<Data> data) : m_data(std::move(data)) {}

VectorAnimation::~VectorAnimation() = default;

QString VectorAnimation::resolve(const QString& path) {
    if (path.startsWith(QLatin1Char(':')))
        return path;
    const QString resource = QStringLiteral(":/") + path;
    return QFile::exists(resource) ? resource : path;
}

std::unique_ptr<VectorAnimation> VectorAnimation::load(const QString& path) {
    QFile file(resolve(path));
    if (!file.open(QIODevice::ReadOnly) || file.size() > kLargestAnimationFile)
        return nullptr;
    const QByteArray json = file.readAll();
    // No cache key: the library would otherwise keep every file it ever read.
    auto animation = rlottie::Animation::loadFromData(json.toStdString(), std::string(), std::string(), false);
    if (!animation || animation->totalFrame() == 0)
        return nullptr;
    auto data = std::make_unique<Data>();
    data->animation = std::move(animation);
    return std::unique_ptr<VectorAnimation>(new VectorAnimation(std::move(data)));
}

int VectorAnimation::frameCount() const {
    return static_cast<int>(m_data->animation->totalFrame());
}

double VectorAnimation::frameRate() const {
    return m_data->animation->frameRate();
}

QSize VectorAnimation::size() const {
    size_t width = 0;
    size_t height = 0;
    m_data->animation->size(width, height);
    return QSize(static_cast<int>(width), static_cast<int>(height));
}

QImage VectorAnimation::frame(int index, QSize size) const {
    if (size.isEmpty())
        return {};
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const int count = frameCount();
    const int wrapped = ((index % count) + count) % count;
    rlottie::Surface surface(reinterpret_cast<uint32_t*>(image.bits()), static_cast<size_t>(size.width()),
                             static_cast<size_t>(size.height()), static_cast<size_t>(image.bytesPerLine()));
    m_data->animation->renderSync(static_cast<size_t>(wrapped), surface, true);
    return image;
}

VectorAnimationPlayer::VectorAnimationPlayer(const QString& path, QWidget* parent)
    : QWidget(parent), m_animation(VectorAnimation::load(path)), m_fallback(QString::fromLatin1(kDefaultFallback)) {
    setAttribute(Qt::WA_TranslucentBackground);
    if (m_animation) {
        const double rate = m_animation->frameRate() > 0 ? m_animation->frameRate() : 30.0;
        m_timer.setInterval(std::max(1, static_cast<int>(std::lround(1000.0 / rate))));
        connect(&m_timer, &QTimer::timeout, this, &VectorAnimationPlayer::advance);
    }
}

VectorAnimationPlayer::~VectorAnimationPlayer() = default;

void VectorAnimationPlayer::setFallback(const QPixmap& picture) {
    m_fallback = picture;
    update();
}

QSize VectorAnimationPlayer::sizeHint() const {
    if (m_animation && !m_animation->size().isEmpty())
        return m_animation->size();
    return m_fallback.isNull() ? QSize(150, 150) : m_fallback.deviceIndependentSize().toSize();
}

void VectorAnimationPlayer::advance() {
    m_frame = (m_frame + 1) % m_animation->frameCount();
    render();
    update();
    Q_EMIT frameShown(m_frame);
}

void VectorAnimationPlayer::render() {
    if (!m_animation)
        return;
    const qreal ratio = devicePixelRatioF();
    m_image = m_animation->frame(m_frame, (QSizeF(size()) * ratio).toSize());
    m_image.setDevicePixelRatio(ratio);
}

void VectorAnimationPlayer::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_animation) {
        painter.drawImage(QPointF(0, 0), m_image);
        return;
    }
    if (m_fallback.isNull())
        return;
    const QSize fitted = m_fallback.deviceIndependentSize().toSize().scaled(size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    painter.drawPixmap(target, m_fallback);
}

void VectorAnimationPlayer::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!m_animation)
        return;
    render();
    m_timer.start();
}

void VectorAnimationPlayer::hideEvent(QHideEvent* event) {
    m_timer.stop();
    QWidget::hideEvent(event);
}

void VectorAnimationPlayer::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (isVisible())
        render();
}

}  // namespace kavsar
