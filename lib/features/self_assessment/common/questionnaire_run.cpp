#include "features/self_assessment/common/questionnaire_run.h"

namespace kavsar::self_assessment {

boost::json::object questionnaireRunBody(QuestionnaireAnswers answers) {
    using toolkit::json::put;
    boost::json::object body;
    put(body, "businessId", answers.businessId);
    if (answers.section)
        put(body, "section", *answers.section);
    put(body, "language", answers.language);
    body.insert_or_assign("answers", std::move(answers.answers));
    return body;
}

}  // namespace kavsar::self_assessment
