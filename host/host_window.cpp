#include "host/host_window.h"

#include "host/first_frame_exit.h"
#include "host/native_plugins.h"
#include "host/window_geometry.h"
#include "shell/root/deep_link_entry.h"

#include "toolkit/widgets/first_paint.h"

#ifdef Q_OS_WIN
#include "host/win32/monitor_dpi.h"
#include "host/win32/title_bar_theme.h"
#endif

#include <QApplication>
#include <QDesktopServices>
#include <QIcon>
#include <QImageReader>
#include <QLoggingCategory>
#include <QPixmap>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

// The host's resources are in its static library: named here, they are linked into every
// program that opens the window.
static void initHostResources() {
    Q_INIT_RESOURCE(kavsar);
}

namespace host {

namespace {

Q_LOGGING_CATEGORY(lcHost, "kavsar.host")

constexpr Qt::WindowStates kNotNormal = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;

// The monitor's DPI / 96 at a point of the virtual desktop.
double dpiScaleAt(const QPoint& point, const QScreen& screen) {
#ifdef Q_OS_WIN
    return win32::MonitorDpiAt(point.x(), point.y()) / 96.0;
#endif
    Q_UNUSED(point);
    return screen.logicalDotsPerInch() / 96.0 * screen.devicePixelRatio();
}

// The program's icon, for its windows.
QIcon programIcon() {
    initHostResources();
    // Read as the PNG it is: a reader left to guess first loads every image-format plug-in
    // to ask whether it wants the file, which start-up would pay for.
    QImageReader reader(QStringLiteral(":/host/kavsar_icon.png"), "png");
    reader.setAutoDetectImageFormat(false);
    return QIcon(QPixmap::fromImage(reader.read()));
}

}  // namespace

HostWindow::HostWindow(ApplicationEntry entry, std::vector<std::string> arguments, PlatformServices::UrlOpener openUrl)
    : m_entry(std::move(entry)), m_arguments(std::move(arguments)), m_services(*this, std::move(openUrl)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

HostWindow::~HostWindow() {
    // The application's root goes first: it may still talk to the plug-ins as it closes.
    delete m_content;
}

PlatformServices::UrlOpener HostWindow::defaultUrlOpener() {
    return [](const QUrl& url) { return QDesktopServices::openUrl(url); };
}

bool HostWindow::open(const QString& title, const QPoint& origin, const QSize& size) {
    QScreen* screen = QGuiApplication::screenAt(origin);
    if (!screen) {
        screen = QGuiApplication::primaryScreen();
    }
    if (!screen) {
        qCCritical(lcHost) << "no screen to open the window on";
        return false;
    }
    // Physical pixels of the monitor, back in Qt's device-independent units.
    const QRect physical = scaledWindowRect(origin, size, dpiScaleAt(origin, *screen));
    const double ratio = screen->devicePixelRatio();
    setWindowTitle(title);
    // Drawn off screen until the first frame: shown, laid out and painted, but not mapped.
    setAttribute(Qt::WA_DontShowOnScreen);
    setGeometry(QRect(QPoint(static_cast<int>(physical.x() / ratio), static_cast<int>(physical.y() / ratio)),
                      QSize(static_cast<int>(physical.width() / ratio), static_cast<int>(physical.height() / ratio))));
    create();
    if (!windowHandle()) {
        qCCritical(lcHost) << "the main window cannot be created";
        return false;
    }
#ifdef Q_OS_WIN
    win32::ApplyTitleBarTheme(winId());
#endif
    RegisterNativePlugins(m_services);
    startApplication();
    return true;
}

QCoro::Task<void> HostWindow::startApplication() {
    QPointer<HostWindow> self(this);
    std::unique_ptr<QWidget> view;
    std::vector<std::string> arguments = m_arguments;
    try {
        toolkit::channels::ChannelRegistry& channels = m_services.channels();
        view = co_await m_entry(std::move(arguments), channels, this);
    } catch (const std::exception& error) {
        qCCritical(lcHost) << "the application failed to start:" << error.what();
    }
    if (!self) {
        co_return;
    }
    if (!view) {
        qCCritical(lcHost) << "Failed to create view controller.";
        Q_EMIT applicationFailed();
        co_return;
    }
    attachContent(std::move(view));
}

void HostWindow::attachContent(std::unique_ptr<QWidget> view) {
    m_content = view.release();
    layout()->addWidget(m_content);
    // Lays the content out and paints it off screen; its first paint reveals the window.
    toolkit::widgets::afterFirstPaint(m_content, [this] { reveal(); });
    show();
    m_content->setFocus();
}

void HostWindow::reveal() {
    setAttribute(Qt::WA_DontShowOnScreen, false);
    setWindowState(windowState() & ~kNotNormal);
    windowHandle()->show();
    m_revealed = true;
    if (m_activateOnReveal) {
        activateWindow();
    }
    Q_EMIT firstFrame();
    // Decoded once the first frame is out: nothing of the window's content waits for it.
    QApplication::setWindowIcon(programIcon());
}

void HostWindow::requestShow() {
    if (!m_revealed) {
        m_activateOnReveal = true;
        return;
    }
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

bool HostWindow::nativeEvent(const QByteArray& eventType, void* message, qintptr* result) {
#ifdef Q_OS_WIN
    if (win32::IsColourSettingChange(message))
        win32::ApplyTitleBarTheme(winId());
#endif
    return QWidget::nativeEvent(eventType, message, result);
}

int run(ApplicationEntry entry, std::vector<std::string> arguments) {
    // A link given to a second start belongs to the program already running.
    const QString linkServer = kavsar::deepLinkServerName();
    const std::optional<QString> link = kavsar::deepLinkArgument(arguments);
    if (link && kavsar::handOverDeepLink(linkServer, *link)) {
        return 0;
    }
    HostWindow window(std::move(entry), std::move(arguments));
    QObject::connect(
        &window, &HostWindow::applicationFailed, qApp, [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    exitAfterFirstFrameWhenAsked(window);
    const WindowRequest request = mainWindowRequest();
    if (!window.open(request.title, request.origin, request.size)) {
        return 1;
    }
    // The links of later starts come once the first frame is out; the first start's own link
    // goes to the application then too.
    QObject::connect(
        &window, &HostWindow::firstFrame, &window,
        [&window, linkServer, link] {
            toolkit::channels::ChannelRegistry& channels = window.platformServices().channels();
            kavsar::startDeepLinkRelay(
                channels, linkServer, [&window](const QString&) { window.requestShow(); }, &window);
            if (link) {
                kavsar::deliverDeepLink(channels, *link);
            }
        },
        Qt::SingleShotConnection);
    return QApplication::exec();
}

}  // namespace host
