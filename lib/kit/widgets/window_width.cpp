#include "kit/widgets/window_width.h"

#include <QWidget>

namespace kavsar {

int windowWidth(const QWidget& widget) {
    const QWidget* top = widget.window();
    return top ? top->width() : widget.width();
}

}  // namespace kavsar
