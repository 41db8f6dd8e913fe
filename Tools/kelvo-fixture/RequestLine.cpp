/*
 * Turns one input line into a FixtureRequest and the optional "on" flag, or into a reason for
 * refusing it. read parses the JSON, refuses anything but an object, checks every key against
 * fieldNames, then decodes. A decoding error is reworded by problemWith in terms of the field it
 * failed on.
 */
#include "RequestLine.h"

#include <algorithm>

#include "Base/JSON/JSONDecoder.h"

namespace kelvo_fixture {

using kelvo::DecodingError;
using kelvo::FixtureQuirk;
using kelvo::FixtureRequest;
using kelvo::JSONNode;
using kelvo::JSONValue;

namespace {

/// The one field the fixture reads beside the wire request's.
constexpr const char* onField = "on";

// Items joined with ", "; an empty list gives an empty string.
std::string joined(const std::vector<std::string>& items) {
    std::string text;
    for (const auto& item : items)
        text += (text.empty() ? "" : ", ") + item;
    return text;
}

std::string quirkNames() {
    std::vector<std::string> names;
    for (const FixtureQuirk quirk : kelvo::fixture_quirk::allCases)
        names.push_back(kelvo::rawValue(quirk));
    return joined(names);
}

/// Why the decoding failed, told by the field it failed on.
std::string problemWith(const DecodingError& error, const JSONValue& object) {
    // A missing field is named directly, with no decoder detail.
    if (error.kind() == DecodingError::Kind::keyNotFound) {
        return "the field \"" + error.missingKey() + "\" is missing";
    }
    const std::string field = error.pathText();
    const auto quirk = object.find("quirk");
    // A quirk given as a string that names no quirk gets a message listing the valid ones; a quirk
    // of another type falls through to the general message.
    if (field == "quirk" && quirk != object.end() && quirk->is_string()) {
        return "the field \"quirk\" holds \"" + quirk->get<std::string>() +
               "\", which is no quirk (the quirks are " + quirkNames() + ")";
    }
    return "the field \"" + field + "\" is wrong: " + error.debugDescription();
}

}  // namespace

const std::vector<std::string>& RequestLine::fieldNames() {
    // The keys a request with every field written has, so the list follows the wire type.
    static const std::vector<std::string> names = [] {
        // Every optional field is given a value so the encoding writes each key; the values
        // themselves are never read.
        const FixtureRequest full("op", FixtureQuirk::plain, "", 0, 0, 0, 0, 0, 0);
        const JSONValue written = kelvo::JSONCoding<FixtureRequest>::encode(full);
        std::vector<std::string> keys;
        for (const auto& [key, value] : written.items())
            keys.push_back(key);
        keys.push_back(onField);
        // Sorted so the list in an error message is alphabetical.
        std::sort(keys.begin(), keys.end());
        return keys;
    }();
    return names;
}

RequestLine RequestLine::read(const std::string& line) {
    JSONValue document;
    try {
        document = JSONNode::parse(line);
    } catch (const DecodingError&) {
        return {std::nullopt, std::nullopt, "not one JSON object"};
    }
    // A line that parses to something other than an object, such as [1] or 3, gets the same reason
    // as one that does not parse.
    if (!document.is_object()) return {std::nullopt, std::nullopt, "not one JSON object"};
    for (const auto& [key, value] : document.items()) {
        const auto& names = fieldNames();
        // The first unknown key stops the reading, before anything is decoded.
        if (std::find(names.begin(), names.end(), key) == names.end()) {
            return {std::nullopt, std::nullopt,
                    "no field is named \"" + key + "\" (the fields are " + joined(names) + ")"};
        }
    }
    try {
        const JSONNode node(document);
        // An absent "on" decodes to none, and the empty third member means no error.
        return {node.decode<FixtureRequest>(), node.decodeIfPresent<bool>(onField), {}};
    } catch (const DecodingError& error) {
        return {std::nullopt, std::nullopt, problemWith(error, document)};
    }
}

}  // namespace kelvo_fixture
