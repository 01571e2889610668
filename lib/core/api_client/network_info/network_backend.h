#pragma once

#include "core/config/deployment_config.h"

#include <QCoroTask>
#include <QList>

#include <chrono>
#include <functional>
#include <memory>

class QObject;

namespace kavsar {

class HttpTransport;

// The network stack (Qt Network and the libraries it loads) is used only from the features
// library, so that the first window starts without it. The features library installs its
// parts here as it loads (core/network); a use before that asks the loader, which the root
// sets to load the features library.
struct NetworkBackend {
    // A transport for one HTTP client, its objects children of `owner`.
    std::unique_ptr<HttpTransport> (*makeTransport)(QObject* owner) = nullptr;
    // True as soon as a TCP connection to one of the targets opens; false once all have
    // failed or the time is up.
    QCoro::Task<bool> (*connectToAny)(QList<ProbeTarget> targets, std::chrono::milliseconds timeout) = nullptr;

    static void install(NetworkBackend backend);
    static void setLoader(std::function<void()> loader);
    // The installed backend, the loader asked first when there is none; null when it cannot
    // be had.
    static const NetworkBackend* get();
};

}  // namespace kavsar
