#pragma once

namespace kavsar {
class ApiClient;
class ImageRepository;
class OutlayRepository;
class Tr;
class UserRepository;
class NumberFormatStore;
}  // namespace kavsar

namespace kavsar::expenses {

// What the expense pages and dialogs are built from; every object belongs to the application
// and outlives them.
struct OutlayServices {
    ApiClient& client;
    OutlayRepository& outlays;
    UserRepository& users;
    ImageRepository& images;
    const Tr& tr;
    const NumberFormatStore& formats;
};

}  // namespace kavsar::expenses
