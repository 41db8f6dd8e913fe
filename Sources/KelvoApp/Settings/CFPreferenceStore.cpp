/*
 * Maps `PreferenceValue` reads and writes onto the platform preferences calls for the current user
 * on any host. `applicationID` turns a domain into the platform identifier, with the global domain
 * mapped to the any-application constant. Reads convert the stored object by kind through
 * `describe`, and writes convert the value back before setting it.
 */
#include "KelvoApp/Settings/CFPreferenceStore.h"

#include <cstdint>

#include "KelvoCore/Tweaks/SystemTweakCatalog.h"
#include "Platform/Services/CFPreferences.h"

namespace kelvo {

CFStringRef CFPreferenceStore::applicationID(const std::string& domain) {
    if (domain == SystemTweakCatalog::globalDomain) return kCFPreferencesAnyApplication;
    return CFStringCreate(domain);
}

std::optional<PreferenceValue> CFPreferenceStore::value(const std::string& key,
                                                        const std::string& domain) {
    // A missing key returns null and becomes `nullopt`; any stored object goes through `describe`.
    const CFTypeRef object =
        CFPreferencesCopyValue(CFStringCreate(key), applicationID(domain),
                               kCFPreferencesCurrentUser, kCFPreferencesAnyHost);
    if (!object) return std::nullopt;
    return describe(object);
}

PreferenceValue CFPreferenceStore::describe(const CFTypeRef& object) {
    // Booleans are tested first, so a boolean is never returned as a number.
    if (auto boolean = CFCast<CFBoolean>(object)) {
        return PreferenceValue::bool_(CFBooleanGetValue(boolean));
    }
    if (auto number = CFCast<CFNumber>(object)) {
        // Example: a stored 3 reads as `integer` 3, read as signed 64-bit, while 0.5 reads as
        // `number` 0.5.
        if (!CFNumberIsFloatType(number)) {
            std::int64_t value = 0;
            CFNumberGetValue(number, kCFNumberSInt64Type, &value);
            return PreferenceValue::integer(value);
        }
        double value = 0;
        CFNumberGetValue(number, kCFNumberDoubleType, &value);
        return PreferenceValue::number(value);
    }
    if (auto string = CFCast<CFString>(object)) return PreferenceValue::string(string->value());
    // Arrays, dictionaries, dates and data all end here.
    return PreferenceValue::unrepresentable();
}

void CFPreferenceStore::setValue(const std::optional<PreferenceValue>& value,
                                 const std::string& key, const std::string& domain) {
    CFTypeRef object;
    if (value) {
        // The first accessor that holds a value decides the kind, checked in the order bool,
        // integer, number, string.
        if (auto b = value->boolValue()) {
            object = *b ? kCFBooleanTrue : kCFBooleanFalse;
        } else if (auto i = value->integerValue()) {
            object = CFNumberCreate(*i);
        } else if (auto n = value->numberValue()) {
            object = CFNumberCreate(*n);
        } else if (auto s = value->stringValue()) {
            object = CFStringCreate(*s);
        } else {
            // A value with no representable kind leaves the store untouched.
            return;
        }
    }
    CFPreferencesSetValue(CFStringCreate(key), object, applicationID(domain),
                          kCFPreferencesCurrentUser, kCFPreferencesAnyHost);
}

void CFPreferenceStore::synchronize(const std::string& domain) {
    // The result is ignored; callers read back to learn whether a write took.
    CFPreferencesAppSynchronize(applicationID(domain));
}

}  // namespace kelvo
