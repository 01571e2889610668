#pragma once

// The AI analysis of a candidate's resume, one tab per variant, and the stored JSON itself.
// Both only show what the application already holds; nothing is sent.

#include "features/recruiting/service/recruiting_models.h"
#include "kit/widgets/widget_fwd.h"

#include <functional>

class QDialog;

namespace kavsar {
class Tr;
}

namespace kavsar::recruiting {

// Shows the analysis over `context`; a missing or blank analysis shows a notice instead, and
// one that cannot be read as variants runs `showRaw`. Returns the dialog when one opened.
QDialog* showAiAnalysisDialog(const Tr& tr, const RecruitingApplicationDto& application, QWidget* context,
                              std::function<void()> showRaw);

// The stored JSON of the analysis: an object written with an indent of two, any other text as
// it is stored, or "JSON topilmadi".
QDialog* showResumeJson(const Tr& tr, const RecruitingApplicationDto& application, QWidget* context);

// The variant's initial: the first UTF-16 unit of the trimmed name in upper case, "?" when blank.
QString candidateInitialFirstUnit(const std::optional<QString>& name);

}  // namespace kavsar::recruiting
