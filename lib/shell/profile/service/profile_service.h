#pragma once

#include <QString>

#include <QCoroTask>

#include <boost/json.hpp>

#include <optional>

namespace kavsar {
class ApiClient;
}

namespace kavsar {

// The signed-in user's own account: the record of "user/userMe", the business id derived
// from it, the profile update and the profile photo upload. Each call reads the bearer
// token from the token store when it starts; without a token nothing is sent. Requests
// and answers of this service never reach the log: they carry passwords and the profile.
class ProfileService {
public:
    explicit ProfileService(ApiClient& client);

    // The account record, as the server sent it. Throws PlainException "Token topilmadi"
    // without a token, PlainException "Foydalanuvchi ma’lumotlarini olishda xato: " + the
    // answer for a status other than 200, JsonTypeError when the answer is not an object;
    // transport failures (HttpFailure) pass unchanged.
    QCoro::Task<boost::json::object> fetchUserData() const;

    // "business"."id" of the account record as text (a number as its decimal text); none for
    // a null id. A record without "business" fails like a refused read.
    QCoro::Task<std::optional<QString>> getBusinessId() const;

    // PUT "user" with exactly these six keys, in this order, an absent one as null. True
    // for status 200; false without a token (nothing is sent). Another answer throws as the
    // server layer judges it (ServerRefusal for a 4xx with the server's message or status,
    // ServerFault for a 5xx or a page in place of the answer); transport failures pass unchanged.
    QCoro::Task<bool> updateUserProfile(std::optional<QString> firstName, std::optional<QString> lastName,
                                        std::optional<QString> password, std::optional<QString> photoId,
                                        std::optional<QString> prePassword, std::optional<QString> username) const;

    // Uploads the file as the multipart field "file"; the id of the stored file ("object"."id"),
    // or none without a token, for a status other than 200 or an answer without an id. An
    // unreadable file, an id that is not text and transport failures throw.
    QCoro::Task<std::optional<QString>> uploadImageToServer(QString filePath) const;

private:
    ApiClient& m_client;
};

}  // namespace kavsar
