#pragma once

// "Printer Sozlamalari": the receipt printer settings of this computer, edited on a copy
// that reaches the store only with "Saqlash".

#include "core/printer/printer_settings.h"
#include "core/translation/tr.h"
#include "kit/widgets/widget_fwd.h"

#include <QStringList>
#include "kit/widgets/app_dialog.h"

#include <functional>

class QRadioButton;

namespace kavsar::settings {

class PrinterSettingsDialog : public AppDialog {
    Q_OBJECT

public:
    // `logoWidth` is the page's logo width text; `installedPrinters` lists the printers of
    // the system (asked again while the USB choice shows an empty list).
    PrinterSettingsDialog(const PrinterSettings& settings, QString& logoWidth,
                          std::function<QStringList()> installedPrinters, const Tr& tr, QWidget* parent = nullptr);

    // The record "Saqlash" stores: unreadable numbers take their defaults, the top and
    // bottom margins are always 5.
    PrinterSettings record() const;

private:
    void showConnection();

    QString& m_logoWidthText;
    std::function<QStringList()> m_installedPrinters;
    QRadioButton* m_bluetooth;
    QRadioButton* m_network;
    QRadioButton* m_usb;
    QWidget* m_networkBox;
    QWidget* m_usbBox;
    QLineEdit* m_ip;
    QLineEdit* m_port;
    QComboBox* m_usbPrinter;
    QLineEdit* m_paper;
    QLineEdit* m_left;
    QLineEdit* m_right;
    QLineEdit* m_fontProduct;
    QLineEdit* m_fontMeta;
    QLineEdit* m_logoWidth;
    QCheckBox* m_productBold;
    QCheckBox* m_metaBold;
    QCheckBox* m_printLogo;
    QComboBox* m_encoding;
    QComboBox* m_currency;
    QCheckBox* m_branchName;
    QCheckBox* m_decimals;
    std::optional<QString> m_chosenUsb;
};

}  // namespace kavsar::settings
