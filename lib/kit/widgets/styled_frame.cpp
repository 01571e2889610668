#include "kit/widgets/styled_frame.h"

#include <QFrame>

namespace kavsar {

QFrame* styledFrame(QWidget* parent, const QString& objectName, const QString& styleSheet) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(objectName);
    frame->setStyleSheet(styleSheet);
    return frame;
}

}  // namespace kavsar
