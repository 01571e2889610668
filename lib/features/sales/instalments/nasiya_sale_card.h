#pragma once

#include "core/page_fwd.h"
#include "features/sales/instalments/nasiya_sale.h"

#include <QFrame>

#include <functional>

namespace kavsar::sales {

// One instalment sale at a glance: the customer, the four figures, the progress, the next
// instalment and the reminders.
class NasiyaSaleCard : public QFrame {
    Q_OBJECT

public:
    struct Actions {
        std::function<void()> sms;
        std::function<void()> call;
        std::function<void()> schedule;
    };

    NasiyaSaleCard(const NasiyaSale& sale, const QDate& today, const Tr& tr, const AppNumberFormatter& money,
                   Actions actions,
                   QWidget* parent = nullptr);
};

}  // namespace kavsar::sales
