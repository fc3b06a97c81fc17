// URLs of resources and files, and pictures named by URL.
#pragma once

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
