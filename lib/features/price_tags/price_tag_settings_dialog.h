#pragma once

// The price tag settings dialog: the printer's address, the tag's size, the store name and
// the font sizes.

#include "core/translation/tr.h"
#include "features/price_tags/price_tag_settings.h"

#include <QHash>
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/widget_fwd.h"

#include <functional>

namespace kavsar::price_tags {

class PriceTagSettingsDialog : public AppDialog {
    Q_OBJECT
public:
    // `onSave` receives the new settings; the dialog closes after starting it.
    PriceTagSettingsDialog(const PriceTagSettings& settings, std::function<void(PriceTagSettings)> onSave, const Tr& tr,
                           QWidget* parent = nullptr);

    // The settings "Saqlash" builds from the fields.
    PriceTagSettings editedSettings() const;
    QLineEdit* field(const QString& name) const { return m_fields.value(name); }

private:
    QWidget* buildInput(const QString& field, const QString& label, const QString& text, bool isNumeric = true);
    QWidget* buildSectionTitle(const QString& title);
    void stepOffset(int step);

    std::function<void(PriceTagSettings)> m_onSave;
    QHash<QString, QLineEdit*> m_fields;  // wCol, hCol, storeCol, ...
};

}  // namespace kavsar::price_tags
