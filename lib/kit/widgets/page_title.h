#pragma once

// A page shown inside another one (a report over the reports grid, a page pushed on a stack of
// pages) keeps one header: the host either names the page in a bar of its own, and the page
// drops its own title, or it puts its way back beside the page's own title, and shows no bar.

#include "kit/widgets/widget_fwd.h"

#include <functional>

class QColor;
class QString;

namespace kavsar {

class Tr;

// Set by a host on a page it shows under a bar of its own that names the page: a title of the
// page's own would repeat the bar's.
inline constexpr char kTitledByHost[] = "titledByStack";

// Whether `widget` or one of its parents is so titled.
bool titledByHost(const QWidget* widget);

// Set by the shell on the frame around its pages, whose title bar names the page shown: an app
// bar of a page's own under it would be a second one.
inline constexpr char kShellTitleBar[] = "shellTitleBar";

// Whether `widget` stands in a frame of the shell with its title bar.
bool underShellTitleBar(const QWidget* widget);

// Runs `apply` with underShellTitleBar(&page) whenever `page` is shown, for as long as it lives:
// a page the shell's frame holds drops its own app bar, and shows it again in a frame without one.
void followShellTitleBar(QWidget& page, std::function<void(bool under)> apply);

// Gives `widget` (a page's own title band, or a part of it) the style `band`, or `plain` while
// `page` stands under the shell's title bar: one blue bar in the window, not two.
void plainUnderShellTitleBar(QWidget& page, QWidget& widget, const QString& band, const QString& plain);
// The same through the style sheet: `widget` carries underShellBar="true" while `page` stands
// under the shell's title bar, and the sheet draws it plain by that.
void markUnderShellTitleBar(QWidget& page, QWidget& widget);

// The title the shell's title bar shows, on the frame that carries kShellTitleBar.
inline constexpr char kShellTitleText[] = "shellTitleText";

// Names `title` its page's own title. A host that opens the page over another one puts its back
// arrow, in `arrow`, just before it: in the title's row, or in a row made for the two where the
// title stands alone. A title that only says again what the shell's title bar above it says is
// hidden while the page is shown there.
void markPageTitle(QWidget& title, const QColor& arrow);

// Puts a back arrow running `back` before the title marked inside `page` (the page's own or, when
// it has none, the first page's within it) and gives it; null when none is marked there, and the
// host shows a way back of its own.
QToolButton* addWayBackToTitle(QWidget& page, const Tr& tr, std::function<void()> back);

}  // namespace kavsar
