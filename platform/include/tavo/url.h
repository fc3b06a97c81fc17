// URLs of resources and files, and pictures named by URL.
#pragma once

#include <string_view>
#include <utility>

#include "orsa/string.h"

namespace tavo {

class URL {
  public:
    URL() = default;
    URL(orsa::BasicString protocol, orsa::BasicString path) : protocol_(std::move(protocol)), path_(std::move(path)) {}

    const orsa::BasicString& protocol() const { return protocol_; }
    const orsa::BasicString& path() const { return path_; }
    bool isEmpty() const { return protocol_.empty() && path_.empty(); }
    // "protocol://path"; empty for an empty URL.
    orsa::BasicString text() const {
        if (isEmpty()) return {};
        orsa::BasicString t = protocol_;
        t.append(u"://");
        t.append(path_);
        return t;
    }
    // The path as the file system names the file.
    const orsa::BasicString& fullPathName() const { return path_; }
    // The same place written one way: the protocol in lower case, back slashes of the
    // path as slashes.
    URL normalize() const {
        orsa::BasicString protocol;
        for (char16_t c : protocol_.view()) {
            const char16_t lower = c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
            protocol.append(&lower, 1);
        }
        orsa::BasicString path;
        for (char16_t c : path_.view()) {
            const char16_t unit = c == u'\\' ? u'/' : c;
            path.append(&unit, 1);
        }
        return URL(std::move(protocol), std::move(path));
    }
    // What may be shown of the URL: the last part of its path (the file's name).
    orsa::BasicString securePresentation() const {
        const std::u16string_view path = path_.view();
        const std::size_t slash = path.find_last_of(u"/\\");
        const std::u16string_view name = slash == std::u16string_view::npos ? path : path.substr(slash + 1);
        return orsa::BasicString(name.data(), name.size());
    }
    friend bool operator==(const URL&, const URL&) = default;

  private:
    orsa::BasicString protocol_;
    orsa::BasicString path_;
};

// A picture value: a resource URL (empty for no picture).
class TqPicture {
  public:
    TqPicture() = default;
    explicit TqPicture(URL url) : url_(std::move(url)) {}
    const URL& url() const { return url_; }
    bool isEmpty() const { return url_.isEmpty(); }
    friend bool operator==(const TqPicture&, const TqPicture&) = default;

  private:
    URL url_;
};

}  // namespace tavo
