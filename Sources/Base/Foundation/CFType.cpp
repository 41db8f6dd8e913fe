/*
 * Equality and accessors for the reference-counted values. `CFEqual` settles the null cases, then
 * tries identity, then the object's `isEqual`. Each override first checks the other object's kind
 * with `dynamic_cast`, and arrays and dictionaries recurse through `CFEqual` element by element. A
 * number stores either an `int64_t` or a `double`; reading it as another kind clamps the value and
 * reports whether it was exact.
 */
#include "Base/Foundation/CFType.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

bool CFEqual(const CFTypeRef& a, const CFTypeRef& b) {
    // Two nulls are equal; a null and a set value are not.
    if (!a || !b) return !a && !b;
    // The pointer check skips a deep comparison when both references are the same object.
    return a == b || a->isEqual(*b);
}

// ---- Booleans

bool CFBoolean::isEqual(const CFObject& other) const {
    const auto* boolean = dynamic_cast<const CFBoolean*>(&other);
    return boolean && boolean->value_ == value_;
}

// `CFBooleanCreate` hands out these two objects, so booleans made through it compare equal by
// pointer.
const CFBooleanRef kCFBooleanTrue = std::make_shared<const CFBoolean>(true);
const CFBooleanRef kCFBooleanFalse = std::make_shared<const CFBoolean>(false);

bool CFBooleanGetValue(const CFBooleanRef& boolean) {
    // A null boolean reads as false.
    return boolean && boolean->value();
}

CFBooleanRef CFBooleanCreate(bool value) {
    return value ? kCFBooleanTrue : kCFBooleanFalse;
}

// ---- Numbers

std::int64_t CFNumber::integerValue() const {
    if (isInteger()) return std::get<std::int64_t>(value_);
    const double value = std::get<double>(value_);
    // NaN and the infinities read as 0.
    if (!std::isfinite(value)) return 0;
    constexpr double limit = 9.2e18;
    // Truncates toward zero, then clamps to about ±9.2e18, a range inside `int64_t`, so the cast
    // cannot overflow. For example, -3.7 gives -3 and 1e19 gives about 9.2e18.
    return static_cast<std::int64_t>(std::clamp(std::trunc(value), -limit, limit));
}

double CFNumber::doubleValue() const {
    if (isInteger()) return static_cast<double>(std::get<std::int64_t>(value_));
    return std::get<double>(value_);
}

bool CFNumber::isEqual(const CFObject& other) const {
    const auto* number = dynamic_cast<const CFNumber*>(&other);
    if (!number) return false;
    // Two integers compare exactly. Any mix compares as doubles, so the integer 3 equals the
    // double 3.0.
    if (isInteger() && number->isInteger()) return integerValue() == number->integerValue();
    return doubleValue() == number->doubleValue();
}

CFNumberRef CFNumberCreate(std::int64_t value) {
    return std::make_shared<const CFNumber>(value);
}

CFNumberRef CFNumberCreate(double value) {
    return std::make_shared<const CFNumber>(value);
}

bool CFNumberGetValue(const CFNumberRef& number, CFNumberType type, void* valuePtr) {
    if (!number || !valuePtr) return false;
    // True for a stored integer or a finite double with no fraction; for example, 4.0 counts and
    // 4.5 does not.
    const bool exactInteger =
        number->isInteger() || (std::isfinite(number->doubleValue()) &&
                                number->doubleValue() == std::trunc(number->doubleValue()));
    switch (type) {
        case kCFNumberSInt32Type:
        case kCFNumberIntType: {
            const std::int64_t wide = number->integerValue();
            // Clamped to the `int32_t` range. A stored integer of 5000000000 writes 2147483647 and
            // returns false; a double of 3.5 writes 3 and returns false.
            const auto narrow = static_cast<std::int32_t>(
                std::clamp<std::int64_t>(wide, std::numeric_limits<std::int32_t>::min(),
                                         std::numeric_limits<std::int32_t>::max()));
            std::memcpy(valuePtr, &narrow, sizeof narrow);
            return exactInteger && narrow == wide;
        }
        case kCFNumberSInt64Type: {
            const std::int64_t wide = number->integerValue();
            std::memcpy(valuePtr, &wide, sizeof wide);
            return exactInteger;
        }
        case kCFNumberFloat64Type:
        case kCFNumberDoubleType: {
            const double value = number->doubleValue();
            std::memcpy(valuePtr, &value, sizeof value);
            // The double kinds always report true.
            return true;
        }
    }
    // A type outside the enumeration writes nothing and returns false.
    return false;
}

bool CFNumberIsFloatType(const CFNumberRef& number) {
    // A null number counts as not a float.
    return number && !number->isInteger();
}

// ---- Texts, arrays, dictionaries

bool CFString::isEqual(const CFObject& other) const {
    const auto* string = dynamic_cast<const CFString*>(&other);
    return string && string->value_ == value_;
}

CFStringRef CFStringCreate(std::string value) {
    return std::make_shared<const CFString>(std::move(value));
}

bool CFArray::isEqual(const CFObject& other) const {
    const auto* array = dynamic_cast<const CFArray*>(&other);
    // Equal length first, then `CFEqual` position by position, so two nulls at the same index
    // match.
    if (!array || array->values_.size() != values_.size()) return false;
    for (std::size_t i = 0; i < values_.size(); ++i) {
        if (!CFEqual(values_[i], array->values_[i])) return false;
    }
    return true;
}

CFArrayRef CFArrayCreate(std::vector<CFTypeRef> values) {
    return std::make_shared<const CFArray>(std::move(values));
}

long CFArrayGetCount(const CFArrayRef& array) {
    // A null array counts as empty.
    return array ? static_cast<long>(array->values().size()) : 0;
}

CFTypeRef CFArrayGetValueAtIndex(const CFArrayRef& array, long index) {
    // The range is checked before indexing; a negative index or a null array gives null.
    if (!array || index < 0 || index >= CFArrayGetCount(array)) return nullptr;
    return array->values()[static_cast<std::size_t>(index)];
}

bool CFDictionary::isEqual(const CFObject& other) const {
    const auto* dictionary = dynamic_cast<const CFDictionary*>(&other);
    if (!dictionary || dictionary->values_.size() != values_.size()) return false;
    // Both maps iterate in key order, so walking them side by side pairs entries with the same
    // rank. The equal sizes keep `mine` from running past its end.
    auto mine = values_.begin();
    for (const auto& [key, value] : dictionary->values_) {
        if (mine->first != key || !CFEqual(mine->second, value)) return false;
        ++mine;
    }
    return true;
}

CFDictionaryRef CFDictionaryCreate(std::map<std::string, CFTypeRef> values) {
    return std::make_shared<const CFDictionary>(std::move(values));
}

CFTypeRef CFDictionaryGetValue(const CFDictionaryRef& dictionary, const std::string& key) {
    if (!dictionary) return nullptr;
    const auto found = dictionary->values().find(key);
    // A key that is stored with a null value also gives null, exactly as an absent key does.
    return found == dictionary->values().end() ? nullptr : found->second;
}
