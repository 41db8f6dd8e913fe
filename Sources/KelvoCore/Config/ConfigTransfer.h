#pragma once

#include <cstddef>
#include <exception>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>

#include "Base/JSON/JSONDecoder.h"
#include "KelvoCore/Config/Config.h"

namespace kelvo {

/// The settings file a user keeps or carries to another machine: the configuration without
/// the two keys that describe this machine rather than the user's wishes (the preference
/// values the system tweaks replaced, and the recently used applications).
class ConfigTransfer {
  public:
    /// Why an import was refused, with the sentence the user is shown.
    class Failure : public std::runtime_error {
      public:
        enum class Kind { unreadable, notASettingsFile, noSettingsInside, tooManyRules };

        static Failure unreadable(std::string reason) {
            return Failure(Kind::unreadable, std::move(reason));
        }
        static Failure notASettingsFile() { return Failure(Kind::notASettingsFile, {}); }
        static Failure noSettingsInside() { return Failure(Kind::noSettingsInside, {}); }
        /// `counted`: the rule list that is too long, with its count ("10000 ignored
        /// applications").
        static Failure tooManyRules(std::string counted) {
            return Failure(Kind::tooManyRules, std::move(counted));
        }

        Kind kind() const { return kind_; }
        /// Why the file could not be read, for `unreadable`; the list too long, for
        /// `tooManyRules`; empty otherwise.
        const std::string& reason() const { return reason_; }
        std::string message() const { return what(); }

        bool operator==(const Failure& other) const {
            return kind_ == other.kind_ && reason_ == other.reason_;
        }

      private:
        Failure(Kind kind, std::string reason);
        static std::string messageFor(Kind kind, const std::string& reason);

        Kind kind_;
        std::string reason_;
    };

    /// The most applications an imported file may name in each rule list (floating, ignored).
    /// The settings window lists each one by its name, which it asks of the workspace one
    /// application at a time, so a longer list would stall the window as it opens.
    static constexpr std::size_t largestRuleList = 200;

    /// The 24 configuration keys that make a file a settings file.
    static const std::set<std::string>& settingKeys();
    /// The keys never exported and never taken from an imported file.
    static const std::set<std::string>& recordKeys();

    /// The settings file's bytes: pretty-printed, keys sorted. Throws EncodingError.
    static std::string exportSettings(const Config& config);
    /// The configuration a settings file describes, keeping the current machine records;
    /// a setting the file lacks takes its missing-key value. Throws only Failure, whatever the
    /// bytes.
    static Config importSettings(std::string_view bytes, const Config& current);
    /// The defaults with the current machine records.
    static Config defaults(const Config& keeping);

    /// The reason text of `unreadable` for an error met while decoding.
    static std::string reason(const std::exception& error);

  private:
    static std::string decodingReason(const DecodingError& error);
    static Config keepingRecords(Config config, const Config& current);
    /// Throws `tooManyRules` when a rule list of the configuration is longer than allowed.
    static void checkRuleLists(const Config& config);
};

}  // namespace kelvo
