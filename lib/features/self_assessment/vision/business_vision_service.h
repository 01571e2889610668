#pragma once

#include "features/self_assessment/vision/vision_records.h"

#include <QCoroTask>

#include <optional>

namespace kavsar {
class ApiClient;
}

namespace kavsar::self_assessment {

// The server's business-vision endpoints. Refusals of a run or an update raise PlainException
// with the server's message; transport failures pass through unchanged.
class BusinessVisionService {
public:
    explicit BusinessVisionService(ApiClient& client) : m_client(client) {}

    // The questionnaire in `lang`: a bare array of sections; any other body fails the reading.
    QCoro::Task<QList<VisionSection>> fetchQuestions(QString lang);
    // The saved vision; none for every answer that is not accepted.
    QCoro::Task<std::optional<BusinessVisionResult>> fetchExistingVision(QString businessId);
    QCoro::Task<BusinessVisionResult> runVision(QList<VisionAnswer> answers, QString businessId, QString language);
    QCoro::Task<BusinessVisionResult> updateVision(BusinessVisionResult vision);

private:
    ApiClient& m_client;
};

}  // namespace kavsar::self_assessment
