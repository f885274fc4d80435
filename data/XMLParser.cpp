#include "data/XMLParser.h"

#include "data/XMLError.h"

#include <cstring>
#include <string>
#include <vector>

namespace game {
namespace {

constexpr std::string_view kCdataOpen = "<![CDATA[";

// One pass over one text. The rules are tried in a fixed order for every character; the order
// matters (a "<?" opens a declaration even inside a comment, a "<!" opens a comment even inside
// a CDATA section), so each branch below notes which rule it is.
class XMLRead {
 public:
  explicit XMLRead(std::string_view text) : s_(text), n_(text.size()) {}

  XMLNode run() {
    using P = XMLParser;
    current_ = &root_;
    std::size_t i = 0;
    while (i < n_) {
      const char c = s_[i];

      // Rule 1: inside a declaration everything up to "?>" is dropped.
      if (inDeclaration_) {
        const std::size_t end = s_.find("?>", i);
        if (end == std::string_view::npos) break;
        inDeclaration_ = false;
        i = end + 2;
        continue;
      }
      // Rule 2: "<?" opens a declaration in any state but a quoted value; the state resumes after.
      if (!quoted_ && c == P::LT && at(i + 1) == P::QMARK) {
        inDeclaration_ = true;
        ++i;
        continue;
      }
      // Rule 3: a comment ends at "-->", where the first dash may be part of the opening "<!-".
      if (inComment_) {
        if (at(i - 1) == P::DASH && c == P::DASH && at(i + 1) == P::GT) {
          inComment_ = false;
          i += 2;
        } else {
          ++i;
        }
        continue;
      }
      // Rule 4: "<!" opens a CDATA section or else a comment (a DOCTYPE too, until "-->").
      if (!quoted_ && c == P::LT && at(i + 1) == P::EXCLAMATION) {
        if (i + kCdataOpen.size() < n_ && s_.substr(i, kCdataOpen.size()) == kCdataOpen) {
          inCdata_ = true;
          i += kCdataOpen.size();
        } else {
          inComment_ = true;
          ++i;
        }
        continue;
      }
      // Rule 5: CDATA content is text, up to "]]>".
      if (inCdata_) {
        if (c == P::SQR && at(i + 1) == P::SQR && at(i + 2) == P::GT) {
          inCdata_ = false;
          i += 3;
        } else {
          text_.push_back(c);
          ++i;
        }
        continue;
      }
      // Rule 6: outside tags, everything up to the next "<" is character data.
      if (!inTag_) {
        if (c == P::LT) {
          inTag_ = true;
          readingName_ = true;
          ++i;
        } else {
          const void* lt = std::memchr(s_.data() + i, P::LT, n_ - i);
          const std::size_t end = lt ? static_cast<std::size_t>(static_cast<const char*>(lt) - s_.data()) : n_;
          text_.append(s_.data() + i, end - i);
          i = end;
        }
        continue;
      }
      // Rule 7: the tag name runs to a blank or ">".
      if (readingName_) {
        if (c == P::SPACE || c == P::GT) {
          readingName_ = false;
          if (c == P::GT) inTag_ = false;
          if (name_.empty()) {
            name_.push_back(c);
          } else if (name_[0] == P::SLASH) {
            flushText();
            name_.clear();
            closeElement(i);
          } else {
            flushText();
            openElement(i);
            name_.clear();
          }
        } else {
          name_.push_back(c);
        }
        ++i;
        continue;
      }
      // Rule 8: "/>" closes an empty element.
      if (!quoted_ && c == P::SLASH && at(i + 1) == P::GT) {
        storePendingAttribute();
        closeElement(i);
        endTag();
        i += 2;
        continue;
      }
      // Rule 9: ">" ends a start tag; the element stays open.
      if (!quoted_ && c == P::GT) {
        storePendingAttribute();
        endTag();
        ++i;
        continue;
      }
      // Rule 10: an attribute name runs to a blank or "=".
      if (readingAttributeName_) {
        if (c == P::SPACE || c == P::EQUALS) {
          readingAttributeName_ = false;
          readingAttributeValue_ = true;
        } else {
          attributeName_.push_back(c);
        }
        ++i;
        continue;
      }
      // Rule 11: only a value in double quotes survives.
      if (readingAttributeValue_) {
        if (c == P::QUOTE) {
          if (quoted_) {
            storeAttribute();
            readingAttributeValue_ = false;
            quoted_ = false;
          } else {
            quoted_ = true;
          }
          ++i;
        } else if (quoted_) {
          const void* q = std::memchr(s_.data() + i, P::QUOTE, n_ - i);
          const std::size_t end = q ? static_cast<std::size_t>(static_cast<const char*>(q) - s_.data()) : n_;
          attributeValue_.append(s_.data() + i, end - i);
          i = end;
        } else {
          if (c == P::SPACE) {
            storeAttribute();
            readingAttributeValue_ = false;
          }
          ++i;
        }
        continue;
      }
      // Rule 12: between attributes a blank is passed over; anything else starts a new one.
      if (c != P::SPACE) {
        attributeName_.assign(1, c);
        attributeValue_.clear();
        quoted_ = false;
        readingAttributeName_ = true;
      }
      ++i;
    }
    // Character data after the last tag is dropped with the text buffer.
    return std::move(root_);
  }

 private:
  // The character at position i, or -1 (no markup character) outside the text.
  int at(std::size_t i) const { return i < n_ ? static_cast<unsigned char>(s_[i]) : -1; }

  void flushText() {
    if (!text_.empty()) {
      current_->AppendText(text_);
      text_.clear();
    }
  }

  void openElement(std::size_t pos) {
    XMLNode* child = nullptr;
    try {
      child = &current_->AppendChild(name_);
    } catch (const XMLError& e) {
      throw XMLError(std::string(e.what()) + " at character " + std::to_string(pos));
    }
    parents_.push_back(current_);
    current_ = child;
  }

  void closeElement(std::size_t pos) {
    if (parents_.empty()) {
      throw XMLError("xml: closing tag at character " + std::to_string(pos) +
                     " with no element open");
    }
    current_ = parents_.back();
    parents_.pop_back();
  }

  void storeAttribute() {
    std::string key;
    key.reserve(attributeName_.size() + 1);
    key.push_back('@');
    key.append(attributeName_);
    current_->SetValue(key, attributeValue_);
    attributeName_.clear();
    attributeValue_.clear();
  }

  // An attribute written without a value ("<a b>") is stored when its tag ends.
  void storePendingAttribute() {
    if (!attributeName_.empty()) storeAttribute();
  }

  void endTag() {
    inTag_ = false;
    readingAttributeName_ = false;
    readingAttributeValue_ = false;
    quoted_ = false;
    attributeName_.clear();
    attributeValue_.clear();
  }

  std::string_view s_;
  std::size_t n_;

  bool inDeclaration_ = false;
  bool inComment_ = false;
  bool inCdata_ = false;
  bool inTag_ = false;
  bool readingName_ = false;
  bool readingAttributeName_ = false;
  bool readingAttributeValue_ = false;
  bool quoted_ = false;

  std::string name_;
  std::string attributeName_;
  std::string attributeValue_;
  std::string text_;

  XMLNode root_;
  XMLNode* current_ = nullptr;
  std::vector<XMLNode*> parents_;
};

}  // namespace

XMLNode XMLParser::Parse(std::string_view content) const {
  XMLRead read(content);
  return read.run();
}

}  // namespace game
