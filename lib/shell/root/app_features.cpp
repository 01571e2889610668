#include "shell/root/app_features.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <QLoggingCategory>

namespace kavsar {

namespace {

Q_LOGGING_CATEGORY(lcFeatures, "kavsar.features")

std::vector<FeatureHook>& hooks() {
    static std::vector<FeatureHook> registered;
    return registered;
}

}  // namespace

void registerFeatureHook(FeatureHook hook) {
    hooks().push_back(hook);
}

const std::vector<FeatureHook>& featureHooks() {
    return hooks();
}

bool loadFeatures() {
    if (!hooks().empty())
        return true;
    // A deployed program keeps the library beside itself; one run from the build finds the
    // build's copy.
    const QString name = QFileInfo(QStringLiteral(KAVSAR_FEATURES_BUILT)).fileName();
    QString problem = QStringLiteral("not found");
    for (const QString& path :
         {QCoreApplication::applicationDirPath() + u'/' + name, QStringLiteral(KAVSAR_FEATURES_BUILT)}) {
        if (!QFileInfo::exists(path))
            continue;
        // Never unloaded: its pages and objects live as long as the root.
        QLibrary library(path);
        if (library.load() && !hooks().empty())
            return true;
        problem = library.isLoaded() ? QStringLiteral("it registers no features") : library.errorString();
        break;
    }
    qCCritical(lcFeatures).noquote() << "the features library" << name << "cannot be loaded:" << problem;
    return false;
}

}  // namespace kavsar
