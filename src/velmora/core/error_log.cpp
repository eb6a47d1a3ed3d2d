#include "core/error_log.hpp"

#include <cstdio>
#include <map>

#include "core/core_hooks.hpp"
#include "core/registry.hpp"
#include "xbase/exports.hpp"
#include "xbase/set.hpp"

extern const unsigned char error_log_page[];
extern const std::size_t error_log_page_size;

namespace velmora {
namespace {

constexpr std::string_view closing_tags = "</BODY></HTML>";

// The open log files by the numbers handed to xBase.
std::map<long long, std::FILE*>& open_files() {
  static std::map<long long, std::FILE*> files;
  return files;
}

xb::Value keep_open(std::FILE* f) {
  static long long next = 0;
  open_files()[++next] = f;
  return next;
}

bool logging_on() { return !registry_installed() || slot(Slot::error_log_active).as_bool(); }

// A writer's file: none for NIL, -1 (logging off) or a handle not open here.
std::FILE* file_of(const xb::Value& handle) {
  if (!handle.is_number() || !logging_on()) return nullptr;
  const auto it = open_files().find(handle.as_int());
  return it == open_files().end() ? nullptr : it->second;
}

std::string_view right_trimmed(std::string_view text) {
  const std::size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

void put(std::FILE* f, std::string_view bytes) {
  if (f && !bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
}

std::string replaced(std::string text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

}  // namespace

std::string_view error_log_template() {
  return {reinterpret_cast<const char*>(error_log_page), error_log_page_size};
}

std::string html_escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out += c;
    }
  }
  return out;
}

bool ends_in_closing_tags(std::string_view tail) noexcept {
  if (tail.size() < closing_tags.size()) return false;
  tail = tail.substr(tail.size() - closing_tags.size());
  for (std::size_t i = 0; i < tail.size(); ++i) {
    char c = tail[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    if (c != closing_tags[i]) return false;
  }
  return true;
}

xb::Value html_ini(std::string_view file, std::string_view title) {
  if (!logging_on()) return -1;
  const std::string name(file);
  std::FILE* f = std::fopen(name.c_str(), "wb");
  if (!f) {
    show_stop("Can`t open errorlog file " + name, "Error");
    return {};
  }
  std::string page = replaced(std::string(error_log_template()), "{{TITLE}}", title);
  if (xb::set_value(xb::SetId::Codepage).as_string() == "UTF8")
    page = replaced(std::move(page), "\"windows-1251\"", "\"utf-8\"");
  put(f, page);
  return keep_open(f);
}

xb::Value html_error_log() {
  if (!logging_on()) return {};
  const std::string name(slot(Slot::error_log_file).as_string());
  if (std::FILE* probe = std::fopen(name.c_str(), "rb")) {
    std::fclose(probe);
  } else {
    xb::Value h = html_ini(name, "Velmora Errorlog File");
    if (!h.is_nil()) html_line(h);
    return h;
  }
  std::FILE* f = std::fopen(name.c_str(), "r+b");
  if (!f) return {};
  // Over the closing tags when the file ends in them; anywhere else that would cut a record.
  char tail[closing_tags.size()] = {};
  std::size_t got = 0;
  if (std::fseek(f, -static_cast<long>(closing_tags.size()), SEEK_END) == 0)
    got = std::fread(tail, 1, sizeof tail, f);
  if (ends_in_closing_tags({tail, got}))
    std::fseek(f, -static_cast<long>(closing_tags.size()), SEEK_END);
  else
    std::fseek(f, 0, SEEK_END);
  return keep_open(f);
}

void html_raw_text(const xb::Value& handle, std::string_view text) {
  std::FILE* f = file_of(handle);
  put(f, right_trimmed(text));
  put(f, xb::set_eol());
}

void html_line_text(const xb::Value& handle, std::string_view text) {
  std::FILE* f = file_of(handle);
  put(f, right_trimmed(text));
  put(f, "<BR>");
  put(f, xb::set_eol());
}

void html_line(const xb::Value& handle) {
  std::FILE* f = file_of(handle);
  put(f, "<HR>");
  put(f, xb::set_eol());
}

void html_end(const xb::Value& handle) {
  if (!handle.is_number()) return;
  const auto it = open_files().find(handle.as_int());
  if (it == open_files().end()) return;
  if (logging_on()) put(it->second, closing_tags);
  std::fclose(it->second);  // closed even when logging was switched off meanwhile
  open_files().erase(it);
}

namespace {
int insert_offset() { return -static_cast<int>(closing_tags.size()); }
std::string body_template() { return std::string(error_log_template()); }
}  // namespace

const xb::Exports error_log_exports{
    xb::function<html_ini>("HTML_INI"),
    xb::function<html_error_log>("HTML_ERRORLOG"),
    xb::function<html_raw_text>("HTML_RAWTEXT"),
    xb::function<html_line_text>("HTML_LINETEXT"),
    xb::function<html_line>("HTML_LINE"),
    xb::function<html_end>("HTML_END"),
    xb::function<insert_offset>("__HTML_INSERT_OFFSET"),
    xb::function<body_template>("__HTML_BODY_TEMPLATE"),
};

}  // namespace velmora
