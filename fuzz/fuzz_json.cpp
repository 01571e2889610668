// The document reader and the ordered writer: text is accepted or refused exactly as Boost.JSON
// refuses it, what was read is written in a form that reads back as the same document in the
// same text, and the strict field readers only ever refuse with a type error.

#include "toolkit/json/json.h"

#include "fuzz_check.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace {

// Every reader on every member of every object; a refusal must be a type error.
void readEveryField(const boost::json::value& value) {
    if (const boost::json::array* array = value.if_array()) {
        for (const boost::json::value& element : *array)
            readEveryField(element);
        return;
    }
    const boost::json::object* object = value.if_object();
    if (!object)
        return;
    const toolkit::json::Reader reader(*object);
    for (const boost::json::key_value_pair& member : *object) {
        const std::string_view key(member.key().data(), member.key().size());
        const auto attempt = [](auto read) {
            try {
                read();
            } catch (const toolkit::json::JsonTypeError&) {
            }
        };
        attempt([&] { reader.text(key); });
        attempt([&] { reader.integer(key); });
        attempt([&] { reader.decimal(key); });
        attempt([&] { reader.boolean(key); });
        attempt([&] { reader.anyAsText(key); });
        attempt([&] { reader.textList(key); });
        readEveryField(member.value());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    boost::system::error_code boostError;
    const boost::json::value boostDocument = boost::json::parse(text, boostError);
    boost::json::value document;
    try {
        document = toolkit::json::parse(text);
    } catch (const toolkit::json::JsonParseError&) {
        FUZZ_CHECK(boostError, "refused text that Boost.JSON reads");
        return 0;
    }
    FUZZ_CHECK(!boostError, "read text that Boost.JSON refuses: " + boostError.message());
    readEveryField(document);

    std::string written;
    try {
        written = toolkit::json::toText(document);
    } catch (const toolkit::json::JsonWriteError&) {
        return 0;  // a number beyond a double's range, which the readers refuse
    }
    const boost::json::value again = toolkit::json::parse(written);
    FUZZ_CHECK(again == document, written + " reads back as another document");
    FUZZ_CHECK(toolkit::json::toText(again) == written, written + " is written back in other text");
    return 0;
}
