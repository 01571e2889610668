#pragma once

// The choice of a reminder's text before it is handed to the SMS application.

#include "core/page_fwd.h"
#include "features/sales/instalments/nasiya_sale.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/widget_fwd.h"

#include <QHash>

namespace kavsar::sales {

class NasiyaSmsDialog : public AppDialog {
    Q_OBJECT

public:
    NasiyaSmsDialog(const NasiyaSale& sale, QDate today, const Tr& tr, QWidget* parent = nullptr);

    NasiyaSmsTemplate selected() const { return m_selected; }
    void select(NasiyaSmsTemplate smsTemplate);
    QString previewText() const;

private:
    NasiyaSale m_sale;
    QDate m_today;
    NasiyaSmsTemplate m_selected;
    QHash<int, QPushButton*> m_options;
    QLabel* m_preview = nullptr;
};

}  // namespace kavsar::sales
