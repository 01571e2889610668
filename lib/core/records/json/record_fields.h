#pragma once

// A record's fields written once, as a list of rows
//     FIELD(type, name, starting value, how a copy changes it)
// from which the struct's members, its Changes and the names its descriptions list are all
// made, so that a field added to the record is added to each of them:
//     struct T {
//         KAVSAR_T_FIELDS(KAVSAR_RECORD_MEMBER)
//         struct Changes {
//             KAVSAR_T_FIELDS(KAVSAR_RECORD_CHANGE)
//         };
//     };
//     KAVSAR_DESCRIBE_RECORD(T, (), KAVSAR_T_FIELDS)
// A record without Changes may write its rows as FIELD(type, name, starting value), and
// gives a row that needs the fifth column below `Kept` as its fourth.
// A row may take a fifth column, `Unlisted`, for a field that the generic reader and writer
// do not carry (the record reads or writes it by hand, or keeps it for itself); such a field
// is left out of both descriptions, so a copy that may change it takes that change by hand.
// The rows' comments are /* */ ones: a // comment would swallow the line that follows it.
// A type with a comma in it, which a macro argument cannot hold, goes through an alias.

#include <boost/describe/class.hpp>

#include <optional>

namespace kavsar::record_fields {

// How a copy takes a field's change. `Given`: a given value replaces the field, and a field
// that may hold none takes a nested optional, so that an empty one clears it. `Filled`: a
// field that may hold none is only ever filled by a copy; an empty change leaves it as it is.
// `Kept`: a copy never changes the field, and Changes has no member for it.
template <typename T>
using Given = std::optional<T>;
template <typename T>
using Filled = T;

}  // namespace kavsar::record_fields

#define KAVSAR_RECORD_MEMBER(type, name, initial, ...) type name = initial;

#define KAVSAR_RECORD_CHANGE(type, name, initial, change, ...) KAVSAR_RECORD_CHANGE_##change(type, name)
#define KAVSAR_RECORD_CHANGE_Given(type, name) ::kavsar::record_fields::Given<type> name{};
#define KAVSAR_RECORD_CHANGE_Filled(type, name) ::kavsar::record_fields::Filled<type> name{};
#define KAVSAR_RECORD_CHANGE_Kept(type, name)

// Takes the change of a field into `next` from `changes`, for a copy made from the list
// (takeChange comes from core/records/json/copy_with.h).
#define KAVSAR_RECORD_TAKE_CHANGE(type, name, initial, change, ...) KAVSAR_RECORD_TAKE_##change(name)
#define KAVSAR_RECORD_TAKE_Given(name) ::kavsar::takeChange(next.name, changes.name);
#define KAVSAR_RECORD_TAKE_Filled(name) ::kavsar::takeChange(next.name, changes.name);
#define KAVSAR_RECORD_TAKE_Kept(name)

// The columns after a row's type and name: its starting value, how a copy changes it, and
// whether the generic reader and writer carry it (`Listed` unless the row says `Unlisted`). A
// record without Changes may leave out all but the starting value.
#define KAVSAR_RECORD_KIND(initial, change, ...) change
#define KAVSAR_RECORD_LISTING(initial, change, listed, ...) listed

// The names the record's description lists.
#define KAVSAR_RECORD_NAME(type, name, ...) \
    KAVSAR_RECORD_NAME_OF(name, KAVSAR_RECORD_LISTING(__VA_ARGS__, Listed, Listed))
#define KAVSAR_RECORD_NAME_OF(name, listed) KAVSAR_RECORD_NAME_OF_LISTING(name, listed)
#define KAVSAR_RECORD_NAME_OF_LISTING(name, listed) KAVSAR_RECORD_NAME_##listed(name)
#define KAVSAR_RECORD_NAME_Listed(name) name,
#define KAVSAR_RECORD_NAME_Unlisted(name)

// The names the description of Changes lists: each listed row's that a copy may change.
#define KAVSAR_RECORD_CHANGE_NAME(type, name, ...)                      \
    KAVSAR_RECORD_CHANGE_NAME_OF(name, KAVSAR_RECORD_KIND(__VA_ARGS__), \
                                 KAVSAR_RECORD_LISTING(__VA_ARGS__, Listed, Listed))
#define KAVSAR_RECORD_CHANGE_NAME_OF(name, change, listed) KAVSAR_RECORD_CHANGE_NAME_OF_LISTING(name, change, listed)
#define KAVSAR_RECORD_CHANGE_NAME_OF_LISTING(name, change, listed) KAVSAR_RECORD_CHANGE_NAME_##listed(name, change)
#define KAVSAR_RECORD_CHANGE_NAME_Listed(name, change) KAVSAR_RECORD_CHANGE_NAME_##change(name)
#define KAVSAR_RECORD_CHANGE_NAME_Unlisted(name, change)
#define KAVSAR_RECORD_CHANGE_NAME_Given(name) name,
#define KAVSAR_RECORD_CHANGE_NAME_Filled(name) name,
#define KAVSAR_RECORD_CHANGE_NAME_Kept(name)

// Describes the record from its list; a description holds at most fifty-one names.
#define KAVSAR_DESCRIBE_FIELDS(T, bases, FIELDS) BOOST_DESCRIBE_STRUCT(T, bases, (FIELDS(KAVSAR_RECORD_NAME)))

// Describes the record, and its Changes for withChanges, from its list.
#define KAVSAR_DESCRIBE_RECORD(T, bases, FIELDS) \
    KAVSAR_DESCRIBE_FIELDS(T, bases, FIELDS)     \
    BOOST_DESCRIBE_STRUCT(T::Changes, (), (FIELDS(KAVSAR_RECORD_CHANGE_NAME)))
