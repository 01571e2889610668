#pragma once

#include <QCoroTask>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QSettings;

namespace toolkit::channels {
class ChannelRegistry;
}

namespace kavsar {

// The entry of the application library, called by the host once its window exists: start-up,
// then the root of the UI (App), which the host shows as its window's content, made as a
// child of `window` when there is one. The host's command-line arguments are ignored; the
// platform's plug-ins are reached through `channels`.
QCoro::Task<std::unique_ptr<QWidget>> main(std::vector<std::string> arguments,
                                           toolkit::channels::ChannelRegistry& channels, QWidget* window = nullptr);

// Makes the process-wide objects over the opened preferences store and returns the root.
using ApplicationBuilder = std::function<std::unique_ptr<QWidget>(std::shared_ptr<QSettings> preferences)>;

// Start-up: the REST client's session objects over `preferences`, the window options (each
// awaited), then the builder's root.
QCoro::Task<std::unique_ptr<QWidget>> bootstap(ApplicationBuilder builder, std::shared_ptr<QSettings> preferences,
                                               toolkit::channels::ChannelRegistry& channels);

}  // namespace kavsar
