#include "features/online_market/widgets/color_picker_field.h"

#include "core/translation/tr.h"
#include "features/online_market/widgets/market_section.h"
#include "kit/style/app_style.h"
#include "kit/style/data_colours.h"
#include "kit/style/dialog_result.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/dialog_buttons.h"
#include "kit/widgets/flush_layouts.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>
#include <QVBoxLayout>

namespace kavsar::online_market {

namespace {

constexpr int kMaxWidth = 420;

// A preset's own colour; its round edge is the sheet's.
QString presetSheet(const QColor& color) {
    return QStringLiteral("background:%1;").arg(color.name());
}

// A small square of one colour, over a chequer so that transparency shows.
class Swatch : public QWidget {
public:
    Swatch(std::function<QColor()> color, QWidget* parent) : QWidget(parent), m_color(std::move(color)) {
        setFixedSize(34, 34);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(0xCB, 0xD5, 0xE1), 1));
        painter.setBrush(QBrush(Qt::white));
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
        painter.setBrush(QBrush(QColor(0xE2, 0xE8, 0xF0), Qt::Dense4Pattern));
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
        painter.setBrush(m_color());
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    }

private:
    std::function<QColor()> m_color;
};

}  // namespace

ColorPickerField::ColorPickerField(const Tr& tr, const QString& label, QWidget* parent)
    : QWidget(parent), m_tr(tr), m_label(label), m_current(_parseHex(QString())) {
    setObjectName(QStringLiteral("colorPickerField"));
    setMaximumWidth(kMaxWidth);
    auto* row = flushRow(this, 8);
    m_swatch = new Swatch([this] { return m_current; }, this);
    m_swatch->setObjectName(QStringLiteral("colorSwatch"));
    row->addWidget(m_swatch, 0, Qt::AlignBottom);
    m_field = new MarketField(tr, label, QString(), QString(), this);
    m_field->edit()->setReadOnly(true);
    row->addWidget(m_field, 1);
    m_palette = new QToolButton(this);
    m_palette->setObjectName(QStringLiteral("colorPaletteButton"));
    AppStyle::setIcon(*m_palette, QStringLiteral("palette"), QColor(0x33, 0x7A, 0xFF), 20);
    m_palette->setToolTip(tr.text(QStringLiteral("Rang tanlash")));
    row->addWidget(m_palette, 0, Qt::AlignBottom);
    connect(m_palette, &QToolButton::clicked, this, [this] { _openPicker(); });
}

QColor ColorPickerField::_parseHex(const QString& text) {
    QString hex = text.isEmpty() ? ThemeDefaults::fieldFallback() : text;
    hex = hex.trimmed();
    if (!hex.startsWith(u'#'))
        hex.prepend(u'#');
    if (hex.size() == 4)
        hex = QStringLiteral("#FF") + hex[1] + hex[1] + hex[2] + hex[2] + hex[3] + hex[3];
    else if (hex.size() == 7)
        hex = QStringLiteral("#FF") + hex.mid(1);
    static const QRegularExpression eight(QStringLiteral("^#[0-9A-Fa-f]{8}$"));
    if (!eight.match(hex).hasMatch())
        hex = ThemeDefaults::fieldFallback();
    return QColor::fromRgba(hex.mid(1).toUInt(nullptr, 16));
}

QString ColorPickerField::_toHex8(const QColor& color) {
    return u'#' + QStringLiteral("%1").arg(color.rgba(), 8, 16, QLatin1Char('0')).toUpper();
}

QList<QColor> ColorPickerField::presetColors() {
    static const QList<QRgb> colors{0xFFF44336, 0xFFE91E63, 0xFF9C27B0, 0xFF673AB7, 0xFF3F51B5,
                                    0xFF2196F3, 0xFF03A9F4, 0xFF00BCD4, 0xFF009688, 0xFF4CAF50,
                                    0xFF8BC34A, 0xFFCDDC39, 0xFFFFEB3B, 0xFFFFC107, 0xFFFF9800,
                                    0xFFFF5722, 0xFF795548, 0xFF9E9E9E, 0xFF607D8B, 0xFF000000};
    QList<QColor> presets;
    for (QRgb value : colors)
        presets.append(QColor::fromRgba(value));
    return presets;
}

QString ColorPickerField::text() const {
    return m_field->edit()->text();
}

void ColorPickerField::setText(const QString& text) {
    m_field->edit()->setText(text);
    if (!m_shown) {
        m_shown = true;
        m_current = _parseHex(text);
        m_swatch->update();
    }
}

void ColorPickerField::choose(const QColor& color) {
    m_current = color;
    m_swatch->update();
    m_field->edit()->setText(_toHex8(color));
    Q_EMIT textChanged(text());
}

QCoro::Task<void> ColorPickerField::_openPicker() {
    auto* dialog = new AppDialog(m_tr.text(m_label) + m_tr.text(QStringLiteral(" rangini tanlang")), window());
    dialog->setObjectName(QStringLiteral("colorPickerDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto* picker = new QColorDialog(m_current, dialog);
    picker->setObjectName(QStringLiteral("freeColorPicker"));
    picker->setWindowFlags(Qt::Widget);
    picker->setOptions(QColorDialog::ShowAlphaChannel | QColorDialog::NoButtons | QColorDialog::DontUseNativeDialog);
    picker->setMaximumWidth(360);
    dialog->content()->addWidget(picker);
    auto* presets = new QGridLayout;
    presets->setSpacing(6);
    const QList<QColor> colors = presetColors();
    for (qsizetype i = 0; i < colors.size(); ++i) {
        auto* swatch = new QPushButton(dialog);
        swatch->setObjectName(QStringLiteral("presetSwatch%1").arg(i));
        swatch->setFixedSize(28, 28);
        swatch->setProperty("presetSwatch", true);
        swatch->setStyleSheet(presetSheet(colors[i]));
        connect(swatch, &QPushButton::clicked, picker, [picker, color = colors[i]] { picker->setCurrentColor(color); });
        presets->addWidget(swatch, static_cast<int>(i / 10), static_cast<int>(i % 10));
    }
    dialog->content()->addLayout(presets);
    QPushButton* confirm = addCancelAndConfirm(
        *dialog, *dialog->content(), {m_tr.text(QStringLiteral("Bekor qilish")), QStringLiteral("colorPickerCancel")},
        {m_tr.text(QStringLiteral("Tanlash")), QStringLiteral("colorPickerConfirm")});
    connect(confirm, &QPushButton::clicked, dialog, &QDialog::accept);
    const QPointer<ColorPickerField> self(this);
    const QPointer<QColorDialog> working(picker);
    dialog->open();
    DialogResult closed{dialog};
    const int result = co_await closed;
    if (result != QDialog::Accepted || !self || !working)
        co_return;
    choose(working->currentColor());
}

}  // namespace kavsar::online_market
