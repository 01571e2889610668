#pragma once

// One awarded score: green "Mukofot" from 0 up, red "Ogohlantirish / Jarima" below, with its
// standard, rule, receiver, giver and comment.

#include "features/standards/service/score_models.h"

#include <QWidget>

namespace kavsar {
class Tr;
}

namespace kavsar::standards {

class HrUserScoreItemCard : public QWidget {
    Q_OBJECT

public:
    HrUserScoreItemCard(const UserStandardScoreItem& item, const Tr& tr, QWidget* parent = nullptr);
};

}  // namespace kavsar::standards
