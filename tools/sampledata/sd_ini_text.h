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
