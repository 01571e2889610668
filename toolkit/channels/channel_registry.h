#pragma once

// The one registry through which the application reaches native plug-ins by channel name.
// The host registers one handler per channel, in its fixed order; the application calls a
// channel's methods and gets every answer asynchronously. A channel or method that no
// plug-in serves fails with MissingPluginError, which callers report or ignore.
//
// Channels also carry calls the other way, from native code to the application: the
// application sets its own handler on a channel and native code delivers calls to it.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <QCoroTask>

#include <functional>
#include <stdexcept>
#include <vector>

namespace toolkit::channels {

struct MethodCall {
    QString channel;
    QString method;
    // A QVariantMap for calls with named arguments; null for calls without any.
    QVariant arguments;
};

class ChannelError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Nothing answers the method on the channel: no plug-in registered the channel, or its
// plug-in does not know the method. A handler throws it for a method it does not serve.
class MissingPluginError : public ChannelError {
public:
    MissingPluginError(QString channel, QString method);
    const QString& channel() const { return m_channel; }
    const QString& method() const { return m_method; }

private:
    QString m_channel;
    QString m_method;
};

// The plug-in took the call and failed; a handler throws it with the native side's account.
class PlatformError : public ChannelError {
public:
    PlatformError(QString code, QString message, QVariant details = {});
    const QString& code() const { return m_code; }
    const QString& message() const { return m_message; }
    const QVariant& details() const { return m_details; }

private:
    QString m_code;
    QString m_message;
    QVariant m_details;
};

// A second registration of a channel: it would silently take over the first plug-in's calls.
class DuplicateChannelError : public ChannelError {
public:
    explicit DuplicateChannelError(QString channel);
    const QString& channel() const { return m_channel; }

private:
    QString m_channel;
};

using Handler = std::function<QCoro::Task<QVariant>(MethodCall call)>;

class ChannelRegistry : public QObject {
    Q_OBJECT
public:
    explicit ChannelRegistry(QObject* parent = nullptr);

    // Native side. Throws DuplicateChannelError when the channel already has a handler, and
    // std::invalid_argument for an empty channel name or handler.
    void registerHandler(const QString& channel, Handler handler);
    bool hasHandler(const QString& channel) const;
    // Registered channels in the order of registration.
    QStringList channels() const;

    // Application side: calls a method of a native plug-in. The handler runs on a later
    // turn of the event loop, never inside this call.
    QCoro::Task<QVariant> invokeMethod(QString channel, QString method, QVariant arguments = {});

    // Application side: the handler of calls that native code makes on the channel. An
    // empty handler removes it.
    void setApplicationHandler(const QString& channel, Handler handler);
    // Native side: calls the application's handler of the channel, asynchronously as above.
    QCoro::Task<QVariant> deliverToApplication(QString channel, QString method, QVariant arguments = {});

private:
    struct Entry {
        QString channel;
        Handler handler;
    };

    static Handler find(const std::vector<Entry>& entries, const QString& channel);
    using Table = std::vector<Entry> ChannelRegistry::*;
    static QCoro::Task<QVariant> dispatch(QPointer<ChannelRegistry> registry, Table table, MethodCall call);

    std::vector<Entry> m_native;
    std::vector<Entry> m_application;
};

}  // namespace toolkit::channels
