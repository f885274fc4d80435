/*
 * Provides the shared parts for reading and writing XML record files: number formats, document
 * set-up and checks, vectors and whole-file access. Writers call startDocument, fill the root it
 * returns, turn the document into text and hand that to replaceFile. Readers go the other way,
 * from readFile through readDocument to the field parsers. Failures are thrown as LevelFileError,
 * and the parsers take a "where" text that tells which element was at fault.
 */
#include "data/RecordFile.h"

#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace data::record {
namespace {

// Strips only the four characters XML counts as white space. Anything else stays in the text and
// makes the number parsers refuse it.
std::string_view trim(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

[[noreturn]] void badNumber(std::string_view text, std::string_view where, const char* kind) {
  throw LevelFileError(std::string(where) + ": \"" + std::string(text) + "\" is not " + kind);
}

std::string systemError(int code) { return std::error_code(code, std::generic_category()).message(); }

}  // namespace

std::string formatFloat(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string text(buffer, result.ptr);
  for (char& c : text) {
    if (c == 'e') c = 'E';
  }
  return text;
}

float parseFloat(std::string_view text, std::string_view where) {
  const std::string_view t = trim(text);
  if (t == "NaN") return std::nanf("");
  if (t == "INF") return INFINITY;
  if (t == "-INF") return -INFINITY;
  std::string_view digits = t;
  // from_chars does not accept a leading plus sign, so it is taken off first: "+2.5" reads as 2.5.
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  // from_chars also reads "inf" and "nan"; the file format spells those differently.
  if (digits.empty() || !(std::isdigit(static_cast<unsigned char>(digits.front())) || digits.front() == '-' ||
                          digits.front() == '.')) {
    badNumber(text, where, "a number");
  }
  float value = 0.0f;
  const char* end = digits.data() + digits.size();
  const auto [ptr, ec] = std::from_chars(digits.data(), end, value);
  // The whole text must be used up and the value must fit: "12,5" stops at the comma and "1e99" is
  // out of range for a float, so both are refused.
  if (ec != std::errc() || ptr != end) badNumber(text, where, "a number");
  return value;
}

int parseInt(std::string_view text, std::string_view where) {
  std::string_view digits = trim(text);
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  int value = 0;
  const char* end = digits.data() + digits.size();
  const auto [ptr, ec] = std::from_chars(digits.data(), end, value);
  // "+7" gives 7. Empty text, "2.0" (reading stops at the point) and "3000000000" (too large for a
  // 32-bit int) are refused.
  if (digits.empty() || ec != std::errc() || ptr != end) badNumber(text, where, "a whole number");
  return value;
}

// The declaration is appended first because nodes are written in the order they were added. The
// returned root is a handle into doc, so doc must outlive it.
pugi::xml_node startDocument(pugi::xml_document& doc, const char* rootName) {
  pugi::xml_node declaration = doc.append_child(pugi::node_declaration);
  declaration.append_attribute("version") = "1.0";
  declaration.append_attribute("encoding") = "utf-8";
  pugi::xml_node root = doc.append_child(rootName);
  root.append_attribute("xmlns:xsi") = "http://www.w3.org/2001/XMLSchema-instance";
  root.append_attribute("xmlns:xsd") = "http://www.w3.org/2001/XMLSchema";
  return root;
}

std::string documentText(const pugi::xml_document& doc) {
  std::ostringstream out;
  // The encoding here has to agree with the "utf-8" that startDocument declares.
  doc.save(out, "  ", pugi::format_indent, pugi::encoding_utf8);
  return out.str();
}

pugi::xml_node readDocument(pugi::xml_document& doc, std::string_view text, const char* rootName,
                            std::string_view source) {
  // load_buffer works on its own copy, so text need not outlive the call, but the returned node is
  // valid only while doc lives. Empty text already fails here, as it holds no element.
  const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
  if (!parsed) {
    throw LevelFileError(std::string(source) + ": not readable XML (" + parsed.description() + " at byte " +
                         std::to_string(parsed.offset) + ")");
  }
  pugi::xml_node root = doc.document_element();
  if (std::strcmp(root.name(), rootName) != 0) {
    throw LevelFileError(std::string(source) + ": root element is <" + root.name() + ">, expected <" +
                         rootName + ">");
  }
  return root;
}

void writeVector(pugi::xml_node parent, const char* name, const RecordVector3& v) {
  pugi::xml_node node = parent.append_child(name);
  node.append_child("x").text() = formatFloat(v.x).c_str();
  node.append_child("y").text() = formatFloat(v.y).c_str();
  node.append_child("z").text() = formatFloat(v.z).c_str();
}

RecordVector3 readVector(pugi::xml_node node, std::string_view where) {
  // A field the file leaves out keeps its default, as the serializer does.
  RecordVector3 v;
  // Each field adds its name to the path, so a bad y is reported at "StartPosition/y" under its
  // level.
  const std::string at(where);
  if (pugi::xml_node x = node.child("x")) v.x = parseFloat(x.text().get(), at + "/x");
  if (pugi::xml_node y = node.child("y")) v.y = parseFloat(y.text().get(), at + "/y");
  if (pugi::xml_node z = node.child("z")) v.z = parseFloat(z.text().get(), at + "/z");
  return v;
}

std::string readFile(const std::string& path) {
  // Binary mode hands the bytes over unchanged. An empty file gives an empty string, which
  // readDocument then refuses.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw LevelFileError(path + ": cannot open (" + systemError(errno) + ")");
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw LevelFileError(path + ": read failed");
  return text.str();
}

// Writes a temporary file next to the target and renames it over the target once it is complete.
// Until the rename the old file is untouched, and a failed write or rename removes the temporary
// one. Being in the same folder keeps the rename within one file system, where it replaces the
// target in a single step.
void replaceFile(const std::string& path, std::string_view text) {
  const std::string temporary = path + ".tmp";
  std::FILE* file = std::fopen(temporary.c_str(), "wb");
  if (!file) throw LevelFileError(path + ": cannot create " + temporary + " (" + systemError(errno) + ")");
  bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  // The call stands left of "&& ok" here and below so that it runs even after an earlier failure;
  // for fclose this is what releases the file. The flush has to precede fsync, which only sees
  // bytes that have left the stdio buffer.
  ok = std::fflush(file) == 0 && ok;
  // The rename below must not publish a file whose bytes are still only in the page cache.
  ok = ::fsync(fileno(file)) == 0 && ok;
  // Saved now because fclose may overwrite errno before the message is built.
  const int writeError = errno;
  ok = std::fclose(file) == 0 && ok;
  if (!ok) {
    std::remove(temporary.c_str());
    throw LevelFileError(path + ": write failed (" + systemError(writeError) + ")");
  }
  std::error_code ec;
  std::filesystem::rename(temporary, path, ec);
  if (ec) {
    std::remove(temporary.c_str());
    throw LevelFileError(path + ": cannot replace (" + ec.message() + ")");
  }
}

}  // namespace data::record
