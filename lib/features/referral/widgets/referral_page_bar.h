#pragma once

#include "core/page_fwd.h"
#include "kit/style/plain_label.h"

#include <functional>

class QString;
class QWidget;

namespace kavsar::referral {

// The bar over a referral page: the page's title, `wrap`ped as it asks, and at its right the
// button that reads the page again. Named `name` + "Bar", + "Title" and + "Refresh".
QWidget* referralPageBar(const Tr& tr, const QString& titleKey, const QString& name, LabelWrap wrap,
                         std::function<void()> refresh, QWidget* parent);

}  // namespace kavsar::referral
