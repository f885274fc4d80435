#include "data/XMLParser.h"

#include "data/XMLError.h"
#include "data/XMLStore.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <bit>
#include <cstring>
#include <string>
#include <vector>

namespace data {
namespace {

constexpr std::string_view kCdataOpen = "<![CDATA[";

// The position of the first of the Stops characters in s from i on, or the end of s. Runs of
// text, names and values are scanned sixteen bytes at a time where the processor allows.
template <char... Stops>
std::size_t scanTo(std::string_view s, std::size_t i) {
  const std::size_t n = s.size();
#if defined(__SSE2__)
  for (; i + 16 <= n; i += 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s.data() + i));
    const __m128i hits = (_mm_cmpeq_epi8(block, _mm_set1_epi8(Stops)) | ...);
    if (const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(hits))) {
      return i + static_cast<std::size_t>(std::countr_zero(mask));
    }
  }
#endif
  for (; i < n; ++i) {
    if (((s[i] == Stops) || ...)) return i;
  }
  return n;
}

// Where a tag name ends (a blank or ">") or may be cut by a section ("<").
std::size_t nameEnd(std::string_view s, std::size_t i) {
  return scanTo<XMLParser::SPACE, XMLParser::GT, XMLParser::LT>(s, i);
}
// Where an attribute name ends (a blank or "="), or a rule before the name rule may apply.
std::size_t attributeNameEnd(std::string_view s, std::size_t i) {
  return scanTo<XMLParser::SPACE, XMLParser::EQUALS, XMLParser::GT, XMLParser::SLASH, XMLParser::LT>(s, i);
}

// A buffer of the reader (a name, an attribute name or value, character data). It is nearly
// always one run of the text, kept as a view of it; only when markup such as a comment splits
// it is it pieced together in a string of its own.
class Piece {
 public:
  void append(std::string_view run) {
    if (!joined_ && view_.empty()) {
      view_ = run;  // the usual case: the first run
    } else if (!joined_ && view_.data() + view_.size() == run.data()) {
      view_ = std::string_view(view_.data(), view_.size() + run.size());
    } else {
      join(run);
    }
  }
  void clear() {
    view_ = {};
    if (joined_) own_.clear();
    joined_ = false;
  }
  bool empty() const { return joined_ ? own_.empty() : view_.empty(); }
  std::string_view view() const { return joined_ ? std::string_view(own_) : view_; }
  // Whether the view is a run of the text itself, which the tree may keep as it is.
  bool inText() const { return !joined_; }

 private:
  void join(std::string_view run) {
    if (!joined_) {
      own_.assign(view_);
      joined_ = true;
    }
    own_.append(run);
  }

  std::string_view view_;
  std::string own_;
  bool joined_ = false;
};

