#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace toolkit::widgets {

// Calls `callback` once, after the first frame in which `root` or any widget inside it was
// painted. A page that paints all of its area hides its parents from painting, so watching
// the root alone could wait for ever. The watch ends with `root`.
void afterFirstPaint(QWidget* root, std::function<void()> callback);

// The process's resident memory in kilobytes (VmRSS), what start-up reports at its first
// frame; -1 where the system does not tell.
qint64 residentKilobytes();

}  // namespace toolkit::widgets
