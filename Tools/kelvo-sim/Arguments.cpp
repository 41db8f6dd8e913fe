/*
 * Parses kelvo-sim's number and display-size arguments, turning malformed text into
 * std::invalid_argument messages that say which side is wrong and where it was written.
 */
#include "Arguments.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "Simulator/Desktop.h"

namespace kelvo_sim {

std::optional<double> finiteNumber(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars must consume the whole text, so "12x" and " 12" give none; it takes no leading
    // '+'. It does parse "inf" and "nan", which the finiteness test then refuses.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

namespace {

/// One side of WxH, the side named when it is missing or no number.
double displaySide(const std::string& where, const std::string& text, const std::string& part,
                   const std::string& side) {
    if (const auto value = finiteNumber(part)) return *value;
    throw std::invalid_argument(where + " " + text + ": the " + side + " is " +
                                (part.empty() ? "missing" : "not a number: " + part) +
                                " (a display is WxH, as 1440x900)");
}

}  // namespace

CGSize displaySize(const std::string& text, const std::string& where) {
    // Splits at the first 'x', so "1440x900x2" leaves "900x2" as the height, which is no number.
    const auto x = text.find('x');
    if (x == std::string::npos) throw std::invalid_argument("a display is WxH, not " + text);
    const double width = displaySide(where, text, text.substr(0, x), "width");
    const double height = displaySide(where, text, text.substr(x + 1), "height");
    const auto fits = [](double side) {
        return side >= sim::Desktop::minimumDisplaySide && side <= sim::Desktop::maximumDisplaySide;
    };
    // Both bounds are inclusive.
    if (!fits(width) || !fits(height))
        throw std::invalid_argument("a display must be between 100x100 and 100000x100000");
    return CGSize{width, height};
}

}  // namespace kelvo_sim
