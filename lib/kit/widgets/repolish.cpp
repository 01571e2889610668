#include "kit/widgets/repolish.h"

#include <QStyle>
#include <QWidget>

namespace kavsar {

void repolish(QWidget& widget) {
    widget.style()->unpolish(&widget);
    widget.style()->polish(&widget);
}

}  // namespace kavsar
