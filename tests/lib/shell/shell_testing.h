#pragma once

// What tests across the shell share: a translator that shows its keys, a stored session's
// token, a widget's named child, a task run to its end, and the meta-types of test data.

#include "core/api_client/token_storage/custom_token_storage.h"
#include "support/http/fake_http_server.h"

#include <QCoroTask>
#include <QMetaType>
#include <QString>
#include <QWidget>

#include <optional>

// Here rather than in each test: several tests may form one unit, where a type's second
// declaration is an error.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace kavsar::testing {

// Every text shows which key asked for it.
inline QString translated(const QString& key) {
    return QStringLiteral("tr:") + key;
}

// A bearer token as the session stores it.
inline AccessToken token(const QString& text) {
    AccessToken value;
    value.accessToken = text;
    value.tokenType = QStringLiteral("bearer");
    return value;
}

// The child of that kind and name; none under no parent.
template <typename T>
T* child(QWidget* parent, const QString& name) {
    return parent ? parent->findChild<T*>(name) : nullptr;
}

template <typename T>
T run(QCoro::Task<T> task) {
    return QCoro::waitFor(std::move(task));
}

}  // namespace kavsar::testing
