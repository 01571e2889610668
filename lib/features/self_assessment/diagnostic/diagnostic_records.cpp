#include "features/self_assessment/diagnostic/diagnostic_records.h"

#include "core/records/json/fields_except.h"
#include "toolkit/json/json.h"

namespace kavsar::self_assessment {

namespace {

using toolkit::json::JsonTypeError;
using toolkit::json::Reader;

}  // namespace

DiagnosticQuestion DiagnosticQuestion::fromJson(const boost::json::value& value) {
    return readInTextForm<DiagnosticQuestion>(value, "DiagnosticQuestion");
}

DiagnosticSection DiagnosticSection::fromJson(const boost::json::value& value) {
    return readInTextForm<DiagnosticSection>(value, "DiagnosticSection");
}

DiagnosticImprovementItem DiagnosticImprovementItem::fromJson(const boost::json::value& value, const QString& key) {
    const Reader reader(value, "DiagnosticImprovementItem");
    DiagnosticImprovementItem item;
    item.name = reader.has("name") ? reader.anyAsText("name") : key;
    if (const boost::json::value* percent = reader.find("improvementPercent")) {
        if (!percent->is_number())
            throw JsonTypeError("improvementPercent", "number", toolkit::json::kindName(*percent));
        item.improvementPercent = percent->to_number<double>();
    }
    item.explanation = reader.anyAsText("explanation");
    return item;
}

BusinessDiagnosticResult BusinessDiagnosticResult::fromJson(const boost::json::value& value) {
    const Reader reader(value, "BusinessDiagnosticResult");
    BusinessDiagnosticResult result;
    readFieldsInTextForm(reader, result);
    if (const boost::json::value* improvements = reader.find("improvements")) {
        if (!improvements->is_object())
            throw JsonTypeError("improvements", "object", toolkit::json::kindName(*improvements));
        for (const auto& entry : improvements->get_object()) {
            const QString key = toolkit::json::toQString(entry.key());
            if (!entry.value().is_object())
                throw JsonTypeError("improvements." + std::string(entry.key()), "object",
                                    toolkit::json::kindName(entry.value()));
            result.improvements.append({key, DiagnosticImprovementItem::fromJson(entry.value(), key)});
        }
    }
    return result;
}

}  // namespace kavsar::self_assessment
