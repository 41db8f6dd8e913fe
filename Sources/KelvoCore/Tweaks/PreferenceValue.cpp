/*
 * Implements the kind-checked accessors, the log text and the JSON coding of a preference value.
 * Each accessor yields its payload only when the stored kind matches, so the encoder can try them
 * in turn and let the one that answers pick the "type". The decoder maps the "type" text back
 * through the same constants, so encoder and decoder stay in step only while they share them.
 */
#include "KelvoCore/Tweaks/PreferenceValue.h"

#include "Base/JSON/JSONWriter.h"

namespace kelvo {

namespace {
// The "type" texts written and read back; changing one makes JSON written with the old text decode
// as unrepresentable.
constexpr const char* boolType = "bool";
constexpr const char* numberType = "number";
constexpr const char* stringType = "string";
constexpr const char* unrepresentableType = "unrepresentable";
// Key of the flag that marks a "number" as whole; only a true value counts when decoding.
constexpr const char* integerMark = "integer";
}  // namespace

std::optional<bool> PreferenceValue::boolValue() const {
    if (kind_ != Kind::bool_) return std::nullopt;
    return boolPayload_;
}

std::optional<std::int64_t> PreferenceValue::integerValue() const {
    if (kind_ != Kind::integer) return std::nullopt;
    return integerPayload_;
}

// An integer-kind value gives none here, not its value widened to a double.
std::optional<double> PreferenceValue::numberValue() const {
    if (kind_ != Kind::number) return std::nullopt;
    return numberPayload_;
}

std::optional<std::string> PreferenceValue::stringValue() const {
    if (kind_ != Kind::string) return std::nullopt;
    return stringPayload_;
}

std::string PreferenceValue::description() const {
    switch (kind_) {
        case Kind::bool_:
            return std::string("bool(") + (boolPayload_ ? "true" : "false") + ")";
        case Kind::integer:
            return "integer(" + std::to_string(integerPayload_) + ")";
        case Kind::number:
            // The JSON writer gives the short form, as in "number(0.001)".
            try {
                return "number(" + JSONWriter::write(JSONValue(numberPayload_)) + ")";
            } catch (const EncodingError&) {
                // If the writer raises EncodingError, std::to_string is used instead, which prints
                // six fixed decimals: 0.001 becomes "0.001000".
                return "number(" + std::to_string(numberPayload_) + ")";
            }
        case Kind::string:
            // Written as JSON, so the text appears quoted and escaped, as in string("x").
            return "string(" + JSONWriter::write(JSONValue(stringPayload_)) + ")";
        case Kind::unrepresentable:
            break;
    }
    // Reached only after the unrepresentable case breaks out of the switch; it carries no payload
    // to print.
    return unrepresentableType;
}

JSONValue JSONCoding<PreferenceValue>::encode(const PreferenceValue& value) {
    JSONValue object = JSONValue::object();
    // The kinds exclude each other, so at most one of these accessors answers.
    if (auto b = value.boolValue()) {
        object["type"] = boolType;
        object["value"] = *b;
    } else if (auto i = value.integerValue()) {
        // The integer 1 encodes as {"type": "number", "value": 1, "integer": true}.
        object["type"] = numberType;
        object["value"] = *i;
        object[integerMark] = true;
    } else if (auto n = value.numberValue()) {
        object["type"] = numberType;
        object["value"] = *n;
    } else if (auto s = value.stringValue()) {
        object["type"] = stringType;
        object["value"] = *s;
    } else {
        // No "value" key is written for this case.
        object["type"] = unrepresentableType;
    }
    return object;
}

PreferenceValue JSONCoding<PreferenceValue>::decode(const JSONNode& node) {
    // A missing "type" is none, which equals none of the constants, so it falls through to
    // unrepresentable.
    const auto type = node.decodeIfPresent<std::string>("type");
    if (type == boolType) return PreferenceValue::bool_(node.decode<bool>("value"));
    if (type == numberType) {
        // Comparing with true makes both a missing mark and an explicit false read as a real.
        if (node.decodeIfPresent<bool>(integerMark) == true) {
            return PreferenceValue::integer(node.decode<std::int64_t>("value"));
        }
        return PreferenceValue::number(node.decode<double>("value"));
    }
    if (type == stringType) return PreferenceValue::string(node.decode<std::string>("value"));
    return PreferenceValue::unrepresentable();
}

}  // namespace kelvo
