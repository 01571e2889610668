#include "kit/style/bold_font.h"

#include <QFont>
#include <QWidget>

namespace kavsar {

void makeBold(QWidget& widget) {
    QFont font = widget.font();
    font.setBold(true);
    widget.setFont(font);
}

}  // namespace kavsar