// One pass over one text. The rules are tried in a fixed order for every character; the order
// matters (a "<?" opens a declaration even inside a comment, a "<!" opens a comment even inside
// a CDATA section), so each branch below notes which rule it is.
class XMLRead {
 public:
  explicit XMLRead(std::string_view text)
      : root_(XMLStore::makeRoot(text)), store_(XMLStore::of(root_)), s_(store_.source()), n_(s_.size()) {}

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
            const std::size_t end = nameEnd(s_, i);
            if (end > i && end < n_ && s_[end] != P::LT) {
              readingName_ = false;
              if (s_[end] == P::GT) inTag_ = false;
              flushText();
              if (s_[i] == P::SLASH) {
                closeElement(end);
              } else {
                openElement(s_.substr(i, end - i), true, end);
              }
              i = end + 1;
              continue;
            }
          }
          i = readNameRun(i);
        } else {
          const std::size_t end = scanTo<P::LT>(s_, i);
          text_.append(s_.substr(i, end - i));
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
            name_.append(s_.substr(i, 1));
          } else if (name_.view()[0] == P::SLASH) {
            flushText();
            name_.clear();
            closeElement(i);
          } else {
            flushText();
            openElement(name_.view(), name_.inText(), i);
            name_.clear();
          }
          ++i;
        } else {
          // c is a name character (a "<" that opened nothing included); so is the run up to the
          // next blank, ">" or "<".
          name_.append(s_.substr(i, 1));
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
          attributeName_.append(s_.substr(i, 1));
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
            const std::size_t end = scanTo<P::QUOTE>(s_, i + 1);
            attributeValue_.append(s_.substr(i + 1, end - i - 1));
            i = end;
          }
        } else if (quoted_) {
          // Quoted, nothing but the closing quote counts.
          const std::size_t end = scanTo<P::QUOTE>(s_, i);
          attributeValue_.append(s_.substr(i, end - i));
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
        // c starts the name whatever it is ("=", "/" and "<" too), then the name characters.
        attributeName_.clear();
        attributeName_.append(s_.substr(i, 1));
        attributeValue_.clear();
        quoted_ = false;
        readingAttributeName_ = true;
        i = readAttributeNameRun(i + 1);
        // Rule 10 at the "=" that usually ends the name.
        if (i < n_ && s_[i] == P::EQUALS) {
          readingAttributeName_ = false;
          readingAttributeValue_ = true;
          ++i;
          // Rule 11 on the usual name="value": the quoted run is the value, stored at its
          // closing quote. Without a closing quote the step-by-step rules carry on.
          if (i < n_ && s_[i] == P::QUOTE) {
            const std::size_t close = scanTo<P::QUOTE>(s_, i + 1);
            if (close < n_) {
              attributeValue_.append(s_.substr(i + 1, close - i - 1));
              storeAttribute();
              readingAttributeValue_ = false;
              i = close + 1;
            }
          }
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
    const std::size_t end = nameEnd(s_, i);
    name_.append(s_.substr(i, end - i));
    return end;
  }

  // Appends the run of attribute-name characters from i; it stops wherever a rule before the
  // name rule may apply ("<", "/", ">") or the name ends (a blank or "=").
  std::size_t readAttributeNameRun(std::size_t i) {
    const std::size_t end = attributeNameEnd(s_, i);
    attributeName_.append(s_.substr(i, end - i));
    return end;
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
      return scanTo<P::DASH, P::LT>(s_, i + 1);
    }
    // Rule 4: "<!" inside a CDATA section opens a comment; the section goes on after it.
    if (c == P::LT && at(i + 1) == P::EXCLAMATION) return openBang(i);
    // Rule 5: CDATA content is text, up to "]]>".
    if (c == P::SQR && at(i + 1) == P::SQR && at(i + 2) == P::GT) {
      inCdata_ = false;
      return i + 3;
    }
    const std::size_t end = scanTo<P::SQR, P::LT>(s_, i + 1);
    text_.append(s_.substr(i, end - i));
    return end;
  }

  void flushText() {
    if (text_.empty()) return;
    store_.appendText(*current_, text_.view(), text_.inText());
    text_.clear();
  }

  void openElement(std::string_view name, bool nameInText, std::size_t pos) {
    XMLNode* child = nullptr;
    try {
      child = &store_.appendChild(*current_, name, nameInText);
    } catch (const XMLError& e) {
      throw XMLError(std::string(e.what()) + " at character " + std::to_string(pos));
    }
    parents_.push_back(current_);
    current_ = child;
  }

  void closeElement(std::size_t pos) {
    if (parents_.empty()) {
      throw XMLError("xml: closing tag at character " + std::to_string(pos) + " with no element open");
    }
    current_ = parents_.back();
    parents_.pop_back();
  }

  void storeAttribute() {
    store_.setAttribute(*current_, attributeName_.view(), attributeName_.inText(), attributeValue_.view(),
                        attributeValue_.inText());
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

  XMLNode root_;
  XMLStore& store_;
  std::string_view s_;  // the tree's own copy of the text, which its strings view
  std::size_t n_;

  bool inDeclaration_ = false;
  bool inComment_ = false;
  bool inCdata_ = false;
  bool inTag_ = false;
  bool readingName_ = false;
  bool readingAttributeName_ = false;
  bool readingAttributeValue_ = false;
  bool quoted_ = false;

  Piece name_;
  Piece attributeName_;  // without the "@" of its key
  Piece attributeValue_;
  Piece text_;

  XMLNode* current_ = nullptr;
  std::vector<XMLNode*> parents_;
};

}  // namespace

XMLNode XMLParser::Parse(std::string_view content) const {
  XMLRead read(content);
  return read.run();
}

}  // namespace data
