#pragma once

// The label printer settings dialog: printer kind, connection, code page and sizes.

#include "features/labels/barcode_settings.h"

#include <QCoroTask>
#include <QList>
#include "core/page_fwd.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/widget_fwd.h"

#include <functional>
#include <utility>

namespace kavsar {
class PersistentStorage;
}  // namespace kavsar

namespace kavsar::labels {

class BarcodeSettingsDialog : public AppDialog {
    Q_OBJECT
public:
    BarcodeSettingsDialog(const BarcodeSettings& loaded, const Tr& tr, QWidget* parent = nullptr);

    // The record "Saqlash" stores: a float that does not read takes its default, a port
    // that does not read is absent, the address is kept as typed.
    BarcodeSettings editedSettings() const;

private:
    // A size's field named after its key, showing what was loaded for `setting`.
    QLineEdit* addField(QWidget* parent, double BarcodeSettings::*setting, const char* key, const QString& label,
                        const QString& suffix);
    void showControlsForChoice();

    BarcodeSettings m_loaded;
    QComboBox* m_kind;
    QButtonGroup* m_connection;
    QComboBox* m_codepage;
    QLineEdit* m_ip;
    QLineEdit* m_port;
    QLineEdit* m_shareName;
    QCheckBox* m_humanReadable;
    QCheckBox* m_wholesale;
    // Each size of the settings and the field it is typed into.
    QList<std::pair<double BarcodeSettings::*, QLineEdit*>> m_decimals;
    QWidget* m_networkRow;
    QWidget* m_shareRow;
    QWidget* m_tsplSizes;
    QWidget* m_receiptSizes;
};

// Loads the settings, shows the dialog over `context` and completes when it has closed; a
// save stores the new settings and then runs `onSaved` with them. Cancel (or closing the
// dialog any other way) stores nothing.
QCoro::Task<void> showBarcodeSettingsDialog(QWidget* context, const PersistentStorage& storage, const Tr& tr,
                                            std::function<void(const BarcodeSettings&)> onSaved);

}  // namespace kavsar::labels
