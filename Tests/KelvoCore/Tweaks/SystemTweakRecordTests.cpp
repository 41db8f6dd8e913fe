/*
 * Checks the JSON forms of PreferenceValue, PreferenceOriginal and SystemTweakRecord. Each value
 * must write to an exact text and read back equal. Input of a known shape with a wrong value must
 * throw DecodingError, while a missing or unknown type or state reads as unrepresentable or
 * absent. A record needs all four of its keys to decode.
 */
#include <gtest/gtest.h>

#include "Base/JSON/JSONWriter.h"
#include "KelvoCore/Tweaks/SystemTweakRecord.h"
#include "Support/Base/DecodeText.h"

namespace kelvo {
namespace {

using testing::decodeText;

// Each row pairs a value with its exact written text. In these texts the keys come out in
// alphabetical order ("integer" before "type"), a "/" in a string is written escaped, and only an
// integer value carries the "integer":true flag.
TEST(PreferenceValue, JSONForms) {
    const std::pair<PreferenceValue, const char*> rows[] = {
        {PreferenceValue::bool_(false), R"({"type":"bool","value":false})"},
        {PreferenceValue::number(0.001), R"({"type":"number","value":0.001})"},
        {PreferenceValue::number(0), R"({"type":"number","value":0})"},
        {PreferenceValue::integer(1), R"({"integer":true,"type":"number","value":1})"},
        {PreferenceValue::string("a/b"), R"({"type":"string","value":"a\/b"})"},
        {PreferenceValue::unrepresentable(), R"({"type":"unrepresentable"})"},
    };
    // Both directions are checked for every row. The writer must match the text byte for byte, and
    // decoding that same text must give back an equal value.
    for (const auto& [value, text] : rows) {
        EXPECT_EQ(JSONWriter::write(encodeJSON(value)), text);
        EXPECT_EQ(decodeText<PreferenceValue>(text), value) << text;
    }
}

// An unknown type ("date") or a null type reads as unrepresentable instead of failing. A number
// with "integer":false reads as a plain number.
TEST(PreferenceValue, Reading) {
    const std::pair<const char*, PreferenceValue> read[] = {
        {R"({})", PreferenceValue::unrepresentable()},
        {R"({"type":"date","value":1})", PreferenceValue::unrepresentable()},
        {R"({"type":null,"value":true})", PreferenceValue::unrepresentable()},
        {R"({"type":"number","value":1})", PreferenceValue::number(1)},
        {R"({"type":"number","value":1,"integer":false})", PreferenceValue::number(1)},
        {R"({"type":"bool","value":true})", PreferenceValue::bool_(true)},
    };
    for (const auto& [text, value] : read) {
        EXPECT_EQ(decodeText<PreferenceValue>(text), value) << text;
    }
    // These inputs must throw: a missing value, a value of the wrong kind for its type, a type
    // that is not a string, a number that overflows a double (1e999), a fractional value flagged
    // as integer, and an array in place of an object.
    for (const char* bad : {R"({"type":"number"})", R"({"type":"bool","value":1})",
                            R"({"type":"string","value":null})", R"({"type":3})",
                            R"({"type":"number","value":1e999})",
                            R"({"type":"number","value":1.5,"integer":true})", R"([])"}) {
        EXPECT_THROW(decodeText<PreferenceValue>(bad), DecodingError) << bad;
    }
    // Equality compares the kind and the integer flag, not just the numeric value, so number(1),
    // integer(1) and bool true are three different values.
    EXPECT_NE(PreferenceValue::number(1), PreferenceValue::bool_(true));
    EXPECT_NE(PreferenceValue::integer(1), PreferenceValue::number(1));
    EXPECT_NE(PreferenceValue::integer(1), PreferenceValue::bool_(true));
    EXPECT_EQ(PreferenceValue(), PreferenceValue::unrepresentable());
}

// Without a state, or with a state spelled differently ("Value"), the original reads as absent. A
// "value" state must carry a value, and a non-string state throws.
TEST(PreferenceOriginal, Reading) {
    EXPECT_EQ(decodeText<PreferenceOriginal>(R"({"value":{"type":"bool","value":true}})"),
              PreferenceOriginal::absent());
    EXPECT_EQ(decodeText<PreferenceOriginal>(R"({"state":"Value","value":7})"),
              PreferenceOriginal::absent());
    EXPECT_EQ(decodeText<PreferenceOriginal>(
                  R"({"state":"value","value":{"type":"string","value":"x"}})"),
              PreferenceOriginal::value(PreferenceValue::string("x")));
    EXPECT_THROW(decodeText<PreferenceOriginal>(R"({"state":"value"})"), DecodingError);
    EXPECT_THROW(decodeText<PreferenceOriginal>(R"({"state":1})"), DecodingError);
    EXPECT_EQ(JSONWriter::write(encodeJSON(PreferenceOriginal::absent())), R"({"state":"absent"})");
}

// The record's keys are written in alphabetical order, and the text must decode back to an equal
// record.
TEST(SystemTweakRecord, JSONFormAndRequiredKeys) {
    const SystemTweakRecord record{"NSGlobalDomain", "NSAutomaticWindowAnimationsEnabled",
                                   PreferenceOriginal::absent(), PreferenceValue::bool_(false)};
    const std::string text = JSONWriter::write(encodeJSON(record));
    EXPECT_EQ(
        text,
        R"({"applied":{"type":"bool","value":false},"domain":"NSGlobalDomain","key":"NSAutomaticWindowAnimationsEnabled","original":{"state":"absent"}})");
    EXPECT_EQ(decodeText<SystemTweakRecord>(text), record);
    // Each pass starts from a fresh encoding and removes a single key, so the failure can come
    // only from that missing key.
    for (const char* key : {"domain", "key", "original", "applied"}) {
        JSONValue partial = encodeJSON(record);
        partial.erase(key);
        EXPECT_THROW(JSONNode(partial).decode<SystemTweakRecord>(), DecodingError) << key;
    }
}

}  // namespace
}  // namespace kelvo
