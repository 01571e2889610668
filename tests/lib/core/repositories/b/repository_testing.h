#pragma once

// What the product, purchase and manufacturing repository tests share besides the fixture: the
// text of a JSON value, the server's answer of success, and a size as an operation's summary.

#include "toolkit/json/json.h"

#include <QByteArray>
#include <QString>

#include <boost/json.hpp>

namespace kavsar::testing {

inline QByteArray jsonText(const boost::json::value& value) {
    return toolkit::json::toBytes(value);
}

// The server's answer of success holding `object`.
inline QByteArray answerWith(const boost::json::value& object) {
    boost::json::object body;
    body["success"] = true;
    body["object"] = object;
    return jsonText(body);
}

inline QString count(qsizetype size) {
    return QString::number(size);
}

}  // namespace kavsar::testing
