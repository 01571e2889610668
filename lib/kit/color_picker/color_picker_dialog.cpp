#include "kit/color_picker/color_picker_dialog.h"

#include "kit/style/app_style.h"
#include "kit/style/color_extensions.h"
#include "kit/style/open_until_accepted.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kavsar {

namespace {

constexpr int kBlockSize = 44;
constexpr int kColumns = 5;

// One round colour block; a check mark while it holds the picked colour.
class ColorBlock : public QAbstractButton {
public:
    ColorBlock(const QColor& color, QWidget* parent) : QAbstractButton(parent), m_color(color) {
        setFixedSize(kBlockSize, kBlockSize);
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(ColorExtension::hex(color));
    }

    QColor color() const { return m_color; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(0, 0, 0, 40), 1));
        painter.setBrush(m_color);
        painter.drawEllipse(QRectF(rect()).adjusted(2, 2, -2, -2));
        if (isChecked()) {
            // Dark marks on light colours, white on the rest.
            const QColor mark = m_color.lightnessF() > 0.7 ? Qt::black : Qt::white;
            const int size = kBlockSize / 2;
            const QRect glyph((width() - size) / 2, (height() - size) / 2, size, size);
            AppStyle::icon(QStringLiteral("check"), mark, size).paint(&painter, glyph);
        }
    }

private:
    QColor m_color;
};

}  // namespace

QList<QColor> pickerColors() {
    const QList<QRgb> shades = {0xFFF44336, 0xFFE91E63, 0xFF9C27B0, 0xFF673AB7, 0xFF3F51B5, 0xFF2196F3, 0xFF03A9F4,
                                0xFF00BCD4, 0xFF009688, 0xFF4CAF50, 0xFF8BC34A, 0xFFCDDC39, 0xFFFFEB3B, 0xFFFFC107,
                                0xFFFF9800, 0xFFFF5722, 0xFF795548, 0xFF9E9E9E, 0xFF607D8B, 0xFF000000, 0xFFFFFFFF};
    QList<QColor> colors;
    for (const QRgb shade : shades)
        colors.append(QColor::fromRgba(shade));
    return colors;
}

ColorPickerDialog::ColorPickerDialog(QWidget* parent) : AppDialog(QString(), parent) {
    setObjectName(QStringLiteral("colorPickerDialog"));
    setTitle(QStringLiteral("Rang tanlang"));
    setModal(true);
    QVBoxLayout* layout = content();

    auto* grid = new QWidget(this);
    auto* gridLayout = new QGridLayout(grid);
    gridLayout->setSpacing(8);
    const QList<QColor> colors = pickerColors();
    for (int i = 0; i < colors.size(); ++i) {
        auto* block = new ColorBlock(colors[i], grid);
        block->setObjectName(QStringLiteral("colorBlock%1").arg(i));
        connect(block, &QAbstractButton::clicked, this, [this, color = colors[i]] { pick(color); });
        gridLayout->addWidget(block, i / kColumns, i % kColumns);
    }
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(grid);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setMinimumWidth(grid->sizeHint().width() + 24);
    layout->addWidget(scroll);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* leave = buttons->addButton(QStringLiteral("Chiqish"), QDialogButtonBox::RejectRole);
    leave->setObjectName(QStringLiteral("colorPickerLeave"));
    QPushButton* save = buttons->addButton(QStringLiteral("Saqlash"), QDialogButtonBox::AcceptRole);
    save->setObjectName(QStringLiteral("colorPickerSave"));
    connect(leave, &QPushButton::clicked, this, &QDialog::reject);
    connect(save, &QPushButton::clicked, this, [this] {
        m_confirmed = m_picked;
        accept();
    });
    layout->addWidget(buttons);
}

void ColorPickerDialog::pick(const QColor& color) {
    m_picked = color;
    for (auto* block : findChildren<ColorBlock*>())
        block->setChecked(block->color() == color);
}

QCoro::Task<std::optional<QColor>> showColorPickerDialog(QWidget* context) {
    auto* dialog = new ColorPickerDialog(context ? context->window() : nullptr);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    const QPointer<ColorPickerDialog> alive(dialog);
    QCoro::Task<bool> opening = openUntilAccepted(dialog);
    const bool accepted = co_await opening;
    if (!accepted || !alive)
        co_return std::nullopt;
    co_return alive->confirmedColor();
}

}  // namespace kavsar
