#pragma once

#include <QString>

#include <QCoroTask>

#include <optional>

class QWidget;

namespace kavsar {
class Tr;
}

namespace kavsar::product_editor {

// Asks whether a product photo comes from the camera or the computer's pictures and lets the
// user pick one; answers the picture's path, or none when the question or the pick was
// dismissed. This build has no camera source: that choice says so and answers none.
QCoro::Task<std::optional<QString>> showImageSourceActionSheet(QWidget* context, const Tr& tr);

}  // namespace kavsar::product_editor
