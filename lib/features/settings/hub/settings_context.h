#pragma once

#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class QWidget;

namespace toolkit::channels {
class ChannelRegistry;
}

namespace kavsar {
class ApiClient;
class NumberFormatStore;
class PersistentStorage;
class PositionProvider;
class Tr;
}  // namespace kavsar

namespace kavsar::settings {

// What the settings pages are built from: the shared objects of the root and the way to the
// pages of other areas, which the hub opens by their page name with the business id.
struct SettingsContext {
    using PageOpener = std::function<std::unique_ptr<QWidget>(const QString& pageName, const QString& businessId)>;

    ApiClient& client;
    Tr& tr;
    NumberFormatStore& formats;
    PersistentStorage& storage;
    toolkit::channels::ChannelRegistry& channels;
    QUrl tilesBase;
    PageOpener openPage;
    // The device position of the branch maps; none: the device's own.
    std::shared_ptr<PositionProvider> position;
};

}  // namespace kavsar::settings
