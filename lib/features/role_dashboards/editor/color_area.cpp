#include "features/role_dashboards/editor/color_area.h"
#include "kit/widgets/flush_layouts.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QSlider>

namespace kavsar::role_dashboards {

namespace {
constexpr int kColorAreaWidth = 300;
constexpr double kColorAreaHeightShare = 0.7;
}  // namespace

// The saturation (left to right) and value (top to bottom) of the current hue, with a thumb
// filled with the colour at the chosen point.
class ColorArea::Field : public QWidget {
public:
    explicit Field(ColorArea& owner) : QWidget(&owner), m_owner(owner) {
        setObjectName(QStringLiteral("colorAreaField"));
        setFixedSize(kColorAreaWidth, int(kColorAreaWidth * kColorAreaHeightShare));
        setCursor(Qt::CrossCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QLinearGradient saturation(0, 0, width(), 0);
        saturation.setColorAt(0, Qt::white);
        saturation.setColorAt(1, QColor::fromHsv(m_owner.m_hue, 255, 255));
        painter.fillRect(rect(), saturation);
        QLinearGradient value(0, 0, 0, height());
        value.setColorAt(0, QColor(0, 0, 0, 0));
        value.setColorAt(1, Qt::black);
        painter.fillRect(rect(), value);
        const QColor shown = m_owner.m_color;
        const QPointF thumb(shown.hsvSaturationF() * (width() - 1), (1.0 - shown.valueF()) * (height() - 1));
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::white, 2));
        painter.setBrush(shown);
        painter.drawEllipse(thumb, 8, 8);
    }
    void mousePressEvent(QMouseEvent* event) override { m_owner.pickAt(event->position().toPoint()); }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (event->buttons() & Qt::LeftButton)
            m_owner.pickAt(event->position().toPoint());
    }

private:
    ColorArea& m_owner;
};

ColorArea::ColorArea(const QColor& initial, QWidget* parent)
    : QWidget(parent),
      m_color(QColor::fromRgb(initial.rgb())),
      m_hue(qMax(0, initial.hsvHue())),
      m_field(new Field(*this)),
      m_hueSlider(new QSlider(Qt::Horizontal, this)),
      m_rgb(new QLabel(this)),
      m_hsv(new QLabel(this)),
      m_hsl(new QLabel(this)) {
    setObjectName(QStringLiteral("colorArea"));
    auto* layout = flushColumn(this);
    layout->addWidget(m_field);
    m_hueSlider->setObjectName(QStringLiteral("colorAreaHue"));
    m_hueSlider->setRange(0, 359);
    m_hueSlider->setValue(m_hue);
    connect(m_hueSlider, &QSlider::valueChanged, this, &ColorArea::setHue);
    layout->addWidget(m_hueSlider);
    auto* readouts = new QHBoxLayout();
    for (QLabel* readout : {m_rgb, m_hsv, m_hsl}) {
        readout->setTextInteractionFlags(Qt::TextSelectableByMouse);
        readouts->addWidget(readout);
    }
    m_rgb->setObjectName(QStringLiteral("colorAreaRgb"));
    m_hsv->setObjectName(QStringLiteral("colorAreaHsv"));
    m_hsl->setObjectName(QStringLiteral("colorAreaHsl"));
    layout->addLayout(readouts);
    showReadouts();
}

void ColorArea::pickAt(const QPoint& position) {
    const double saturation = qBound(0.0, position.x() / double(m_field->width() - 1), 1.0);
    const double value = qBound(0.0, 1.0 - position.y() / double(m_field->height() - 1), 1.0);
    setColor(QColor::fromHsvF(m_hue / 360.0, saturation, value));
}

void ColorArea::setHue(int hue) {
    m_hue = qBound(0, hue, 359);
    if (m_hueSlider->value() != m_hue)
        m_hueSlider->setValue(m_hue);
    setColor(QColor::fromHsvF(m_hue / 360.0, m_color.hsvSaturationF(), m_color.valueF()));
}

void ColorArea::setColor(const QColor& color) {
    const QColor opaque = QColor::fromRgb(color.rgb());
    m_field->update();
    if (opaque == m_color)
        return;
    m_color = opaque;
    showReadouts();
    Q_EMIT colorChanged(m_color);
}

void ColorArea::showReadouts() {
    m_rgb->setText(QStringLiteral("RGB %1, %2, %3").arg(m_color.red()).arg(m_color.green()).arg(m_color.blue()));
    m_hsv->setText(QStringLiteral("HSV %1°, %2%, %3%")
                       .arg(qMax(0, m_color.hsvHue()))
                       .arg(qRound(m_color.hsvSaturationF() * 100))
                       .arg(qRound(m_color.valueF() * 100)));
    m_hsl->setText(QStringLiteral("HSL %1°, %2%, %3%")
                       .arg(qMax(0, m_color.hslHue()))
                       .arg(qRound(m_color.hslSaturationF() * 100))
                       .arg(qRound(m_color.lightnessF() * 100)));
}

}  // namespace kavsar::role_dashboards
