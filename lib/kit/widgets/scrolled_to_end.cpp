#include "kit/widgets/scrolled_to_end.h"

#include <QPointer>
#include <QScrollBar>
#include <QTimer>

#include <memory>

namespace kavsar {

void whenScrolledToEnd(QScrollBar& bar, QObject& context, std::function<void()> more) {
    auto asked = std::make_shared<bool>(false);
    QObject::connect(&bar, &QScrollBar::valueChanged, &context,
                     [target = QPointer<QScrollBar>(&bar), &context, asked, more = std::move(more)](int value) {
                         if (*asked || !target || target->maximum() <= 0 || value < target->maximum())
                             return;
                         *asked = true;
                         QTimer::singleShot(0, &context, [target, asked, more] {
                             *asked = false;
                             if (target)
                                 more();
                         });
                     });
}

}  // namespace kavsar
