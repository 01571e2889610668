#include "features/labels/view/barcode_settings_dialog.h"

#include "core/translation/tr.h"
#include "features/labels/widgets/typed_numbers.h"
#include "kit/style/bold_font.h"
#include "kit/style/dialog_result.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frame_kinds.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kavsar::labels {

namespace {

QLabel* settingsHeading(const QString& text, QWidget* parent) {
    QLabel* heading = plainLabel(text, parent);
    makeBold(*heading);
    return heading;
}

const QStringList kCodepages{QStringLiteral("utf-8"), QStringLiteral("cp866"), QStringLiteral("windows-1251"),
                             QStringLiteral("cp437"), QStringLiteral("cp850")};

}  // namespace

BarcodeSettingsDialog::BarcodeSettingsDialog(const BarcodeSettings& loaded, const Tr& tr, QWidget* parent)
    : AppDialog(QString(), parent), m_loaded(loaded) {
    setObjectName(QStringLiteral("barcodeSettingsDialog"));
    setTitle(tr.text(QStringLiteral("printbar.setting.tspl_title")));
    resize(460, 640);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    auto* content = new QWidget(scroll);
    auto* column = new QVBoxLayout(content);
    scroll->setWidget(content);

    column->addWidget(settingsHeading(QStringLiteral("Printer Turi"), content));
    m_kind = new QComboBox(content);
    m_kind->setObjectName(QStringLiteral("printerKindChoice"));
    m_kind->addItem(tr.text(QStringLiteral("printbar.setting.receipt_printer")), int(PrinterKind::receiptEscPos));
    m_kind->addItem(tr.text(QStringLiteral("printbar.setting.label_printer")), int(PrinterKind::labelTspl));
    m_kind->setCurrentIndex(m_kind->findData(int(loaded.printerKind)));
    column->addWidget(m_kind);

    column->addWidget(settingsHeading(QStringLiteral("Ulanish Sozlamalari"), content));
    m_connection = new QButtonGroup(this);
    const QList<std::pair<ConnectionType, QString>> connections{
        {ConnectionType::bluetooth, QStringLiteral("Bluetooth")},
        {ConnectionType::network, QStringLiteral("LAN / Wi-Fi")},
        {ConnectionType::windowsUsb, QStringLiteral("USB (Windows)")}};
    const QStringList radioNames{QStringLiteral("connectionBluetooth"), QStringLiteral("connectionNetwork"),
                                 QStringLiteral("connectionUsb")};
    for (qsizetype i = 0; i < connections.size(); ++i) {
        auto* radio = new QRadioButton(connections[i].second, content);
        radio->setObjectName(radioNames[i]);
        radio->setChecked(connections[i].first == loaded.connectionType);
        m_connection->addButton(radio, int(connections[i].first));
        column->addWidget(radio);
    }

    m_networkRow = new QWidget(content);
    auto* network = flushRow(m_networkRow);
    m_ip = new QLineEdit(loaded.printerIp.value_or(QStringLiteral("192.168.1.201")), m_networkRow);
    m_ip->setObjectName(QStringLiteral("printerIpField"));
    m_ip->setPlaceholderText(tr.text(QStringLiteral("IP Manzil")));
    m_port = new QLineEdit(QString::number(loaded.printerPort.value_or(9100)), m_networkRow);
    m_port->setObjectName(QStringLiteral("printerPortField"));
    m_port->setPlaceholderText(tr.text(QStringLiteral("Port")));
    network->addWidget(plainLabel(tr.text(QStringLiteral("IP Manzil")), m_networkRow));
    network->addWidget(m_ip, 2);
    network->addWidget(plainLabel(tr.text(QStringLiteral("Port")), m_networkRow));
    network->addWidget(m_port, 1);
    column->addWidget(m_networkRow);

    m_shareRow = new QWidget(content);
    auto* share = flushColumn(m_shareRow);
    share->addWidget(plainLabel(tr.text(QStringLiteral("Share Name (Masalan: LABEL)")), m_shareRow));
    m_shareName = new QLineEdit(loaded.usbPrinterName.value_or(QString()), m_shareRow);
    m_shareName->setObjectName(QStringLiteral("shareNameField"));
    share->addWidget(m_shareName);
    share->addWidget(plainLabel(tr.text(QStringLiteral("Windowsda printerni Share qiling!")), m_shareRow));
    column->addWidget(m_shareRow);

    column->addWidget(horizontalRule(content));

    column->addWidget(plainLabel(tr.text(QStringLiteral("printbar.setting.codepage")), content));
    m_codepage = new QComboBox(content);
    m_codepage->setObjectName(QStringLiteral("codepageChoice"));
    m_codepage->addItems(kCodepages);
    // A stored code page outside the list stays chosen until another is picked.
    if (!kCodepages.contains(loaded.codepage))
        m_codepage->addItem(loaded.codepage);
    m_codepage->setCurrentText(loaded.codepage);
    column->addWidget(m_codepage);

    m_tsplSizes = new QWidget(content);
    flushColumn(m_tsplSizes);
    const QString mm = QStringLiteral("mm");
    const QString px = QStringLiteral("px");
    addField(m_tsplSizes, &BarcodeSettings::labelWidthMm, "labelWidthMm",
             tr.text(QStringLiteral("printbar.setting.label_width")), mm);
    addField(m_tsplSizes, &BarcodeSettings::labelHeightMm, "labelHeightMm",
             tr.text(QStringLiteral("printbar.setting.label_height")), mm);
    addField(m_tsplSizes, &BarcodeSettings::gapMm, "gapMm", tr.text(QStringLiteral("printbar.setting.gap")), mm);
    column->addWidget(m_tsplSizes);

    m_receiptSizes = new QWidget(content);
    flushColumn(m_receiptSizes);
    addField(m_receiptSizes, &BarcodeSettings::paperWidthMm, "paperWidthMm", QStringLiteral("Paper Width"), mm);
    addField(m_receiptSizes, &BarcodeSettings::marginLeftMm, "marginLeftMm", QStringLiteral("Left Margin"), QString());
    addField(m_receiptSizes, &BarcodeSettings::marginRightMm, "marginRightMm", QStringLiteral("Right Margin"),
             QString());
    column->addWidget(m_receiptSizes);

    QWidget* sizes = new QWidget(content);
    flushColumn(sizes);
    addField(sizes, &BarcodeSettings::barcodeWidthMm, "barcodeWidthMm",
             tr.text(QStringLiteral("printbar.setting.barcode_width")), mm);
    addField(sizes, &BarcodeSettings::barcodeHeightMm, "barcodeHeightMm",
             tr.text(QStringLiteral("printbar.setting.barcode_height")), mm);
    addField(sizes, &BarcodeSettings::nameFontSizePx, "nameFontSizePx",
             tr.text(QStringLiteral("printbar.setting.name_font_size")), px);
    addField(sizes, &BarcodeSettings::priceFontSizePx, "priceFontSizePx",
             tr.text(QStringLiteral("printbar.setting.price_font_size")), px);
    addField(sizes, &BarcodeSettings::barcodeFontSizePx, "barcodeFontSizePx",
             tr.text(QStringLiteral("printbar.setting.barcode_font_size")), px);
    column->addWidget(sizes);

    m_humanReadable = new QCheckBox(tr.text(QStringLiteral("printbar.setting.show_barcode_number")), content);
    m_humanReadable->setObjectName(QStringLiteral("showHumanReadableCheck"));
    m_humanReadable->setChecked(loaded.showHumanReadable);
    m_wholesale = new QCheckBox(tr.text(QStringLiteral("printbar.setting.show_wholesale_price")), content);
    m_wholesale->setObjectName(QStringLiteral("showWholesalePriceCheck"));
    m_wholesale->setChecked(loaded.showWholesalePrice);
    column->addWidget(m_humanReadable);
    column->addWidget(m_wholesale);
    column->addStretch();

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* cancel =
        buttons->addButton(tr.text(QStringLiteral("printbar.setting.cancel")), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    QPushButton* save =
        buttons->addButton(tr.text(QStringLiteral("printbar.setting.save")), QDialogButtonBox::AcceptRole);
    save->setObjectName(QStringLiteral("saveButton"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    QVBoxLayout* layout = AppDialog::content();
    layout->addWidget(scroll);
    layout->addWidget(buttons);

    connect(m_kind, &QComboBox::currentIndexChanged, this, &BarcodeSettingsDialog::showControlsForChoice);
    connect(m_connection, &QButtonGroup::idToggled, this, &BarcodeSettingsDialog::showControlsForChoice);
    showControlsForChoice();
}

QLineEdit* BarcodeSettingsDialog::addField(QWidget* parent, double BarcodeSettings::*setting, const char* key,
                                           const QString& label, const QString& suffix) {
    auto* row = new QWidget(parent);
    auto* line = flushRow(row);
    line->addWidget(plainLabel(label, row), 2);
    auto* field = new QLineEdit(decimalFieldText(m_loaded.*setting), row);
    field->setObjectName(QString::fromLatin1(key) + QStringLiteral("Field"));
    line->addWidget(field, 1);
    if (!suffix.isEmpty())
        line->addWidget(plainLabel(suffix, row));
    parent->layout()->addWidget(row);
    m_decimals.append({setting, field});
    return field;
}

void BarcodeSettingsDialog::showControlsForChoice() {
    const auto kind = PrinterKind(m_kind->currentData().toInt());
    const auto connection = ConnectionType(m_connection->checkedId());
    m_networkRow->setVisible(connection == ConnectionType::network);
    m_shareRow->setVisible(connection == ConnectionType::windowsUsb);
    m_tsplSizes->setVisible(kind == PrinterKind::labelTspl);
    m_receiptSizes->setVisible(kind == PrinterKind::receiptEscPos);
}

BarcodeSettings BarcodeSettingsDialog::editedSettings() const {
    const BarcodeSettings defaults;
    BarcodeSettings out = m_loaded;
    out.printerKind = PrinterKind(m_kind->currentData().toInt());
    out.codepage = m_codepage->currentText();
    for (const auto& [setting, field] : m_decimals)
        out.*setting = readTypedDecimal(field->text()).value_or(defaults.*setting);
    out.showHumanReadable = m_humanReadable->isChecked();
    out.showWholesalePrice = m_wholesale->isChecked();
    out.connectionType = ConnectionType(m_connection->checkedId());
    out.printerIp = m_ip->text();
    out.printerPort = readTypedInteger(m_port->text());
    out.usbPrinterName =
        m_shareName->isModified() ? std::optional<QString>(m_shareName->text()) : m_loaded.usbPrinterName;
    return out;
}

QCoro::Task<void> showBarcodeSettingsDialog(QWidget* context, const PersistentStorage& storage, const Tr& tr,
                                            std::function<void(const BarcodeSettings&)> onSaved) {
    QPointer<QWidget> owner(context);
    QCoro::Task<BarcodeSettings> loading = loadBarcodeSettings(storage);
    const BarcodeSettings loaded = co_await std::move(loading);
    if (!owner)
        co_return;
    QPointer<BarcodeSettingsDialog> dialog = new BarcodeSettingsDialog(loaded, tr, owner);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->open();
    DialogResult closed{dialog.data()};
    const int result = co_await closed;
    if (!dialog)
        co_return;
    const BarcodeSettings edited = dialog->editedSettings();
    dialog->deleteLater();
    if (result != QDialog::Accepted)
        co_return;
    QCoro::Task<void> saving = saveBarcodeSettings(storage, edited);
    co_await std::move(saving);
    if (onSaved)
        onSaved(edited);
}

}  // namespace kavsar::labels
