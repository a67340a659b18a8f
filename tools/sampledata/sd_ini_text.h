// A small writer of ini text for the generators: sections and keys in the
// order they are added, numbers printed plainly.
#pragma once
#include <cstdio>
#include <string>

class SdIniText {
public:
    SdIniText& section(const std::string& name) {
        if (!text_.empty()) text_ += "\n";
        text_ += "[" + name + "]\n";
        return *this;
    }
    SdIniText& key(const std::string& k, const std::string& v) {
        text_ += k + "=" + v + "\n";
        return *this;
    }
    SdIniText& key(const std::string& k, const char* v) { return key(k, std::string(v)); }
    SdIniText& key(const std::string& k, int v) { return key(k, std::to_string(v)); }
    // Two or three blank-separated numbers.
    SdIniText& pair(const std::string& k, int a, int b) { return key(k, std::to_string(a) + " " + std::to_string(b)); }
    SdIniText& triple(const std::string& k, int a, int b, int c) {
        return key(k, std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c));
    }
    const std::string& str() const { return text_; }

private:
    std::string text_;
};

// "%02d" of a number after a prefix: sdNumbered("level", 3) is "level03".
inline std::string sdNumbered(const char* prefix, int n) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s%02d", prefix, n);
    return buf;
}

// A 150 x 44 dialog button of the shared menu looks, its caption in the
// menu font.
inline SdIniText& sdDialogButton(SdIniText& ini, const std::string& section, int x, int y, const char* caption) {
    return ini.section(section)
        .key("type", "sprite")
        .key("x", x)
        .key("y", y)
        .key("xs", 150)
        .key("ys", 44)
        .key("name", caption)
        .key("font", "data/fonts/menu.tga")
        .key("xalign", 0)
        .key("yalign", 0)
        .key("ignore", "data/menu/dlg/btn_ignore.tga")
        .key("normal", "data/menu/dlg/btn_normal.tga")
        .key("active", "data/menu/dlg/btn_active.tga")
        .key("press", "data/menu/dlg/btn_press.tga");
}
