#include "features/settings/receipt/view/printer_settings_dialog.h"

#include "kit/style/number_reader.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kavsar::settings {

namespace {

// Decimal text with at least one fractional digit ("80.0").
QString printerDecimalText(double value) {
    QString text = QString::number(value, 'g', 15);
    if (!text.contains(u'.') && !text.contains(u'e'))
        text += QStringLiteral(".0");
    return text;
}

// A point or a comma as the decimal separator; the field's default for anything else.
double printerDecimalOr(const QLineEdit* field, double fallback) {
    const QString text = field->text();
    std::optional<double> value = parseNumber(text);
    if (!value)
        value = parseNumber(text, u',');
    return value.value_or(fallback);
}

QLineEdit* printerField(const QString& name, const QString& text, QWidget* parent) {
    auto* field = new QLineEdit(text, parent);
    field->setObjectName(name);
    return field;
}

}  // namespace

PrinterSettingsDialog::PrinterSettingsDialog(const PrinterSettings& settings, QString& logoWidth,
                                             std::function<QStringList()> installedPrinters, const Tr& tr,
                                             QWidget* parent)
    : AppDialog(QString(), parent),
      m_logoWidthText(logoWidth),
      m_installedPrinters(std::move(installedPrinters)),
      m_bluetooth(new QRadioButton(QStringLiteral("Bluetooth"), this)),
      m_network(new QRadioButton(QStringLiteral("LAN/Wi-Fi"), this)),
      m_usb(new QRadioButton(QStringLiteral("USB (Win)"), this)),
      m_networkBox(new QWidget(this)),
      m_usbBox(new QWidget(this)),
      m_ip(printerField(QStringLiteral("printerIpField"), settings.printerIp.value_or(QStringLiteral("192.168.1.200")),
                        this)),
      m_port(
          printerField(QStringLiteral("printerPortField"), QString::number(settings.printerPort.value_or(9100)), this)),
      m_usbPrinter(new QComboBox(this)),
      m_paper(printerField(QStringLiteral("paperWidthField"), printerDecimalText(settings.paperWidthMm), this)),
      m_left(printerField(QStringLiteral("marginLeftField"), printerDecimalText(settings.marginLeftMm), this)),
      m_right(printerField(QStringLiteral("marginRightField"), printerDecimalText(settings.marginRightMm), this)),
      m_fontProduct(
          printerField(QStringLiteral("fontProductField"), printerDecimalText(settings.fontSizeProduct), this)),
      m_fontMeta(printerField(QStringLiteral("fontMetaField"), printerDecimalText(settings.fontSizeMeta), this)),
      m_logoWidth(printerField(QStringLiteral("logoWidthField"), logoWidth, this)),
      m_productBold(new QCheckBox(tr.text(QStringLiteral("Mahsulotni bold chiqarish")), this)),
      m_metaBold(new QCheckBox(tr.text(QStringLiteral("Sana/mijoz bold chiqarilsin")), this)),
      m_printLogo(new QCheckBox(tr.text(QStringLiteral("Logoni chiqarish")), this)),
      m_encoding(new QComboBox(this)),
      m_currency(new QComboBox(this)),
      m_branchName(new QCheckBox(tr.text(QStringLiteral("Filial nomini ko‘rsatish")), this)),
      m_decimals(new QCheckBox(tr.text(QStringLiteral("Raqamlarni 2 xonali kasr bilan formatlash")), this)),
      m_chosenUsb(settings.usbPrinterName) {
    setObjectName(QStringLiteral("printerSettingsDialog"));
    setTitle(tr.text(QStringLiteral("Printer Sozlamalari")));
    m_bluetooth->setObjectName(QStringLiteral("connectionBluetooth"));
    m_network->setObjectName(QStringLiteral("connectionNetwork"));
    m_usb->setObjectName(QStringLiteral("connectionUsb"));
    auto* group = new QButtonGroup(this);
    for (QRadioButton* choice : {m_bluetooth, m_network, m_usb})
        group->addButton(choice);
    m_bluetooth->setChecked(settings.connectionType == ConnectionType::bluetooth);
    m_network->setChecked(settings.connectionType == ConnectionType::network);
    m_usb->setChecked(settings.connectionType == ConnectionType::windowsUsb);
    connect(group, &QButtonGroup::buttonToggled, this, [this] { showConnection(); });
    m_usbPrinter->setObjectName(QStringLiteral("usbPrinterField"));
    m_usbPrinter->setPlaceholderText(tr.text(QStringLiteral("Printerni tanlang")));
    connect(m_usbPrinter, &QComboBox::activated, this,
            [this](int index) { m_chosenUsb = m_usbPrinter->itemText(index); });
    m_productBold->setChecked(settings.isProductBold);
    m_metaBold->setChecked(settings.isMetaBold);
    m_printLogo->setChecked(settings.printLogo);
    m_branchName->setChecked(settings.showBranchName);
    m_decimals->setChecked(settings.formatWithDecimals);
    m_encoding->setObjectName(QStringLiteral("encodingField"));
    m_encoding->addItems({QStringLiteral("cp866"), QStringLiteral("windows-1251"), QStringLiteral("utf-8")});
    m_encoding->setCurrentText(settings.encoding);
    m_currency->setObjectName(QStringLiteral("currencyField"));
    m_currency->addItems({QStringLiteral("So'm"), QStringLiteral("$")});
    m_currency->setCurrentText(settings.currencySuffix);
    connect(m_logoWidth, &QLineEdit::textChanged, this, [this](const QString& text) { m_logoWidthText = text; });

    auto* networkLayout = flushRow(m_networkBox);
    auto* ipBox = new QFormLayout;
    ipBox->addRow(QStringLiteral("IP Manzil (192.168.x.x)"), m_ip);
    auto* portBox = new QFormLayout;
    portBox->addRow(QStringLiteral("Port (9100)"), m_port);
    networkLayout->addLayout(ipBox, 2);
    networkLayout->addLayout(portBox, 1);
    auto* usbLayout = flushColumn(m_usbBox);
    usbLayout->addWidget(m_usbPrinter);
    QLabel* note =
        plainLabel(tr.text(QStringLiteral("Eslatma: USB ishlamasa, Windows sozlamalarida printerni 'Share' qiling.")),
                   m_usbBox, LabelWrap::Words);
    usbLayout->addWidget(note);

    auto* content = new QWidget(this);
    auto* layout = new QVBoxLayout(content);
    layout->addWidget(new QLabel(tr.text(QStringLiteral("Ulanish turi:")), content));
    auto* choices = new QHBoxLayout;
    choices->addWidget(m_bluetooth);
    choices->addWidget(m_network);
    choices->addWidget(m_usb);
    layout->addLayout(choices);
    layout->addWidget(m_networkBox);
    layout->addWidget(m_usbBox);
    layout->addWidget(new QLabel(tr.text(QStringLiteral("Layout Sozlamalari:")), content));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Eni (mm)"), m_paper);
    form->addRow(QStringLiteral("Chapdan (mm)"), m_left);
    form->addRow(QStringLiteral("O‘ngdan (mm)"), m_right);
    form->addRow(QStringLiteral("Mahsulot fonti"), m_fontProduct);
    form->addRow(QStringLiteral("Meta fonti"), m_fontMeta);
    form->addRow(QStringLiteral("Logo maksimal eni (mm)"), m_logoWidth);
    layout->addLayout(form);
    layout->addWidget(m_productBold);
    layout->addWidget(m_metaBold);
    layout->addWidget(m_printLogo);
    auto* pickers = new QFormLayout;
    pickers->addRow(QStringLiteral("Kodlash (Encoding)"), m_encoding);
    pickers->addRow(QStringLiteral("Valyuta"), m_currency);
    layout->addLayout(pickers);
    layout->addWidget(m_branchName);
    layout->addWidget(m_decimals);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);

    auto* save = new QPushButton(tr.text(QStringLiteral("Saqlash")), this);
    save->setObjectName(QStringLiteral("printerSaveButton"));
    auto* cancel = new QPushButton(tr.text(QStringLiteral("Bekor qilish")), this);
    cancel->setObjectName(QStringLiteral("printerCancelButton"));
    connect(save, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    QVBoxLayout* outer = AppDialog::content();
    outer->addWidget(scroll);
    outer->addLayout(buttons);
    resize(460, 560);
    showConnection();
}

