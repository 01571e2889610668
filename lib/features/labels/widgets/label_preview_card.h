#pragma once

// The on-screen preview of one product's label on the label printing pages: name, barcode,
// price lines as the label settings size them, and a row with the quantity field and the
// page's button.

#include "core/page_fwd.h"
#include "features/labels/barcode_settings.h"
#include "kit/widgets/widget_fwd.h"

#include <QWidget>

#include <boost/json/object.hpp>

#include <memory>

namespace kavsar {
class AppNumberFormatter;
}

namespace kavsar::labels {

// A product record of the label pages: the server's object with "printQuantity" set. The
// pages share these records, so a quantity changed on one page is seen on the other.
using LabelRecord = std::shared_ptr<boost::json::object>;

// A value's text form as the cards show it; `fallback` when it is missing or null, or cannot be written.
QString labelRecordText(const boost::json::object& record, const char* key, const QString& fallback);
qint64 labelRecordQuantity(const boost::json::object& record);

class LabelPreviewCard : public QWidget {
    Q_OBJECT
public:
    // `button` is the page's button, put after the quantity field; the prices are written
    // with `amounts`, the chosen number format.
    LabelPreviewCard(const boost::json::object& record, const BarcodeSettings& settings, const Tr& tr,
                     const AppNumberFormatter& amounts, QWidget* button, QWidget* parent = nullptr);

    QLineEdit* quantityField() const { return m_quantity; }

Q_SIGNALS:
    void quantityEdited(const QString& text);

private:
    QLineEdit* m_quantity;
};

}  // namespace kavsar::labels
