/*
 * Builds the Tiling settings page as three cards. The Windows card holds the default layout mode,
 * a readout of hand-set desktops when the catalog shows it, and the click-to-float switch. The
 * Gaps card holds inner and outer gap sliders, followed by the rules card. Every control reads and
 * writes the model's configuration through configBinding.
 */
#include "KelvoApp/Views/Settings/TilingPage.h"

#include <cmath>

#include "KelvoApp/Settings/SettingsModel.h"
#include "KelvoApp/Views/Settings/Card.h"
#include "KelvoApp/Views/Settings/PageRows.h"
#include "KelvoApp/Views/Settings/RulesCard.h"
#include "KelvoApp/Views/Settings/ValueControls.h"

namespace kelvo {

using namespace SwiftUI;
using ID = SettingsCatalog::SettingID;

View TilingPage::body() const {
    return Group({windowsCard(), gapsCard(), RulesCard(model_)});
}

View TilingPage::windowsCard() const {
    const Segmented<LayoutMode> mode{configBinding(model_, &Config::defaultLayoutMode),
                                     {layout_mode::allCases.begin(), layout_mode::allCases.end()},
                                     [](const LayoutMode& option) { return title(option); }};
    std::vector<View> rows{settingRow(ID::defaultLayoutMode, mode)};
    const DesktopLayoutModes& modes = model_.config().layoutModes;
    if (SettingsCatalog::shows(ID::handSetDesktops, model_.config()))
        rows.push_back(settingRow(ID::handSetDesktops, Readout{handSetDesktopsText(modes)}));
    rows.push_back(
        settingRow(ID::clickToFloat, Switch{configBinding(model_, &Config::clickToFloat)}));
    return Card("Windows", withHairlines(rows));
}

View TilingPage::gapsCard() const {
    return Card("Gaps", withHairlines({gapRow(true), gapRow(false)}));
}

View TilingPage::gapRow(bool inner) const {
    const Binding<double> gap = configBinding<double>(
        model_,
        [inner](const Config& config) { return inner ? config.gaps.inner : config.gaps.outer; },
        [inner](Config& config, const double& value) {
            (inner ? config.gaps.inner : config.gaps.outer) = storedGap(value);
        });
    return settingRow(inner ? ID::innerGap : ID::outerGap,
                      ValueSlider{gap, 0, Config::maxGap, std::nullopt, gapReadout});
}

std::string TilingPage::handSetDesktopsText(const DesktopLayoutModes& modes) {
    std::string text;
    // Desktop numbers are joined by ", ": {2, 5} gives "2, 5", and none gives an empty string.
    for (int desktop : modes.desktops()) {
        if (!text.empty()) text += ", ";
        text += std::to_string(desktop);
    }
    return text;
}

std::string TilingPage::gapReadout(double gap) {
    // trunc drops the fraction, so 12.9 reads "12 pt".
    return std::to_string(static_cast<long long>(std::trunc(gap))) + " pt";
}

double TilingPage::storedGap(double gap) {
    // Rounds to whole points, then clamps to the allowed range: 7.5 is stored as 8, since
    // std::round rounds halves away from zero.
    return Config::clampGap(std::round(gap));
}

}  // namespace kelvo
