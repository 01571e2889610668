#pragma once

#include "kit/widgets/widget_fwd.h"

#include <functional>

class QString;

namespace kavsar {

class AppDialog;
class Tr;

// Asks before removing something for good, with the red "O‘chirish" and "Bekor qilish" in the
// interface language; `title` and `message` come translated. `onConfirm` runs only on
// "O‘chirish", after the dialog has closed.
AppDialog* confirmDeletion(QWidget* context, const Tr& tr, const QString& title, const QString& message,
                           std::function<void()> onConfirm);

}  // namespace kavsar
