#include "shell/profile/view/meta_sales_dialog.h"

#include "shell/root/app_features.h"

namespace kavsar {

namespace {

MetaSalesDialogMaker& maker() {
    static MetaSalesDialogMaker registered = nullptr;
    return registered;
}

}  // namespace

void registerMetaSalesDialogMaker(MetaSalesDialogMaker made) {
    maker() = made;
}

QDialog* makeMetaSalesDialog(ApiClient& client, const QString& businessId, const Tr& tr,
                             toolkit::channels::ChannelRegistry& channels, QWidget* parent) {
    if (!maker())
        loadFeatures();
    return maker() ? maker()(client, businessId, tr, channels, parent) : nullptr;
}

}  // namespace kavsar
