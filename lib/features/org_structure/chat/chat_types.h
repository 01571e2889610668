#pragma once

// What the generator chat's page, message list and controls share.

#include "features/org_structure/generator/structure_models.h"

#include <QString>

#include <memory>

namespace kavsar::org_structure {

enum class ChatStep {
    initialGreeting,
    selectCategory,
    enterTotalEmployees,
    selectAnalysisType,
    analysisQ_shareholders,
    analysisQ_directors,
    analysisQ_CCO,
    analysisQ_COO,
    analysisQ_CFO,
    analysisQ_CHRO,
    analysisQ_CTO,
    analysisQ_SalesStaff,
    analysisQ_MarketingStaff,
    analysisQ_InventoryStaff,
    generateVariants,
};

inline bool isAnalysisQuestion(ChatStep step) {
    return step >= ChatStep::analysisQ_shareholders && step <= ChatStep::analysisQ_InventoryStaff;
}

struct BusinessCategory {
    QString number;
    // Handed to the generator as the business name; the chip shows labelKey in the interface language.
    QString label;
    QString type;
    QString labelKey;
};

// One line of the conversation. A line of the assistant, and the choices the user tapped, are
// translation keys followed by a text of their own, so they follow a change of language; what
// the user typed is kept as typed.
struct ChatMessage {
    enum class Kind { system, user, variant };
    Kind kind = Kind::system;
    QString key = {};
    QString text = {};
    int index = 0;
    std::shared_ptr<StructureVariant> variant = nullptr;
};

inline const QString kAnalysisResultType = QStringLiteral("Analiz Natijasi (Sizning Hozirgi Tuzilmangiz)");

inline bool isAnalysisResult(const StructureVariant& variant) {
    return variant.type.contains(QLatin1String("Analiz Natijasi"));
}

}  // namespace kavsar::org_structure
