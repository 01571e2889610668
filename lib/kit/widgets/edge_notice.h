#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <chrono>

class QWidget;

namespace kavsar {

// How a notice bar lies over its host: the object name and the property (with its value) that
// the style sheet draws it by, the edge it runs along, its gap to the host's sides and that
// edge, and its least width.
struct EdgeNoticeLook {
    QString name;
    QByteArray property;
    QVariant value;
    Qt::Edge edge = Qt::TopEdge;
    int margin = 12;
    int minimumWidth = 100;
};

// Shows `text` (plain) in a bar across `host` along the look's edge for `duration`, kept in
// place while the host is resized; a bar of the same name already over the host goes at once.
// It takes no clicks and no focus, so the page under it works on.
void showEdgeNotice(QWidget& host, const QString& text, const EdgeNoticeLook& look, std::chrono::milliseconds duration);

}  // namespace kavsar
