#include "core/network/stomp/frame_json_object.h"

#include "toolkit/json/json.h"
#include "toolkit/stomp/stomp_frame.h"

#include <QLoggingCategory>

namespace kavsar {

namespace {

Q_LOGGING_CATEGORY(lcLiveFrames, "kavsar.network.stomp")

}  // namespace

std::optional<boost::json::object> frameJsonObject(const toolkit::stomp::StompFrame& frame, const char* topic) {
    if (frame.body.isEmpty())
        return std::nullopt;
    try {
        boost::json::value value = toolkit::json::parse(frame.body);
        if (boost::json::object* object = value.if_object())
            return std::move(*object);
        qCWarning(lcLiveFrames) << "❌" << topic << "frame is not a JSON object, dropped";
    } catch (const std::exception& error) {
        qCWarning(lcLiveFrames) << "❌" << topic << "frame is not JSON, dropped:" << error.what();
    }
    return std::nullopt;
}

}  // namespace kavsar
