#include "features/price_tags/price_tag_settings_dialog.h"

#include "features/labels/widgets/typed_numbers.h"
#include "kit/style/bold_font.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frame_kinds.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

namespace kavsar::price_tags {

PriceTagSettingsDialog::PriceTagSettingsDialog(const PriceTagSettings& settings,
                                               std::function<void(PriceTagSettings)> onSave, const Tr& tr,
                                               QWidget* parent)
    : AppDialog(QString(), parent), m_onSave(std::move(onSave)) {
    setObjectName(QStringLiteral("priceTagSettingsDialog"));
    setTitle(tr.text(QStringLiteral("⚙ Narxnoma Sozlamalari")));
    setWindowIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    if (parent && parent->window())
        resize(qMax(360, int(parent->window()->width() * 0.9)), 600);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    auto* content = new QWidget(scroll);
    auto* column = new QVBoxLayout(content);
    scroll->setWidget(content);
    auto row = [content](QWidget* left, QWidget* right) {
        auto* line = new QWidget(content);
        auto* layout = flushRow(line);
        layout->addWidget(left);
        layout->addWidget(right);
        return line;
    };

    column->addWidget(buildSectionTitle(QStringLiteral("📡 Printer Ulanishi (LAN)")));
    column->addWidget(buildInput(QStringLiteral("ipCol"), QStringLiteral("Printer IP manzili"), settings.printerIp, false));
    column->addWidget(buildInput(QStringLiteral("portCol"), QStringLiteral("Port (masalan: 9100)"),
                                 QString::number(settings.printerPort)));
    column->addWidget(horizontalRule(content));
    column->addWidget(buildSectionTitle(QStringLiteral("📏 Qog'oz va Kenglik Sozlamalari")));
    column->addWidget(row(
        buildInput(QStringLiteral("wCol"), QStringLiteral("Eni (mm)"), labels::decimalFieldText(settings.widthMm)),
        buildInput(QStringLiteral("hCol"), QStringLiteral("Bo'yi (mm)"), labels::decimalFieldText(settings.heightMm))));

    auto* offset = new QFrame(content);
    offset->setObjectName(QStringLiteral("offsetBox"));
    auto* offsetRow = new QHBoxLayout(offset);
    offsetRow->addWidget(plainLabel(tr.text(QStringLiteral("Kenglikni nozik sozlash (Offset):")), offset), 1);
    auto* minus = new QPushButton(QStringLiteral("−"), offset);
    minus->setObjectName(QStringLiteral("offsetMinus"));
    minus->setToolTip(QStringLiteral("-1"));
    auto* value = new QLineEdit(QString::number(settings.widthOffset), offset);
    value->setObjectName(QStringLiteral("offsetCol"));
    value->setAlignment(Qt::AlignCenter);
    value->setFixedWidth(60);
    makeBold(*value);
    m_fields.insert(QStringLiteral("offsetCol"), value);
    auto* plus = new QPushButton(QStringLiteral("+"), offset);
    plus->setObjectName(QStringLiteral("offsetPlus"));
    plus->setToolTip(QStringLiteral("+1"));
    offsetRow->addWidget(minus);
    offsetRow->addWidget(value);
    offsetRow->addWidget(plus);
    connect(minus, &QPushButton::clicked, this, [this] { stepOffset(-1); });
    connect(plus, &QPushButton::clicked, this, [this] { stepOffset(1); });
    column->addWidget(offset);

    column->addWidget(buildInput(QStringLiteral("storeCol"), QStringLiteral("Do'kon nomi"), settings.storeName, false));
    column->addWidget(horizontalRule(content));
    column->addWidget(buildSectionTitle(QStringLiteral("🔠 Shrift O'lchamlari (1-4)")));
    column->addWidget(row(buildInput(QStringLiteral("nameFontCol"), QStringLiteral("Nom shrifti"),
                                     labels::decimalFieldText(settings.nameFontSize)),
                          buildInput(QStringLiteral("priceFontCol"), QStringLiteral("Narx shrifti"),
                                     labels::decimalFieldText(settings.priceFontSize))));
    column->addWidget(row(buildInput(QStringLiteral("pluFontCol"), QStringLiteral("PLU shrifti"),
                                     labels::decimalFieldText(settings.pluFontSize)),
                          buildInput(QStringLiteral("storeFontCol"), QStringLiteral("Do'kon shrifti"),
                                     labels::decimalFieldText(settings.storeFontSize))));
    column->addStretch();

    auto* actions = new QHBoxLayout();
    actions->addStretch();
    auto* cancel = new QPushButton(tr.text(QStringLiteral("Bekor qilish")), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setFlat(true);
    auto* save = new QPushButton(tr.text(QStringLiteral("Saqlash")), this);
    save->setObjectName(QStringLiteral("saveButton"));
    actions->addWidget(cancel);
    actions->addWidget(save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(save, &QPushButton::clicked, this, [this] {
        if (m_onSave)
            m_onSave(editedSettings());
        accept();
    });

    QVBoxLayout* layout = AppDialog::content();
    layout->addWidget(scroll, 1);
    layout->addLayout(actions);
}

QWidget* PriceTagSettingsDialog::buildInput(const QString& field, const QString& label, const QString& text, bool isNumeric) {
    auto* box = new QWidget(this);
    auto* column = flushColumn(box);
    column->addWidget(plainLabel(label, box));
    auto* edit = new QLineEdit(text, box);
    edit->setObjectName(field);
    edit->setInputMethodHints(isNumeric ? Qt::ImhFormattedNumbersOnly : Qt::ImhNone);
    column->addWidget(edit);
    m_fields.insert(field, edit);
    return box;
}

QWidget* PriceTagSettingsDialog::buildSectionTitle(const QString& title) {
    QLabel* heading = plainLabel(title, this);
    makeBold(*heading);
    return heading;
}

void PriceTagSettingsDialog::stepOffset(int step) {
    QLineEdit* offset = m_fields.value(QStringLiteral("offsetCol"));
    const qint64 current = labels::readTypedInteger(offset->text()).value_or(0);
    offset->setText(QString::number(current + step));
}

PriceTagSettings PriceTagSettingsDialog::editedSettings() const {
    auto decimal = [this](const char* name, double fallback) {
        return labels::readTypedDecimal(m_fields.value(QString::fromLatin1(name))->text()).value_or(fallback);
    };
    PriceTagSettings out;
    out.widthMm = decimal("wCol", 58);
    out.heightMm = decimal("hCol", 40);
    out.nameFontSize = decimal("nameFontCol", 3);
    out.priceFontSize = decimal("priceFontCol", 4);
    out.storeFontSize = decimal("storeFontCol", 2);
    out.pluFontSize = decimal("pluFontCol", 2);
    out.storeName = m_fields.value(QStringLiteral("storeCol"))->text();
    const QString ip = m_fields.value(QStringLiteral("ipCol"))->text().trimmed();
    out.printerIp = ip.isEmpty() ? QStringLiteral("192.168.0.200") : ip;
    out.printerPort = labels::readTypedInteger(m_fields.value(QStringLiteral("portCol"))->text()).value_or(9100);
    out.widthOffset = labels::readTypedInteger(m_fields.value(QStringLiteral("offsetCol"))->text()).value_or(0);
    return out;
}

}  // namespace kavsar::price_tags
