#include "kit/web/web_engine.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <QLoggingCategory>
#include <QTimer>
#include <QWidget>

namespace kavsar {

namespace {

Q_LOGGING_CATEGORY(lcWebEngine, "kavsar.web")

WebEnginePageHostMaker& pageHostMaker() {
    static WebEnginePageHostMaker maker = nullptr;
    return maker;
}

// Where the web library could not be loaded: an empty view whose every load fails, so the page
// shows its own failure instead of a page.
class NoEngineHost : public WebPageHost {
public:
    explicit NoEngineHost(QWidget* parent) : WebPageHost(nullptr), m_view(new QWidget(parent)) {}
    ~NoEngineHost() override { delete m_view; }

    QWidget* view() const override { return m_view; }
    void load(const QUrl&) override {
        QTimer::singleShot(0, this, [this] { Q_EMIT loadFailed(QString()); });
    }
    QUrl url() const override { return {}; }
    QCoro::Task<QVariant> runScript(QString) override {
        throw WebScriptError(QString());
        co_return QVariant();
    }

private:
    QWidget* m_view;
};

}  // namespace

void registerWebEnginePageHostMaker(WebEnginePageHostMaker maker) {
    pageHostMaker() = maker;
}

bool loadWebEngine() {
    if (pageHostMaker())
        return true;
    // A deployed program keeps the library beside itself; one run from the build finds the
    // build's copy.
    const QString name = QFileInfo(QStringLiteral(KAVSAR_WEB_BUILT)).fileName();
    QString problem = QStringLiteral("not found");
    for (const QString& path :
         {QCoreApplication::applicationDirPath() + u'/' + name, QStringLiteral(KAVSAR_WEB_BUILT)}) {
        if (!QFileInfo::exists(path))
            continue;
        // Never unloaded: its views live as long as their pages, and the engine as the program.
        QLibrary library(path);
        if (library.load() && pageHostMaker())
            return true;
        problem = library.isLoaded() ? QStringLiteral("it registers no web view") : library.errorString();
        break;
    }
    qCCritical(lcWebEngine).noquote() << "the web library" << name << "cannot be loaded:" << problem;
    return false;
}

std::unique_ptr<WebPageHost> makeWebEnginePageHost(WebPageOptions options, QWidget* parent) {
    if (!loadWebEngine())
        return std::make_unique<NoEngineHost>(parent);
    return pageHostMaker()(options, parent);
}

}  // namespace kavsar
