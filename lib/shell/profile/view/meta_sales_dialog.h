#pragma once

// The dialog that connects the business's Facebook page and Instagram account belongs to the
// social selling feature, which registers its maker as the features library loads; the
// profile and the other shell screens open it through here.

#include "kit/widgets/widget_fwd.h"

#include <QString>

class QDialog;

namespace toolkit::channels {
class ChannelRegistry;
}

namespace kavsar {

class ApiClient;
class Tr;

using MetaSalesDialogMaker = QDialog* (*)(ApiClient& client, const QString& businessId, const Tr& tr,
                                          toolkit::channels::ChannelRegistry& channels, QWidget* parent);
void registerMetaSalesDialogMaker(MetaSalesDialogMaker maker);

// A new, unopened dialog for the business (named "metaSalesDialog"); null when the features
// library, which makes it, cannot be loaded.
QDialog* makeMetaSalesDialog(ApiClient& client, const QString& businessId, const Tr& tr,
                             toolkit::channels::ChannelRegistry& channels, QWidget* parent);

}  // namespace kavsar
