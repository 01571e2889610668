#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringList>

#include <string>
#include <vector>

namespace host {

// The window the program asks for, in logical units (96 DPI).
struct WindowRequest {
    QString title;
    QPoint origin;
    QSize size;
};

// The request the program opens its main window with.
WindowRequest mainWindowRequest();

// The request scaled to a monitor of `dpiScale` (its DPI / 96): x, y, width and height each
// multiplied and truncated toward zero. 144 DPI turns (10, 10) 1280 x 720 into (15, 15)
// 1920 x 1080.
QRect scaledWindowRect(const QPoint& origin, const QSize& size, double dpiScale);

// The application's arguments: the process's arguments without the program path, in UTF-8.
std::vector<std::string> entryArguments(const QStringList& processArguments);

}  // namespace host
