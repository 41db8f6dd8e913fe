/*
 * Builds a throwaway file system for tests and writes application bundles into it. The constructor
 * lays out a root with "Applications" and "System/Applications", and a home with "Applications",
 * all inside a temporary folder. It then points HOME at that home for as long as the tree lives,
 * and the destructor puts HOME back. install writes one bundle into any folder: an Info.plist made
 * by infoPlist, an optional 16 by 16 PNG icon and an optional executable script. Both install and
 * infoPlist are static, so they need no tree.
 */
#include "Support/Simulator/ApplicationTree.h"

#include <cstdlib>
#include <fstream>

#include "Base/CoreGraphics/CGBitmapContext.h"
#include "Base/CoreGraphics/CGImage.h"

namespace kelvo {

namespace {

// Missing parent folders are created first, so a file deep inside a new bundle can be written in
// one call; binary mode writes the text byte for byte.
void write(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// One key and string pair as lines of a plist dict; key and value are inserted as given.
std::string entry(const std::string& key, const std::string& value) {
    return "\t<key>" + key + "</key>\n\t<string>" + value + "</string>\n";
}

}  // namespace

// Members initialise in declaration order: folder_ comes before root and home, and root and home
// come before the folders built from them, so every path here is ready when it is used.
ApplicationTree::ApplicationTree()
    : root(folder_ / "root"),
      home(folder_ / "home"),
      applications(root / "Applications"),
      userApplications(home / "Applications"),
      systemApplications(root / "System" / "Applications") {
    for (const auto& folder : {applications, userApplications, systemApplications})
        std::filesystem::create_directories(folder);
    // HOME is saved before it is overwritten; when it was unset, previousHome_ stays empty and the
    // destructor unsets it again.
    if (const char* previous = std::getenv("HOME")) previousHome_ = previous;
    ::setenv("HOME", home.c_str(), 1);
}

ApplicationTree::~ApplicationTree() {
    if (previousHome_) {
        ::setenv("HOME", previousHome_->c_str(), 1);
    } else {
        ::unsetenv("HOME");
    }
}

std::string ApplicationTree::infoPlist(const BundleContents& contents,
                                       const std::string& executable) {
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n";
    // Each key is written only when its field is set, so a default BundleContents gives an empty
    // dict.
    if (contents.bundleID) text += entry("CFBundleIdentifier", *contents.bundleID);
    if (contents.name) text += entry("CFBundleName", *contents.name);
    if (contents.displayName) text += entry("CFBundleDisplayName", *contents.displayName);
    if (!executable.empty()) text += entry("CFBundleExecutable", executable);
    // The icon's name matches the AppIcon.png that install writes into Resources.
    if (contents.icon) text += entry("CFBundleIconFile", "AppIcon");
    if (contents.agent) text += "\t<key>LSUIElement</key>\n\t<true/>\n";
    return text + "</dict>\n</plist>\n";
}

std::filesystem::path ApplicationTree::install(const std::filesystem::path& folder,
                                               const std::string& fileName,
                                               const BundleContents& contents) {
    const std::filesystem::path bundle = folder / fileName;
    // The executable is named after the bundle's stem, so "Editor.app" gives "Editor". Empty
    // script text gives no name, which leaves CFBundleExecutable out of the plist and skips the
    // MacOS folder.
    const std::string executable =
        contents.executable.empty() ? std::string() : bundle.stem().string();
    write(bundle / "Contents" / "Info.plist", infoPlist(contents, executable));
    // Resources is created even when no icon is written.
    std::filesystem::create_directories(bundle / "Contents" / "Resources");
    if (contents.icon) {
        const auto context = CGBitmapContext::make(16, 16);
        context->setFillColor(CGColorCreateSRGB(0.2, 0.5, 0.9, 1));
        context->fill(CGRect(0, 0, 16, 16));
        context->makeImage()->writePNG((bundle / "Contents/Resources/AppIcon.png").string());
    }
    if (!executable.empty()) {
        const auto path = bundle / "Contents" / "MacOS" / executable;
        write(path, contents.executable);
        // Owner read, write and execute, and group read and execute, so the script can be run.
        std::filesystem::permissions(path, std::filesystem::perms::owner_all |
                                               std::filesystem::perms::group_read |
                                               std::filesystem::perms::group_exec);
    }
    return bundle;
}

}  // namespace kelvo
