#pragma once

#include "kit/widgets/widget_fwd.h"

#include <QSize>

namespace kavsar {

// How a dialog takes its size from the window it opens over: as wide as the window allows up
// to `maxWidth`, as high as a share of the window, and clear of the window's sides and of its
// top and bottom by margins. A window under 600 wide takes the narrow margins and share.
struct WindowFit {
    struct Edges {
        int side = 0;
        int vertical = 0;
        double heightShare = 1.0;
    };

    int maxWidth = 0;
    Edges wide;
    Edges narrow;
};

// The size by `fit` over a window of `area`; never under 200 by 200.
QSize fittedSize(QSize area, const WindowFit& fit);

// The size by `fit` over the window of `dialog`'s parent, else over its screen's free area,
// else over 1280 by 720.
QSize fittedSize(const QWidget& dialog, const WindowFit& fit);

}  // namespace kavsar
