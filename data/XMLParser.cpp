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
      // Rules 1 to 5 while a declaration, comment or CDATA section is open.
      if (inDeclaration_ || inComment_ || inCdata_) {
        i = sectionStep(i);
        continue;
      }
      const char c = s_[i];
      // Rules 2 and 4 with no section open: "<?" and "<!" open one in any state but a quoted
      // value, inside a tag too; the state resumes when the section ends.
      if (c == P::LT && !quoted_) {
        const int d = at(i + 1);
        if (d == P::QMARK) {
          inDeclaration_ = true;
          ++i;
          continue;
        }
        if (d == P::EXCLAMATION) {
          i = openBang(i);
          continue;
        }
      }
      // Rule 6: outside tags, everything up to the next "<" is character data.
      if (!inTag_) {
        if (c == P::LT) {
          inTag_ = true;
          readingName_ = true;
          ++i;
          // The usual case: a whole name follows at once, ended by a blank or ">". Rule 7 is
          // then carried out here on the name as it stands in the text, with no buffer.
          if (name_.empty()) {
            std::size_t end = i;
            while (end < n_ && s_[end] != P::SPACE && s_[end] != P::GT && s_[end] != P::LT) ++end;
            if (end > i && end < n_ && s_[end] != P::LT) {
              readingName_ = false;
              if (s_[end] == P::GT) inTag_ = false;
              flushText();
              if (s_[i] == P::SLASH) {
                closeElement(end);
              } else {
                openElement(std::string(s_.data() + i, end - i), end);
              }
              i = end + 1;
              continue;
            }
          }
          i = readNameRun(i);
        } else {
          const std::size_t end = find(P::LT, i);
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
            openElement(std::move(name_), i);
            name_.clear();
          }
          ++i;
        } else {
          // c is a name character (a "<" that opened nothing included); so is the run up to the
          // next blank, ">" or "<".
          name_.push_back(c);
          i = readNameRun(i + 1);
        }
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
          ++i;
        } else {
          attributeKey_.push_back(c);
          i = readAttributeNameRun(i + 1);
        }
        continue;
      }
      // Rule 11: only a value in double quotes survives.
      if (readingAttributeValue_) {
        if (c == P::QUOTE) {
          if (quoted_) {
            storeAttribute();
            readingAttributeValue_ = false;
            quoted_ = false;
            ++i;
          } else {
            // Quoted, nothing but the closing quote counts: read to it at once.
            quoted_ = true;
            const std::size_t end = find(P::QUOTE, i + 1);
            attributeValue_.append(s_.data() + i + 1, end - i - 1);
            i = end;
          }
        } else if (quoted_) {
          // Quoted, nothing but the closing quote counts.
          const std::size_t end = find(P::QUOTE, i);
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
        attributeKey_.assign(1, '@');
        attributeKey_.push_back(c);
        attributeValue_.clear();
        quoted_ = false;
        readingAttributeName_ = true;
        i = readAttributeNameRun(i + 1);
        // Rule 10 at the "=" that usually ends the name.
        if (i < n_ && s_[i] == P::EQUALS) {
          readingAttributeName_ = false;
          readingAttributeValue_ = true;
          ++i;
        }
        continue;
      }
      ++i;
    }
    // Character data after the last tag is dropped with the text buffer.
    return std::move(root_);
  }

 private:
  // The character at position i, or -1 (no markup character) outside the text.
  int at(std::size_t i) const { return i < n_ ? static_cast<unsigned char>(s_[i]) : -1; }

  // Appends the run of tag-name characters from i to the name; returns where it stops: at a
  // blank or ">" (which end the name) or a "<" (which may open a section).
  std::size_t readNameRun(std::size_t i) {
    std::size_t end = i;
    while (end < n_ && s_[end] != XMLParser::SPACE && s_[end] != XMLParser::GT && s_[end] != XMLParser::LT) ++end;
    name_.append(s_.data() + i, end - i);
    return end;
  }

  // Appends the run of attribute-name characters from i; it stops wherever a rule before the
  // name rule may apply ("<", "/", ">") or the name ends (a blank or "=").
  std::size_t readAttributeNameRun(std::size_t i) {
    using P = XMLParser;
    std::size_t end = i;
    while (end < n_) {
      const char e = s_[end];
      if (e == P::SPACE || e == P::EQUALS || e == P::GT || e == P::SLASH || e == P::LT) break;
      ++end;
    }
    attributeKey_.append(s_.data() + i, end - i);
    return end;
  }

  // The position of the next c from i on, or the end of the text.
  std::size_t find(char c, std::size_t i) const {
    const void* p = std::memchr(s_.data() + i, c, n_ - i);
    return p ? static_cast<std::size_t>(static_cast<const char*>(p) - s_.data()) : n_;
  }

  // Rule 4 at a "<!": a CDATA section when the whole opener stands there with text after it,
  // otherwise a comment (a DOCTYPE too, until the next "-->"). Returns where reading goes on.
  std::size_t openBang(std::size_t i) {
    if (i + kCdataOpen.size() < n_ && s_.substr(i, kCdataOpen.size()) == kCdataOpen) {
      inCdata_ = true;
      return i + kCdataOpen.size();
    }
    inComment_ = true;
    return i + 1;
  }

  // Rules 1 to 5, in their order, while a section is open. Returns where reading goes on.
  std::size_t sectionStep(std::size_t i) {
    using P = XMLParser;
    // Rule 1: inside a declaration everything up to "?>" is dropped.
    if (inDeclaration_) {
      const std::size_t end = s_.find("?>", i);
      if (end == std::string_view::npos) return n_;
      inDeclaration_ = false;
      return end + 2;
    }
    const char c = s_[i];
    // Rule 2: "<?" opens a declaration inside a comment or CDATA section as well.
    if (c == P::LT && at(i + 1) == P::QMARK) {
      inDeclaration_ = true;
      return i + 1;
    }
    // Rule 3: a comment ends at "-->", where the first dash may be part of the opening "<!-".
    if (inComment_) {
      if (c == P::DASH && at(i - 1) == P::DASH && at(i + 1) == P::GT) {
        inComment_ = false;
        return i + 2;
      }
      std::size_t end = i + 1;
      while (end < n_ && s_[end] != P::DASH && s_[end] != P::LT) ++end;
      return end;
    }
    // Rule 4: "<!" inside a CDATA section opens a comment; the section goes on after it.
    if (c == P::LT && at(i + 1) == P::EXCLAMATION) return openBang(i);
    // Rule 5: CDATA content is text, up to "]]>".
    if (c == P::SQR && at(i + 1) == P::SQR && at(i + 2) == P::GT) {
      inCdata_ = false;
      return i + 3;
    }
    std::size_t end = i + 1;
    while (end < n_ && s_[end] != P::SQR && s_[end] != P::LT) ++end;
    text_.append(s_.data() + i, end - i);
    return end;
  }

  void flushText() {
    if (!text_.empty()) current_->TakeText(text_);
  }

  void openElement(std::string&& name, std::size_t pos) {
    XMLNode* child = nullptr;
    try {
      child = &current_->AppendChild(std::move(name));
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
    current_->SetValue(std::move(attributeKey_), std::move(attributeValue_));
    attributeKey_.assign(1, '@');
    attributeValue_.clear();
  }

  // An attribute written without a value ("<a b>") is stored when its tag ends.
  void storePendingAttribute() {
    if (attributeKey_.size() > 1) storeAttribute();
  }

  void endTag() {
    inTag_ = false;
    readingAttributeName_ = false;
    readingAttributeValue_ = false;
    quoted_ = false;
    attributeKey_.assign(1, '@');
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
  std::string attributeKey_ = "@";  // "@" and the attribute name read so far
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
