#include "kit/widgets/frame_kinds.h"

#include <QFrame>

namespace kavsar {

QFrame* styledFrame(QWidget* parent, const QString& objectName, const QString& styleSheet) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(objectName);
    frame->setStyleSheet(styleSheet);
    return frame;
}

QFrame* panelFrame(QWidget* parent, const QString& objectName) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(objectName);
    frame->setFrameShape(QFrame::StyledPanel);
    return frame;
}

QWidget* sheetDrawnWidget(QWidget* parent, const QString& objectName) {
    auto* widget = new QWidget(parent);
    widget->setObjectName(objectName);
    widget->setAttribute(Qt::WA_StyledBackground);
    return widget;
}

QFrame* horizontalRule(QWidget* parent) {
    auto* rule = new QFrame(parent);
    rule->setFrameShape(QFrame::HLine);
    return rule;
}

}  // namespace kavsar
