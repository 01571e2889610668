#include "features/manufacturing/common/line_kind_choice.h"

#include "kit/widgets/flush_layouts.h"

#include <QRadioButton>
#include <QVBoxLayout>

namespace kavsar::manufacturing {

QWidget* lineKindChoice(const LineKindLook& look, bool byProduct, bool enabled, std::function<void(bool)> chosen,
                        QWidget* parent, QVBoxLayout** column) {
    auto* kind = new QWidget(parent);
    auto* layout = flushColumn(kind);
    auto* raw = new QRadioButton(look.rawText, kind);
    auto* made = new QRadioButton(look.byProductText, kind);
    raw->setObjectName(look.rawName);
    made->setObjectName(look.byProductName);
    (byProduct ? made : raw)->setChecked(true);
    raw->setEnabled(enabled);
    made->setEnabled(enabled);
    for (auto [button, value] : {std::pair(raw, false), std::pair(made, true)}) {
        // Queued on the parent: the choice itself may be rebuilt before the call arrives.
        QObject::connect(button, &QRadioButton::clicked, kind, [parent, chosen, value = value] {
            QMetaObject::invokeMethod(parent, [chosen, value] { chosen(value); }, Qt::QueuedConnection);
        });
    }
    layout->addWidget(raw);
    layout->addWidget(made);
    if (column)
        *column = layout;
    return kind;
}

}  // namespace kavsar::manufacturing
