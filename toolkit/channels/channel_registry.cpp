#include "toolkit/channels/channel_registry.h"

#include <QCoroTimer>

#include <algorithm>
#include <chrono>

namespace toolkit::channels {

MissingPluginError::MissingPluginError(QString channel, QString method)
    : ChannelError(
          QStringLiteral("No implementation found for method %1 on channel %2").arg(method, channel).toStdString()),
      m_channel(std::move(channel)),
      m_method(std::move(method)) {}

PlatformError::PlatformError(QString code, QString message, QVariant details)
    : ChannelError(QStringLiteral("PlatformError(%1, %2)").arg(code, message).toStdString()),
      m_code(std::move(code)),
      m_message(std::move(message)),
      m_details(std::move(details)) {}

DuplicateChannelError::DuplicateChannelError(QString channel)
    : ChannelError(QStringLiteral("The channel %1 already has a handler").arg(channel).toStdString()),
      m_channel(std::move(channel)) {}

ChannelRegistry::ChannelRegistry(QObject* parent) : QObject(parent) {}

void ChannelRegistry::registerHandler(const QString& channel, Handler handler) {
    if (channel.isEmpty() || !handler) {
        throw std::invalid_argument("A channel needs a name and a handler");
    }
    if (hasHandler(channel)) {
        throw DuplicateChannelError(channel);
    }
    m_native.push_back({channel, std::move(handler)});
}

bool ChannelRegistry::hasHandler(const QString& channel) const {
    return static_cast<bool>(find(m_native, channel));
}

QStringList ChannelRegistry::channels() const {
    QStringList names;
    names.reserve(static_cast<qsizetype>(m_native.size()));
    for (const auto& entry : m_native) {
        names.append(entry.channel);
    }
    return names;
}

QCoro::Task<QVariant> ChannelRegistry::invokeMethod(QString channel, QString method, QVariant arguments) {
    return dispatch(this, &ChannelRegistry::m_native, {std::move(channel), std::move(method), std::move(arguments)});
}

void ChannelRegistry::setApplicationHandler(const QString& channel, Handler handler) {
    const auto it = std::find_if(m_application.begin(), m_application.end(),
                                 [&](const Entry& entry) { return entry.channel == channel; });
    if (it != m_application.end()) {
        m_application.erase(it);
    }
    if (handler) {
        m_application.push_back({channel, std::move(handler)});
    }
}

QCoro::Task<QVariant> ChannelRegistry::deliverToApplication(QString channel, QString method, QVariant arguments) {
    return dispatch(this, &ChannelRegistry::m_application,
                    {std::move(channel), std::move(method), std::move(arguments)});
}

Handler ChannelRegistry::find(const std::vector<Entry>& entries, const QString& channel) {
    const auto it =
        std::find_if(entries.begin(), entries.end(), [&](const Entry& entry) { return entry.channel == channel; });
    return it == entries.end() ? Handler() : it->handler;
}

QCoro::Task<QVariant> ChannelRegistry::dispatch(QPointer<ChannelRegistry> registry, Table table, MethodCall call) {
    // Every answer, a missing handler's too, comes on a later turn of the event loop, so a
    // caller never sees its continuation run before the call has returned to it.
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    // The handler is copied: it may remove or replace itself while it runs.
    const Handler handler = registry ? find((*registry).*table, call.channel) : Handler();
    if (!handler) {
        throw MissingPluginError(call.channel, call.method);
    }
    co_return co_await handler(std::move(call));
}

}  // namespace toolkit::channels