void PrinterSettingsDialog::showConnection() {
    m_networkBox->setVisible(m_network->isChecked());
    m_usbBox->setVisible(m_usb->isChecked());
    if (!m_usb->isChecked() || m_usbPrinter->count() > 0)
        return;
    const QStringList printers = m_installedPrinters ? m_installedPrinters() : QStringList();
    m_usbPrinter->addItems(printers);
    if (!m_chosenUsb && !printers.isEmpty())
        m_chosenUsb = printers.first();
    // A stored name no longer installed shows no selection and is kept.
    m_usbPrinter->setCurrentIndex(m_chosenUsb ? m_usbPrinter->findText(*m_chosenUsb) : -1);
}

PrinterSettings PrinterSettingsDialog::record() const {
    PrinterSettings out;
    out.paperWidthMm = printerDecimalOr(m_paper, 80);
    out.marginLeftMm = printerDecimalOr(m_left, 5);
    out.marginRightMm = printerDecimalOr(m_right, 5);
    out.marginTopMm = 5;
    out.marginBottomMm = 5;
    out.fontSizeProduct = printerDecimalOr(m_fontProduct, 12);
    out.fontSizeMeta = printerDecimalOr(m_fontMeta, 10);
    out.isProductBold = m_productBold->isChecked();
    out.isMetaBold = m_metaBold->isChecked();
    out.printLogo = m_printLogo->isChecked();
    out.encoding = m_encoding->currentText();
    out.showBranchName = m_branchName->isChecked();
    out.currencySuffix = m_currency->currentText();
    out.formatWithDecimals = m_decimals->isChecked();
    out.logoMaxWidthMm = printerDecimalOr(m_logoWidth, 50);
    out.connectionType = m_network->isChecked() ? ConnectionType::network
                         : m_usb->isChecked()   ? ConnectionType::windowsUsb
                                                : ConnectionType::bluetooth;
    out.printerIp = m_ip->text();
    bool portRead = false;
    const int port = m_port->text().trimmed().toInt(&portRead);
    out.printerPort = portRead ? port : 9100;
    out.usbPrinterName = m_chosenUsb;
    return out;
}

}  // namespace kavsar::settings
